// What the host observes of one gauge while it runs the gauge through the
// reference's standard script: installed (with a parameter string or
// without), one update, its picture at rest, then at the centre of every
// clickable box a left, right, repeat and drag click, each followed by an
// update, and the tooltip there.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/mouse_map.h"
#include "host/render.h"

// How a gauge reads a token: through an element's token variable, through
// lookup_var while it runs, or as a tooltip argument.
enum class TokenUse { element, looked_up, tooltip };

struct AreaSurvey {
    bool clickable = false;     // a child area; else a region that opens others
    int depth = 0;              // of a region: 1 a top-level one
    PixBox box{};               // in gauge pixels
    int32_t cursor = 0;
    uint32_t mouse_flags = 0;   // the click kinds a child takes
    uint32_t key_event = 0;     // a child's own key event, 0 for a handler
    bool handler = false;
    std::vector<std::string> sent;  // "left: key 65637 0", by click kind
    std::string tooltip;        // at the box's centre, empty for none
};

struct GaugeSurvey {
    std::string name;
    uint32_t width;             // the header's default width
    PixPoint size;              // in pixels, its background's
    std::map<uint32_t, std::set<TokenUse>> tokens;
    std::vector<std::string> key_events;  // "EVENT VALUE", each once, as first sent
    std::vector<std::string> windows;
    std::vector<std::string> sounds;
    std::vector<AreaSurvey> areas;
    std::optional<GaugePicture> picture;  // at rest, if it has a size
    // Everything above but the picture, and each element's state at the end:
    // two runs that differ in this differ in what a panel would show.
    std::string fingerprint;
};

// Loads the module afresh from `module_path`, so that no state of another
// gauge carries over. Raises HostError for what the host cannot do.
GaugeSurvey survey_gauge(const std::string& module_path, const std::string& gauge,
                         const std::optional<std::string>& parameters, bool with_picture);

// "normal", "hand", ... or the number.
std::string cursor_name(int32_t cursor);
// "left, right, repeat, drag", those the flags admit.
std::string click_kinds(uint32_t mouse_flags);
