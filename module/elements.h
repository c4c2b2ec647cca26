// What the module and a host both need to know of each element kind: the size
// of its record and the token variables it carries, in axis order (x, y,
// rotation; a string element's three in turn).
#pragma once

#include "module/host_records.h"

template <class Element>
Element* element_as(ElementHeader* header) {
    return reinterpret_cast<Element*>(header);
}

// 0 for a kind the module does not know.
inline size_t element_size(ElementKind kind) {
    switch (kind) {
    case ElementKind::static_image: return sizeof(StaticImage);
    case ElementKind::needle: return sizeof(Needle);
    case ElementKind::string: return sizeof(StringElement);
    case ElementKind::slider: return sizeof(Slider);
    case ElementKind::icon: return sizeof(Icon);
    case ElementKind::moving_image: return sizeof(MovingImage);
    case ElementKind::sprite: return sizeof(Sprite);
    }
    return 0;
}

struct ElementTokens {
    ModuleVar* vars[3];
    int count;
};

inline ElementTokens element_tokens(ElementHeader* header) {
    switch (header->kind) {
    case ElementKind::needle:
        return {{&element_as<Needle>(header)->var}, 1};
    case ElementKind::string: {
        StringElement* s = element_as<StringElement>(header);
        return {{&s->vars[0], &s->vars[1], &s->vars[2]}, 3};
    }
    case ElementKind::slider: {
        Slider* s = element_as<Slider>(header);
        return {{&s->x_var, &s->y_var}, 2};
    }
    case ElementKind::icon:
        return {{&element_as<Icon>(header)->var}, 1};
    case ElementKind::moving_image: {
        MovingImage* m = element_as<MovingImage>(header);
        return {{&m->x_var, &m->y_var}, 2};
    }
    case ElementKind::sprite: {
        Sprite* s = element_as<Sprite>(header);
        return {{&s->x_var, &s->y_var, &s->rotation_var}, 3};
    }
    case ElementKind::static_image:
        break;
    }
    return {{}, 0};
}

// The n-th element of a gauge's chain, the root being 1; null past its end.
inline ElementHeader* chain_element(GaugeHeader* gauge, int n) {
    ElementHeader* const* list = gauge->elements;
    ElementHeader* element = nullptr;
    for (int i = 0; i < n; ++i) {
        if (!list || !list[0]) return nullptr;
        element = list[0];
        list = element->children;
    }
    return element;
}
