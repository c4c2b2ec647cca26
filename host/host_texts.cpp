/*
 * Turns a tooltip into the words to show, with a built-in table of descriptions for tooltips that
 * name a help number. tooltip_shown picks by the tooltip's form and, for the help form, asks
 * host_text, which finds the number by binary search. That search is right only while the table is
 * in ascending order, so a compile-time check guards the order. Nothing here changes after
 * compilation, and a number without a row is an ordinary case that still gives a readable result.
 */
#include "host/host_texts.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace {

// One row of the table: the number is the search key, the text a string literal. Literals live as
// long as the program, so host_text can hand out the pointer itself and callers have nothing to
// free.
struct HostText {
    uint32_t id;
    const char* text;  // ASCII, which code page 1252 tooltips take as it is
};

// By the number a gauge names, ascending, each once: the gauge or control,
// then what it shows or what a click does.
constexpr HostText texts[] = {
    {.id = 12290, .text = "Airspeed indicator: the indicated airspeed in knots"},
    {.id = 12312,
     .text = "Clock: the time of day and a chronograph; the bottom button starts and stops the "
             "chronograph, the button beside it resets it, a click on the bezel's left or right "
             "side turns the bezel a minute mark"},
    {.id = 12336,
     .text = "Fire warning lamp: lights while the engine is on fire; click to test the lamp"},
    {.id = 12369,
     .text = "Altimeter: the altitude in feet, read for the barometric pressure setting in "
             "millibars"},
    {.id = 12393,
     .text = "Heading ring: the heading on the attitude indicator's ring, with the selected "
             "heading marked; the heading selector button sets it"},
    {.id = 12397,
     .text = "Altitude hold lever: click to hold the present altitude, click again to release it"},
    {.id = 12432,
     .text = "Turn coordinator: the rate of turn on the needle, slip or skid on the ball"},
    {.id = 12434,
     .text = "Attitude indicator: pitch and bank against the horizon, or the flight director's "
             "commands while a guidance mode is selected"},
    {.id = 12436,
     .text = "Gyromagnetic compass: the heading on the card and the selected heading's pointer; "
             "the knob at the lower left sets the selected heading, the switch at the lower right "
             "the compass mode"},
    {.id = 12441,
     .text = "Vertical speed indicator: the rate of climb or descent in feet per minute"},
    {.id = 12576,
     .text = "Outer marker lamp (blue): lights over the outer marker beacon; click to test the "
             "lamps"},
    {.id = 12577,
     .text = "Middle marker lamp (amber): lights over the middle marker beacon; click to test the "
             "lamps"},
    {.id = 12578,
     .text = "Inner marker lamp (white): lights over the inner marker beacon; click to test the "
             "lamps"},
    {.id = 12672,
     .text = "IFF transponder: the MASTER knob, the MODE 2 and MODE 3 switches, and the buttons "
             "under the code wheels that step each digit of the code"},
    {.id = 12705,
     .text = "Left throttle lever (engine 1): click or drag on its column to set it, on the strip "
             "between the levers to set both"},
    {.id = 12706,
     .text = "Right throttle lever (engine 2): click or drag on its column to set it, on the "
             "strip between the levers to set both"},
    {.id = 12808, .text = "Heading readout: the gyro heading in degrees"},
    {.id = 12870,
     .text = "ADF radio: the radio compass receiver; the band knob picks the band, the crank "
             "tunes the frequency, the mode switch and the volume knob turn it on"},
    {.id = 41441, .text = "Machmeter: the Mach number"},
    {.id = 42753,
     .text = "COM radio: the COM1 frequency; click a knob's left or right half to tune it down or "
             "up, the switch turns the radio on or off"},
    {.id = 43540,
     .text = "Radio altimeter: the height above the ground in feet, up to 2500, and the decision "
             "height marker set by the knob; the lamp lights below the decision height"},
    {.id = 43805, .text = "Exhaust gas temperature: both engines, in hundreds of degrees Celsius"},
    {.id = 43810,
     .text = "Engine speed (N2): both engines, the left needle engine 1, the right engine 2"},
    {.id = 43812, .text = "Flaps position indicator: the flap angle in degrees"},
    {.id = 43820, .text = "Fuel pressure: both engines' fuel pressure"},
    {.id = 43824, .text = "Landing gear lever: click to raise or lower the gear"},
    {.id = 43825,
     .text = "Landing gear lights: green for each leg down and locked, red while it moves; click "
             "to test the lamps"},
    {.id = 43838, .text = "Landing lights switch: click to turn the landing lights on or off"},
    {.id = 43839,
     .text = "Navigation lights switch: click to turn the navigation lights on or off"},
    {.id = 43840, .text = "Panel lights switch: click to turn the panel lights on or off"},
    {.id = 43841,
     .text = "Recognition lights switch: click to turn the recognition lights on or off"},
    {.id = 43843, .text = "Taxi lights switch: click to turn the taxi lights on or off"},
    {.id = 43848,
     .text = "NAV1 receiver: the VOR or localizer this indicator follows, tuned on the NAV1 radio"},
    {.id = 43854, .text = "Oil pressure: both engines' oil pressure"},
    {.id = 43857, .text = "Parking brake handle: click to set or release the parking brake"},
    {.id = 43890,
     .text = "VOR 1 indicator: NAV1's course deviation and glide slope against the selected "
             "course"},
    {.id = 43891,
     .text = "VOR 1 course knob: click its left or right half to turn the selected course down or "
             "up, a degree with the left button, ten with the right"},
    {.id = 43892,
     .text = "VOR 2 indicator: NAV2's course deviation and glide slope against the selected "
             "course"},
    {.id = 43893,
     .text = "VOR 2 course knob: click its left or right half to turn the selected course down or "
             "up, a degree with the left button, ten with the right"},
    {.id = 43895, .text = "Standby compass: the magnetic heading under the lubber line"},
    {.id = 43906, .text = "Formation lights switch: click to turn the formation lights on or off"},
    {.id = 43910, .text = "Radio stack button: click to open or close the radio stack window"},
    {.id = 43911, .text = "GPS button: click to open or close the GPS window"},
    {.id = 43912, .text = "Throttle button: click to open or close the throttle quadrant window"},
    {.id = 43913, .text = "Compass button: click to open or close the compass window"},
    {.id = 43914, .text = "Fuel button: click to open or close the fuel window"},
    {.id = 43915, .text = "Collective button: click to open or close the collective window"},
    {.id = 43919, .text = "Map button: click to open the map"},
    {.id = 43923, .text = "Kneeboard button: click to open the kneeboard"},
    {.id = 43924, .text = "ATC button: click to open the air traffic control window"},
};

// Compares each row with the one before it. Using >= refuses equal numbers as well as falling
// ones: 12290, 12312 passes, while 12312, 12312 and 12312, 12290 both fail.
constexpr bool ascending_and_unique(std::span<const HostText> rows) {
    // Starting at 1 gives every step a row before it, and lets an empty or one-row table pass
    // without a comparison.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i - 1].id >= rows[i].id) return false;
    return true;
}
// A row added out of order or twice stops the build here. Without this the search could miss rows
// that are present, and their tooltips would quietly fall back to the bare number.
static_assert(ascending_and_unique(texts));

}  // namespace

// Returns the text for a number, or null when the table has no row for it. Callers must test for
// null before making a string of the result.
const char* host_text(uint32_t id) {
    // Finds the first row whose number is not below id, comparing by the id member alone. For
    // 12312 that is the clock's own row; for 12300, which has no row, it is the clock's row too.
    auto row = std::ranges::lower_bound(texts, id, {}, &HostText::id);
    // The end is tested first, since a number above the last row, such as 50000, leaves no row to
    // read. The equality test then turns away a near hit: 12300 landed on 12312 and gives null.
    return row != std::end(texts) && row->id == id ? row->text : nullptr;
}

// Gives the empty string for a tooltip of form none, and a text tooltip's words unchanged, with no
// number added. The help number is read only for the help form.
std::string tooltip_shown(const Tooltip& tooltip) {
    switch (tooltip.form) {
    case Tooltip::Form::none: return "";
    case Tooltip::Form::text: return tooltip.text;
    // Leaves the switch for the lookup below; the other two forms have returned by then.
    case Tooltip::Form::help: break;
    }
    // Built before the lookup because both outcomes use it, as a suffix after the words or as the
    // whole result.
    std::string number = "help " + std::to_string(tooltip.help_id);
    const char* words = host_text(tooltip.help_id);
    // The null test has to come before the conversion to std::string, which may not be given a
    // null pointer. Number 41441 gives "Machmeter: the Mach number (help 41441)"; number 5, which
    // has no row, gives "help 5".
    return words ? std::string(words) + " (" + number + ")" : number;
}
