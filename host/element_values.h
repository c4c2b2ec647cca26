// What the host reads of each element kind to draw it: how many values it
// takes (in axis order x, y, rotation), its tokens and value callbacks, the
// icon's frame rule and the needle's angle.
#pragma once

#include "host/tokens.h"
#include "module/elements.h"

// "needle", "string element", ...; null for a kind the host does not know.
const char* kind_name(ElementKind kind);

// 0 for a static image, 1 for a needle, string element or icon, 2 for a
// slider or moving image (x, y), 3 for a sprite (x, y, rotation).
constexpr int value_axes(ElementKind kind) {
    switch (kind) {
    case ElementKind::static_image: return 0;
    case ElementKind::needle:
    case ElementKind::string:
    case ElementKind::icon: return 1;
    case ElementKind::slider:
    case ElementKind::moving_image: return 2;
    case ElementKind::sprite: return 3;
    }
    return 0;
}

// The values an element of a kind takes at an update, one per axis.
template <ElementKind Kind>
using AxisValues = double[value_axes(Kind)];

// A token variable's number at an update, the variable filled from the
// store; 0 for a variable without a token, which is left as it is.
inline double refreshed(const TokenStore& tokens, ModuleVar& var) {
    return var.id == 0 ? 0 : tokens.fill(var);
}

// Replaces an axis's value with the callback's, where there is one.
template <class Element>
[[gnu::always_inline]] inline void take_callback_value(ValueFn<Element> callback, Element& element,
                                                       double& taken) {
    if (callback) taken = callback(&element);
}

// An element's values at an update, in axis order: every token variable
// refreshed first (a string element's three, though it takes one value),
// each giving its axis's value, then the value callbacks called in axis
// order, each replacing its axis's value. Each callback is read just before
// it is called, so one that replaces the next axis's callback is obeyed at
// once. Inline, as the update takes them for every element.
[[gnu::always_inline]] inline void take_values(const TokenStore& tokens, Needle& needle,
                                               AxisValues<ElementKind::needle>& taken) {
    taken[0] = refreshed(tokens, needle.var);
    take_callback_value(needle.value_fn, needle, taken[0]);
}

[[gnu::always_inline]] inline void take_values(const TokenStore& tokens, StringElement& string,
                                               AxisValues<ElementKind::string>& taken) {
    taken[0] = refreshed(tokens, string.vars[0]);
    refreshed(tokens, string.vars[1]);
    refreshed(tokens, string.vars[2]);
    take_callback_value(string.value_fn, string, taken[0]);
}

[[gnu::always_inline]] inline void take_values(const TokenStore& tokens, Icon& icon,
                                               AxisValues<ElementKind::icon>& taken) {
    taken[0] = refreshed(tokens, icon.var);
    take_callback_value(icon.value_fn, icon, taken[0]);
}

// Sliders and moving images: an x and a y axis.
template <class TwoAxes>
[[gnu::always_inline]] inline void take_xy_values(const TokenStore& tokens, TwoAxes& element,
                                                  double (&taken)[2]) {
    taken[0] = refreshed(tokens, element.x_var);
    taken[1] = refreshed(tokens, element.y_var);
    take_callback_value(element.x_value_fn, element, taken[0]);
    take_callback_value(element.y_value_fn, element, taken[1]);
}

[[gnu::always_inline]] inline void take_values(const TokenStore& tokens, Slider& slider,
                                               AxisValues<ElementKind::slider>& taken) {
    take_xy_values(tokens, slider, taken);
}

[[gnu::always_inline]] inline void take_values(const TokenStore& tokens, MovingImage& image,
                                               AxisValues<ElementKind::moving_image>& taken) {
    take_xy_values(tokens, image, taken);
}

[[gnu::always_inline]] inline void take_values(const TokenStore& tokens, Sprite& sprite,
                                               AxisValues<ElementKind::sprite>& taken) {
    taken[0] = refreshed(tokens, sprite.x_var);
    taken[1] = refreshed(tokens, sprite.y_var);
    taken[2] = refreshed(tokens, sprite.rotation_var);
    take_callback_value(sprite.x_value_fn, sprite, taken[0]);
    take_callback_value(sprite.y_value_fn, sprite, taken[1]);
    take_callback_value(sprite.rotation_value_fn, sprite, taken[2]);
}

// An icon draws frame k, the value truncated toward zero, for 0 <= k <
// frames; a negative, non-finite or too large value draws nothing. As the
// frame count is whole, that is 0 <= value < frames, which NaN fails too.
inline bool icon_draws(double value, uint32_t frames) {
    return value >= 0 && value < double(frames);
}

// Degrees by the needle's nonlinearity table, or the value itself for a
// needle without one.
double needle_angle(const Needle& needle, double value);
