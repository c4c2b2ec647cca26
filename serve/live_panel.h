// The live panel: a panel configuration's windows loaded on one host, its
// gauges updated 18 times a second on a thread of their own and each open
// window a page shows drawn after every update (only the gauges that
// changed, and only their boxes of the frame), with what the module sends
// (key events, window toggles, sounds) kept as a numbered event log.
// Everything that touches the host takes one lock, briefly; a frame is
// copied from the drawing, and read, without it. The configuration may be
// loaded again while it runs (an editor's change), the host, its tokens
// and the log staying as they are.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <tuple>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/loader.h"
#include "host/panel_host.h"
#include "host/render.h"
#include "panel/panel_config.h"
#include "panel/panel_window.h"
#include "simulator/flightgear_link.h"
#include "simulator/simulator_model.h"

// A request the live panel cannot carry out as asked: answered 400 with
// the message.
struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct LiveOptions {
    std::string config;                      // panel.cfg
    std::optional<std::string> module;       // the module library
    // A module linked into this process, taken instead of a library.
    std::optional<ModuleBinding> linked_module;
    std::optional<std::string> scenario;     // run once after loading
    std::optional<std::string> presets;      // a directory of NAME.gsc
    // A running FlightGear flies the panel through the link on these ports;
    // the model answers what the link does not cover.
    std::optional<FlightGearPorts> flightgear;
    // The configuration as read already, taken instead of reading `config`
    // (an editor's, whose file may not exist yet).
    std::optional<PanelConfig> panel;
    // For an editor: the description says "editing": true, and every
    // catalogue gauge is drawn once, at its own size, for its palette.
    bool editing = false;
};

// A catalogue gauge as an editor's palette offers it: where a gauge line
// without a width puts it (w x h window pixels, none for a gauge without
// a background bitmap to size it by), and its picture at its own size as
// a PNG file (empty when it has none).
struct PaletteGauge {
    std::string gauge;
    std::optional<int32_t> w, h;
    std::string png;
};

// A request the panel refuses in its present state: answered 409.
struct ConflictError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A window's frame as drawn after an update: its picture, and PNG files of
// it (whole, or of a box), each encoded once by the first request that
// wants it. The live panel fills a frame no request holds any more with a
// later picture of its window.
class Frame {
public:
    Frame(uint64_t sequence, GaugePicture picture, double scale = 1)
        : sequence_(sequence), picture_(std::move(picture)), scale_(scale) {}
    uint64_t sequence() const { return sequence_; }
    // Frame pixels a window pixel spans: the picture is the window's size
    // times this, rounded.
    double scale() const { return scale_; }
    const GaugePicture& picture() const { return picture_; }
    PixBox whole() const { return {0, 0, picture_.width, picture_.height}; }
    // The pixels of the box (inside the picture) as a PNG file.
    std::shared_ptr<const std::string> png(PixBox box) const;

private:
    friend class LivePanel;
    // The frame made over as frame `sequence`, its boxes `changed` (of the
    // surface it copies) new since it was drawn; none of its files kept.
    void redraw(uint64_t sequence, cairo_surface_t* surface, const std::vector<PixBox>& changed);

    uint64_t sequence_;
    GaugePicture picture_;
    double scale_;
    struct Encoded {
        std::once_flag once;
        std::shared_ptr<const std::string> png;
    };
    // Found under the lock, encoded outside it: a page's small box need
    // not wait for a whole frame encoded for another.
    mutable std::mutex encoding_;
    mutable std::map<std::tuple<int32_t, int32_t, int32_t, int32_t>,
                     std::shared_ptr<Encoded>> encoded_;
};

struct FrameUpdate {
    std::shared_ptr<const Frame> frame;
    // What a page that shows frame `after` draws anew, inside the frame:
    // the whole frame for a page with none, or one too old to be kept.
    std::vector<PixBox> boxes;
};

struct LiveStats {
    uint64_t updates;        // run by the update thread
    uint64_t updates_due;    // 18 a second of wall time since it started
    double seconds;          // since it started
    uint64_t frames;         // drawn frames that differed from the one before
};

// What the module sent, one line of the event stream as JSON, numbered
// from 1, with the host time it came at; and what the panel did (a click,
// windows opened and closed, a preset run). An event identical to one the
// log shows, which came again within a second of host time, is not a line
// of its own: that entry counts it, takes its time and number and becomes
// the newest. The radios, which send their audio keys at every update,
// are then a line each.
struct LiveEvent {
    uint64_t sequence;
    std::string json;
};

// The pointer's kinds as a page names them: "left", "right", "repeat",
// "drag".
std::optional<ClickKind> click_kind_named(const std::string& word);
const char* click_kind_name(ClickKind kind);

class LivePanel {
public:
    // Loads the module, the panel and its presets, installs every window's
    // gauges, parks the aircraft (simulator/parked_state.h) and runs the
    // scenario, else one update. Raises HostError naming the file and line
    // of what it cannot load.
    LivePanel(const LiveOptions& options, std::ostream& warnings);
    ~LivePanel();
    LivePanel(const LivePanel&) = delete;
    LivePanel& operator=(const LivePanel&) = delete;

    // The update thread: started once, stopped (and joined) once; stopping
    // also ends every wait for events.
    void start();
    void stop();
    bool stopping() const { return stopping_; }

    // The windows, their gauges and places, the flight controls and the
    // presets, as the page is built from them.
    nlohmann::json description() const;
    size_t window_count() const { return window_count_; }

    // Loads the configuration in place of the one loaded: every gauge
    // instance killed, the new configuration's installed as at the start
    // (load_panel), and its windows drawn whole at the next update. The
    // tokens, the model, the FlightGear link, the event log, the view and
    // the speaker stay. A window whose section stays keeps its index, its
    // open state and the pages watching it; the windows that stay come
    // first, in their order, then the new ones in file order, so that a
    // window only added leaves every index as it was, and a window gone
    // moves those after it down one (their watchers go with them; a page
    // hears of it and asks again). A window now of another ident opens as
    // it was. Raises HostError naming the file and line, with the panel
    // left as it was, when the configuration cannot load.
    void reload(const PanelConfig& config);
    // The problems the last load found (at the start, or the last reload
    // that loaded), in line order: the reader's, and the windows' and
    // gauge lines' (a bitmap missing, a gauge line naming no gauge), which
    // `gaugehost panel --check` lists too.
    std::vector<PanelProblem> load_problems() const;
    // The catalogue's gauges in its order; empty unless `editing`.
    const std::vector<PaletteGauge>& palette() const { return palette_; }

    // A click of that kind at window pixel (x, y) on a gauge instance of
    // the window, passed to the gauge at its own pixel. A drag may lie
    // anywhere: it goes where the left click before it went. `page` names
    // the page it was made on (empty: none named): the click's line, the
    // key events and the sounds it started carry it, so that the page
    // plays the sounds of its own clicks.
    void click(size_t window, const std::string& gauge, double x, double y, ClickKind kind,
               const std::string& page = {});
    // The innermost tooltip at the point, its text in UTF-8 as a pilot reads
    // it: a host text in our words beside its number.
    Tooltip tooltip(size_t window, const std::string& gauge, double x, double y);
    // The kinds of click a mouse area at the point takes: what a page on a
    // touch screen asks before it makes a long press a right click.
    std::vector<ClickKind> clicks_taken(size_t window, const std::string& gauge, double x, double y);
    // Token values in the tokens' own units, every token one of the flight
    // controls', each within its slider's ends. Raises ConflictError while
    // FlightGear's stream drives them.
    void set_tokens(const std::vector<std::pair<uint32_t, double>>& values);
    // Runs the preset's script; raises RequestError for an unknown name,
    // HostError when the script stops at a bad line.
    void run_preset(const std::string& name);
    void set_view(std::optional<bool> night, std::optional<PanelOverlays> overlays);
    void set_window_open(size_t window, bool open);
    // The page that plays the sounds no page's click started (and those of
    // the other pages' clicks): the last page to claim it, until it lets
    // go. A change is a line of the event log, {"kind": "speaker",
    // "page": ID or null}, which tells every page.
    void set_speaker(const std::string& page, bool speaker);
    // The flight controls' tokens, the view, the open windows and the
    // speaker.
    nlohmann::json state();
    // The FlightGear link: "off" without one, else "waiting" (no good
    // packet yet), "live" or "lost", the seconds since the last good
    // packet, and its counts.
    nlohmann::json flightgear();

    // The window's last frame and what of it a page showing frame `after`
    // draws anew (the boxes around the pixels that changed since, those
    // that overlap united); nothing when there is no frame newer than `after`.
    // A window asked for is drawn for the next 2 s, as one a page watches.
    std::optional<FrameUpdate> frame_after(size_t window, uint64_t after);
    // A page shows the window from now on, or no longer: only windows some
    // page watches (or asked for lately) are drawn after an update, and one
    // that comes to be watched is drawn whole at the next. `scale` is the
    // frame pixels a window pixel spans that the page would show (its
    // screen's pixels over the window's where it shows it): the window is
    // drawn at the largest its pages ask, held between 1 and the detail its
    // bitmaps hold (drawn_scale), a frame at a new scale whole. A page
    // that asks for another scale watches with it before it unwatches with
    // the one before.
    void watch_window(size_t window, double scale = 1);
    // A window a reload took away is no longer watched: nothing to do.
    void unwatch_window(size_t window, double scale = 1);
    // The module's sound resource, a RIFF WAVE file.
    std::optional<std::span<const uint8_t>> sound(int32_t id) const;

    // The events after `after`, waiting up to `wait` for one when there is
    // none yet (or until stop).
    std::vector<LiveEvent> events_after(uint64_t after, std::chrono::milliseconds wait);
    LiveStats stats();

    // Called after an update published new frames and after an event was
    // appended, without the frames' and the events' locks held (a caller of
    // append_event may hold the host's): it must only hand the news on.
    void set_news_listener(std::function<void()> listener);

private:
    // The boxes a frame changed, by its sequence.
    struct Change {
        uint64_t sequence = 0;
        std::vector<PixBox> boxes;
    };

    struct Window {
        LoadedWindow loaded;
        std::optional<uint32_t> id;      // the panel window id the module names it by
        bool open_here = false;          // for a window without an id
        std::string broken;              // why it can no longer be drawn
        // Whether the last draw changed the frame, to be published.
        bool drawn = false;
        // Under frames_lock_: the pages watching it, when one last asked
        // for it, and whether the next draw is whole.
        std::multiset<double> watchers;  // the scale each watcher asks
        std::chrono::steady_clock::time_point asked{};
        bool draw_whole = false;
        double asked_scale = 1;  // the largest a watcher asks, read for a draw
        std::shared_ptr<const Frame> frame;  // the last
        // The frames made, the last among them; those no request holds
        // are filled again.
        std::vector<std::shared_ptr<Frame>> frames;
        // The last frames' changes, a ring, oldest at `first`.
        std::vector<Change> changes;
        size_t first = 0;
        std::vector<PixBox> copied;  // what a frame filled again takes from the canvas
        std::vector<PixBox> differing;  // what the frame published changed
    };

    // What the module asks of the simulator, as the event log keeps it.
    class EventLog : public HostEventSubscriber {
    public:
        explicit EventLog(LivePanel& panel) : panel_(panel) {}
        // Unsubscribes: the host, declared before, detaches after it.
        ~EventLog() override;
        void key_event(const KeyEvent& event) override;
        void window_toggled(const WindowToggle& event) override;
        void sound_started(const SoundStarted& event) override;
    private:
        LivePanel& panel_;
    };

    // One line of the log: the event as the module or the panel sent it,
    // how often it came, first and last.
    struct LogEntry {
        uint64_t sequence;      // of its last coming
        uint64_t first;         // the sequence of its first, the page's line
        std::string what;       // the event, without number and time
        uint64_t count;
        double first_time, time;
        std::string json;
    };

    void append_event(nlohmann::json event);
    void mark_by_click(nlohmann::json& event) const;
    static std::string entry_json(const LogEntry& entry);
    const Window& window_at(size_t index) const;
    Window& window_at(size_t index);
    bool is_open(const Window& window) const;
    void note_open_windows();
    PixPoint gauge_pixel(const PlacedInstance& placed, double x, double y, bool anywhere) const;
    PlacedInstance& placed_at(size_t window, const std::string& gauge);
    void refind_instances();
    bool flightgear_live() const;
    void run_updates();
    void draw_open_windows();
    void publish_frames();
    bool is_shown(Window& window, std::chrono::steady_clock::time_point now);
    void rescale(Window& window, double scale);
    bool boxes_since(const Window& window, uint64_t after, std::vector<PixBox>& boxes) const;
    std::shared_ptr<Frame> free_frame(Window& window);
    nlohmann::json describe() const;
    void draw_palette();
    void open_as_loaded(Window& window);
    void kill_instances();
    void take_windows(std::vector<LoadedWindow> loaded);

    std::optional<ModuleLibrary> library_;
    ModuleBinding module_{};
    PanelHost host_;
    // Subscribed to the host, so declared after it: each unsubscribes as it
    // ends, before the host detaches the module.
    std::unique_ptr<FlightGearLink> link_;
    // Held by pointer: the loaded windows refer to it, and a reload swaps it.
    std::unique_ptr<PanelConfig> config_;
    // Changed only by a reload, under the host's, the publishing and the
    // frames' locks: any one of them keeps it as it is.
    std::vector<Window> windows_;
    std::atomic<size_t> window_count_{0};
    bool editing_ = false;
    std::vector<PaletteGauge> palette_;
    std::optional<SimulatorModel> model_;
    std::vector<std::string> presets_;
    std::optional<std::string> presets_dir_;
    nlohmann::json description_;  // under frames_lock_
    std::vector<PanelProblem> load_problems_;  // under frames_lock_
    bool night_ = false;
    PanelOverlays overlays_;
    std::set<size_t> last_open_;

    // Taken in this order, any of them alone or those after another.
    std::mutex host_lock_;
    std::mutex publish_lock_;  // the update thread's, as it copies frames out
    mutable std::mutex frames_lock_;
    std::mutex events_lock_;
    std::condition_variable events_changed_;
    std::vector<LogEntry> events_;  // the last ones, oldest first
    uint64_t next_event_ = 1;
    // Under the host lock: the module answers a click, made on that page.
    bool clicking_ = false;
    std::string clicking_page_;
    std::optional<std::string> speaker_;  // under the host lock
    EventLog log_{*this};

    std::mutex news_lock_;
    std::function<void()> news_listener_;
    void tell_news();

    std::atomic<bool> stopping_{false};
    std::mutex stop_lock_;
    std::condition_variable stop_signal_;
    std::thread updater_;
    std::chrono::steady_clock::time_point started_;
    std::atomic<uint64_t> updates_{0};
    std::atomic<uint64_t> frames_drawn_{0};
};
