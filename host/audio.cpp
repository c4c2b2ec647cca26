/*
 * Keeps the clock, the failing steps and the program file name for the module's audio, and copies
 * them into the hooks attached at the time. The setters store first and then call apply, which
 * does nothing without hooks, so settings may come before or after attach. In the other direction
 * the library calls two static functions, which find their object through the one attached_audio
 * pointer.
 */
#include "host/audio.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "host/host_error.h"
#include "module/native_hooks.h"

namespace {

struct StepWord {
    const char* word;
    uint32_t steps;
};

constexpr StepWord step_words[] = {
    {"device", audio_step_device}, {"cooperative", audio_step_cooperative},
    {"resource", audio_step_resource}, {"memfile", audio_step_memfile},
    {"memory", audio_step_memory}, {"buffer", audio_step_buffer},
    {"lock", audio_step_lock}, {"play", audio_step_play},
    {"none", 0},
};

HostAudio* attached_audio = nullptr;

// "device, cooperative, ... or none"
std::string step_choices() {
    std::string words;
    size_t count = std::size(step_words);
    for (size_t i = 0; i < count; ++i)
        words += std::string(i == 0 ? "" : i + 1 == count ? " or " : ", ") + step_words[i].word;
    return words;
}

}  // namespace

HostAudio::HostAudio(const HostEvents& events, std::function<double()> clock)
    : events_(events), clock_(std::move(clock)) {}

HostAudio::~HostAudio() {
    detach();
}

void HostAudio::attach(NativeHooks* hooks) {
    hooks_ = hooks;
    // Set before apply hands out the callbacks, which reach this object only through the pointer.
    attached_audio = this;
    apply();
}

// The library may outlive its host in the process, so it is left without
// anything that points back here.
void HostAudio::detach() {
    if (hooks_) {
        hooks_->host_time = nullptr;
        hooks_->sound_started = nullptr;
    }
    hooks_ = nullptr;
    // An older object that detaches after a newer one attached must not cut the newer one off.
    if (attached_audio == this) attached_audio = nullptr;
}

void HostAudio::fault(std::string_view word) {
    for (const StepWord& step : step_words) {
        if (word != step.word) continue;
        // The row for "none" has no bits and resets the mask; "device" and then "play" leaves both
        // bits set.
        failing_steps_ = step.steps ? failing_steps_ | step.steps : 0;
        apply();
        return;
    }
    throw HostError("unknown audio step '" + std::string(word) + "' (" + step_choices() + ")");
}

void HostAudio::set_program_file_name(std::string name) {
    // Checked before storing, so a refused name leaves the earlier one in force.
    if (name.size() >= native_file_name_size)
        throw HostError("program file name of " + std::to_string(name.size()) +
                        " characters; the module takes at most " +
                        std::to_string(native_file_name_size - 1));
    program_file_name_ = std::move(name);
    apply();
}

std::optional<std::string> HostAudio::window_class() const {
    if (!hooks_) return std::nullopt;
    // The bounded length keeps the read inside the array even without a terminating zero.
    std::string name(hooks_->window_class, strnlen(hooks_->window_class, sizeof hooks_->window_class));
    if (name.empty()) return std::nullopt;
    return name;
}

void HostAudio::apply() {
    if (!hooks_) return;
    hooks_->host_time = attached_clock;
    hooks_->sound_started = attached_sound_started;
    hooks_->failing_steps = failing_steps_;
    if (program_file_name_) {
        // Clearing first leaves no tail of a longer earlier name.
        std::memset(hooks_->program_file_name, 0, sizeof hooks_->program_file_name);
        std::memcpy(hooks_->program_file_name, program_file_name_->data(), program_file_name_->size());
    }
}

double HostAudio::attached_clock() {
    return attached_audio ? attached_audio->clock_() : 0;
}

void HostAudio::attached_sound_started(uint32_t sound_id) {
    if (attached_audio) attached_audio->events_.publish(SoundStarted{sound_id});
}
