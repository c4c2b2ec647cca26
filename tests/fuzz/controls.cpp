// Runs arbitrary parameter strings through the instructions of the control
// gauges (the registration plate and the window toggle buttons) with their
// own callbacks, on an instance copied as the host copies one, no panel in
// between: install twice, a click on every child area with a handler, an
// update of every string. An input: one byte choosing the gauge (modulo
// their count), then the parameter string.
//
// Besides the sanitizers' watch, it checks what the gauges promise: a button
// shows one of its pictures and carries none or a host text as its tooltip,
// sends only its key events with a window of 0 or more, and the plate's
// text and font stay zero-terminated within their buffers, its colour within
// 24 bits.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "controls/registration.h"
#include "controls/toggle_buttons.h"
#include "host/instance.h"
#include "module/elements.h"
#include "tests/fuzz/pans.h"

extern "C" ModuleImports ImportTable;

namespace {

const GaugeHeader* const controls[] = {
    &registration,
    &map_toggle.header, &kneeboard_toggle.header, &atc_toggle.header,
    &invisible_toggle.header, &radios_toggle.header, &gps_toggle.header,
    &throttle_toggle.header, &compass_toggle.header, &close_subpanel.header,
    &landing_view_toggle.header, &electricity_toggle.header, &hud_toggle.header,
    &adf_toggle.header, &fuel_toggle.header, &fuel_tanks_toggle_b.header,
};

constexpr uint32_t lowest_numeric_help_id = 40960;

void check(bool promise) {
    if (!promise) __builtin_trap();
}

uint32_t GAUGE_CALL check_key_event(uint32_t event, uint32_t value) {
    bool window_event = event == key_panel_window_open || event == key_panel_window_close ||
                        event == key_panel_window_toggle;
    bool pan_event = event == key_view_pan_reset || event == key_view_pan_left ||
                     event == key_view_pan_right;
    check((window_event && value <= uint32_t{INT32_MAX}) || (pan_event && value == 0));
    return 0;
}

int32_t GAUGE_CALL check_window_toggle(uint32_t window) {
    check(window <= uint32_t{INT32_MAX});
    return 1;
}

bool is_button_picture(int32_t bitmap) {
    return bitmap >= 100 && bitmap <= 210 && bitmap % 10 == 0;
}

void check_button(const GaugeHeader& declared, GaugeHeader* gauge) {
    int32_t bitmap = chain_element(gauge, 1)->bitmap;
    check(bitmap == chain_element(const_cast<GaugeHeader*>(&declared), 1)->bitmap ||
          is_button_picture(bitmap));
    uint32_t help_id = gauge->mouse[0].help_id;
    check(help_id == declared.mouse[0].help_id || help_id == no_help_id ||
          help_id >= lowest_numeric_help_id);
}

void check_plate(GaugeHeader* gauge) {
    ElementHeader* element = chain_element(gauge, 2);
    if (!element || element->kind != ElementKind::string) return;
    StringElement* plate = element_as<StringElement>(element);
    if (plate->value_fn) plate->value_fn(plate);
    check(plate->text && memchr(plate->text, '\0', size_t{plate->max_chars} + 1));
    check(memchr(plate->font, '\0', sizeof plate->font));
    check(plate->foreground <= 0xFFFFFF);
}

void click_every_handler(GaugeHeader* gauge) {
    for (MouseRect* area = gauge->mouse; area && area->kind != MouseKind::end; ++area) {
        if (area->kind != MouseKind::child || !area->action.handler) continue;
        ClickRecord click{};
        click.gauge = gauge;
        click.area = area;
        area->action.handler(&click, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return -1;
    const GaugeHeader& declared = *controls[data[0] % std::size(controls)];
    // The simulator hands over a zero-terminated string: nothing past a zero.
    std::string parameters(reinterpret_cast<const char*>(data) + 1, size - 1);
    parameters.resize(parameters.find('\0') == std::string::npos ? parameters.size()
                                                                 : parameters.find('\0'));
    if (pans_too_far(parameters.c_str())) return -1;

    static PanelServices services = [] {
        PanelServices checking{};
        checking.trigger_key_event = check_key_event;
        checking.panel_window_toggle = check_window_toggle;
        return checking;
    }();
    ImportTable.panels.services = &services;

    Instance instance(declared, "control", parameters);
    GaugeHeader* gauge = instance.header();
    for (int install = 0; install < 2; ++install)
        if (gauge->callback) gauge->callback(gauge, service_pre_install, 0);
    click_every_handler(gauge);
    if (&declared == &registration)
        check_plate(gauge);
    else
        check_button(declared, gauge);
    return 0;
}
