// NAV-GPS and autopilot switches: two levers that show the simulator's
// navigation source (token 848: 0 NAV, 1 GPS) and autopilot state (token
// 103, above 0 engaged). A click on the NAV-GPS lever sends key event 66375;
// one on the autopilot lever disengages it (65791) or, while the director
// (token 792) is on, engages it (65792). Each sent event clicks (sound 10).
#include "nav/nav.h"

#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"
#include "module/sound.h"

static constinit GaugeSound nav_gps_ap_sound{};

uint32_t autopilot_switch_event(double engaged, double director) {
    if (engaged > 0) return key_autopilot_off;
    if (director > 0) return key_autopilot_on;
    return 0;
}

static int32_t GAUGE_CALL nav_gps_click(ClickRecord*, uint32_t) {
    trigger_key_event(key_nav_gps_switch, 0);
    sound_play(nav_gps_ap_sound);
    return 0;
}

static int32_t GAUGE_CALL autopilot_click(ClickRecord*, uint32_t) {
    uint32_t event =
        autopilot_switch_event(lookup_double(token_autopilot), lookup_double(token_director));
    if (event != 0) {
        trigger_key_event(event, 0);
        sound_play(nav_gps_ap_sound);
    }
    return 0;
}

static void GAUGE_CALL nav_gps_ap_service(GaugeHeader*, int32_t service, uintptr_t resource_module) {
    sound_service(nav_gps_ap_sound, sound_switch_click, service, resource_module);
}

// The levers show their tokens as frames: autopilot off left, engaged
// right; NAV up, GPS down.
constinit auto nav_gps_ap_elements = chain(
    static_image({.bitmap = 4030, .flags = 0x3}),
    icon({.bitmap = 4050, .position = {1, 60}, .flags = 0x3, .token = token_autopilot,
          .frames = 2, .scale = 1}),
    icon({.bitmap = 4040, .position = {11, 11}, .flags = 0x3, .token = token_nav_gps,
          .frames = 2, .scale = 1}));

constinit auto nav_gps_ap_mouse = mouse_areas(
    whole_gauge(),
    parent_area({0, 0, 43, 56}), tooltip_text("NAV-GPS switch"), end_parent(),
    parent_area({0, 56, 43, 31}), tooltip_text("Autopilot switch"), end_parent(),
    child_area({.box = {8, 11, 21, 42}, .handler = nav_gps_click}),
    child_area({.box = {1, 57, 42, 21}, .handler = autopilot_click}),
    end_parent());

constinit GaugeHeader nav_gps_ap_switches = gauge({.name = "NAV_GPS_AP_Switches", .width = 43,
                                                   .elements = nav_gps_ap_elements.list,
                                                   .mouse = nav_gps_ap_mouse.data(),
                                                   .callback = nav_gps_ap_service});
