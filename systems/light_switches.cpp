// Light switches. A switch stores no position: its lever follows the light's
// token at every update, and a click only asks the simulator to toggle the
// light and plays the switch click.
#include "systems/light_switches.h"


#include "module/gauge_of.h"
#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"

// Builds six light switches from rows of data and serves them with one set of callbacks. The click
// and service callbacks start from a gauge header and use light_switch_of to find the LightSwitch
// that holds the key event and sound; the lever callback needs no lookup, as its icon already
// carries the token's value. A click changes nothing in the switch itself, so the lever moves only
// once the token does.
constexpr PixBox tall_lever = {0, 29, 40, 100};
// A box is left, top, width and height: this one covers rows 2 to 61, the tall one rows 29 to 128.
constexpr PixBox small_toggle = {0, 2, 28, 60};

static LightSwitch* light_switch_of(const GaugeHeader* gauge);

static void GAUGE_CALL light_switch_service(GaugeHeader* gauge, int32_t service,
                                            uintptr_t resource_module) {
    if (!sound_service_acts(service)) return;
    LightSwitch* light = light_switch_of(gauge);
    if (!light) return;
    sound_service(light->click, sound_switch_click, service, resource_module);
}

// A click on a gauge that is not found in the table sends no key event and plays nothing.
static int32_t GAUGE_CALL light_switch_click(ClickRecord* click, uint32_t) {
    if (LightSwitch* light = light_switch_of(click->gauge)) {
        trigger_key_event(light->key_event, 0);
        sound_play(light->click);
    }
    return 0;
}

// The light's state as the simulator gives it: frame 0 lever down, 1 up.
static double GAUGE_CALL light_switch_lever(Icon* lever) {
    // The token's value goes out unchanged as the frame number, with no threshold as the parking
    // brake has.
    return lever->var.value.d;
}

// The header points into this object's own mouse array, so a copy of a LightSwitch would carry a
// header that still refers to the original.
constexpr LightSwitch::LightSwitch(const LightSwitchRow& row)
    : elements(static_image({.bitmap = row.base, .flags = 0x3}),
               icon({.bitmap = row.lever, .flags = 0x3, .token = row.token, .frames = 2,
                     .scale = 1, .value = light_switch_lever})),
      mouse(mouse_areas(whole_gauge(),
                        tooltip_help(row.help_id),
                        child_area({.box = row.box, .handler = light_switch_click}),
                        end_parent())),
      header(gauge({.name = row.name, .width = row.width, .elements = elements.list,
                    .mouse = mouse.data(), .callback = light_switch_service})),
      key_event(row.key_event),
      click{} {}

// clang-format off
constinit LightSwitch landing_lights_switch    {{"Landing_Lights_Switch",     20, 4160, 4170, token_landing_lights,     key_landing_lights,     tall_lever,   43838}};
// Shares pictures and click box with the landing lights; the name, token, key event and help id
// set it apart.
constinit LightSwitch taxi_lights_switch       {{"Taxi_Lights_Switch",        20, 4160, 4170, token_taxi_lights,        key_taxi_lights,        tall_lever,   43843}};
constinit LightSwitch navigation_lights_switch {{"Navigation_Lights_Switch",  20, 4140, 4150, token_navigation_lights,  key_navigation_lights,  small_toggle, 43839}};
constinit LightSwitch panel_lights_switch      {{"Panel_Lights_Switch",       20, 4140, 4150, token_panel_lights,       key_panel_lights,       small_toggle, 43840}};
constinit LightSwitch recognition_lights_switch{{"Recognition_Lights_Switch", 20, 4140, 4150, token_recognition_lights, key_recognition_lights, small_toggle, 43841}};
constinit LightSwitch formation_lights_switch  {{"Formation_Lights_Switch",   20, 4140, 4150, token_formation_lights,   key_formation_lights,   small_toggle, 43906}};
// clang-format on

static LightSwitch* const light_switches[] = {
    &landing_lights_switch,  &taxi_lights_switch,        &navigation_lights_switch,
    &panel_lights_switch,    &recognition_lights_switch, &formation_lights_switch,
};

// Searches the table above, so a new switch must be added there before its clicks and sound work.
static LightSwitch* light_switch_of(const GaugeHeader* gauge) {
    return gauge_of(gauge, light_switches);
}
