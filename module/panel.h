// The three panel services the module calls, through the table whose address
// the simulator stores in `ImportTable` after loading the library. Until it
// has done so, every call does nothing.
#pragma once

#include "module/host_records.h"

extern "C" ModuleImports ImportTable;

void panel_window_toggle(uint32_t window);
void trigger_key_event(uint32_t event, uint32_t value);

// Fills the record's value from the token named by its number.
void lookup_var(ModuleVar* var);
double lookup_double(uint32_t token);
uint32_t lookup_unsigned(uint32_t token);
