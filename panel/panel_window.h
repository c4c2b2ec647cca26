// A panel window (or virtual cockpit texture) as the simulator shows it:
// one pixel per size_mm unit, its background bitmap or colour, and each of
// this module's gauges installed with its parameter string, driven and
// drawn straight at its rectangle's size. By night every element is darkened to the
// panel's night colour except the bright ones (draw flag 0x4), and the
// luminous ones (0x4000) glow in the luminous colour while the panel lights
// (token 10) are on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/panel_host.h"
#include "host/render.h"
#include "panel/panel_config.h"

struct PanelOverlays {
    bool areas = false;     // mouse areas, each click kind in its own colour
    bool names = false;     // gauge names
    bool tooltips = false;  // tooltip texts

    bool any() const { return areas || names || tooltips; }
    bool operator==(const PanelOverlays&) const = default;
};

// Where a gauge line puts a gauge, in window pixels.
struct GaugePlace {
    int32_t x, y, w, h;
};

// A gauge line resolved against the module: the gauge's header, or why
// there is none.
struct ResolvedGauge {
    const PanelGauge* line;
    const GaugeHeader* header;   // null when unresolved
    std::string why_not;         // for an unresolved one
    std::optional<GaugePlace> place;  // unknown for an unresolved line without a width
};

// The window that --window names: its number (WindowNN), its ident or its
// section name, without case; without a selector the first window in use,
// else the first virtual cockpit in use. Raises HostError naming the file
// otherwise, and for an unused window (of size 0), which has nothing to
// draw.
const PanelWindow& select_window(const PanelConfig& config,
                                 const std::optional<std::string>& selector);

// Each gauge line of the window, resolved, in order. A width alone gives
// the height by the gauge's background bitmap's aspect, no width either the
// gauge's default width; a width or height of 0 leaves the gauge invisible.
std::vector<ResolvedGauge> resolve_gauges(PanelHost& host, const PanelWindow& window);

// The windows and their gauge lines, one a line (the format is gaugehost
// --help's), once every window is sized (its bitmap read) and every gauge
// line resolved; their problems and the reader's go to `report` first.
void list_panel(PanelHost& host, const PanelConfig& config, std::ostream& out,
                const PanelReport& report);

// Every problem of the panel in one pass, the reader's and those of sizing
// each window and resolving each gauge line, written to `out` as
// "gaugehost: FILE:LINE: what" in line order, then a count of them. Returns
// the status: 2 when there is an error (or, when strict, a warning), 1 for
// warnings alone, 0 when there is nothing to say.
int check_panel(PanelHost& host, const PanelConfig& config, std::ostream& out, bool strict);

// Runs the scenario (or one update when there is none) once the window's
// gauges are installed; returns false to stop with its status.
using PanelScenario = std::function<bool(PanelHost& host)>;

// A gauge of the window, installed, and where it is drawn.
struct PlacedInstance {
    Instance* instance;
    GaugePlace place;
    const PanelGauge* line;
    std::string name;  // the instance's, to find it again by
};

// A gauge's picture as its place on the window shows it, drawn straight at
// that size, kept while what it is drawn from stays the same: the pixels
// of its place, as far as the window reaches.
struct KeptGauge {
    // read_drawn_state's and the night flag; empty before the first frame
    std::vector<unsigned char> drawn_from;
    Surface picture;  // none when the place lies off the window
};

// Picture sizes in window pixels, as keys.
using PictureSize = std::pair<int32_t, int32_t>;

// A window loaded to be drawn frame after frame: its background bitmap,
// its gauges installed, and the pictures a frame is drawn in, kept from
// one frame to the next. It refers to the configuration and the host's
// instances and bitmaps, and lives no longer than they do.
struct LoadedWindow {
    const PanelConfig* config;
    const PanelWindow* window;
    PanelSize size;
    // Frame pixels a window pixel spans, for a screen with more pixels than
    // the window: the frame is size x scale (rounded), each gauge drawn
    // straight at its place's size x scale, and `changed` is in frame
    // pixels. A frame at a scale other than the last one's is drawn afresh.
    double scale = 1;
    Rgb fill;                             // where no background bitmap covers the window
    std::optional<Bitmap> background;     // as read, until the first draw
    Surface background_surface;           // it in cairo's form, from then on
    std::vector<ResolvedGauge> gauges;    // the window's gauge lines
    std::vector<PlacedInstance> placed;   // the resolved ones, in order
    // Whether a frame keeps each gauge's picture for the next one, which
    // then draws again only the gauges that changed and composes only
    // their boxes; a window drawn once paints them straight onto its frame
    // and keeps none.
    bool keeps_pictures = true;
    Surface canvas;                       // the frame, made at the first draw
    // A window drawn once draws each gauge into the one of its size.
    std::map<PictureSize, Surface> gauge_canvases;
    std::vector<KeptGauge> kept;          // by `placed`
    std::vector<unsigned char> state;     // a gauge's drawn state, read for a frame
    // The boxes of the frame that the last draw composed anew, none
    // overlapping another: the whole frame at its first draw, a change of
    // the night flag or the overlays, or while tooltips show (their texts
    // follow the gauges); else the places of the gauges drawn again.
    std::vector<PixBox> changed;
    bool drawn_night = false;             // the view of the frame kept
    PanelOverlays drawn_overlays;
    // The module's bitmaps in cairo's form, shared by the windows of a panel.
    std::shared_ptr<BitmapSurfaces> bitmaps = std::make_shared<BitmapSurfaces>();
};

// The most a window gains drawn at a scale above 1, up to 3: a gauge
// placed smaller than its bitmaps (its own size) holds bitmap size / placed
// size of detail, the background bitmap likewise against the window's
// size; a window whose art is at or below its size gains nothing (1).
double finest_scale(const LoadedWindow& loaded);

// The scale a window is drawn at when `asked`: as asked, rounded up to a
// quarter (a page resized again and again draws the window at a few sizes,
// each bitmap shrunk once for each), held between 1 and the window's
// finest_scale.
double drawn_scale(const LoadedWindow& loaded, double asked);

// The frame's size in its own pixels: the window's size at its scale.
PanelSize frame_size(const LoadedWindow& loaded);

// Replaces the boxes by fewer, none overlapping another: each group of
// boxes that overlap, one through another, by the box around them.
void unite_overlapping(std::vector<PixBox>& boxes);

// Reads the window's background and installs the gauges of every window,
// in file order, as the simulator loads a panel (an instance named after
// its gauge, a second one NAME#2 and so on); the window's own are placed
// but the invisible ones (a width or height of 0). A background bitmap it
// cannot find or read leaves the window in its background colour, or a
// neutral grey. The reader's problems, the window's and one for each
// unresolved gauge line of the window go to `report` before any gauge is
// installed, which raises HostError "FILE:LINE: ..." for an error; so does
// an unused window.
LoadedWindow load_window(PanelHost& host, const PanelConfig& config, const PanelWindow& window,
                         const PanelReport& report);

// Every window (and virtual cockpit) in use of the panel loaded on one
// host, in file order: the gauges of all installed once, as load_window
// installs them, and each window's own placed in it. Problems go to
// `report` as load_window's do.
std::vector<LoadedWindow> load_panel(PanelHost& host, const PanelConfig& config,
                                     const PanelReport& report);

// Finds the placed instances again by their names, after a scenario that
// may have killed one (and installed another one under its name). Raises
// HostError "FILE:LINE: ..." for one killed.
void find_instances(PanelHost& host, LoadedWindow& loaded);

// Drops what the window's frames kept (the frame and the gauges'
// pictures), as for a window no longer drawn; its next frame draws every
// gauge afresh.
void release_pictures(LoadedWindow& loaded);

// Draws a frame of the loaded window into its canvas (ARGB32, cairo's
// premultiplied form): the background, the placed gauges as their last
// update left them, each unresolved visible line outlined in magenta, and
// the overlays; and says in `changed` which boxes it composed anew. A
// frame composed box by box has the bytes of one composed whole.
void draw_window(PanelHost& host, LoadedWindow& loaded, bool night,
                 const PanelOverlays& overlays);

// Loads the window, runs the scenario and draws the window's frame at
// `scale` (frame pixels a window pixel spans, above 0). Nothing when the
// scenario stopped.
std::optional<GaugePicture> compose_window(PanelHost& host, const PanelConfig& config,
                                           const PanelWindow& window,
                                           const PanelScenario& scenario, bool night,
                                           const PanelOverlays& overlays,
                                           const PanelReport& report, double scale = 1);
