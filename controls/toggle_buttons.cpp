// Window toggle buttons. The three event buttons send their key event through
// the simulator, with no code of ours; the configurable ones share one gauge
// callback and one click handler that follow the parameter string.
#include "controls/toggle_buttons.h"

#include "module/panel.h"
#include "module/params.h"
#include "module/sim_key_events.h"

constexpr uint32_t main_panel_window = 0;
constexpr PixBox button_square = {3, 3, 13, 13};

// At install: the picture and the tooltip, then, once per instance, the
// windows to close. The header's user-data word remembers that.
static void GAUGE_CALL toggle_button_service(GaugeHeader* gauge, int32_t service, uintptr_t) {
    if (service != service_pre_install) return;
    apply_picture_and_tooltip(gauge);
    // A second pre-install of the same header finds 1 here: the picture and tooltip are applied
    // again, the closing instruction is not.
    if (gauge->user_data == 0) {
        apply_closing_instruction(gauge);
        gauge->user_data = 1;
    }
}

// Without instructions a button toggles the main panel.
static int32_t GAUGE_CALL toggle_button_click(ClickRecord* click, uint32_t) {
    // The record names the clicked gauge, so one handler serves every configurable button, each
    // with its own parameter string. The fallback runs only when apply_click_instructions returns
    // false.
    if (!apply_click_instructions(click->gauge)) panel_window_toggle(main_panel_window);
    return 0;
}

// A nonzero key event goes into the area itself, with no handler given, as for `map_toggle`;
// `radios_toggle`, with 0, gets toggle_button_click.
static constexpr MouseRect toggle_button_child(const ToggleButtonRow& row) {
    if (row.key_event) return child_area({.box = row.box, .key_event = row.key_event});
    return child_area({.box = row.box, .handler = toggle_button_click});
}

static constexpr std::array<MouseRect, toggle_button_areas> toggle_button_mouse(
    const ToggleButtonRow& row) {
    // Value-initialised, so entries not written below are zero. A button without a tooltip writes
    // 4 of the 6, `fuel_tanks_toggle_b` with its tooltip 5.
    std::array<MouseRect, toggle_button_areas> areas{};
    size_t n = 0;
    areas[n++] = whole_gauge(row.help_id);
    if (row.tooltip) areas[n++] = tooltip_text(row.tooltip);
    areas[n++] = toggle_button_child(row);
    areas[n++] = end_parent();
    areas[n++] = end_of_list();
    return areas;
}

// The header points into this same object, at `elements.list` and `mouse`, so a ToggleButton must
// not be copied: a copy's header would still point at the original's arrays. Both members are
// declared before `header` and so are built first. Key event buttons get no callback, so
// toggle_button_service does not run for them.
constexpr ToggleButton::ToggleButton(const ToggleButtonRow& row)
    : elements(static_image({.bitmap = row.bitmap, .flags = 0x3})),
      mouse(toggle_button_mouse(row)),
      header(gauge({.name = row.name, .width = row.width, .elements = elements.list,
                    .mouse = mouse.data(),
                    .callback = row.key_event ? nullptr : toggle_button_service})) {}

// clang-format off
constinit ToggleButton map_toggle         {{"Map_Toggle",           19,  80, 43919, button_square, key_toggle_map,       nullptr}};
constinit ToggleButton kneeboard_toggle   {{"Kneeboard_Toggle",     19,  70, 43923, button_square, key_toggle_kneeboard, nullptr}};
constinit ToggleButton atc_toggle         {{"ATC_Toggle",           19,  90, 43924, button_square, key_toggle_atc,       nullptr}};
// From here on the key event is 0, so these buttons get the service callback and the click handler
// and follow their parameter strings.
constinit ToggleButton invisible_toggle   {{"Invisible_Toggle",     19, 100,     0, button_square, 0, nullptr}};
constinit ToggleButton radios_toggle      {{"Radios_Toggle",        19, 110, 43910, button_square, 0, nullptr}};
constinit ToggleButton gps_toggle         {{"GPS_Toggle",           19, 120, 43911, button_square, 0, nullptr}};
constinit ToggleButton throttle_toggle    {{"Throttle_Toggle",      19, 130, 43912, button_square, 0, nullptr}};
constinit ToggleButton compass_toggle     {{"Compass_Toggle",       19, 140, 43913, button_square, 0, nullptr}};
constinit ToggleButton close_subpanel     {{"Close_Subpanel",       19, 150,     0, button_square, 0, nullptr}};
constinit ToggleButton landing_view_toggle{{"Landing_View_Toggle",  19, 170,     0, button_square, 0, nullptr}};
constinit ToggleButton electricity_toggle {{"Electricity_Toggle",   19, 160,     0, button_square, 0, nullptr}};
constinit ToggleButton hud_toggle         {{"HUD_Toggle",           19, 180,     0, button_square, 0, nullptr}};
constinit ToggleButton adf_toggle         {{"ADF_Toggle",           19, 190,     0, button_square, 0, nullptr}};
constinit ToggleButton fuel_toggle        {{"Fuel_Toggle",          19, 200, 43914, button_square, 0, nullptr}};
// The one row with a tooltip, and with a click box of its own instead of button_square.
constinit ToggleButton fuel_tanks_toggle_b{{"Fuel_Tanks_Toggle_B",  50, 210,     0, {10, 10, 90, 125}, 0,
                                            "Toggle fuel tanks list and capacity"}};
// clang-format on
