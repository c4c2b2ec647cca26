#include "host/render.h"

#include <cairo.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "host/element_values.h"
#include "host/host_error.h"
#include "host/picture_fonts.h"
#include "module/elements.h"

namespace {

constexpr double radians_per_degree = 3.14159265358979323846 / 180.0;
// A shift of more than this many pixels puts an element far off any gauge;
// holding it there keeps cairo's fixed-point coordinates in range.
constexpr double farthest_shift = 1 << 20;

// The Windows DrawText bits of a string element's format that place its
// line in the box; without them it sits at the top left.
constexpr uint32_t text_centre = 0x1;   // DT_CENTER
constexpr uint32_t text_right = 0x2;    // DT_RIGHT
constexpr uint32_t text_middle = 0x4;   // DT_VCENTER
constexpr uint32_t text_bottom = 0x8;   // DT_BOTTOM
// Font weights from FW_SEMIBOLD up look bold.
constexpr int32_t bold_weight = 600;

struct ContextFree {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextFree>;

bool is_pure_black(uint32_t rgb) {
    return (rgb & 0xFFFFFF) == 0;
}

bool black_is_transparent(const ElementHeader& element) {
    return element.flags & draw_transparent;
}

// A value that is not a number leaves the element at rest; one far off the
// gauge holds it there.
double drawable_shift(double pixels) {
    return std::isfinite(pixels) ? std::clamp(pixels, -farthest_shift, farthest_shift) : 0;
}

int32_t whole_pixels(double pixels) {
    return int32_t(std::lround(drawable_shift(pixels)));
}

double drawable_angle(double degrees) {
    return std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0;
}

Surface new_surface(cairo_format_t format, int32_t width, int32_t height) {
    Surface surface(cairo_image_surface_create(format, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw HostError("cannot make a picture of " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels: " +
                        cairo_status_to_string(cairo_surface_status(surface.get())));
    return surface;
}

Context new_context(cairo_surface_t* surface) {
    return Context(cairo_create(surface));
}

template <class Pixel, class Convert>
void fill_pixels(cairo_surface_t* surface, const Bitmap& bitmap, Convert convert) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<Pixel*>(data + size_t(y) * size_t(stride));
        for (int32_t x = 0; x < bitmap.width; ++x) row[x] = convert(bitmap.at(x, y));
    }
    cairo_surface_mark_dirty(surface);
}

// A bitmap as cairo paints it: opaque, or without its pure black pixels.
Surface picture_surface(const Bitmap& bitmap, bool black_transparent) {
    Surface surface = new_surface(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height);
    fill_pixels<uint32_t>(surface.get(), bitmap, [&](uint32_t rgb) {
        return black_transparent && is_pure_black(rgb) ? 0u : 0xFF000000u | rgb;
    });
    return surface;
}

// A window or mask bitmap as a stencil: it lets through what is painted
// behind it where it is not pure black.
Surface stencil_surface(const Bitmap& bitmap) {
    Surface surface = new_surface(CAIRO_FORMAT_A8, bitmap.width, bitmap.height);
    fill_pixels<uint8_t>(surface.get(), bitmap,
                         [](uint32_t rgb) { return uint8_t(is_pure_black(rgb) ? 0 : 0xFF); });
    return surface;
}

// The bitmap in the form asked for, converted the first time it is asked.
cairo_surface_t* bitmap_surface(BitmapSurfaces& bitmaps, const Bitmap& bitmap,
                                BitmapSurfaces::Form form) {
    BitmapSurfaces::Key key{&bitmap, form, bitmap.width, bitmap.height};
    auto found = bitmaps.surfaces.find(key);
    if (found != bitmaps.surfaces.end()) return found->second.get();
    bool black_transparent = form == BitmapSurfaces::Form::black_transparent;
    Surface surface = form == BitmapSurfaces::Form::stencil
                          ? stencil_surface(bitmap)
                          : picture_surface(bitmap, black_transparent);
    return bitmaps.surfaces.emplace(key, std::move(surface)).first->second.get();
}

// A bitmap's pixels as an element paints them, and how many of those
// pixels one of the gauge's own spans on each axis.
struct Art {
    cairo_surface_t* surface;
    double kx = 1, ky = 1;
};

// The bitmap shrunk once to `w` x `h` pixels with cairo's good filter, its
// edge pixels at full strength: a gauge shrunk into its window draws it at
// about one of its pixels to one of the window's, where cairo interpolates
// between neighbours and convolves nothing.
Art shrunk_bitmap(BitmapSurfaces& bitmaps, const Bitmap& bitmap, BitmapSurfaces::Form form,
                  int32_t w, int32_t h) {
    cairo_surface_t* own = bitmap_surface(bitmaps, bitmap, form);
    Art art{own, double(w) / bitmap.width, double(h) / bitmap.height};
    if (w == bitmap.width && h == bitmap.height) return art;
    BitmapSurfaces::Key key{&bitmap, form, w, h};
    auto found = bitmaps.surfaces.find(key);
    if (found != bitmaps.surfaces.end()) {
        art.surface = found->second.get();
        return art;
    }
    bool stencil = form == BitmapSurfaces::Form::stencil;
    Surface shrunk = new_surface(stencil ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, w, h);
    Context cr = new_context(shrunk.get());
    cairo_scale(cr.get(), art.kx, art.ky);
    cairo_set_source_surface(cr.get(), own, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    art.surface = bitmaps.surfaces.emplace(key, std::move(shrunk)).first->second.get();
    return art;
}

// The art's pixels with their top left at (x, y) of the user space, in the
// gauge's own pixels. At the gauge's own size this is the surface itself.
cairo_pattern_t* art_pattern(const Art& art, double x, double y) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(art.surface);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, art.kx, art.ky);
    cairo_matrix_translate(&matrix, -x, -y);
    cairo_pattern_set_matrix(pattern, &matrix);
    return pattern;
}

void set_art_source(cairo_t* cr, const Art& art, double x, double y) {
    if (art.kx == 1 && art.ky == 1) {
        cairo_set_source_surface(cr, art.surface, x, y);
        return;
    }
    cairo_pattern_t* pattern = art_pattern(art, x, y);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void mask_with_art(cairo_t* cr, const Art& art, double x, double y) {
    if (art.kx == 1 && art.ky == 1) {
        cairo_mask_surface(cr, art.surface, x, y);
        return;
    }
    cairo_pattern_t* pattern = art_pattern(art, x, y);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void paint_art(cairo_t* cr, const Art& art, double x, double y) {
    set_art_source(cr, art, x, y);
    cairo_paint(cr);
}

void paint_at(cairo_t* cr, cairo_surface_t* surface, double x, double y) {
    cairo_set_source_surface(cr, surface, x, y);
    cairo_paint(cr);
}

void set_colour(cairo_t* cr, uint32_t bbggrr) {
    cairo_set_source_rgb(cr, (bbggrr & 0xFF) / 255.0, ((bbggrr >> 8) & 0xFF) / 255.0,
                         ((bbggrr >> 16) & 0xFF) / 255.0);
}

// The bitmaps of one element, fetched with an error that names the element,
// and the scale the gauge is drawn at: window pixels a gauge pixel spans.
struct ElementArt {
    ModuleResources& resources;
    BitmapSurfaces& bitmaps;
    const std::string& instance;
    size_t number;             // in the chain, from 1
    const ElementHeader& element;
    double sx = 1, sy = 1;

    std::string described() const {
        return "element " + std::to_string(number) + " of '" + instance + "' (" +
               kind_name(element.kind) + ")";
    }

    // An icon's frame ids run past the 32-bit ids only in a broken
    // declaration; no bitmap has such an id. `role` names the bitmap in the
    // message, after the icon's frame.
    const Bitmap& get(int64_t id, std::string_view role,
                      std::optional<int64_t> frame = std::nullopt) const {
        bool is_id = id >= INT32_MIN && id <= INT32_MAX;
        const Bitmap* bitmap = is_id ? resources.bitmap(int32_t(id)) : nullptr;
        if (!bitmap)
            throw HostError(described() + " draws " +
                            (frame ? "frame " + std::to_string(*frame) + ", " : "") +
                            std::string(role) + " " + std::to_string(id) + ", but " +
                            resources.missing(id));
        return *bitmap;
    }

    // Shrunk as far as the gauge is, never grown: cairo grows it as it
    // draws.
    Art at_scale(const Bitmap& bitmap, BitmapSurfaces::Form form) const {
        auto length = [](int32_t pixels, double scale) {
            return scale >= 1 ? pixels : int32_t(std::max(1.0, std::round(pixels * scale)));
        };
        return shrunk_bitmap(bitmaps, bitmap, form, length(bitmap.width, sx),
                             length(bitmap.height, sy));
    }

    Art picture(const Bitmap& bitmap) const {
        return at_scale(bitmap, black_is_transparent(element)
                                    ? BitmapSurfaces::Form::black_transparent
                                    : BitmapSurfaces::Form::opaque);
    }

    Art picture(int64_t id, std::string_view role,
                std::optional<int64_t> frame = std::nullopt) const {
        return picture(get(id, role, frame));
    }

    Art stencil(int64_t id, std::string_view role) const {
        return at_scale(get(id, role), BitmapSurfaces::Form::stencil);
    }
};

// The element's message is made only for an error.
void check(cairo_t* cr, const ElementArt& art) {
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw HostError("cannot draw " + art.described() + ": " +
                        cairo_status_to_string(cairo_status(cr)));
}

void draw_static_image(cairo_t* cr, const ElementState&, const ElementArt& art) {
    const ElementHeader& e = art.element;
    paint_art(cr, art.picture(e.bitmap, "bitmap"), e.position.x, e.position.y);
}

void draw_slider(cairo_t* cr, const ElementState& state, const ElementArt& art) {
    const ElementHeader& e = art.element;
    const Slider& slider = *element_as<Slider>(state.element);
    paint_art(cr, art.picture(e.bitmap, "bitmap"),
              e.position.x + whole_pixels(state.value[0] * slider.x_scale),
              e.position.y + whole_pixels(state.value[1] * slider.y_scale));
}

// Drawn only for a frame k with 0 <= k < frames (the host's drawn rule).
void draw_icon(cairo_t* cr, const ElementState& state, const ElementArt& art) {
    const ElementHeader& e = art.element;
    int64_t frame = int64_t(std::trunc(state.value[0]));
    paint_art(cr, art.picture(e.bitmap + frame, "bitmap", frame),
              e.position.x, e.position.y);
}

// The pivot pixel stays on the position's pixel at every angle: the turn is
// about the two pixels' centres. cairo turns clockwise on screen, as the
// needle's angle runs.
void draw_needle(cairo_t* cr, const ElementState& state, const ElementArt& art) {
    const ElementHeader& e = art.element;
    const Needle& needle = *element_as<Needle>(state.element);
    Art picture = art.picture(e.bitmap, "bitmap");
    cairo_save(cr);
    cairo_translate(cr, e.position.x + 0.5, e.position.y + 0.5);
    cairo_rotate(cr, drawable_angle(needle_angle(needle, state.value[0])) * radians_per_degree);
    paint_art(cr, picture, -(e.offset.x + 0.5), -(e.offset.y + 0.5));
    cairo_restore(cr);
}

// How far into the strip the window looks on one axis, in whole pixels:
// the value's place between min and max, held to the strip's ends.
int32_t strip_offset(double value, double min, double max, int32_t strip, int32_t window) {
    if (min == max) return 0;
    double fraction = std::clamp((value - min) / (max - min), 0.0, 1.0);
    return whole_pixels(fraction * (strip - window));
}

void draw_moving_image(cairo_t* cr, const ElementState& state, const ElementArt& art) {
    const ElementHeader& e = art.element;
    const MovingImage& moving = *element_as<MovingImage>(state.element);
    const Bitmap& strip = art.get(e.bitmap, "bitmap");
    const Bitmap& window = art.get(int64_t(e.bitmap) + 1, "its window, bitmap");
    int32_t x =
        strip_offset(state.value[0], moving.min_x, moving.max_x, strip.width, window.width);
    int32_t y =
        strip_offset(state.value[1], moving.min_y, moving.max_y, strip.height, window.height);
    set_art_source(cr, art.picture(strip), e.position.x - x, e.position.y - y);
    mask_with_art(cr, art.stencil(int64_t(e.bitmap) + 1, "its window, bitmap"), e.position.x,
                  e.position.y);
}

// A texture scale left 0 (or unusable) draws the picture at its own size.
double texture_scale(float scale) {
    return std::isfinite(scale) && scale != 0 ? scale : 1;
}

// The picture's transform is fixed when it becomes the source; the mask
// then goes on at the gauge's own pixels.
void draw_sprite(cairo_t* cr, const ElementState& state, const ElementArt& art) {
    const ElementHeader& e = art.element;
    const Sprite& sprite = *element_as<Sprite>(state.element);
    const Bitmap& bitmap = art.get(e.bitmap, "bitmap");
    Art picture = art.picture(bitmap);
    Art stencil = art.stencil(int64_t(e.bitmap) + 1, "its mask, bitmap");
    double turn = drawable_angle(state.value[2] * sprite.rotation_scale);
    cairo_matrix_t gauge_pixels;
    cairo_get_matrix(cr, &gauge_pixels);
    cairo_save(cr);
    cairo_translate(cr, e.offset.x + 0.5 + drawable_shift(state.value[0] * sprite.x_scale),
                    e.offset.y + 0.5 + drawable_shift(state.value[1] * sprite.y_scale));
    cairo_rotate(cr, -turn * radians_per_degree);
    cairo_scale(cr, texture_scale(sprite.texture_scale_x), texture_scale(sprite.texture_scale_y));
    set_art_source(cr, picture, -(bitmap.width / 2 + 0.5), -(bitmap.height / 2 + 0.5));
    cairo_set_matrix(cr, &gauge_pixels);
    mask_with_art(cr, stencil, e.position.x, e.position.y);
    cairo_restore(cr);
}

}  // namespace

// Code page 1252's bytes 0x80 to 0x9F; the five it leaves undefined pass
// as the C1 controls Windows maps them to.
constexpr char16_t cp1252_c1[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Windows code page 1252 as UTF-8 for cairo.
std::string utf8_from_cp1252(std::string_view text) {
    std::string utf8;
    for (unsigned char byte : text) {
        char32_t c = byte >= 0x80 && byte < 0xA0 ? cp1252_c1[byte - 0x80] : byte;
        if (c < 0x80) {
            utf8 += char(c);
        } else if (c < 0x800) {
            utf8 += char(0xC0 | c >> 6);
            utf8 += char(0x80 | (c & 0x3F));
        } else {
            utf8 += char(0xE0 | c >> 12);
            utf8 += char(0x80 | ((c >> 6) & 0x3F));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

std::string cp1252_from_utf8(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        unsigned char lead = text[at];
        size_t length = lead < 0x80         ? 1
                        : lead >> 5 == 0x6  ? 2
                        : lead >> 4 == 0xE  ? 3
                        : lead >> 3 == 0x1E ? 4
                                            : 0;
        if (length == 0 || at + length > text.size())
            throw HostError("not UTF-8 text at byte " + std::to_string(at));
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t i = 1; i < length; ++i) {
            unsigned char next = text[at + i];
            if (next >> 6 != 0x2) throw HostError("not UTF-8 text at byte " + std::to_string(at));
            c = c << 6 | (next & 0x3F);
        }
        std::string_view character = text.substr(at, length);
        at += length;
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            out += char(c);
            continue;
        }
        const char16_t* byte = std::find(std::begin(cp1252_c1), std::end(cp1252_c1), c);
        if (byte == std::end(cp1252_c1)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
            throw HostError("'" + std::string(character) + "' (" + code +
                            ") has no byte in code page 1252");
        }
        out += char(0x80 + (byte - cp1252_c1));
    }
    return out;
}

namespace {

// Sizes the font so that its cell, ascent and descent, is `cell` pixels
// high, as a Windows font of that height is. Measured at a large size so
// that hinting does not skew the ratio.
void size_font_to_cell(cairo_t* cr, double cell) {
    constexpr double reference_size = 100;
    cairo_set_font_size(cr, reference_size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double cell_at_reference = font.ascent + font.descent;
    cairo_set_font_size(cr, cell_at_reference > 0 ? cell * reference_size / cell_at_reference
                                                  : cell);
}

// The line's pen position in the box: x of its start, y of its baseline.
PixPoint text_origin(cairo_t* cr, const std::string& utf8, uint32_t format, int32_t width,
                     int32_t height) {
    cairo_font_extents_t font;
    cairo_text_extents_t text;
    cairo_font_extents(cr, &font);
    cairo_text_extents(cr, utf8.c_str(), &text);
    double x = format & text_centre ? (width - text.x_advance) / 2
               : format & text_right ? width - text.x_advance
                                     : 0;
    double y = format & text_middle ? (height - (font.ascent + font.descent)) / 2 + font.ascent
               : format & text_bottom ? height - font.descent
                                      : font.ascent;
    return {int32_t(std::lround(x)), int32_t(std::lround(y))};
}

// Replaces every pixel of the surface (cairo's premultiplied ARGB32) by
// what `change` makes of it.
template <class Change>
void change_pixels(cairo_surface_t* surface, Change change) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int height = cairo_image_surface_get_height(surface);
    int width = cairo_image_surface_get_width(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) row[x] = change(row[x]);
    }
    cairo_surface_mark_dirty(surface);
}

// Drops the box's pure black pixels (opaque black in cairo's premultiplied
// form) for draw flag 0x1.
void clear_pure_black(cairo_surface_t* surface) {
    change_pixels(surface, [](uint32_t pixel) { return pixel == 0xFF000000u ? 0u : pixel; });
}

// A picture kept for drawing in, `w` x `h` pixels: what it held before is
// for the caller to paint over.
cairo_surface_t* scratch_picture(BitmapSurfaces::Scratch& scratch, int32_t w, int32_t h) {
    Surface& kept = scratch[{w, h}];
    if (!kept) kept = new_surface(CAIRO_FORMAT_ARGB32, w, h);
    return kept.get();
}

// The text is drawn into a picture of the box first, so that the box clips
// it and flag 0x1 sees the finished pixels, as it would a bitmap's; the
// picture has the window's pixels, so that the text is as sharp as the
// window shows it.
void draw_string(cairo_t* cr, const ElementState& state, const ElementArt& art) {
    const ElementHeader& e = art.element;
    const StringElement& string = *element_as<StringElement>(state.element);
    int32_t width = string.box.x;
    int32_t height = string.box.y;
    if (width <= 0 || height <= 0) return;  // a box of no area shows nothing
    auto length = [](int32_t pixels, double scale) {
        return int32_t(std::clamp(std::round(pixels * scale), 1.0, double(1 << 15)));
    };
    int32_t w = length(width, art.sx), h = length(height, art.sy);
    Art box{scratch_picture(art.bitmaps.boxes, w, h), double(w) / width, double(h) / height};
    Context text_cr = new_context(box.surface);
    cairo_scale(text_cr.get(), box.kx, box.ky);
    set_colour(text_cr.get(), string.background);
    cairo_paint(text_cr.get());
    std::string font(string.font, strnlen(string.font, sizeof string.font));
    std::string text = utf8_from_cp1252(
        string.text ? std::string_view(string.text, strnlen(string.text, string.max_chars)) : "");
    select_picture_font(text_cr.get(), font.c_str(), string.weight >= bold_weight);
    size_font_to_cell(text_cr.get(), string.char_height > 0 ? string.char_height : height);
    PixPoint origin = text_origin(text_cr.get(), text, string.format, width, height);
    set_colour(text_cr.get(), string.foreground);
    cairo_move_to(text_cr.get(), origin.x, origin.y);
    cairo_show_text(text_cr.get(), text.c_str());
    check(text_cr.get(), art);
    if (black_is_transparent(e)) clear_pure_black(box.surface);
    paint_art(cr, box, e.position.x, e.position.y);
}

void draw_element(cairo_t* cr, const ElementState& state, const ElementArt& art) {
    switch (state.element->kind) {
    case ElementKind::static_image: draw_static_image(cr, state, art); break;
    case ElementKind::needle: draw_needle(cr, state, art); break;
    case ElementKind::string: draw_string(cr, state, art); break;
    case ElementKind::slider: draw_slider(cr, state, art); break;
    case ElementKind::icon: draw_icon(cr, state, art); break;
    case ElementKind::moving_image: draw_moving_image(cr, state, art); break;
    case ElementKind::sprite: draw_sprite(cr, state, art); break;
    }
}

std::string unknown_size_reason(Instance& instance, ModuleResources& resources) {
    ElementHeader* root = chain_element(instance.header(), 1);
    if (!root) return "its gauge declares no elements";
    if (root->kind == ElementKind::string) return "its root is a string element, without a bitmap";
    return resources.missing(root->bitmap) + ", the root's bitmap";
}

void write_to_file(void* file, void* data, int size) {
    std::fwrite(data, 1, size_t(size), static_cast<std::FILE*>(file));
}

[[noreturn]] void cannot_write(const std::string& path, int error) {
    throw HostError("cannot write picture '" + path + "': " + std::strerror(error));
}

// Multiplies every pixel's channels by the tint's; premultiplied pixels
// stay premultiplied.
void tint_pixels(cairo_surface_t* surface, uint32_t rrggbb) {
    change_pixels(surface, [rrggbb](uint32_t pixel) {
        uint32_t tinted = pixel & 0xFF000000u;
        for (int shift : {16, 8, 0})
            tinted |= (((pixel >> shift) & 0xFF) * ((rrggbb >> shift) & 0xFF) + 127) / 255
                      << shift;
        return tinted;
    });
}

constexpr uint32_t untinted = 0xFFFFFF;

// A tinted element is drawn on a layer of its own first, the canvas's size,
// cleared as a fresh one is: every element is painted over what lies below
// it, so the layer painted over the canvas gives the same picture as
// drawing on the canvas itself.
void draw_tinted(cairo_t* cr, const ElementState& state, const ElementArt& art, uint32_t tint,
                 PixPoint canvas) {
    if (tint == untinted) {
        draw_element(cr, state, art);
        return;
    }
    cairo_surface_t* layer = scratch_picture(art.bitmaps.layers, canvas.x, canvas.y);
    Context layer_cr = new_context(layer);
    cairo_set_operator(layer_cr.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(layer_cr.get());
    cairo_set_operator(layer_cr.get(), CAIRO_OPERATOR_OVER);
    cairo_matrix_t gauge_pixels;
    cairo_get_matrix(cr, &gauge_pixels);
    cairo_set_matrix(layer_cr.get(), &gauge_pixels);
    draw_element(layer_cr.get(), state, art);
    check(layer_cr.get(), art);
    layer_cr.reset();
    tint_pixels(layer, tint);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    paint_at(cr, layer, 0, 0);
    cairo_restore(cr);
}

// The gauge's size in its own pixels; raises HostError when it is unknown.
PixPoint drawable_size(Instance& instance, ModuleResources& resources) {
    PixPoint size = instance.header()->size;
    if (size.x <= 0 || size.y <= 0)
        throw HostError("cannot draw '" + instance.name() + "', whose size is unknown: " +
                        unknown_size_reason(instance, resources));
    return size;
}

}  // namespace

void SurfaceFree::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

// cairo keeps colours premultiplied by their alpha; a picture does not. An
// opaque pixel is the same either way, and most of a window's are.
void read_pixels(cairo_surface_t* surface, const PixBox& box, GaugePicture& picture) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    size_t stride = size_t(cairo_image_surface_get_stride(surface));
    for (int32_t y = box.y; y < box.y + box.h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride) + box.x;
        uint32_t* out = picture.pixels.data() + size_t(y) * size_t(picture.width) + size_t(box.x);
        for (int32_t x = 0; x < box.w; ++x) {
            uint32_t argb = row[x];
            uint32_t alpha = argb >> 24;
            if (alpha == 0xFF) {
                out[x] = argb;
                continue;
            }
            uint32_t straight = 0;
            if (alpha != 0) {
                auto channel = [&](int shift) {
                    return ((((argb >> shift) & 0xFF) * 255 + alpha / 2) / alpha) << shift;
                };
                straight = alpha << 24 | channel(16) | channel(8) | channel(0);
            }
            out[x] = straight;
        }
    }
}

GaugePicture read_picture(cairo_surface_t* surface) {
    GaugePicture picture{cairo_image_surface_get_width(surface),
                         cairo_image_surface_get_height(surface), {}};
    picture.pixels.resize(size_t(picture.width) * size_t(picture.height));
    read_pixels(surface, {0, 0, picture.width, picture.height}, picture);
    return picture;
}

GaugePicture render_instance(Instance& instance, ModuleResources& resources) {
    return render_instance(instance, resources, {});
}

GaugePicture render_instance(Instance& instance, ModuleResources& resources,
                             const ElementTint& tint) {
    Surface canvas;
    BitmapSurfaces bitmaps;
    draw_instance(canvas, instance, resources, tint, bitmaps);
    return read_picture(canvas.get());
}

namespace {

// Whether the first element paints every pixel of the gauge opaque, as a
// root bitmap usually does: drawn untinted at the top left, as large as
// the gauge, its black not transparent.
bool covers_gauge(Instance& instance, ModuleResources& resources, const ElementTint& tint,
                  PixPoint size) {
    const std::vector<ElementState>& elements = instance.elements();
    if (elements.empty() || !elements[0].drawn) return false;
    const ElementHeader& e = *elements[0].element;
    if (e.kind != ElementKind::static_image || e.position.x != 0 || e.position.y != 0 ||
        black_is_transparent(e) || (tint && tint(e) != untinted))
        return false;
    const Bitmap* bitmap = resources.bitmap(e.bitmap);
    return bitmap && bitmap->width == size.x && bitmap->height == size.y;
}

}  // namespace

// A canvas kept from an earlier picture is cleared as cairo clears a fresh
// one, so that cairo draws on it as it would on a fresh one, unless the
// first element paints over all of it: opaque pixels painted over any
// others give the same bytes. Only at the gauge's own size is that sure:
// scaled, the root's edge pixels may be partly covered.
void draw_instance(Surface& canvas, Instance& instance, ModuleResources& resources,
                   const ElementTint& tint, BitmapSurfaces& bitmaps, const GaugeView& view) {
    PixPoint size = drawable_size(instance, resources);
    const PixBox& shown = view.shown;
    bool kept = canvas && cairo_image_surface_get_width(canvas.get()) == shown.w &&
                cairo_image_surface_get_height(canvas.get()) == shown.h;
    if (!kept) canvas = new_surface(CAIRO_FORMAT_ARGB32, shown.w, shown.h);
    Context cr = new_context(canvas.get());
    bool own_size = view.w == size.x && view.h == size.y;
    bool covered = own_size && shown.x == 0 && shown.y == 0 && shown.w == size.x &&
                   shown.h == size.y && covers_gauge(instance, resources, tint, size);
    if (kept && !covered) {
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    }
    double sx = double(view.w) / size.x, sy = double(view.h) / size.y;
    cairo_translate(cr.get(), -shown.x, -shown.y);
    cairo_scale(cr.get(), sx, sy);
    std::vector<ElementState>& elements = instance.elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i].drawn) continue;
        ElementArt art{resources, bitmaps, instance.name(), i + 1, *elements[i].element, sx, sy};
        draw_tinted(cr.get(), elements[i], art, tint ? tint(*elements[i].element) : untinted,
                    {shown.w, shown.h});
        check(cr.get(), art);
    }
}

void draw_instance(Surface& canvas, Instance& instance, ModuleResources& resources,
                   const ElementTint& tint, BitmapSurfaces& bitmaps) {
    PixPoint size = drawable_size(instance, resources);
    draw_instance(canvas, instance, resources, tint, bitmaps,
                  {size.x, size.y, {0, 0, size.x, size.y}});
}

void read_drawn_state(Instance& instance, std::vector<unsigned char>& state) {
    state.clear();
    auto append = [&state](const void* bytes, size_t size) {
        const auto* first = static_cast<const unsigned char*>(bytes);
        state.insert(state.end(), first, first + size);
    };
    append(&instance.header()->size, sizeof instance.header()->size);
    for (const ElementState& e : instance.elements()) {
        append(&e.drawn, sizeof e.drawn);
        if (!e.drawn) continue;
        append(e.value, sizeof e.value);
        append(e.element, element_size(e.element->kind));
        if (e.element->kind != ElementKind::string) continue;
        const StringElement& string = *element_as<StringElement>(e.element);
        size_t length = string.text ? strnlen(string.text, string.max_chars) : 0;
        append(&length, sizeof length);
        if (length) append(string.text, length);
    }
}

// The picture's pixels turned into the encoder's bytes, red, green, blue
// and alpha, where they lie: a large window's picture is not copied.
static const uint8_t* rgba_in_place(GaugePicture& picture) {
    for (uint32_t& pixel : picture.pixels) {
        uint32_t argb = pixel;
        const uint8_t rgba[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb),
                                 uint8_t(argb >> 24)};
        std::memcpy(&pixel, rgba, sizeof rgba);
    }
    return reinterpret_cast<const uint8_t*>(picture.pixels.data());
}

static void append_to_string(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

std::string encode_png(GaugePicture picture) {
    const uint8_t* rgba = rgba_in_place(picture);
    std::string png;
    if (!stbi_write_png_to_func(append_to_string, &png, picture.width, picture.height, 4, rgba,
                                picture.width * 4))
        throw HostError("out of memory encoding a picture of " + std::to_string(picture.width) +
                        " x " + std::to_string(picture.height) + " pixels");
    return png;
}

void write_png(GaugePicture picture, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) cannot_write(path, errno);
    bool encoded = stbi_write_png_to_func(write_to_file, file, picture.width, picture.height, 4,
                                          rgba_in_place(picture), picture.width * 4) != 0;
    bool written = !std::ferror(file);
    int error = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!encoded) error = ENOMEM;  // stb fails only when it runs out of memory
    if (!encoded || !written) {
        std::remove(path.c_str());
        cannot_write(path, error);
    }
}
