// What the host reads of each element kind to draw it: how many values it
// takes (in axis order x, y, rotation), its value callbacks, the icon's frame
// rule and the needle's angle.
#pragma once


#include "module/elements.h"

// "needle", "string element", ...; null for a kind the host does not know.
const char* kind_name(ElementKind kind);

// 0 for a static image, 1 for a needle, string element or icon, 2 for a
// slider or moving image (x, y), 3 for a sprite (x, y, rotation).
int value_axes(ElementKind kind);

// Calls the element's value callbacks in axis order; the value each one
// gives replaces `taken` for its axis, which stays as it is for an axis
// without a callback.
void take_callback_values(ElementHeader* element, double (&taken)[3]);

// An icon draws frame k, the value truncated toward zero, for 0 <= k <
// frames; a negative, non-finite or too large value draws nothing.
bool icon_draws(double value, uint32_t frames);

// Degrees by the needle's nonlinearity table, or the value itself for a
// needle without one.
double needle_angle(const Needle& needle, double value);
