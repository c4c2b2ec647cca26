// The module's boundary with the simulator: `Linkage`, which names every
// gauge in catalogue order, and the module's start and end, which have
// nothing to do.
#include "controls/registration.h"
#include "controls/toggle_buttons.h"
#include "engine/engine.h"
#include "flight/flight.h"
#include "module/host_records.h"
#include "nav/nav.h"
#include "radios/radios.h"
#include "systems/brakes.h"
#include "systems/gunsight.h"
#include "systems/landing_gear.h"
#include "systems/light_switches.h"
#include "systems/warning_lights.h"

constexpr uint32_t module_id = 0x13;
constexpr uint32_t module_version = 0x900;
// Changes together with the list in `Linkage`: a gauge added or dropped there alone stops the
// build at the static_assert in module_linkage.
constexpr size_t catalogue_size = 68;

static void GAUGE_CALL module_init() {}
static void GAUGE_CALL module_deinit() {}

// A gauge is its header, or a gauge of a shared design that holds one.
constexpr GaugeHeader* header_of(GaugeHeader& gauge) {
    // A bare GaugeHeader such as `registration` matches both overloads equally well; the
    // non-template one wins, so `.header` is not looked for in it.
    return &gauge;
}

template <class Gauge>
constexpr GaugeHeader* header_of(Gauge& gauge) {
    // `map_toggle`, a ToggleButton, comes here: the table gets an address inside the button
    // object, so that object must stay where it is.
    return &gauge.header;
}

template <class... Gauges>
constexpr ModuleLinkage<sizeof...(Gauges)> module_linkage(Gauges&... gauges) {
    static_assert(sizeof...(Gauges) == catalogue_size, "the catalogue holds 68 gauges");
    // The pack expands in argument order, so the first gauge becomes gauges[0] and the 68th
    // gauges[67]; the null after them ends the list.
    return {.head = {.id = module_id, .init = module_init, .deinit = module_deinit,
                     .flags = 0, .priority = 0, .version = module_version},
            .gauges = {header_of(gauges)..., nullptr}};
}

extern "C" {
// Argument order is catalogue order, so a gauge inserted in the middle shifts the index of those
// after it. The gauges are defined in other files, but only their addresses are needed, so
// constinit can have the table filled in before any code runs.
constinit auto Linkage = module_linkage(
    registration,
    map_toggle,
    kneeboard_toggle,
    atc_toggle,
    invisible_toggle,
    radios_toggle,
    gps_toggle,
    throttle_toggle,
    compass_toggle,
    close_subpanel,
    landing_view_toggle,
    electricity_toggle,
    hud_toggle,
    adf_toggle,
    fuel_toggle,
    radio_nav1,
    radio_nav2,
    radio_com,
    radio_iff,
    radio_adf,
    vertical_speed,
    airspeed,
    gyromagnetic_compass,
    turn_coordinator,
    accelerometer,
    altimeter,
    attitude_indicator,
    machmeter,
    rmi,
    vor1,
    vor2,
    altimeter_small,
    turn_compass_small,
    engine_rpm,
    exhaust_temp,
    engine_corrected_n1,
    main_fuel_quantity_b,
    fuel_tanks_lights_b,
    throttle_quadrant,
    fuel_pressure,
    oil_pressure,
    breguet_timer,
    elevator_position,
    parking_brake,
    shooting_sight,
    parachute,
    flaps_position,
    whiskey_compass,
    radio_altimeter,
    omi_lights,
    flaps_light,
    fire_light,
    speed_brake_light,
    red_fuel_light_left_b,
    red_fuel_light_right_b,
    gear_lights,
    gear_forgotten_light,
    shooting_sight_switch,
    fuel_tanks_toggle_b,
    gear_lever,
    rmi_switch,
    nav_gps_ap_switches,
    landing_lights_switch,
    taxi_lights_switch,
    navigation_lights_switch,
    panel_lights_switch,
    recognition_lights_switch,
    formation_lights_switch);
}
