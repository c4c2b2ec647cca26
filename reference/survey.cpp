/*
 * Runs one gauge in a freshly loaded module and records what it does in a GaugeSurvey. Two
 * subscribers listen to the host: EventLog buffers events until the script takes them, and
 * LookupRecorder writes token lookups straight into the survey. StandardScript drives updates,
 * clicks and tooltips, and files the buffered events after each step. The gauge keeps its state
 * from one step to the next, so the order of steps is part of the result, and the fingerprint
 * gathers it for comparing two runs.
 */
#include "reference/survey.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <sstream>
#include <utility>

#include "host/host_error.h"
#include "host/host_texts.h"
#include "host/loader.h"
#include "host/panel_host.h"
#include "host/text.h"
#include "module/elements.h"

namespace {

// The order matters twice: clicks are sent in this order to a gauge that remembers the earlier
// ones, and the texts for the document list the kinds in it.
constexpr ClickKind click_kinds_in_turn[] = {ClickKind::left, ClickKind::right,
                                             ClickKind::repeat, ClickKind::drag};

const char* click_kind_name(ClickKind kind) {
    switch (kind) {
    case ClickKind::left: return "left";
    case ClickKind::right: return "right";
    case ClickKind::repeat: return "repeat";
    case ClickKind::drag: return "drag";
    }
    return "";
}

// What the module asked of the simulator, event by event, as the script
// goes on: each as the transcript writes it ("key ID VALUE", "window ID",
// "sound ID") and by its kind.
class EventLog : public HostEventSubscriber {
public:
    enum class Kind { key, window, sound };
    struct Event {
        Kind kind;
        std::string what;  // "ID VALUE" of a key event, the id of the others
        std::string line() const {
            // Indexed by Kind, so the names must stay in the order of the enumerators.
            static constexpr const char* names[] = {"key", "window", "sound"};
            return std::string(names[int(kind)]) + ' ' + what;
        }
    };

    void key_event(const KeyEvent& event) override {
        seen_.push_back({Kind::key, std::to_string(event.id) + ' ' + std::to_string(event.value)});
    }
    void window_toggled(const WindowToggle& event) override {
        // The id is written as a signed 32-bit number, so 0xFFFFFFFF appears as -1.
        seen_.push_back({Kind::window, std::to_string(int32_t(event.id))});
    }
    void sound_started(const SoundStarted& event) override {
        seen_.push_back({Kind::sound, std::to_string(event.id)});
    }

    // The events since the last call.
    std::vector<Event> take() { return std::exchange(seen_, {}); }

private:
    // Events wait here until take() swaps in an empty vector, so each is handed out once.
    std::vector<Event> seen_;
};

// Every token the module looks up, as the gauge's reads.
class LookupRecorder : public HostEventSubscriber {
public:
    explicit LookupRecorder(GaugeSurvey& survey) : survey_(survey) {}
    void token_looked_up(const TokenLookup& lookup) override {
        // Token 0 is left out, here as in the other token notes. The set keeps one entry per use
        // however often the module looks a token up.
        if (lookup.token != 0) survey_.tokens[lookup.token].insert(TokenUse::looked_up);
    }

private:
    GaugeSurvey& survey_;
};

// A linear search instead of a set keeps the items in the order they were first seen.
void add_once(std::vector<std::string>& list, const std::string& item) {
    for (const std::string& known : list)
        if (known == item) return;
    list.push_back(item);
}

// The fingerprint receives every event, repeats included, while the lists keep each one once. A
// key sent twice in one run and three times in another therefore gives equal lists but different
// fingerprints.
void note_events(GaugeSurvey& survey, const std::vector<EventLog::Event>& events) {
    for (const EventLog::Event& event : events) {
        survey.fingerprint += event.line() + '\n';
        switch (event.kind) {
        case EventLog::Kind::key: add_once(survey.key_events, event.what); break;
        case EventLog::Kind::window: add_once(survey.windows, event.what); break;
        case EventLog::Kind::sound: add_once(survey.sounds, event.what); break;
        }
    }
}

// The token numbers the elements hold now: a callback may switch them.
void note_element_tokens(GaugeSurvey& survey, Instance& instance) {
    for (ElementState& state : instance.elements()) {
        ElementTokens vars = element_tokens(state.element);
        for (int i = 0; i < vars.count; ++i)
            if (vars.vars[i]->id != 0) survey.tokens[vars.vars[i]->id].insert(TokenUse::element);
    }
}

void note_tooltip_tokens(GaugeSurvey& survey, const MouseMap& map) {
    for (const MouseRegion& region : map.regions) {
        const MouseRect* entry = region.tooltip;
        if (!entry || !entry->action.text || !entry->args) continue;
        // In a tooltip entry the event field serves as the number of arguments in args.
        for (uint32_t i = 0; i < entry->event; ++i)
            if (entry->args[i].var.id != 0)
                survey.tokens[entry->args[i].var.id].insert(TokenUse::tooltip);
    }
}

// A HostError becomes the tooltip's text, so a tooltip that cannot be formatted does not end the
// survey and still shows in the fingerprint.
std::string tooltip_at(PanelHost& host, Instance& instance, PixPoint point) {
    try {
        Tooltip tooltip = host.tooltip(instance, point);
        switch (tooltip.form) {
        case Tooltip::Form::none: return "";
        case Tooltip::Form::text: return quote_text(tooltip.text);
        case Tooltip::Form::help: return tooltip_shown(tooltip);
        }
    } catch (const HostError& error) {
        return std::string("cannot be formatted: ") + error.what();
    }
    return "";
}

// "key 65637 0 (10 times), sound 30": equal lines in a row counted.
std::string in_runs(const std::vector<std::string>& lines) {
    std::string text;
    // Lines a, a, b give "a (2 times), b", but a, b, a stays three entries, because only
    // neighbours are joined and the order sent is kept.
    for (size_t i = 0; i < lines.size();) {
        size_t run = 1;
        while (i + run < lines.size() && lines[i + run] == lines[i]) ++run;
        text += (text.empty() ? "" : ", ") + lines[i];
        if (run > 1) text += " (" + std::to_string(run) + " times)";
        i += run;
    }
    return text;
}

// Halves round down: x 10 with width 5 gives 12, and a box one pixel wide gives its own x.
PixPoint centre(const PixBox& box) {
    return {box.x + box.w / 2, box.y + box.h / 2};
}

std::string element_state(ElementState& state) {
    const ElementHeader& element = *state.element;
    std::ostringstream out;
    out << int(element.kind) << ' ' << element.bitmap << ' ' << element.flags << ' '
        << state.drawn;
    for (int axis = 0; axis < state.axes; ++axis) out << ' ' << format_number(state.value[axis]);
    if (element.kind == ElementKind::string) {
        const StringElement* text = element_as<StringElement>(state.element);
        // Texts are quoted so that spaces in them cannot be taken for separators. The font name is
        // a fixed array, and strnlen stops at its end if no terminator is found.
        out << ' ' << quote_text(text->text ? text->text : "") << ' ' << text->foreground << ' '
            << text->background << ' '
            << quote_text(std::string_view(text->font, strnlen(text->font, sizeof text->font)));
    }
    return out.str();
}

// Holds only references, so the survey, host, log and instance must outlive it. Call
// survey_regions before survey_child, whose clicks change the gauge's state.
class StandardScript {
public:
    StandardScript(GaugeSurvey& survey, PanelHost& host, EventLog& log, Instance& instance)
        : survey_(survey), host_(host), log_(log), instance_(instance) {}

    void update() {
        host_.update();
        note_events(survey_, log_.take());
        // Tokens are read again after each update, so one that an element held only for a while is
        // recorded too.
        note_element_tokens(survey_, instance_);
    }

    void survey_regions(const MouseMap& map) {
        for (const MouseRegion& region : map.regions) {
            // The cursor and help id are read through the parent, so a region without one cannot
            // be described.
            if (!region.parent) continue;
            AreaSurvey area;
            area.depth = region.depth;
            area.box = region.box;
            area.cursor = region.parent->cursor;
            area.tooltip = region_tooltip(map, region);
            survey_.areas.push_back(area);
        }
    }

    void survey_child(const MouseChild& child) {
        AreaSurvey area;
        area.clickable = true;
        area.box = child.box;
        area.cursor = child.area->cursor;
        area.mouse_flags = child.area->flags;
        area.key_event = child.area->event;
        area.handler = child.area->action.handler != nullptr;
        for (ClickKind kind : click_kinds_in_turn) {
            host_.click(instance_, centre(child.box), kind);
            // The events are taken before the update, so area.sent holds what came with the click.
            // Those of the following update reach only the survey's lists and fingerprint.
            std::vector<EventLog::Event> events = log_.take();
            std::vector<std::string> lines;
            for (const EventLog::Event& event : events) lines.push_back(event.line());
            if (!lines.empty())
                area.sent.push_back(std::string(click_kind_name(kind)) + ": " + in_runs(lines));
            note_events(survey_, events);
            update();
        }
        // Asked after all four clicks, so the text reflects the state they left behind.
        area.tooltip = tooltip_at(host_, instance_, centre(child.box));
        survey_.areas.push_back(area);
    }

private:
    // A region's own tooltip, as the host shows it at the first point (row by
    // row) where no region inside it speaks instead.
    std::string region_tooltip(const MouseMap& map, const MouseRegion& region) {
        PixPoint size = survey_.size;
        // The sum is made in 64 bits because a box may be as wide as INT32_MAX: from x 10 it would
        // overflow 32 bits, whereas here it is cut to the gauge's width.
        int32_t right = std::min<int64_t>(int64_t(region.box.x) + region.box.w, size.x);
        int32_t bottom = std::min<int64_t>(int64_t(region.box.y) + region.box.h, size.y);
        // Regions are compared by address, so the region passed in must be the element of
        // map.regions itself, not a copy.
        for (int32_t y = std::max(region.box.y, 0); y < bottom; ++y)
            for (int32_t x = std::max(region.box.x, 0); x < right; ++x)
                if (tooltip_region(map, {x, y}) == &region) return tooltip_at(host_, instance_, {x, y});
        bool speaks = region.tooltip || region.parent->help_id != 0;
        return speaks ? "(covered by the regions inside it)" : "";
    }

    GaugeSurvey& survey_;
    PanelHost& host_;
    EventLog& log_;
    Instance& instance_;
};

// Must run after the last click, when the areas are complete and the elements in their final
// state. Tokens enter by number alone, in the map's ascending order, so the order of lookups makes
// no difference.
void fingerprint_areas_and_elements(GaugeSurvey& survey, Instance& instance) {
    std::ostringstream out;
    for (const auto& [token, uses] : survey.tokens) out << "token " << token << '\n';
    for (const AreaSurvey& area : survey.areas) out << "tooltip " << area.tooltip << '\n';
    for (ElementState& state : instance.elements()) out << element_state(state) << '\n';
    survey.fingerprint += out.str();
}

}  // namespace

GaugeSurvey survey_gauge(const std::string& module_path, const std::string& gauge,
                         const std::optional<std::string>& parameters, bool with_picture) {
    GaugeSurvey survey;
    // Locals are destroyed in reverse order, so the library stays loaded until the host attached
    // to it is gone.
    ModuleLibrary library(module_path);
    EventLog log;                    // declared first: they outlive the host
    LookupRecorder lookups(survey);
    PanelHost host;
    host.attach(library.binding());
    // Subscribing before the install lets the survey include what the gauge sends and looks up
    // while it is being installed.
    host.events().subscribe(log);
    host.events().subscribe_lookups(lookups);

    Instance& instance = host.install(gauge, gauge, parameters);
    note_events(survey, log.take());
    const GaugeHeader& header = *instance.header();
    survey.name = header.name;
    survey.width = header.width;
    survey.size = header.size;
    StandardScript script(survey, host, log, instance);
    script.update();
    bool has_size = survey.size.x > 0 && survey.size.y > 0;
    // Drawn after one update and before any click, which is what makes it the picture at rest.
    if (with_picture && has_size) survey.picture = render_instance(instance, host.resources());

    // A gauge without a size has nothing to bound its mouse areas, so the box then reaches to
    // INT32_MAX.
    PixBox whole = {0, 0, has_size ? survey.size.x : INT32_MAX, has_size ? survey.size.y : INT32_MAX};
    MouseMap map = map_mouse_areas(instance.header()->mouse, whole);
    note_tooltip_tokens(survey, map);
    script.survey_regions(map);
    for (const MouseChild& child : map.children) script.survey_child(child);

    fingerprint_areas_and_elements(survey, instance);
    // From here on nothing the host does while it shuts down can add to the survey.
    host.events().unsubscribe(lookups);
    host.events().unsubscribe(log);
    return survey;
}

std::string cursor_name(int32_t cursor) {
    switch (cursor) {
    case cursor_none: return "none";
    case cursor_normal: return "normal";
    case cursor_up: return "up";
    case cursor_down: return "down";
    case cursor_left: return "left";
    case cursor_right: return "right";
    case cursor_hand: return "hand";
    }
    return std::to_string(cursor);
}

// Flags that admit left and repeat give "left, repeat"; flags that admit none give an empty
// string.
std::string click_kinds(uint32_t mouse_flags) {
    std::string kinds;
    for (ClickKind kind : click_kinds_in_turn)
        if (admits(mouse_flags, kind)) kinds += std::string(kinds.empty() ? "" : ", ") + click_kind_name(kind);
    return kinds;
}
