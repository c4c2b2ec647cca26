#include "serve/live_panel.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/host_error.h"
#include "host/host_texts.h"
#include "host/module_resources.h"
#include "host/script.h"
#include "host/text.h"
#include "serve/box_png.h"
#include "serve/flight_controls.h"
#include "simulator/key_reactions.h"
#include "simulator/parked_state.h"
#include "simulator/simulate_command.h"

using nlohmann::json;

namespace {

// One update is 1/18 s of the simulator's time; the live panel keeps it to
// the wall clock.
constexpr auto update_period = std::chrono::nanoseconds(1'000'000'000 / 18);
// The events a page that fell behind may still fetch.
constexpr size_t kept_events = 1000;
// An event that comes again within this much host time (seconds) of its
// last coming, while its line is among the log's last few, is counted on
// that line: a held button repeats 9 times a second, the radios send at
// every update, a pilot's next click on a switch comes later.
constexpr double repeat_gap = 1.0;
constexpr size_t repeat_reach = 32;
// The frames of a window a page may still show and get only the changes
// since: two seconds' worth. Only the last one's pixels are kept, and those
// of the frames requests still hold, up to this many in all, to be filled
// again once none holds them.
constexpr size_t kept_frames = 36;
constexpr size_t refilled_frames = 4;
// A window a page asked for is drawn this long after, as one a page
// watches: a page that polls keeps it drawn.
constexpr auto asked_lately = std::chrono::seconds(2);

std::vector<std::string> preset_names(const std::optional<std::string>& directory) {
    std::vector<std::string> names;
    if (!directory) return names;
    std::error_code error;
    std::filesystem::directory_iterator entries(*directory, error);
    if (error) throw HostError("cannot read the presets directory '" + *directory + "'");
    for (const auto& entry : entries)
        if (entry.path().extension() == ".gsc") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The smallest box inside `box` that holds every pixel in which the two
// pictures (of one size) differ; 0 x 0 when they differ nowhere in it.
PixBox differing_box(const GaugePicture& before, const GaugePicture& after, const PixBox& box) {
    auto row_of = [&](const GaugePicture& picture, int32_t y) {
        return picture.pixels.data() + size_t(y) * size_t(picture.width) + size_t(box.x);
    };
    auto row_differs = [&](int32_t y) {
        return std::memcmp(row_of(before, y), row_of(after, y), size_t(box.w) * 4) != 0;
    };
    int32_t top = box.y, bottom = box.y + box.h;
    while (top < bottom && !row_differs(top)) ++top;
    if (top == bottom) return {box.x, box.y, 0, 0};
    while (!row_differs(bottom - 1)) --bottom;
    int32_t left = box.w, right = 0;  // from box.x
    for (int32_t y = top; y < bottom; ++y) {
        const uint32_t* old_row = row_of(before, y);
        const uint32_t* new_row = row_of(after, y);
        int32_t x = 0;
        while (x < left && old_row[x] == new_row[x]) ++x;
        left = x;
        int32_t end = box.w;
        while (end > right && old_row[end - 1] == new_row[end - 1]) --end;
        right = end;
    }
    return {box.x + left, top, right - left, bottom - top};
}

}  // namespace

std::shared_ptr<const std::string> Frame::png(PixBox box) const {
    std::shared_ptr<Encoded> encoded;
    {
        std::lock_guard lock(encoding_);
        auto& entry = encoded_[{box.x, box.y, box.w, box.h}];
        if (!entry) entry = std::make_shared<Encoded>();
        encoded = entry;
    }
    std::call_once(encoded->once, [&] {
        encoded->png = std::make_shared<const std::string>(encode_box_png(picture_, box));
    });
    return encoded->png;
}

void Frame::redraw(uint64_t sequence, cairo_surface_t* surface,
                   const std::vector<PixBox>& changed) {
    sequence_ = sequence;
    for (const PixBox& box : changed) read_pixels(surface, box, picture_);
    std::lock_guard lock(encoding_);
    encoded_.clear();
}

namespace {

struct ClickWord {
    const char* word;
    ClickKind kind;
};

constexpr ClickWord click_words[] = {
    {"left", ClickKind::left},
    {"right", ClickKind::right},
    {"repeat", ClickKind::repeat},
    {"drag", ClickKind::drag},
};

}  // namespace

std::optional<ClickKind> click_kind_named(const std::string& word) {
    for (const ClickWord& click : click_words)
        if (word == click.word) return click.kind;
    return std::nullopt;
}

// The words in the kinds' order.
static_assert(click_words[size_t(ClickKind::left)].kind == ClickKind::left &&
              click_words[size_t(ClickKind::right)].kind == ClickKind::right &&
              click_words[size_t(ClickKind::repeat)].kind == ClickKind::repeat &&
              click_words[size_t(ClickKind::drag)].kind == ClickKind::drag);

const char* click_kind_name(ClickKind kind) {
    return click_words[size_t(kind)].word;
}

// --- The event log ------------------------------------------------------------

LivePanel::EventLog::~EventLog() {
    panel_.host_.events().unsubscribe(*this);
}

void LivePanel::EventLog::key_event(const KeyEvent& event) {
    json entry = {{"kind", "key"}, {"event", event.id}, {"value", event.value}};
    // what the simulator does with it, as the pilot knows the control
    if (const KeyReaction* row = find_key_reaction(event.id)) entry["name"] = row->name;
    panel_.mark_by_click(entry);
    panel_.append_event(std::move(entry));
}

// A window id is shown signed, as the transcript writes it.
void LivePanel::EventLog::window_toggled(const WindowToggle& event) {
    panel_.append_event({{"kind", "window"}, {"window", int32_t(event.id)}});
}

void LivePanel::EventLog::sound_started(const SoundStarted& event) {
    json entry = {{"kind", "sound"}, {"sound", event.id}};
    panel_.mark_by_click(entry);
    panel_.append_event(std::move(entry));
}

// Sent by a gauge's mouse handler, not by its update: "click", and the
// page the click was made on.
void LivePanel::mark_by_click(json& event) const {
    if (!clicking_) return;
    event["click"] = true;
    if (!clicking_page_.empty()) event["page"] = clicking_page_;
}

std::string LivePanel::entry_json(const LogEntry& entry) {
    json event = json::parse(entry.what);
    event["sequence"] = entry.sequence;
    event["entry"] = entry.first;
    event["count"] = entry.count;
    event["first_time"] = entry.first_time;
    event["time"] = entry.time;
    return event.dump();
}

void LivePanel::append_event(json event) {
    std::string what = event.dump();
    double now = host_.now();
    std::unique_lock lock(events_lock_);
    size_t reach = std::min(events_.size(), repeat_reach);
    auto again = std::find_if(events_.end() - ptrdiff_t(reach), events_.end(),
                              [&](const LogEntry& entry) {
        return entry.what == what && now >= entry.time && now - entry.time <= repeat_gap;
    });
    if (again != events_.end()) {
        std::rotate(again, again + 1, events_.end());
        LogEntry& entry = events_.back();
        entry.sequence = next_event_++;
        ++entry.count;
        entry.time = now;
        entry.json = entry_json(entry);
    } else {
        LogEntry entry{next_event_, next_event_, std::move(what), 1, now, now, {}};
        ++next_event_;
        entry.json = entry_json(entry);
        events_.push_back(std::move(entry));
        if (events_.size() > kept_events) events_.erase(events_.begin());
    }
    events_changed_.notify_all();
    lock.unlock();
    tell_news();
}

std::vector<LiveEvent> LivePanel::events_after(uint64_t after, std::chrono::milliseconds wait) {
    std::unique_lock lock(events_lock_);
    // A page that outlived a restart of the server names an event of the
    // run before: it is sent this run's log from its start.
    if (after >= next_event_) after = 0;
    events_changed_.wait_for(lock, wait, [&] { return stopping_ || next_event_ > after + 1; });
    std::vector<LiveEvent> newer;
    for (const LogEntry& entry : events_)
        if (entry.sequence > after) newer.push_back({entry.sequence, entry.json});
    return newer;
}

// --- Loading ------------------------------------------------------------------

// run_script's "gaugehost: FILE:LINE: what is wrong\n", as a HostError's
// message.
static std::string script_error(std::string text) {
    const std::string prefix = "gaugehost: ";
    if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

static void run_scenario_file(PanelHost& host, SimulatorModel& model, const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw HostError("cannot open scenario '" + path + "'");
    std::ostringstream answers, errors;
    if (run_script(host, file, path, answers, errors, {}, {simulate_command(model)}) != 0)
        throw HostError(script_error(errors.str()));
}

LivePanel::LivePanel(const LiveOptions& options, std::ostream& warnings)
    : editing_(options.editing), presets_dir_(options.presets) {
    if (options.linked_module) {
        module_ = *options.linked_module;
    } else {
        library_.emplace(options.module.value_or(default_module_path()));
        module_ = library_->binding();
    }
    host_.attach(module_);
    if (editing_) draw_palette();
    config_ = std::make_unique<PanelConfig>(options.panel ? *options.panel
                                                          : read_panel_config(options.config));
    PanelReport report(warnings, false, &load_problems_);
    for (LoadedWindow& loaded : load_panel(host_, *config_, report)) {
        Window& window = windows_.emplace_back();
        window.loaded = std::move(loaded);
        window.changes.resize(kept_frames);
    }
    window_count_ = windows_.size();
    host_.events().subscribe(log_);
    if (options.flightgear) {
        try {
            link_ = std::make_unique<FlightGearLink>(*options.flightgear);
        } catch (const FlightGearError& error) {
            throw HostError(std::string("flightgear: ") + error.what());
        }
        link_->subscribe(host_);
    }
    // The model answers what the link does not take.
    model_.emplace(host_);
    model_->switch_on();
    for (Window& window : windows_) open_as_loaded(window);
    presets_ = preset_names(options.presets);
    set_parked_state(host_.tokens());
    if (options.scenario) {
        run_scenario_file(host_, *model_, *options.scenario);
        refind_instances();
    } else {
        host_.update();
    }
    for (size_t i = 0; i < windows_.size(); ++i)
        if (is_open(windows_[i])) last_open_.insert(i);
    description_ = describe();
}

// The simulator opens the windows that do not say visible=0; a virtual
// cockpit's texture is no window of the screen.
void LivePanel::open_as_loaded(Window& window) {
    const PanelWindow& section = *window.loaded.window;
    window.id.reset();
    if (section.ident) window.id = panel_window_id_of_ident(*section.ident);
    bool open = section.kind == PanelWindow::Kind::window && section.visible.value_or(true);
    if (window.id) model_->set_window_open(*window.id, open);
    else window.open_here = open;
}

// Drawn before the panel's gauges are installed and before the event log,
// the link and the model listen: each catalogue gauge alone on the host for
// one update, its key events and sounds heard by no one, then killed. The
// update is the only trace it leaves: host time starts 1/18 s later.
void LivePanel::draw_palette() {
    std::vector<const GaugeHeader*> catalogue = host_.catalogue();
    PanelWindow lines;
    for (const GaugeHeader* header : catalogue)
        lines.gauges.push_back({.key = header->name, .module = "Tarvane", .gauge = header->name});
    std::vector<ResolvedGauge> placed = resolve_gauges(host_, lines);
    std::vector<Instance*> drawn;
    for (const GaugeHeader* header : catalogue)
        drawn.push_back(&host_.install(header->name, header->name, std::nullopt));
    host_.update();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        PaletteGauge& gauge = palette_.emplace_back();
        gauge.gauge = catalogue[i]->name;
        if (placed[i].header && placed[i].place) {
            gauge.w = placed[i].place->w;
            gauge.h = placed[i].place->h;
        }
        PixPoint size = drawn[i]->header()->size;
        if (size.x > 0 && size.y > 0)
            gauge.png = encode_png(render_instance(*drawn[i], host_.resources()));
    }
    kill_instances();
}

void LivePanel::kill_instances() {
    std::vector<Instance*> live;
    for (const std::unique_ptr<Instance>& instance : host_.instances()) live.push_back(instance.get());
    for (Instance* instance : live) host_.kill(*instance);
}

LivePanel::~LivePanel() {
    stop();
}

json LivePanel::describe() const {
    json windows = json::array();
    for (size_t i = 0; i < windows_.size(); ++i) {
        const Window& window = windows_[i];
        const PanelWindow& section = *window.loaded.window;
        json gauges = json::array();
        for (const PlacedInstance& placed : window.loaded.placed)
            gauges.push_back({{"name", placed.name},
                              {"key", placed.line->key},
                              {"gauge", placed.line->gauge},
                              {"x", placed.place.x},
                              {"y", placed.place.y},
                              {"w", placed.place.w},
                              {"h", placed.place.h}});
        json entry = {{"index", i},
                      {"section", section.section},
                      {"title", utf8_from_cp1252(section.title.value_or(section.section))},
                      {"kind", section.kind == PanelWindow::Kind::window ? "window" : "vcockpit"},
                      {"width", window.loaded.size.w},
                      {"height", window.loaded.size.h},
                      {"gauges", gauges}};
        entry["id"] = window.id ? json(*window.id) : json(nullptr);
        if (section.window_pos) entry["position"] = *section.window_pos;
        windows.push_back(entry);
    }
    json controls = json::array();
    for (const FlightControl& control : flight_controls()) {
        std::vector<uint32_t> tokens(control.token_list().begin(), control.token_list().end());
        controls.push_back({{"name", control.name}, {"label", control.label},
                            {"unit", control.unit}, {"min", control.min}, {"max", control.max},
                            {"step", control.step}, {"factor", control.factor},
                            {"offset", control.offset}, {"tokens", tokens}});
    }
    json description = {{"panel", config_->path}, {"windows", windows},
                        {"controls", controls}, {"presets", presets_},
                        {"updates_per_second", 18}, {"flightgear", link_ != nullptr}};
    if (editing_) description["editing"] = true;
    return description;
}

json LivePanel::description() const {
    std::lock_guard lock(frames_lock_);
    return description_;
}

// --- Loading again ----------------------------------------------------------------

// Its errors are found (as load_panel finds them, before it installs a
// gauge) while the panel still runs as it was. An instance that fails to
// install after that (the module refusing it) puts the configuration
// before back, its gauges installed afresh.
void LivePanel::reload(const PanelConfig& config) {
    auto next = std::make_unique<PanelConfig>(config);
    std::ostringstream problems;  // the editor shows them from load_problems()
    PanelReport report(problems);
    std::lock_guard lock(host_lock_);
    std::ostringstream listing;
    list_panel(host_, *next, listing, report);
    kill_instances();
    std::vector<LoadedWindow> loaded;
    std::vector<PanelProblem> found;
    try {
        loaded = load_panel(host_, *next, PanelReport(problems, false, &found));
    } catch (const HostError&) {
        kill_instances();
        try {
            take_windows(load_panel(host_, *config_, report));
        } catch (const HostError&) {
            take_windows({});  // its files changed on disk since: no window to show
        }
        host_.update();
        note_open_windows();
        throw;
    }
    std::unique_ptr<PanelConfig> before = std::exchange(config_, std::move(next));
    take_windows(std::move(loaded));
    // The gauges installed anew are drawn as an update leaves them.
    host_.update();
    note_open_windows();
    std::lock_guard frames(frames_lock_);
    description_ = describe();
    load_problems_ = std::move(found);
}

std::vector<PanelProblem> LivePanel::load_problems() const {
    std::lock_guard lock(frames_lock_);
    return load_problems_;
}

// The loaded windows in place of the windows: those whose section stays
// first, in their order, each with its open state and watchers, then the
// others in file order, opened as at the start.
void LivePanel::take_windows(std::vector<LoadedWindow> loaded) {
    std::vector<Window> next;
    std::vector<bool> taken(loaded.size());
    std::lock_guard publishing(publish_lock_);
    std::unique_lock frames(frames_lock_);
    for (Window& old : windows_) {
        auto found = std::find_if(loaded.begin(), loaded.end(), [&](const LoadedWindow& each) {
            return !taken[size_t(&each - loaded.data())] &&
                   same_without_case(each.window->section, old.loaded.window->section);
        });
        if (found == loaded.end()) continue;
        taken[size_t(found - loaded.begin())] = true;
        bool was_open = old.id ? model_->window_open(*old.id) : old.open_here;
        Window& window = next.emplace_back();
        window.loaded = std::move(*found);
        window.watchers = std::move(old.watchers);
        window.asked = old.asked;
        window.asked_scale = old.asked_scale;
        const PanelWindow& section = *window.loaded.window;
        if (section.ident) window.id = panel_window_id_of_ident(*section.ident);
        if (!window.id) window.open_here = was_open;
        else if (window.id != old.id) model_->set_window_open(*window.id, was_open);
    }
    size_t kept = next.size();
    for (size_t i = 0; i < loaded.size(); ++i)
        if (!taken[i]) next.emplace_back().loaded = std::move(loaded[i]);
    for (Window& window : next) {
        window.changes.resize(kept_frames);
        window.draw_whole = true;
    }
    windows_.swap(next);
    window_count_ = windows_.size();
    frames.unlock();
    for (size_t i = kept; i < windows_.size(); ++i) open_as_loaded(windows_[i]);
}

const LivePanel::Window& LivePanel::window_at(size_t index) const {
    if (windows_.empty())
        throw RequestError("no window " + std::to_string(index) + ": the panel has none");
    if (index >= windows_.size())
        throw RequestError("no window " + std::to_string(index) + ": the panel has " +
                           std::to_string(windows_.size()) + " (0 to " +
                           std::to_string(windows_.size() - 1) + ")");
    return windows_[index];
}

LivePanel::Window& LivePanel::window_at(size_t index) {
    return const_cast<Window&>(std::as_const(*this).window_at(index));
}

bool LivePanel::is_open(const Window& window) const {
    if (!window.broken.empty()) return false;
    return window.id ? model_->window_open(*window.id) : window.open_here;
}

// Called under the host lock after anything that may have opened or closed
// a window: the page hears of each change once.
void LivePanel::note_open_windows() {
    std::set<size_t> open;
    for (size_t i = 0; i < windows_.size(); ++i)
        if (is_open(windows_[i])) open.insert(i);
    if (open == last_open_) return;
    last_open_ = open;
    append_event({{"kind", "windows"}, {"open", std::vector<size_t>(open.begin(), open.end())}});
}

PlacedInstance& LivePanel::placed_at(size_t window, const std::string& gauge) {
    Window& shown = window_at(window);
    for (PlacedInstance& placed : shown.loaded.placed)
        if (placed.name == gauge) return placed;
    throw RequestError("no gauge '" + gauge + "' on window " + std::to_string(window) + " (" +
                       shown.loaded.window->section + ")");
}

// The window pixel, mapped back through the gauge's place to the gauge's
// own pixels: a place of w x h window pixels shows the gauge's size.x x
// size.y.
PixPoint LivePanel::gauge_pixel(const PlacedInstance& placed, double x, double y,
                                bool anywhere) const {
    const GaugePlace& place = placed.place;
    bool inside = x >= place.x && x < double(place.x) + place.w && y >= place.y &&
                  y < double(place.y) + place.h;
    if (!inside && !anywhere)
        throw RequestError("the point (" + format_number(x) + ", " + format_number(y) +
                           ") lies outside gauge '" + placed.name + "', at (" +
                           std::to_string(place.x) + ", " + std::to_string(place.y) + ") " +
                           std::to_string(place.w) + " x " + std::to_string(place.h));
    const PixPoint size = placed.instance->header()->size;
    auto to_gauge = [](double at, int32_t origin, int32_t length, int32_t pixels) {
        double mapped = std::floor((at - origin) * pixels / length);
        return int32_t(std::clamp(mapped, double(INT32_MIN) / 2, double(INT32_MAX) / 2));
    };
    return {to_gauge(x, place.x, place.w, size.x), to_gauge(y, place.y, place.h, size.y)};
}

void LivePanel::click(size_t window, const std::string& gauge, double x, double y,
                      ClickKind kind, const std::string& page) {
    std::lock_guard lock(host_lock_);
    PlacedInstance& placed = placed_at(window, gauge);
    PixPoint point = gauge_pixel(placed, x, y, kind == ClickKind::drag);
    // A drag follows the pointer at every move: its left click is the line.
    if (kind != ClickKind::drag) {
        json line = {{"kind", "click"}, {"window", window}, {"gauge", gauge},
                     {"button", click_kind_name(kind)}, {"at", {point.x, point.y}}};
        if (!page.empty()) line["page"] = page;
        append_event(std::move(line));
    }
    struct Clicking {
        LivePanel& panel;
        Clicking(LivePanel& live, const std::string& page) : panel(live) {
            panel.clicking_ = true;
            panel.clicking_page_ = page;
        }
        ~Clicking() {
            panel.clicking_ = false;
            panel.clicking_page_.clear();
        }
    };
    {
        Clicking clicking(*this, page);
        host_.click(*placed.instance, point, kind);
    }
    note_open_windows();
}

std::vector<ClickKind> LivePanel::clicks_taken(size_t window, const std::string& gauge, double x,
                                               double y) {
    std::lock_guard lock(host_lock_);
    PlacedInstance& placed = placed_at(window, gauge);
    PixPoint point = gauge_pixel(placed, x, y, false);
    std::vector<ClickKind> kinds;
    for (ClickKind kind : {ClickKind::left, ClickKind::right, ClickKind::repeat, ClickKind::drag})
        if (PanelHost::takes_click(*placed.instance, point, kind)) kinds.push_back(kind);
    return kinds;
}

Tooltip LivePanel::tooltip(size_t window, const std::string& gauge, double x, double y) {
    std::lock_guard lock(host_lock_);
    PlacedInstance& placed = placed_at(window, gauge);
    Tooltip tooltip = host_.tooltip(*placed.instance, gauge_pixel(placed, x, y, false));
    tooltip.text = utf8_from_cp1252(tooltip_shown(tooltip));
    return tooltip;
}

void LivePanel::set_tokens(const std::vector<std::pair<uint32_t, double>>& values) {
    for (const auto& [token, value] : values) {
        const FlightControl* control = control_of_token(token);
        if (!control)
            throw RequestError("token " + std::to_string(token) +
                               " is not one of the flight controls' tokens");
        // The slider's ends in the token's own units (the bank's factor
        // is negative: its ends swap).
        double one_end = control->min * control->factor + control->offset;
        double other_end = control->max * control->factor + control->offset;
        double low = std::min(one_end, other_end), high = std::max(one_end, other_end);
        if (!(value >= low && value <= high))
            throw RequestError("token " + std::to_string(token) + " (" + control->label +
                               ") takes " + format_number(low) + " to " + format_number(high) +
                               ", not " + format_number(value));
    }
    std::lock_guard lock(host_lock_);
    if (flightgear_live())
        throw ConflictError("FlightGear drives the flight state while its link is live");
    for (const auto& [token, value] : values) host_.tokens().set_double(token, value);
}

bool LivePanel::flightgear_live() const {
    return link_ && link_->live();
}

void LivePanel::run_preset(const std::string& name) {
    if (std::find(presets_.begin(), presets_.end(), name) == presets_.end())
        throw RequestError("no preset '" + name + "'");
    std::string path = (std::filesystem::path(*presets_dir_) / (name + ".gsc")).string();
    std::lock_guard lock(host_lock_);
    append_event({{"kind", "preset"}, {"name", name}});
    try {
        run_scenario_file(host_, *model_, path);
    } catch (const HostError&) {
        refind_instances();
        note_open_windows();
        throw;
    }
    refind_instances();
    note_open_windows();
}

// A script may kill an instance a window draws; that window is then shown
// no more, with the reason.
void LivePanel::refind_instances() {
    for (Window& window : windows_) {
        if (!window.broken.empty()) continue;
        try {
            find_instances(host_, window.loaded);
        } catch (const HostError& error) {
            window.broken = error.what();
            append_event({{"kind", "line"}, {"text", window.broken}});
        }
    }
}

void LivePanel::set_view(std::optional<bool> night, std::optional<PanelOverlays> overlays) {
    std::lock_guard lock(host_lock_);
    if (night) night_ = *night;
    if (overlays) overlays_ = *overlays;
}

void LivePanel::set_window_open(size_t index, bool open) {
    std::lock_guard lock(host_lock_);
    Window& window = window_at(index);
    if (!window.broken.empty())
        throw RequestError("window " + std::to_string(index) + " cannot be shown: " +
                           window.broken);
    if (window.id) model_->set_window_open(*window.id, open);
    else window.open_here = open;
    note_open_windows();
}

json LivePanel::state() {
    std::lock_guard lock(host_lock_);
    json tokens = json::object();
    for (const FlightControl& control : flight_controls())
        for (uint32_t token : control.token_list())
            tokens[std::to_string(token)] = host_.tokens().number(token);
    return {{"tokens", tokens},
            {"night", night_},
            {"overlays", {{"areas", overlays_.areas}, {"names", overlays_.names},
                          {"tooltips", overlays_.tooltips}}},
            {"open", std::vector<size_t>(last_open_.begin(), last_open_.end())},
            {"speaker", speaker_ ? json(*speaker_) : json(nullptr)},
            {"last_event", next_event_ - 1}};
}

void LivePanel::set_speaker(const std::string& page, bool speaker) {
    std::lock_guard lock(host_lock_);
    std::optional<std::string> now = speaker_;
    if (speaker) now = page;
    else if (speaker_ == page) now.reset();  // another's claim stands
    if (now == speaker_) return;
    speaker_ = now;
    append_event({{"kind", "speaker"}, {"page", speaker_ ? json(*speaker_) : json(nullptr)}});
}

json LivePanel::flightgear() {
    if (!link_) return {{"state", "off"}};
    std::lock_guard lock(host_lock_);
    auto now = FlightGearLink::Clock::now();
    std::optional<FlightGearLink::Clock::time_point> last = link_->last_taken();
    const FlightGearLink::Counts& counts = link_->counts();
    json dropped = json::object();
    for (size_t drop = 0; drop < stream_drop_count; ++drop)
        dropped[stream_drop_name(static_cast<StreamDrop>(drop))] = counts.dropped[drop];
    json answer = {{"state", !last ? "waiting" : link_->live(now) ? "live" : "lost"},
                   {"stream_port", link_->stream_port()},
                   {"taken", counts.taken},
                   {"dropped", dropped},
                   {"nan_fields", counts.nan_fields},
                   {"lines_sent", counts.lines_sent},
                   {"send_failures", counts.send_failures},
                   {"last_problem", utf8_from_cp1252(link_->last_problem())}};
    answer["seconds_since_packet"] =
        last ? json(std::chrono::duration<double>(now - *last).count()) : json(nullptr);
    return answer;
}

// The boxes changed by every frame of the window after frame `after`;
// false when `after` is none of the frames whose changes are kept.
bool LivePanel::boxes_since(const Window& window, uint64_t after,
                            std::vector<PixBox>& boxes) const {
    const std::vector<Change>& ring = window.changes;
    bool seen = false;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Change& change = ring[(window.first + i) % ring.size()];
        if (seen) boxes.insert(boxes.end(), change.boxes.begin(), change.boxes.end());
        seen = seen || (change.sequence == after && after != 0);
    }
    return seen;
}

// A page showing a kept frame draws anew what changed in every frame since.
std::optional<FrameUpdate> LivePanel::frame_after(size_t window, uint64_t after) {
    std::lock_guard lock(frames_lock_);
    Window& shown = window_at(window);
    shown.asked = std::chrono::steady_clock::now();
    // A page that outlived a restart of the server names a frame of the
    // run before, which this one may not have reached: it gets the whole.
    if (after > frames_drawn_) after = 0;
    if (!shown.frame || shown.frame->sequence() <= after) return std::nullopt;
    FrameUpdate update{shown.frame, {}};
    if (!boxes_since(shown, after, update.boxes)) update.boxes.assign(1, shown.frame->whole());
    unite_overlapping(update.boxes);
    return update;
}

void LivePanel::watch_window(size_t window, double scale) {
    std::lock_guard lock(frames_lock_);
    Window& watched = window_at(window);
    if (watched.watchers.empty()) watched.draw_whole = true;
    watched.watchers.insert(scale);
}

// A window no page watches is left alone.
void LivePanel::unwatch_window(size_t window, double scale) {
    std::lock_guard lock(frames_lock_);
    if (window >= windows_.size()) return;
    Window& watched = windows_[window];
    auto found = watched.watchers.find(scale);
    if (found != watched.watchers.end()) watched.watchers.erase(found);
}

std::optional<std::span<const uint8_t>> LivePanel::sound(int32_t id) const {
    return find_sound_resource(module_, id);
}

// --- The update thread ----------------------------------------------------------

void LivePanel::start() {
    started_ = std::chrono::steady_clock::now();
    updater_ = std::thread([this] { run_updates(); });
}

void LivePanel::stop() {
    {
        std::lock_guard lock(stop_lock_);
        stopping_ = true;
    }
    stop_signal_.notify_all();
    {
        std::lock_guard lock(events_lock_);
        events_changed_.notify_all();
    }
    if (updater_.joinable()) updater_.join();
}

// Update n is due n/18 s after the start. A thread that falls behind (a
// long frame, a preset holding the lock) runs every update due before it
// draws again, so the gauges keep to the wall clock.
void LivePanel::run_updates() {
    uint64_t done = 0;
    for (;;) {
        {
            std::unique_lock lock(stop_lock_);
            if (stop_signal_.wait_until(lock, started_ + (done + 1) * update_period,
                                        [this] { return stopping_.load(); }))
                return;
        }
        {
            std::lock_guard lock(host_lock_);
            uint64_t due =
                uint64_t((std::chrono::steady_clock::now() - started_) / update_period);
            for (; done < due; ++done) {
                if (link_) link_->poll(host_);
                host_.update();
            }
            updates_ = done;
            draw_open_windows();
            note_open_windows();
        }
        publish_frames();
        tell_news();
    }
}

// Whether a page shows the window: one watches it or asked for it lately.
// Under the host lock; takes the frames' lock.
bool LivePanel::is_shown(Window& window, std::chrono::steady_clock::time_point now) {
    std::lock_guard lock(frames_lock_);
    bool shown = !window.watchers.empty() || now - window.asked < asked_lately;
    window.asked_scale = window.watchers.empty() ? 1 : *window.watchers.rbegin();
    if (shown && window.draw_whole) {
        release_pictures(window.loaded);
        window.draw_whole = false;
    }
    return shown;
}

// Only the windows open and shown on a page are drawn; each keeps its
// gauges' pictures while it is, and only those that changed are drawn
// again, and only their boxes of the frame composed anew. A window no
// longer drawn keeps none of its pictures.
void LivePanel::draw_open_windows() {
    auto now = std::chrono::steady_clock::now();
    for (Window& window : windows_) {
        window.drawn = false;
        if (!is_open(window) || !is_shown(window, now)) {
            release_pictures(window.loaded);
            continue;
        }
        double scale = drawn_scale(window.loaded, window.asked_scale);
        if (scale != window.loaded.scale) rescale(window, scale);
        try {
            draw_window(host_, window.loaded, night_, overlays_);
        } catch (const HostError& error) {
            window.broken = error.what();
            append_event({{"kind", "line"}, {"text", window.broken}});
            continue;
        }
        window.drawn = !window.loaded.changed.empty();
    }
}

// The window drawn at another scale from its next frame, which is whole:
// the frames kept are of the old size, and the boxes the last ones changed
// are in its pixels. A request holding an old frame keeps it whole.
void LivePanel::rescale(Window& window, double scale) {
    window.loaded.scale = scale;
    window.frames.clear();
    std::lock_guard lock(frames_lock_);
    for (Change& change : window.changes) change = {};
}

// A frame of the window no request holds, to be filled again: one kept
// that only the window holds, else a new one (as large as the window,
// changed everywhere since).
std::shared_ptr<Frame> LivePanel::free_frame(Window& window) {
    for (const std::shared_ptr<Frame>& frame : window.frames)
        if (frame.use_count() == 1) {
            // Its last holder let go of it after reading it: what it read
            // happens before this refill.
            std::atomic_thread_fence(std::memory_order_acquire);
            return frame;
        }
    PanelSize size = frame_size(window.loaded);
    auto frame = std::make_shared<Frame>(
        0, GaugePicture{size.w, size.h, std::vector<uint32_t>(size_t(size.w) * size_t(size.h))},
        window.loaded.scale);
    if (window.frames.size() < refilled_frames) window.frames.push_back(frame);
    return frame;
}

// Out of the host lock: the canvases are the update thread's, and it
// draws them only under the lock, in draw_open_windows. A frame is copied
// from the canvas only where it changed since the frame it was before. A
// gauge drawn anew often changes few of its pixels (a needle moved, a
// digit rolled) or none (a value the picture does not show so finely): a
// frame's changes are the boxes around the pixels that differ from the
// frame before, and a frame that differs nowhere is not published.
void LivePanel::publish_frames() {
    std::lock_guard publishing(publish_lock_);
    for (Window& window : windows_) {
        if (!window.drawn) continue;
        window.drawn = false;
        const std::vector<PixBox>& changed = window.loaded.changed;
        std::shared_ptr<Frame> frame = free_frame(window);
        uint64_t sequence = frames_drawn_ + 1;
        {
            std::lock_guard lock(frames_lock_);
            std::vector<PixBox>& copied = window.copied;
            copied.assign(changed.begin(), changed.end());
            if (!boxes_since(window, frame->sequence(), copied)) copied.assign(1, frame->whole());
        }
        frame->redraw(sequence, window.loaded.canvas.get(), window.copied);
        std::vector<PixBox>& differing = window.differing;
        differing.assign(changed.begin(), changed.end());
        // A frame at a new scale is whole: the last one is of another size.
        if (window.frame && window.frame->scale() == frame->scale()) {
            differing.clear();
            for (const PixBox& box : changed)
                if (PixBox tight = differing_box(window.frame->picture(), frame->picture(), box);
                    tight.w > 0)
                    differing.push_back(tight);
            // The same picture as the last frame, and from now on its twin:
            // filled again later, it takes what changed since that one.
            if (differing.empty()) {
                frame->sequence_ = window.frame->sequence();
                continue;
            }
        }
        std::lock_guard lock(frames_lock_);
        window.frame = frame;
        Change& change = window.changes[window.first];
        change.sequence = sequence;
        change.boxes.assign(differing.begin(), differing.end());
        window.first = (window.first + 1) % window.changes.size();
        frames_drawn_ = sequence;
    }
}

LiveStats LivePanel::stats() {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    return {updates_, uint64_t(seconds * 18), seconds, frames_drawn_};
}

void LivePanel::set_news_listener(std::function<void()> listener) {
    std::lock_guard lock(news_lock_);
    news_listener_ = std::move(listener);
}

void LivePanel::tell_news() {
    std::function<void()> listener;
    {
        std::lock_guard lock(news_lock_);
        listener = news_listener_;
    }
    if (listener) listener();
}
