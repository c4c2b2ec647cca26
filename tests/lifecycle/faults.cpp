// faults [ROUNDS]: the whole panel under every fault the simulator and the
// audio system can give it, ROUNDS times over (default 3). The same flight
// is flown twice on the native module, loaded afresh each time: once clean,
// as the reference, and once with faults injected (every failing step of the
// sound service, every failure key the gauges bind). Against the reference,
// at every update:
// - every gauge still updates and answers clicks: the key and window events
//   are the reference's, and every element draws the reference's values
//   unless a failed key binds it;
// - an element whose bound key is failed draws by its action (as before,
//   frozen, zero, not drawn) and draws the reference's values again once the
//   key is repaired;
// - a failed sound step silences the module: no sound starts, even once the
//   step is repaired, until the module is reloaded; from then on the sounds
//   are the reference's;
// - nothing leaks: with every gauge killed the audio stand-in holds nothing,
//   LeakSanitizer finds nothing at exit, and the resident size stays flat
//   from the end of the first round to the end of the last.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/lifecycle/native_checks.h"
#include "tests/lifecycle/panel_run.h"

constexpr uint64_t short_rounds = 3;
constexpr int updates_per_phase = 3;

// The steps of the sound service in the order it takes them, as the host's
// fault command names them.
constexpr const char* sound_steps[] = {"device", "cooperative", "resource", "memfile",
                                       "memory", "buffer",      "lock",     "play"};

// What one update and its clicks gave, instance by instance and element by
// element in chain order.
struct Frame {
    std::string events;  // key and window events
    std::string sounds;  // sound events
    std::vector<double> values;
    std::vector<bool> drawn;
};

// What the faulted flight's sounds must be: the reference's; none; or the
// reference's, which must then be some.
enum class SoundRule { as_reference, quiet, sounding };

// "line N is X where the reference has Y", of two texts of lines that differ.
static std::string first_difference(const std::string& text, const std::string& reference) {
    std::istringstream lines(text), reference_lines(reference);
    std::string line, reference_line;
    for (int number = 1;; ++number) {
        bool more = bool(std::getline(lines, line));
        bool reference_more = bool(std::getline(reference_lines, reference_line));
        if (!more) line = "missing";
        if (!reference_more) reference_line = "nothing";
        if (more != reference_more || line != reference_line)
            return "line " + std::to_string(number) + " is " + line + " where the reference has " +
                   reference_line;
    }
}

// One flight: the reference records its frames, the faulted one injects its
// faults and checks every frame against the reference's.
class Flight {
public:
    Flight(std::vector<Frame>& reference, bool faulted)
        : reference_(reference), faulted_(faulted), host_(events_),
          panel_(std::make_unique<LoadedPanel>(host_, default_module_path())) {}

    void phase(std::string name, SoundRule sounds) {
        phase_ = std::move(name);
        sounds_ = sounds;
    }

    void fly() {
        bool sounded = false;
        for (int update = 0; update < updates_per_phase; ++update) {
            fly_step(host_, step_);
            Frame frame = take_frame();
            sounded = sounded || !frame.sounds.empty();
            if (faulted_) check(frame);
            else reference_.push_back(frame);
            previous_ = std::move(frame);
            ++step_;
        }
        // Where the faulted flight is to be quiet or to sound the clean one
        // must sound, or the check would prove nothing.
        if (!faulted_ && sounds_ != SoundRule::as_reference && !sounded)
            fail_test("faults: " + phase_ + ": the clean flight makes no sound here");
    }

    void install() { install_every_gauge(host_); }
    void reinstall() { reinstall_every_instance(host_); }

    void kill_and_reload() {
        kill_every_instance(host_);
        const NativeHoldings& held = panel_->binding().native_hooks->held;
        if (!holds_nothing(held))
            fail_test("faults: " + phase_ + ": with every gauge killed the module still holds " +
                      holdings_text(held));
        panel_->reload();
    }

    // The faulted flight's faults; the reference flies on without them.
    void fault(const char* step) {
        if (faulted_) host_.audio().fault(step);
    }
    void fail(uint32_t key) {
        if (!faulted_) return;
        host_.fail(key);
        failed_.insert(key);
    }
    void repair(uint32_t key) {
        if (!faulted_) return;
        host_.repair(key);
        failed_.erase(key);
    }

    // Every failure key an element of the panel binds, as installed now.
    std::set<uint32_t> bound_keys() {
        std::set<uint32_t> keys;
        for (const auto& instance : host_.instances())
            for (const ElementState& state : instance->elements())
                for (const FailureRecord* record = state.element->failures; record && record->key;
                     ++record)
                    keys.insert(record->key);
        return keys;
    }

private:
    void take_events() {
        std::istringstream lines(events_.str());
        events_.str("");
        for (std::string line; std::getline(lines, line);)
            (line.starts_with("sound ") ? sounds_taken_ : events_taken_) += line + "\n";
    }

    Frame take_frame() {
        take_events();
        Frame frame{std::move(events_taken_), std::move(sounds_taken_), {}, {}};
        events_taken_.clear();
        sounds_taken_.clear();
        for (const auto& instance : host_.instances())
            for (const ElementState& state : instance->elements()) {
                frame.values.insert(frame.values.end(), state.value, state.value + state.axes);
                frame.drawn.push_back(state.drawn);
            }
        return frame;
    }

    // The record the host draws an element by: the first of its list whose
    // key is failed.
    const FailureRecord* failed_binding(const ElementHeader& element) const {
        for (const FailureRecord* record = element.failures; record && record->key; ++record)
            if (failed_.count(record->key)) return record;
        return nullptr;
    }

    [[noreturn]] void fault_found(const std::string& what) const {
        fail_test("faults: " + phase_ + ", update " + std::to_string(step_) + ": " + what);
    }

    void check(const Frame& frame) {
        if (step_ >= reference_.size()) fault_found("the reference flight ended earlier");
        const Frame& expected = reference_[step_];
        if (frame.events != expected.events)
            fault_found("the events differ from the reference's: " +
                        first_difference(frame.events, expected.events));
        if (sounds_ == SoundRule::quiet && !frame.sounds.empty())
            fault_found("sound plays while it should be off:\n" + frame.sounds);
        if (sounds_ != SoundRule::quiet && frame.sounds != expected.sounds)
            fault_found("the sounds differ from the reference's: " +
                        first_difference(frame.sounds, expected.sounds));
        if (frame.values.size() != expected.values.size())
            fault_found("the panel has other elements than the reference's");
        size_t value = 0, element = 0;
        for (const auto& instance : host_.instances()) {
            size_t number = 1;
            for (const ElementState& state : instance->elements()) {
                check_element(instance->name() + " element " + std::to_string(number++), state,
                              frame, expected, value, element);
                value += state.axes;
                ++element;
            }
        }
    }

    void check_element(const std::string& which, const ElementState& state, const Frame& frame,
                       const Frame& expected, size_t value, size_t element) {
        const FailureRecord* failure = failed_binding(*state.element);
        uint32_t action = failure ? failure->action : fail_action_none;
        std::string why = failure ? " (key " + std::to_string(failure->key) + " failed)" : "";
        if (action == fail_action_no_draw) {
            if (frame.drawn[element]) fault_found(which + " is drawn" + why);
            return;
        }
        if (action == fail_action_none && frame.drawn[element] != expected.drawn[element])
            fault_found(which + (frame.drawn[element] ? " is drawn" : " is not drawn") +
                        ", unlike the reference's");
        for (int axis = 0; axis < state.axes; ++axis) {
            double drawn = frame.values[value + axis];
            double due = action == fail_action_zero     ? 0
                         : action == fail_action_freeze ? previous_.values[value + axis]
                                                        : expected.values[value + axis];
            bool same = drawn == due || (std::isnan(drawn) && std::isnan(due));
            if (!same)
                fault_found(which + " axis " + std::to_string(axis) + " draws " +
                            std::to_string(drawn) + " where " + std::to_string(due) +
                            " was due" + why);
        }
    }

    std::vector<Frame>& reference_;
    bool faulted_;
    std::ostringstream events_;
    PanelHost host_;
    std::unique_ptr<LoadedPanel> panel_;
    std::string phase_;
    SoundRule sounds_ = SoundRule::as_reference;
    uint64_t step_ = 0;
    std::set<uint32_t> failed_;
    std::string events_taken_, sounds_taken_;
    Frame previous_;
};

// A sound step fails while the panel runs: the gauges installed again (as
// the simulator does when a panel window opens) meet it, and sound stays off
// for the module, the step repaired, until the module is reloaded.
static void fly_through_sound_fault(Flight& flight, const char* step) {
    std::string name = std::string("sound step ") + step;
    flight.install();
    flight.phase(name + ", before it fails", SoundRule::sounding);
    flight.fly();
    flight.fault(step);
    flight.reinstall();
    flight.phase(name + " failing", SoundRule::quiet);
    flight.fly();
    flight.fault("none");
    flight.reinstall();
    flight.phase(name + " repaired", SoundRule::quiet);
    flight.fly();
    flight.kill_and_reload();
    flight.install();
    flight.phase(name + " repaired, the module reloaded", SoundRule::sounding);
    flight.fly();
    flight.kill_and_reload();
}

// Each key the gauges bind fails and is repaired in turn, then all at once;
// the keys they bind.
static std::set<uint32_t> fly_through_failures(Flight& flight) {
    flight.install();
    std::set<uint32_t> keys = flight.bound_keys();
    if (keys.empty()) fail_test("faults: no element of the panel binds a failure key");
    flight.phase("failures, before any", SoundRule::as_reference);
    flight.fly();
    for (uint32_t key : keys) {
        std::string name = "failure key " + std::to_string(key);
        flight.fail(key);
        flight.phase(name + " failed", SoundRule::as_reference);
        flight.fly();
        flight.repair(key);
        flight.phase(name + " repaired", SoundRule::as_reference);
        flight.fly();
    }
    for (uint32_t key : keys) flight.fail(key);
    flight.phase("every failure key failed", SoundRule::as_reference);
    flight.fly();
    for (uint32_t key : keys) flight.repair(key);
    flight.phase("every failure key repaired", SoundRule::as_reference);
    flight.fly();
    flight.kill_and_reload();
    return keys;
}

static std::set<uint32_t> fly_through_every_fault(Flight& flight) {
    for (const char* step : sound_steps) fly_through_sound_fault(flight, step);
    return fly_through_failures(flight);
}

int main(int argc, char** argv) {
    uint64_t rounds = length_argument(argc, argv, 1, short_rounds, "faults [ROUNDS]");
    try {
        std::vector<Frame> reference;
        std::set<uint32_t> keys;
        {
            Flight clean(reference, false);
            keys = fly_through_every_fault(clean);
        }
        long first_round = 0;
        for (uint64_t round = 0; round < rounds; ++round) {
            {
                Flight faulted(reference, true);
                fly_through_every_fault(faulted);
            }
            if (round == 0) first_round = resident_bytes();
        }
        long grown = resident_bytes() - first_round;
        std::string key_list;
        for (uint32_t key : keys) key_list += " " + std::to_string(key);
        std::printf("faults: %zu sound steps and the failure keys%s survived; %llu rounds of %zu "
                    "updates, the resident size grew by %ld bytes after the first\n",
                    std::size(sound_steps), key_list.c_str(), (unsigned long long)rounds,
                    reference.size(), grown);
        fail_if_grown("faults", grown);
    } catch (const HostError& error) {
        fail_test(std::string("faults: ") + error.what());
    }
    return 0;
}
