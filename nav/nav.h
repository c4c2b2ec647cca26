// The navigation indicators: the two VOR course deviation indicators, the RMI
// and its source switch, the marker beacon lamps, the NAV-GPS and autopilot
// switches; and the rules behind them, as pure functions of the token values
// and the receivers' power.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "module/declare.h"
#include "module/lamp_test.h"

// ---- VOR indicators ----

enum class VorBarKind : uint32_t {
    deviation,    // course deviation, hung from the top of the face
    glide_slope,  // hung from its left
};

struct VorBar {
    VorBarKind kind;
    uint32_t token;
    bool gated;               // rests at the centre while the receiver is off
};

// A host text over a region of the dial; help id 0 for none.
struct VorHelpArea {
    PixBox box;
    uint32_t help_id;
};

struct VorRow {
    const char* name;
    bool (*powered)();        // the receiver switch of the NAV radio of the same number
    uint32_t failure_key;     // the dial and its moving parts
    std::array<VorBar, 2> bars;  // in drawing order
    uint32_t glide_flag_token;   // 0 shows the flag, 1 hides it
    uint32_t signal_token;       // integer, nonzero while the course signal is usable
    uint32_t course_token;       // selected course, degrees
    uint32_t key_course_set;     // sets the selected course to the value sent
    std::array<VorHelpArea, 3> help;
};

// The whole gauge, up to three help regions, the knob's two halves, the end
// of the gauge's region; unused entries end the list.
using VorMouse = std::array<MouseRect, 11>;

struct VorIndicator {
    Chain<StaticImage, Needle, Needle, Needle, StaticImage, Icon, Icon, StringElement,
          StaticImage, Needle>
        elements;
    VorMouse mouse;
    GaugeHeader header;
    bool (*powered)();
    uint32_t signal_token;
    uint32_t course_token;
    uint32_t key_course_set;

    constexpr explicit VorIndicator(const VorRow& row);
    VorIndicator(const VorIndicator&) = delete;
};

extern VorIndicator vor1, vor2;

// Where the course pointer rests: pointing right.
constexpr double vor_pointer_rest = 90;

// The course pointer: heading minus course, unwrapped; resting while that
// lies strictly between 45 and 135 degrees either way, without a usable
// signal, or with the receiver off.
double vor_course_pointer(double heading, double course, uint32_t signal, bool powered);

// A bar or the glide slope flag: the token's value while the receiver is on,
// 0 (bar centred, flag shown) while it is off.
double vor_gated(double value, bool powered);

// The localizer/range flag: 1 (hidden) only with the receiver on and a
// usable signal.
double vor_signal_flag(uint32_t signal, bool powered);

// The course selector's new course from the whole degrees `course`: a left
// click steps by one, a right click by ten, wrapping round 0 and 359.
int32_t vor_course_decreased(int32_t course, uint32_t mouse_flags);
int32_t vor_course_increased(int32_t course, uint32_t mouse_flags);

// The course readout, three characters and a zero in a buffer of `capacity`
// bytes: the course to the nearest degree with leading zeros ("007"), "-NN"
// for a course down to -99, "---" for anything that does not fit (999.5 and
// above, -99.5 and below, infinities, NaN). Nothing is written to a buffer
// smaller than four bytes.
void vor_course_text(char* text, size_t capacity, double course);

// ---- RMI and its switch ----

extern GaugeHeader rmi, rmi_switch;

// Set while the RMI's needle 1 follows VOR1, clear while it follows the ADF;
// written only by "RMI_Switch".
extern const int32_t& rmi_vor1_selected;

// Where a needle rests without a source: pointing right.
constexpr double rmi_needle_rest = 90;

// The token needle 1 reads: 550 in the VOR1 mode, 39 in the ADF mode.
uint32_t rmi_needle1_token(bool vor1_selected);

// Needle 1: `bearing` (the value of the token it read) unless its source is
// off or, in the VOR1 mode, bit 0x80 of token 46 (`nav_flags`) is set.
double rmi_needle1(double bearing, bool vor1_selected, uint32_t nav_flags, bool nav1_on,
                   bool adf_on);

// Needle 2: the second receiver's bearing while it is on.
double rmi_needle2(double bearing, bool nav2_on);

// ---- Marker beacon lamps ----

extern GaugeHeader omi_lights;

// The frame with all three lamps lit.
constexpr double marker_test_frame = 4;

// One evaluation of the lamps: the test frame while a test runs (counting it
// down), else the marker frame (token 354) while the NAV1 receiver is on,
// else 0.
double marker_lamp(LampTest& test, double marker, bool nav1_on);

// ---- NAV-GPS and autopilot switches ----

extern GaugeHeader nav_gps_ap_switches;

// The autopilot switch's key event for the engaged state (token 103) and
// the director (token 792): disengage while engaged, engage while the
// director is on, else none (0).
uint32_t autopilot_switch_event(double engaged, double director);
