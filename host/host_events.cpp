/*
 * Hands each event to the subscribers in the order they joined, and prints three kinds of event as
 * text lines. The lists hold plain pointers and own nothing. A key event makes two rounds, one to
 * settle who takes it and one to tell everybody the outcome.
 */
#include "host/host_events.h"

#include <algorithm>
#include <charconv>
#include <string_view>

void HostEvents::subscribe(HostEventSubscriber& subscriber) {
    if (!subscribed(subscriber)) subscribers_.push_back(&subscriber);
}

void HostEvents::unsubscribe(HostEventSubscriber& subscriber) {
    std::erase(subscribers_, &subscriber);
    std::erase(lookup_subscribers_, &subscriber);
}

void HostEvents::subscribe_lookups(HostEventSubscriber& subscriber) {
    if (std::find(lookup_subscribers_.begin(), lookup_subscribers_.end(), &subscriber) ==
        lookup_subscribers_.end())
        lookup_subscribers_.push_back(&subscriber);
}

bool HostEvents::subscribed(const HostEventSubscriber& subscriber) const {
    return std::find(subscribers_.begin(), subscribers_.end(), &subscriber) != subscribers_.end();
}

// Taken by value, so the mark can be set on a copy. Once it is set nobody further is asked, yet
// the second round still reaches all subscribers, the taker included.
void HostEvents::publish(KeyEvent event) const {
    for (HostEventSubscriber* subscriber : subscribers_)
        if (!event.taken) event.taken = subscriber->take_key_event(event);
    for (HostEventSubscriber* subscriber : subscribers_) subscriber->key_event(event);
}

void HostEvents::publish(const WindowToggle& event) const {
    for (HostEventSubscriber* subscriber : subscribers_) subscriber->window_toggled(event);
}

void HostEvents::publish(const SoundStarted& event) const {
    for (HostEventSubscriber* subscriber : subscribers_) subscriber->sound_started(event);
}

// Gauges send events on every update: each line is formatted in place and
// written at once, which costs a fraction of the stream's own formatting.
template <class... Numbers>
static void write_line(std::ostream& out, std::string_view word, Numbers... numbers) {
    // Word, numbers and newline must fit here; the longest line, a key with two 10-digit numbers,
    // needs 3 + 11 + 11 + 1 = 26.
    char line[64];
    char* end = std::copy(word.begin(), word.end(), line);
    for (auto number : {int64_t(numbers)...}) {
        *end++ = ' ';
        end = std::to_chars(end, line + sizeof line, number).ptr;
    }
    *end++ = '\n';
    out.write(line, end - line);
    out.flush();
}

void TranscriptPrinter::key_event(const KeyEvent& event) {
    write_line(out_, "key", event.id, event.value);
}

void TranscriptPrinter::window_toggled(const WindowToggle& event) {
    // The cast makes id 4294967295 print as "window -1".
    write_line(out_, "window", int32_t(event.id));
}

void TranscriptPrinter::sound_started(const SoundStarted& event) {
    write_line(out_, "sound", event.id);
}
