#include "host/element_values.h"

#include <cmath>

#include "host/needle_angles.h"

const char* kind_name(ElementKind kind) {
    switch (kind) {
    case ElementKind::static_image: return "static image";
    case ElementKind::needle: return "needle";
    case ElementKind::string: return "string element";
    case ElementKind::slider: return "slider";
    case ElementKind::icon: return "icon";
    case ElementKind::moving_image: return "moving image";
    case ElementKind::sprite: return "sprite";
    }
    return nullptr;
}

int value_axes(ElementKind kind) {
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

template <class Element>
static void take(ValueFn<Element> callback, ElementHeader* element, double& taken) {
    if (callback) taken = callback(element_as<Element>(element));
}

// Each callback is read just before it is called, so one that replaces the
// next axis's callback is obeyed at once.
void take_callback_values(ElementHeader* element, double (&taken)[3]) {
    switch (element->kind) {
    case ElementKind::needle: take(element_as<Needle>(element)->value_fn, element, taken[0]); break;
    case ElementKind::string:
        take(element_as<StringElement>(element)->value_fn, element, taken[0]);
        break;
    case ElementKind::icon: take(element_as<Icon>(element)->value_fn, element, taken[0]); break;
    case ElementKind::slider: {
        Slider* s = element_as<Slider>(element);
        take(s->x_value_fn, element, taken[0]);
        take(s->y_value_fn, element, taken[1]);
        break;
    }
    case ElementKind::moving_image: {
        MovingImage* m = element_as<MovingImage>(element);
        take(m->x_value_fn, element, taken[0]);
        take(m->y_value_fn, element, taken[1]);
        break;
    }
    case ElementKind::sprite: {
        Sprite* s = element_as<Sprite>(element);
        take(s->x_value_fn, element, taken[0]);
        take(s->y_value_fn, element, taken[1]);
        take(s->rotation_value_fn, element, taken[2]);
        break;
    }
    case ElementKind::static_image: break;
    }
}

bool icon_draws(double value, uint32_t frames) {
    if (!std::isfinite(value) || value < 0) return false;
    return std::trunc(value) < double(frames);
}

double needle_angle(const Needle& needle, double value) {
    if (!needle.table) return value;
    return table_angle(needle.table, needle.table_size, value);
}
