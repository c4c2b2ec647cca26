// Helpers in which every gauge is declared: element records built from named
// fields, element chains, mouse area lists and gauge headers. Everything here
// is evaluated at compile time, so a gauge's declaration is plain static data
// that the simulator copies and reads.
#pragma once

#include <array>

#include "module/host_records.h"

// Never defined as constexpr: reaching it while a constinit declaration is
// evaluated makes the declaration a compile error naming the mistake.
void declaration_error(const char* what);

// The failure key an element watches and what it does while that key fails.
struct Failure {
    uint32_t key = fail_none;
    uint32_t action = fail_action_none;
};

// One list per (key, action) pair, shared by every element that binds it; the
// simulator only reads them.
struct FailureLists {
    static constexpr uint32_t keys = 22;
    static constexpr uint32_t actions = 4;
    FailureRecord lists[keys][actions][2];

    constexpr FailureLists() : lists{} {
        for (uint32_t key = 0; key < keys; ++key)
            for (uint32_t action = 0; action < actions; ++action)
                lists[key][action][0] = {.key = key, .action = action, .reserved = nullptr};
    }
};

inline constinit FailureLists failure_lists;

constexpr FailureRecord* failure_list(Failure failure) {
    if (failure.key == fail_none) return nullptr;
    if (failure.key >= FailureLists::keys || failure.action >= FailureLists::actions)
        declaration_error("unknown failure key or action");
    return failure_lists.lists[failure.key][failure.action];
}

// A needle's nonlinearity table: the entries and their count.
struct Table {
    Nonlinearity* entries = nullptr;
    uint32_t size = 0;

    constexpr Table() = default;
    template <size_t Size>
    constexpr Table(Nonlinearity (&table)[Size]) : entries(table), size(Size) {}
    template <size_t Size>
    constexpr Table(std::array<Nonlinearity, Size>& table) : entries(table.data()), size(Size) {}
};

struct HeaderFields {
    ElementKind kind;
    int32_t bitmap;
    PixPoint position;
    PixPoint offset;
    uint32_t flags;
    Failure failure;
    uint32_t special_flags;
};

constexpr ElementHeader element_header(const HeaderFields& fields) {
    ElementHeader header{};
    header.kind = fields.kind;
    header.bitmap = fields.bitmap;
    header.position = fields.position;
    header.offset = fields.offset;
    header.flags = fields.flags;
    header.failures = failure_list(fields.failure);
    header.special_flags = fields.special_flags;
    return header;
}

constexpr ModuleVar token_var(uint32_t token) {
    ModuleVar var{};
    var.id = token;
    return var;
}

struct StaticImageFields {
    int32_t bitmap;
    PixPoint position{};
    uint32_t flags = 0;
    Failure failure{};
};

constexpr StaticImage static_image(const StaticImageFields& fields) {
    StaticImage image{};
    image.header = element_header({.kind = ElementKind::static_image, .bitmap = fields.bitmap,
                                   .position = fields.position, .offset = {},
                                   .flags = fields.flags, .failure = fields.failure,
                                   .special_flags = 0});
    return image;
}

struct NeedleFields {
    int32_t bitmap;
    PixPoint position{};
    PixPoint pivot{};
    uint32_t flags = 0;
    uint32_t token = 0;
    Table table{};
    ValueFn<Needle> value = nullptr;
    Failure failure{};
    uint32_t special_flags = 0;
};

constexpr Needle needle(const NeedleFields& fields) {
    Needle needle{};
    needle.header = element_header({.kind = ElementKind::needle, .bitmap = fields.bitmap,
                                    .position = fields.position, .offset = fields.pivot,
                                    .flags = fields.flags, .failure = fields.failure,
                                    .special_flags = fields.special_flags});
    needle.var = token_var(fields.token);
    needle.table = fields.table.entries;
    needle.table_size = fields.table.size;
    needle.value_fn = fields.value;
    return needle;
}

// Every string element of the module draws one line centred both ways.
constexpr uint8_t string_charset = 1;
constexpr uint32_t string_format_centred_line = 0x25;
constexpr size_t font_name_size = sizeof(StringElement::font);

struct StringFields {
    PixPoint position{};
    PixPoint box{};
    uint32_t flags = 0;
    std::array<uint32_t, 3> tokens{};
    uint32_t foreground = 0;
    uint32_t background = 0;
    uint32_t highlight = 0;
    const char* font = "";
    int32_t weight = 400;
    uint16_t max_chars = 0;
    ValueFn<StringElement> value = nullptr;
    Failure failure{};
};

constexpr StringElement string_element(const StringFields& fields) {
    StringElement text{};
    text.header = element_header({.kind = ElementKind::string, .bitmap = -1,
                                  .position = fields.position, .offset = {},
                                  .flags = fields.flags, .failure = fields.failure,
                                  .special_flags = 0});
    for (size_t i = 0; i < fields.tokens.size(); ++i) text.vars[i] = token_var(fields.tokens[i]);
    text.box = fields.box;
    text.foreground = fields.foreground;
    text.background = fields.background;
    text.highlight = fields.highlight;
    size_t length = 0;
    for (; fields.font[length] != '\0'; ++length) {
        if (length + 1 >= font_name_size) declaration_error("font name too long");
        text.font[length] = fields.font[length];
    }
    text.weight = fields.weight;
    text.charset = string_charset;
    text.format = string_format_centred_line;
    text.max_chars = fields.max_chars;
    text.value_fn = fields.value;
    return text;
}

struct SliderAxis {
    uint32_t token = 0;
    double scale = 0;
    ValueFn<Slider> value = nullptr;
};

struct SliderFields {
    int32_t bitmap;
    PixPoint position{};
    uint32_t flags = 0;
    SliderAxis x{};
    SliderAxis y{};
    Failure failure{};
};

constexpr Slider slider(const SliderFields& fields) {
    Slider slider{};
    slider.header = element_header({.kind = ElementKind::slider, .bitmap = fields.bitmap,
                                    .position = fields.position, .offset = {},
                                    .flags = fields.flags, .failure = fields.failure,
                                    .special_flags = 0});
    slider.x_var = token_var(fields.x.token);
    slider.x_scale = fields.x.scale;
    slider.x_value_fn = fields.x.value;
    slider.y_var = token_var(fields.y.token);
    slider.y_scale = fields.y.scale;
    slider.y_value_fn = fields.y.value;
    return slider;
}

struct IconFields {
    int32_t bitmap;
    PixPoint position{};
    uint32_t flags = 0;
    uint32_t token = 0;
    uint32_t frames = 1;
    double scale = 0;
    ValueFn<Icon> value = nullptr;
    Failure failure{};
};

constexpr Icon icon(const IconFields& fields) {
    Icon icon{};
    icon.header = element_header({.kind = ElementKind::icon, .bitmap = fields.bitmap,
                                  .position = fields.position, .offset = {},
                                  .flags = fields.flags, .failure = fields.failure,
                                  .special_flags = 0});
    icon.var = token_var(fields.token);
    icon.frames = fields.frames;
    icon.scale = fields.scale;
    icon.value_fn = fields.value;
    return icon;
}

struct MovingAxis {
    uint32_t token = 0;
    double min = 0;
    double max = 0;
    ValueFn<MovingImage> value = nullptr;
};

struct MovingImageFields {
    int32_t bitmap;
    PixPoint position{};
    uint32_t flags = 0;
    MovingAxis x{};
    MovingAxis y{};
    Failure failure{};
};

constexpr MovingImage moving_image(const MovingImageFields& fields) {
    MovingImage image{};
    image.header = element_header({.kind = ElementKind::moving_image, .bitmap = fields.bitmap,
                                   .position = fields.position, .offset = {},
                                   .flags = fields.flags, .failure = fields.failure,
                                   .special_flags = 0});
    image.x_var = token_var(fields.x.token);
    image.min_x = fields.x.min;
    image.max_x = fields.x.max;
    image.x_value_fn = fields.x.value;
    image.y_var = token_var(fields.y.token);
    image.min_y = fields.y.min;
    image.max_y = fields.y.max;
    image.y_value_fn = fields.y.value;
    return image;
}

struct SpriteAxis {
    uint32_t token = 0;
    double scale = 0;
    ValueFn<Sprite> value = nullptr;
};

struct SpriteFields {
    int32_t bitmap;
    PixPoint position{};
    PixPoint centre{};
    uint32_t flags = 0;
    SpriteAxis x{};
    SpriteAxis y{};
    SpriteAxis rotation{};
    float texture_scale_x = 1;
    float texture_scale_y = 1;
    Failure failure{};
};

constexpr Sprite sprite(const SpriteFields& fields) {
    Sprite sprite{};
    sprite.header = element_header({.kind = ElementKind::sprite, .bitmap = fields.bitmap,
                                    .position = fields.position, .offset = fields.centre,
                                    .flags = fields.flags, .failure = fields.failure,
                                    .special_flags = 0});
    sprite.x_var = token_var(fields.x.token);
    sprite.x_scale = fields.x.scale;
    sprite.x_value_fn = fields.x.value;
    sprite.y_var = token_var(fields.y.token);
    sprite.y_scale = fields.y.scale;
    sprite.y_value_fn = fields.y.value;
    sprite.rotation_var = token_var(fields.rotation.token);
    sprite.rotation_scale = fields.rotation.scale;
    sprite.rotation_value_fn = fields.rotation.value;
    sprite.texture_scale_x = fields.texture_scale_x;
    sprite.texture_scale_y = fields.texture_scale_y;
    return sprite;
}

// A chain of elements, root first, each the only child of the one before.
// `list` is the one-element list that holds the chain's first element: the
// gauge header's element list for the root, a child list for the others. The
// links point into the chain itself, so a chain is built in place and never
// copied.
template <class... Elements>
struct Chain;

template <class Element>
struct Chain<Element> {
    ElementHeader* list[2];
    Element element;

    constexpr explicit Chain(const Element& first) : list{&element.header, nullptr}, element(first) {}
    Chain(const Chain&) = delete;
};

template <class Element, class Next, class... Rest>
struct Chain<Element, Next, Rest...> {
    ElementHeader* list[2];
    Element element;
    Chain<Next, Rest...> rest;

    constexpr explicit Chain(const Element& first, const Next& next, const Rest&... others)
        : list{&element.header, nullptr}, element(first), rest(next, others...) {
        element.header.children = rest.list;
    }
    Chain(const Chain&) = delete;
};

template <class... Elements>
constexpr Chain<Elements...> chain(const Elements&... elements) {
    return Chain<Elements...>(elements...);
}

// Mouse areas.
constexpr MouseRect parent_area(PixBox box, uint32_t help_id = 0) {
    MouseRect area{};
    area.kind = MouseKind::parent;
    area.box = box;
    area.cursor = cursor_none;
    area.help_id = help_id;
    return area;
}

// The outermost region of every list: the whole gauge.
constexpr MouseRect whole_gauge(uint32_t help_id = 0) {
    return parent_area({0, 0, 0, 0}, help_id);
}

constexpr MouseRect end_parent() {
    MouseRect area{};
    area.kind = MouseKind::end_parent;
    area.cursor = cursor_none;
    return area;
}

constexpr MouseRect tooltip_help(uint32_t help_id) {
    MouseRect area{};
    area.kind = MouseKind::tooltip;
    area.cursor = cursor_none;
    area.help_id = help_id;
    return area;
}

constexpr MouseRect tooltip_text(const char* text) {
    MouseRect area{};
    area.kind = MouseKind::tooltip;
    area.cursor = cursor_none;
    area.action.text = text;
    return area;
}

// A text with one "%1!conv!" insert filled by the argument's callback.
constexpr MouseRect tooltip_with_argument(const char* text, TooltipArg* argument) {
    MouseRect area = tooltip_text(text);
    area.event = 1;
    area.args = argument;
    return area;
}

constexpr TooltipArg tooltip_argument(TooltipFn number) {
    TooltipArg argument{};
    argument.numeric_fn = number;
    return argument;
}

// The click kinds an area takes, as the mouse flags combine them: a knob or
// button that repeats while held, and one that also takes right clicks.
constexpr uint32_t mouse_left_repeat = mouse_left | mouse_repeat;
constexpr uint32_t mouse_left_right_repeat = mouse_left | mouse_right | mouse_repeat;

struct ChildFields {
    PixBox box;
    int32_t cursor = cursor_hand;
    uint32_t flags = mouse_left;
    uint32_t key_event = 0;
    MouseHandler handler = nullptr;
};

// A clickable box: the simulator sends its key event itself, or calls its
// handler.
constexpr MouseRect child_area(const ChildFields& fields) {
    MouseRect area{};
    area.kind = MouseKind::child;
    area.box = fields.box;
    area.cursor = fields.cursor;
    area.flags = fields.flags;
    area.event = fields.key_event;
    area.action.handler = fields.handler;
    return area;
}

// The entry that ends a mouse area list; like every entry that is not
// clickable, it has no cursor.
constexpr MouseRect end_of_list() {
    MouseRect area{};
    area.kind = MouseKind::end;
    area.cursor = cursor_none;
    return area;
}

// A mouse area list: the given entries and the end of the list.
template <class... Areas>
constexpr std::array<MouseRect, sizeof...(Areas) + 1> mouse_areas(const Areas&... areas) {
    return {areas..., end_of_list()};
}

struct GaugeFields {
    const char* name;
    uint32_t width;           // millimetres
    ElementHeader** elements;
    MouseRect* mouse = nullptr;
    GaugeCallback callback = nullptr;
};

constexpr GaugeHeader gauge(const GaugeFields& fields) {
    GaugeHeader header{};
    header.version = gauge_header_version;
    header.name = fields.name;
    header.elements = fields.elements;
    header.width = fields.width;
    header.mouse = fields.mouse;
    header.callback = fields.callback;
    return header;
}
