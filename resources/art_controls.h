// The pictures of the panel controls, by family; add_control_pictures
// gathers them all.
#pragma once

#include "resources/art.h"

#include <cstdint>

namespace control_art {

// The panel the controls are mounted on, their engraved labels.
constexpr uint32_t panel_grey = 0x2B2E31;
constexpr uint32_t panel_edge = 0x4A4E53;
constexpr uint32_t label_white = 0xE8E8E8;

void add_button_pictures(Pictures& pictures);  // window buttons, fuel tanks card, plate
void add_switch_pictures(Pictures& pictures);  // switches, levers and handles
void add_lamp_pictures(Pictures& pictures);    // lamps and their housings
void add_sight_pictures(Pictures& pictures);   // gunsight

// A panel plate filling a w × h picture, its corners rounded by `radius`.
void draw_panel_plate(cairo_t* cr, int w, int h, double radius);

}  // namespace control_art
