// The module's boundary with the simulator: `Linkage`, which names every
// gauge in catalogue order, and the module's start and end, which have
// nothing to do.
#include "controls/registration.h"
#include "controls/toggle_buttons.h"
#include "flight/flight.h"
#include "module/host_records.h"
#include "systems/brakes.h"
#include "systems/gunsight.h"
#include "systems/landing_gear.h"
#include "systems/light_switches.h"
#include "systems/warning_lights.h"

// Gathers the gauge headers declared by the flight, controls and systems code into one static
// record: a head with the module's id, version and two callbacks, then the header pointers. The
// record is built at compile time, so it is complete before any code of the module runs.
constexpr uint32_t module_id = 0x13;
constexpr uint32_t module_version = 0x900;

// An empty function rather than a null pointer, so a host can call through the head without
// checking.
static void GAUGE_CALL module_init() {}
static void GAUGE_CALL module_deinit() {}

// The count is deduced from the arguments, so a new gauge needs only its own entry; three gauges
// give four slots, the last for the null.
template <class... Gauges>
constexpr ModuleLinkage<sizeof...(Gauges)> module_linkage(Gauges*... gauges) {
    // The head carries no gauge count, so the closing null is what marks the end of the list.
    return {.head = {.id = module_id, .init = module_init, .deinit = module_deinit,
                     .flags = 0, .priority = 0, .version = module_version},
            .gauges = {gauges..., nullptr}};
}

extern "C" {
// Only addresses are stored; constinit rejects an entry that is not a compile-time constant.
constinit auto Linkage = module_linkage(
    &registration,
    &map_toggle.header,
    &kneeboard_toggle.header,
    &atc_toggle.header,
    &invisible_toggle.header,
    &radios_toggle.header,
    &gps_toggle.header,
    &throttle_toggle.header,
    &compass_toggle.header,
    &close_subpanel.header,
    &landing_view_toggle.header,
    &electricity_toggle.header,
    &hud_toggle.header,
    &adf_toggle.header,
    &fuel_toggle.header,
    &vertical_speed.header,
    &airspeed.header,
    &gyromagnetic_compass,
    &turn_coordinator,
    &accelerometer,
    &altimeter,
    &attitude_indicator,
    &machmeter.header,
    &altimeter_small.header,
    &turn_compass_small.header,
    &breguet_timer,
    &elevator_position.header,
    &parking_brake.header,
    &shooting_sight,
    &parachute.header,
    &flaps_position.header,
    &whiskey_compass,
    &radio_altimeter,
    &flaps_light.header,
    &fire_light.header,
    &speed_brake_light.header,
    &gear_lights,
    &gear_forgotten_light,
    &shooting_sight_switch,
    &fuel_tanks_toggle_b.header,
    &gear_lever,
    &landing_lights_switch.header,
    &taxi_lights_switch.header,
    &navigation_lights_switch.header,
    &panel_lights_switch.header,
    &recognition_lights_switch.header,
    &formation_lights_switch.header);
}
