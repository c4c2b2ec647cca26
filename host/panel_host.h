// The host core: plays the simulator's part for a module given by its two
// records, however it came into the process (a loaded library, or linked in
// for a fuzz target). It offers the panel services, keeps the token store,
// the failure keys and host time, and drives gauge instances: install,
// update, clicks, tooltips, kill. What the module asks of the simulator (key
// events, window toggles, sounds, token look-ups) is published as it happens
// to the host's event subscribers (host/host_events.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/audio.h"
#include "host/host_events.h"
#include "host/instance.h"
#include "host/mouse_map.h"
#include "host/tokens.h"
#include "module/host_records.h"

struct NativeHooks;
class ModuleResources;

struct ModuleBinding {
    LinkageHead* linkage;
    ModuleImports* imports;
    uintptr_t resource_module;  // service 2's extra value: the module's HMODULE
    // The native library's `TarvaneNativeHooks`; null for the Windows DLL,
    // which has none, and for a library that does not export them.
    NativeHooks* native_hooks = nullptr;
};

struct Tooltip {
    enum class Form { none, text, help };
    Form form = Form::none;
    std::string text;           // a fixed text or a formatted one
    uint32_t help_id = 0;       // a host text
};

class PanelHost {
public:
    // With no subscriber: whoever drives the host subscribes what it needs.
    PanelHost();
    // With a transcript printer subscribed first, writing to `transcript`.
    explicit PanelHost(std::ostream& transcript);
    // Detaches from a module still attached.
    ~PanelHost();
    PanelHost(const PanelHost&) = delete;
    PanelHost& operator=(const PanelHost&) = delete;

    // Stores the panel services table in the module's import table, then
    // module init. Raises HostError for records that are not a gauge
    // module's.
    void attach(const ModuleBinding& module);
    // Kills every instance in install order, then module deinit.
    void detach();

    // The module's gauge list, in catalogue order.
    std::vector<const GaugeHeader*> catalogue() const;

    // Raises HostError for an unknown gauge or a name already live.
    Instance& install(std::string_view gauge, std::string name,
                      std::optional<std::string> parameters);
    void reinstall(Instance& instance);
    void kill(Instance& instance);
    // By the instance's name, in constant time however many are live.
    Instance* find(std::string_view name);
    const std::vector<std::unique_ptr<Instance>>& instances() const { return instances_; }

    void update();
    void wait(double seconds);
    // Host time in seconds: 1/18 s per update plus the time waited.
    double now() const;
    // With real time on, a wait also lets that much real time pass, so that
    // a real audio device gets to play what the module started.
    void set_real_time(bool on) { real_time_ = on; }

    void click(Instance& instance, PixPoint point, ClickKind kind);
    // Whether a click of that kind at the point reaches one of the gauge's
    // mouse areas (a drag: one taken anew, not the area a left click holds).
    static bool takes_click(Instance& instance, PixPoint point, ClickKind kind);
    // Raises HostError for a tooltip text the host cannot format.
    Tooltip tooltip(Instance& instance, PixPoint point);

    void fail(uint32_t key);
    void repair(uint32_t key);

    TokenStore& tokens() { return tokens_; }
    // The attached module's bitmaps.
    ModuleResources& resources() { return *resources_; }
    // The module's audio as the host sees and steers it.
    HostAudio& audio() { return audio_; }
    // The subscribers to what the module asks of the simulator; they stay
    // subscribed across a reload of the module.
    HostEvents& events() { return events_; }

    // The panel services, as the module reaches them.
    void send_key_event(uint32_t event, uint32_t value);
    void toggle_window(uint32_t window);
    void look_up(ModuleVar& var) const;

private:
    static bool has_size(const GaugeHeader& header);
    static PixBox gauge_box(const GaugeHeader& header);
    static std::optional<MouseChild> area_at(Instance& instance, PixPoint point, ClickKind kind);
    PixPoint gauge_size(Instance& instance);
    void call_gauge(Instance& instance, int32_t service, uintptr_t extra);
    // Inlined into the update's loop over the instances, as the elements'
    // loop is into it: the registers are saved once for the whole update.
    [[gnu::always_inline]] inline void update_instance(Instance& instance);
    [[gnu::always_inline]] inline void update_element(ElementState& state);
    template <class Element, ElementKind Kind>
    [[gnu::always_inline]] inline void update_as(ElementState& state);
    [[gnu::always_inline]] inline uint32_t failure_action(const ElementHeader& element) const;
    // Fills a token variable from the store; the token's number, or 0 for a
    // variable without a token.
    double refresh(ModuleVar& var) const;
    const FailureRecord* failed_binding(const ElementHeader& element) const;
    void press(Instance& instance, const MouseChild& child, PixPoint point, ClickKind kind);
    double tooltip_argument(Instance& instance, TooltipArg& argument);

    // Hashes a name, whether it is held as a string or seen through a view.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    HostEvents events_;
    std::optional<TranscriptPrinter> transcript_;
    PanelServices services_{};
    ModuleBinding module_{};
    std::unique_ptr<ModuleResources> resources_;
    HostAudio audio_;
    bool attached_ = false;
    std::vector<std::unique_ptr<Instance>> instances_;  // in install order
    std::unordered_map<std::string, Instance*, NameHash, std::equal_to<>> by_name_;
    TokenStore tokens_;
    std::set<uint32_t> failed_;
    uint64_t updates_ = 0;
    double waited_ = 0;
    bool real_time_ = false;
};
