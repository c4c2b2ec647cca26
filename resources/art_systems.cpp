// The systems family: switches and handles, lamps, gunsight.
#include "resources/art_systems.h"

void add_systems_pictures(Pictures& pictures) {
    add_systems_switch_pictures(pictures);
    add_systems_lamp_pictures(pictures);
    add_gunsight_pictures(pictures);
}
