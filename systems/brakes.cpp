// Parking brake (token 323, key event 65752) and braking parachute (token
// 866, key event 66390). Neither keeps a position: the handle follows its
// token at every update, and a click sends the key event and plays the
// handle sound.
#include "systems/brakes.h"

#include "module/gauge_of.h"
#include "module/panel.h"
#include "module/sim_key_events.h"
#include "module/sim_tokens.h"

// Picks one of two handle pictures from a token value and answers clicks, for two gauges that
// share one set of callbacks. A callback is given a gauge header, directly or through its icon or
// click record, and handle_of leads from there to the HandleGauge with the rule, key event and
// sound. Both comparisons are false for NaN, which therefore gives 0.
double handle_frame(HandleRule rule, double value) {
    if (rule.kind == HandleRule::exactly) return value == rule.value ? 1 : 0;
    return value > rule.value ? 1 : 0;
}

static HandleGauge* handle_of(const GaugeHeader* gauge);

static double GAUGE_CALL handle_position(Icon* icon) {
    HandleGauge* handle = handle_of(icon->header.gauge);
    return handle ? handle_frame(handle->set_when, icon->var.value.d) : 0;
}

static int32_t GAUGE_CALL handle_click(ClickRecord* click, uint32_t) {
    if (HandleGauge* handle = handle_of(click->gauge)) {
        trigger_key_event(handle->key_event, 0);
        sound_play(handle->sound);
    }
    return 0;
}

static void GAUGE_CALL handle_service(GaugeHeader* gauge, int32_t service,
                                      uintptr_t resource_module) {
    // Services that do not concern sound leave before the lookup.
    if (!sound_service_acts(service)) return;
    HandleGauge* handle = handle_of(gauge);
    if (!handle) return;
    sound_service(handle->sound, sound_handle, service, resource_module);
}

constexpr HandleMouse handle_mouse(const HandleRow& row) {
    MouseRect area = child_area({.box = row.box, .handler = handle_click});
    // Without a tooltip the list is one entry shorter, so a second end_of_list fills the fifth
    // place of the array.
    if (!row.tooltip) return {whole_gauge(row.help_id), area, end_parent(), end_of_list(), end_of_list()};
    return {whole_gauge(row.help_id), tooltip_text(row.tooltip), area, end_parent(), end_of_list()};
}

// Members are initialised in the order the struct declares them, so elements and mouse exist
// before header takes pointers into them.
constexpr HandleGauge::HandleGauge(const HandleRow& row)
    : elements(static_image({.bitmap = row.base, .flags = 0x3}),
               icon({.bitmap = row.handle, .flags = 0x3, .token = row.token, .frames = 2,
                     .scale = 1, .value = handle_position})),
      mouse(handle_mouse(row)),
      header(gauge({.name = row.name, .width = row.width, .elements = elements.list,
                    .mouse = mouse.data(), .callback = handle_service})),
      set_when(row.set_when),
      key_event(row.key_event),
      sound{} {}

// The limit itself still counts as released: 16300 gives frame 0, 16301 gives frame 1.
constinit HandleGauge parking_brake{{
    .name = "Parking_Brake", .width = 80, .base = 1480, .handle = 1490,
    .token = token_parking_brake, .set_when = {HandleRule::above, 16300},
    .key_event = key_parking_brake, .box = {0, 0, 70, 70}, .help_id = 43857,
    .tooltip = nullptr}};

// Only a value of exactly 1 shows the lever pulled; 0.5 or 2 shows it released.
constinit HandleGauge parachute{{
    .name = "Parachute", .width = 80, .base = 2330, .handle = 2340,
    .token = token_parachute, .set_when = {HandleRule::exactly, 1},
    .key_event = key_parachute, .box = {30, 30, 90, 90}, .help_id = 0,
    .tooltip = "Parachute brake lever"}};

// The callbacks reach their gauge through this table, so a further HandleGauge must be listed here
// too.
static HandleGauge* const handles[] = {&parking_brake, &parachute};

static HandleGauge* handle_of(const GaugeHeader* gauge) {
    return gauge_of(gauge, handles);
}
