// Registration plate: the aircraft's registration as a line of text, in the
// font and colour the parameter string names; "N700MS" in white Arial on
// black without one.
//
//   tTEXT [rRED] [gGREEN] [bBLUE] [fFONT NAME]
//
// "_" in the text stands for a blank; "f" comes last, its name running to the
// end of the string.
#include "controls/registration.h"

#include "module/declare.h"
#include "module/elements.h"
#include "module/params.h"

constexpr const char* registration_default_text = "N700MS";
constexpr uint16_t registration_text_chars = 7;
constexpr int32_t registration_colour_max = 255;

// Copies at most `capacity - 1` characters of [begin, end) and a zero.
static void registration_copy(char* dest, size_t capacity, const char* begin, const char* end) {
    size_t n = 0;
    for (; begin + n < end && n + 1 < capacity; ++n) dest[n] = begin[n];
    dest[n] = '\0';
}

// A colour part: the number after its key, if the key comes before `end`,
// else the part as it stands; out of range becomes full intensity.
static uint32_t registration_colour_part(const char* text, const char* end, char key,
                                         uint32_t current) {
    const char* found = find_key(text, key);
    if (!found || found >= end) return current;
    int32_t part = read_number(found + 1);
    if (part < 0 || part > registration_colour_max) part = registration_colour_max;
    return static_cast<uint32_t>(part);
}

// At install: after the first blank, the colour parts and the font.
static void registration_style(GaugeHeader* gauge) {
    ElementHeader* element = chain_element(gauge, 2);
    if (!has_parameters(gauge) || !element || element->kind != ElementKind::string) return;
    StringElement* plate = element_as<StringElement>(element);
    const char* blank = find_key(gauge->parameters, ' ');
    if (!blank) return;
    const char* rest = blank + 1;
    const char* end = rest;
    while (*end) ++end;
    if (const char* font = find_key(rest, 'f')) {
        registration_copy(plate->font, sizeof plate->font, font + 1, end);
        end = font;
    }
    uint32_t colour = plate->foreground;
    uint32_t red = registration_colour_part(rest, end, 'r', colour & 0xFF);
    uint32_t green = registration_colour_part(rest, end, 'g', (colour >> 8) & 0xFF);
    uint32_t blue = registration_colour_part(rest, end, 'b', (colour >> 16) & 0xFF);
    plate->foreground = red | green << 8 | blue << 16;
}

static void GAUGE_CALL registration_service(GaugeHeader* gauge, int32_t service, uintptr_t) {
    if (service == service_pre_install) registration_style(gauge);
}

// Every update: the plate text, cut at its first blank (unless a comment
// character comes first) and at the plate's length, underscores before any
// comment character shown as blanks; in one pass over the text.
static double GAUGE_CALL registration_text(StringElement* plate) {
    if (!plate->text) return 0;
    const char* parameters = plate->header.gauge ? plate->header.gauge->parameters : nullptr;
    const char* text = registration_default_text;
    if (parameters && parameters[0] == 't') text = parameters + 1;
    bool in_comment = false;
    size_t n = 0;
    for (; text[n] != '\0' && n < plate->max_chars; ++n) {
        char c = text[n];
        in_comment = in_comment || is_comment_char(c);
        if (!in_comment && c == ' ') break;
        plate->text[n] = !in_comment && c == '_' ? ' ' : c;
    }
    plate->text[n] = '\0';
    return 0;
}

constinit auto registration_elements = chain(
    static_image({.bitmap = 60, .flags = 0x3}),
    string_element({.box = {150, 25}, .flags = 0x3,
                    .foreground = 0xFFFFFF, .background = 0x000000, .highlight = 0x5C5C5C,
                    .font = "Arial", .weight = 400, .max_chars = registration_text_chars,
                    .value = registration_text}));

constinit auto registration_mouse = mouse_areas(whole_gauge(), end_parent());

constinit GaugeHeader registration = gauge({.name = "Registration", .width = 150,
                                            .elements = registration_elements.list,
                                            .mouse = registration_mouse.data(),
                                            .callback = registration_service});
