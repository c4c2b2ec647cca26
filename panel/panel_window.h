// A panel window (or virtual cockpit texture) as the simulator shows it:
// one pixel per size_mm unit, its background bitmap or colour, and each of
// this module's gauges installed with its parameter string, driven, drawn
// and scaled into its rectangle. By night every element is darkened to the
// panel's night colour except the bright ones (draw flag 0x4), and the
// luminous ones (0x4000) glow in the luminous colour while the panel lights
// (token 10) are on.
#pragma once

#include <functional>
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
// section name, without case; without a selector the first window, else
// the first virtual cockpit. Raises HostError naming the file otherwise.
const PanelWindow& select_window(const PanelConfig& config,
                                 const std::optional<std::string>& selector);

// Each gauge line of the window, resolved, in order. A width alone gives
// the height by the gauge's background bitmap's aspect, no width either the
// gauge's default width.
std::vector<ResolvedGauge> resolve_gauges(PanelHost& host, const PanelWindow& window);

// The windows and their gauge lines, one a line (the format is gaugehost
// --help's).
void list_panel(PanelHost& host, const PanelConfig& config, std::ostream& out);

// Runs the scenario (or one update when there is none) once the window's
// gauges are installed; returns false to stop with its status.
using PanelScenario = std::function<bool(PanelHost& host)>;

// Installs the gauges of every window, in file order, as the simulator
// loads a panel (an instance named after its gauge, a second one NAME#2 and
// so on), runs the scenario and draws the window's own. Each
// unresolved gauge line is outlined in magenta and named on `warnings`.
// Nothing when the scenario stopped. Raises HostError "FILE:LINE: ..." for
// a background it cannot read.
std::optional<GaugePicture> compose_window(PanelHost& host, const PanelConfig& config,
                                           const PanelWindow& window,
                                           const PanelScenario& scenario, bool night,
                                           const PanelOverlays& overlays,
                                           std::ostream& warnings);
