/*
 * Forwards the module's calls to the simulator's service table, reading the table pointer afresh
 * on each call, so nothing needs setting up once the simulator has stored it.
 */
#include "module/panel.h"

// Initialised at compile time, so no start-up code of the library can later overwrite a pointer
// the simulator has stored here.
constinit ModuleImports ImportTable = {
    .panels = {.id = import_panels_id, .services = nullptr},
    .end = {.id = 0, .services = nullptr},
};

void panel_window_toggle(uint32_t window) {
    PanelServices* services = ImportTable.panels.services;
    if (services && services->panel_window_toggle) services->panel_window_toggle(window);
}

void trigger_key_event(uint32_t event, uint32_t value) {
    PanelServices* services = ImportTable.panels.services;
    if (services && services->trigger_key_event) services->trigger_key_event(event, value);
}

void lookup_var(ModuleVar* var) {
    PanelServices* services = ImportTable.panels.services;
    if (services && services->lookup_var) services->lookup_var(var);
}

// The simulator expects a record with only its token number set.
static ModuleVar looked_up(uint32_t token) {
    // The empty braces matter: lookup_var may return without writing anything, and the callers
    // read the value regardless.
    ModuleVar var{};
    var.id = token;
    lookup_var(&var);
    return var;
}

double lookup_double(uint32_t token) {
    return looked_up(token).value.d;
}

uint32_t lookup_unsigned(uint32_t token) {
    // Nothing converts between the d and u members, so the caller must pick the lookup that fits
    // the token.
    return looked_up(token).value.u;
}
