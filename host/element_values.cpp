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
static std::optional<double> call(ValueFn<Element> callback, ElementHeader* element) {
    if (!callback) return std::nullopt;
    return callback(element_as<Element>(element));
}

template <class Element>
static std::optional<double> call_axis(ElementHeader* element, int axis, ValueFn<Element> x,
                                       ValueFn<Element> y, ValueFn<Element> rotation = nullptr) {
    return call(axis == 0 ? x : axis == 1 ? y : rotation, element);
}

std::optional<double> call_value_callback(ElementHeader* element, int axis) {
    switch (element->kind) {
    case ElementKind::needle: return call(element_as<Needle>(element)->value_fn, element);
    case ElementKind::string: return call(element_as<StringElement>(element)->value_fn, element);
    case ElementKind::icon: return call(element_as<Icon>(element)->value_fn, element);
    case ElementKind::slider: {
        Slider* s = element_as<Slider>(element);
        return call_axis(element, axis, s->x_value_fn, s->y_value_fn);
    }
    case ElementKind::moving_image: {
        MovingImage* m = element_as<MovingImage>(element);
        return call_axis(element, axis, m->x_value_fn, m->y_value_fn);
    }
    case ElementKind::sprite: {
        Sprite* s = element_as<Sprite>(element);
        return call_axis(element, axis, s->x_value_fn, s->y_value_fn, s->rotation_value_fn);
    }
    case ElementKind::static_image: break;
    }
    return std::nullopt;
}

bool icon_draws(double value, uint32_t frames) {
    if (!std::isfinite(value) || value < 0) return false;
    return std::trunc(value) < double(frames);
}

double needle_angle(const Needle& needle, double value) {
    if (!needle.table) return value;
    return table_angle(needle.table, needle.table_size, value);
}
