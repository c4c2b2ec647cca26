#include "panel/panel_window.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <unordered_map>

#include "host/exit_status.h"
#include "host/host_error.h"
#include "host/host_texts.h"
#include "host/instance.h"
#include "host/module_resources.h"
#include "host/mouse_map.h"
#include "host/picture_fonts.h"
#include "host/text.h"
#include "panel/overlay_labels.h"

namespace {

// The element flag that keeps an element at full light by night.
constexpr uint32_t draw_bright = 0x4;
constexpr uint32_t panel_lights_token = 10;
constexpr uint32_t untinted = 0xFFFFFF;
// Without a [Color] section the night is a neutral dusk and luminous
// elements glow white.
constexpr Rgb default_night = {64, 64, 64};
constexpr Rgb default_luminous = {255, 255, 255};
// Unresolved gauge lines are outlined in magenta, as large as the
// designer's width (or this) says.
constexpr uint32_t magenta = 0xFF00FF;
constexpr int32_t unresolved_side = 40;
// A window is drawn for a screen at most this many frame pixels a window
// pixel; a designer's picture at most at max_scale.
constexpr double finest_useful_scale = 3;
constexpr double max_scale = 8;

struct ContextFree {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextFree>;

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

uint32_t rrggbb(Rgb colour) {
    return uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | colour.b;
}

void set_rgb(cairo_t* cr, uint32_t rgb, double alpha = 1) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                          (rgb & 0xFF) / 255.0, alpha);
}

Surface new_surface(int32_t width, int32_t height, const std::string& where = {}) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw HostError(where + "cannot make a picture of " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels");
    return surface;
}

// An opaque bitmap as a cairo surface: premultiplied by an alpha of 255,
// its channels are its own.
Surface opaque_surface(const Bitmap& bitmap) {
    Surface surface = new_surface(bitmap.width, bitmap.height);
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int32_t y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int32_t x = 0; x < bitmap.width; ++x) row[x] = 0xFF000000u | bitmap.at(x, y);
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// --- Gauge lines --------------------------------------------------------------

const GaugeHeader* find_gauge(PanelHost& host, const std::string& name) {
    for (const GaugeHeader* header : host.catalogue())
        if (header->name && header->name == name) return header;
    return nullptr;
}

// The gauge's background bitmap, which gives its size in its own pixels.
const Bitmap* gauge_background(PanelHost& host, const GaugeHeader& header) {
    const ElementHeader* root = header.elements ? header.elements[0] : nullptr;
    if (!root || root->kind == ElementKind::string) return nullptr;
    return host.resources().bitmap(root->bitmap);
}

// A length by an aspect ratio, at least one pixel and held to what a
// gauge line could give.
int32_t scaled(int32_t length, int32_t numerator, int32_t denominator) {
    double pixels = std::round(double(length) * numerator / denominator);
    return int32_t(std::clamp(pixels, 1.0, double(INT32_MAX)));
}

bool has_area(const GaugePlace& place) {
    return place.w > 0 && place.h > 0;
}

// A width or height of 0, the other as given or 0.
GaugePlace invisible_place(const PanelGauge& line) {
    return {line.x, line.y, line.w.value_or(0), line.h.value_or(0)};
}

GaugePlace place_of(const PanelGauge& line, int32_t default_width, const Bitmap& background) {
    if (line.invisible()) return invisible_place(line);
    if (line.w && line.h) return {line.x, line.y, *line.w, *line.h};
    if (line.h) return {line.x, line.y, scaled(*line.h, background.width, background.height),
                        *line.h};
    int32_t w = line.w.value_or(default_width);
    return {line.x, line.y, w, scaled(w, background.height, background.width)};
}

ResolvedGauge resolve(PanelHost& host, const PanelGauge& line) {
    ResolvedGauge gauge{&line, nullptr, {}, {}};
    if (line.invisible()) gauge.place = invisible_place(line);
    else if (line.w) gauge.place = {line.x, line.y, *line.w, line.h.value_or(*line.w)};
    if (!names_this_module(line.module)) {
        gauge.why_not = "not this module's gauge";
        return gauge;
    }
    const GaugeHeader* header = find_gauge(host, line.gauge);
    const Bitmap* background = header ? gauge_background(host, *header) : nullptr;
    if (line.gauge.empty()) {
        gauge.why_not = "names no gauge of this module";
    } else if (!header) {
        gauge.why_not = "no gauge of that name in this module";
    } else if (!background) {
        gauge.why_not = "the gauge has no background bitmap to size it by";
    } else {
        gauge.header = header;
        gauge.place = place_of(line, int32_t(std::min<uint32_t>(header->width, INT32_MAX)),
                               *background);
    }
    return gauge;
}

std::string place_text(const std::optional<GaugePlace>& place, const PanelGauge& line) {
    if (!place) return std::to_string(line.x) + "," + std::to_string(line.y) + " -";
    return std::to_string(place->x) + "," + std::to_string(place->y) + " " +
           std::to_string(place->w) + "x" + std::to_string(place->h);
}

// --- The background -------------------------------------------------------------

// Where no background bitmap was found or read, the window shows its
// background colour, else this; a window without any bitmap, black.
constexpr Rgb neutral_grey = {128, 128, 128};
constexpr Rgb black = {0, 0, 0};

// The file beside the panel configuration, each part of its name (with
// the simulator's "\" or "/" between folders) compared without case when
// no file has it exactly, as on the simulator's file system.
std::filesystem::path beside(const std::string& config_path, const std::string& name) {
    std::filesystem::path found = std::filesystem::path(config_path).parent_path();
    std::string rest = name;
    std::replace(rest.begin(), rest.end(), '\\', '/');
    for (const std::filesystem::path& part : std::filesystem::path(rest)) {
        std::filesystem::path exact = found / part;
        std::error_code error;
        if (!std::filesystem::exists(exact, error)) {
            std::filesystem::directory_iterator entries(found.empty() ? "." : found, error);
            for (; !error && entries != std::filesystem::directory_iterator();
                 entries.increment(error))
                if (lowered(entries->path().filename().string()) == lowered(part.string())) {
                    exact = found / entries->path().filename();
                    break;
                }
        }
        found = exact;
    }
    return found;
}

// The path as a message names it: whole, from the root.
std::string full_path(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? path : absolute).lexically_normal().string();
}

uint32_t u32_at(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// A BMP file's size as its information header gives it (after the 14-byte
// file header), for a file whose pixels the host cannot decode.
std::optional<PanelSize> bmp_size(const std::vector<uint8_t>& bytes) {
    constexpr size_t file_header = 14, info_header = 40;
    if (bytes.size() < file_header + info_header || u32_at(bytes, file_header) < info_header)
        return std::nullopt;
    int32_t width = int32_t(u32_at(bytes, file_header + 4));
    int64_t height = std::abs(int64_t(int32_t(u32_at(bytes, file_header + 8))));
    if (width <= 0 || height <= 0 || height > INT32_MAX) return std::nullopt;
    return PanelSize{width, int32_t(height)};
}

// The window's background bitmap and its size, if there is one to read.
struct Background {
    std::optional<Bitmap> bitmap;
    std::optional<PanelSize> size;
};

// A bitmap that is missing or cannot be read is a warning: the simulator
// shows the window without it (a panel is often tried before its artwork
// is copied beside it).
Background read_background(const PanelConfig& config, const PanelWindow& window,
                           std::vector<PanelProblem>& problems) {
    const std::optional<std::string>& file = window.background_file();
    if (!file) return {};
    std::filesystem::path path = beside(config.path, *file);
    std::string instead = window.background_color ? "; the window is drawn in its background_color"
                                                  : "; the window is drawn in a neutral grey";
    auto warn = [&](const std::string& what) {
        problems.push_back({PanelProblem::Kind::warning, window.file_line,
                            (window.file_1024 ? "file_1024=" : "file=") + *file + ": " + what +
                                instead});
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        warn("no bitmap at '" + full_path(path) + "'");
        return {};
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t file_header = 14;
    if (bytes.size() < file_header || bytes[0] != 'B' || bytes[1] != 'M') {
        warn("'" + full_path(path) + "' is not a BMP file");
        return {};
    }
    try {
        Bitmap bitmap = decode_dib(std::span<const uint8_t>(bytes).subspan(file_header), 0);
        PanelSize size{bitmap.width, bitmap.height};
        return {std::move(bitmap), size};
    } catch (const HostError& error) {
        warn("cannot read '" + full_path(path) + "': " + error.what());
        return {std::nullopt, bmp_size(bytes)};
    }
}

std::string size_text(PanelSize size) {
    return std::to_string(size.w) + "x" + std::to_string(size.h);
}

// A width given alone takes its height from the shape of, in turn, the
// background bitmap, the window's other size (size_mm= for pixel_size= and
// the other way round), and the screen a window shows on (4:3) or the
// square texture of a virtual cockpit.
PanelSize completed(const PanelExtent& extent, const char* key, const PanelWindow& window,
                    const std::optional<PanelSize>& bitmap,
                    const std::optional<PanelExtent>& other, const char* other_key,
                    std::vector<PanelProblem>& problems) {
    if (extent.h) return {extent.w, *extent.h};
    PanelSize shape = window.kind == PanelWindow::Kind::vcockpit ? PanelSize{1, 1} : PanelSize{4, 3};
    std::string by = window.kind == PanelWindow::Kind::vcockpit ? "a square texture's shape"
                                                                : "a 4:3 screen's shape";
    if (bitmap) {
        shape = *bitmap;
        by = "the background bitmap's shape";
    } else if (other && other->h) {
        shape = {other->w, *other->h};
        by = std::string(other_key) + "'s shape";
    }
    PanelSize size{extent.w, scaled(extent.w, shape.h, shape.w)};
    problems.push_back({PanelProblem::Kind::warning, extent.line,
                        std::string(key) + "=" + std::to_string(extent.w) +
                            " gives a width alone: " + size_text(size) + " by " + by});
    return size;
}

// The window's size in size_mm units: size_mm=, else its bitmap's, else
// pixel_size=; none for an unused window, or (an error) one that nothing
// sizes.
std::optional<PanelSize> window_size(const PanelWindow& window, const Background& background,
                                     std::vector<PanelProblem>& problems) {
    if (window.zero_size()) return std::nullopt;
    std::optional<PanelSize> pixels;
    if (window.pixel_size)
        pixels = completed(*window.pixel_size, "pixel_size", window, background.size,
                           window.size_mm, "size_mm", problems);
    if (window.size_mm)
        return completed(*window.size_mm, "size_mm", window, background.size, window.pixel_size,
                         "pixel_size", problems);
    if (background.size) return background.size;
    if (pixels) return pixels;
    problems.push_back({PanelProblem::Kind::error, window.line,
                        "[" + window.section + "] has neither size_mm= nor a background bitmap " +
                            (window.background_file() ? "it can read " : "") + "to size it by"});
    return std::nullopt;
}

std::string at_line(const PanelConfig& config, int line) {
    return config.path + ":" + std::to_string(line) + ": ";
}

// Either covers the whole window with opaque pixels, so whatever the
// window held before (the frame before) is gone. A background at the
// window's own size is a copy, and the colour it covers would not show.
void paint_background(cairo_t* cr, Rgb fill, cairo_surface_t* background, PanelSize size) {
    if (background && cairo_image_surface_get_width(background) == size.w &&
        cairo_image_surface_get_height(background) == size.h) {
        cairo_set_source_surface(cr, background, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        return;
    }
    set_rgb(cr, rrggbb(fill));
    cairo_paint(cr);
    if (!background) return;
    cairo_save(cr);
    cairo_scale(cr, double(size.w) / cairo_image_surface_get_width(background),
                double(size.h) / cairo_image_surface_get_height(background));
    cairo_set_source_surface(cr, background, 0, 0);
    // Scaled up, the edge pixels reach the window's edges at full strength.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The background is drawn without the bright flag, so it darkens by night.
// Over the opaque background, multiplying by an opaque colour is exact.
void darken(cairo_t* cr, uint32_t night) {
    set_rgb(cr, night);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// --- Gauges ---------------------------------------------------------------------

// What the host cannot do with a gauge line's gauge, named by the line.
template <class Step>
decltype(auto) for_line(const PanelConfig& config, const PanelGauge& line, Step step) {
    try {
        return step();
    } catch (const HostError& error) {
        throw HostError(at_line(config, line.line) + line.key + "=" + line.module + "!" +
                        line.gauge + ": " + error.what());
    }
}

// The numbers NAME#N tried so far for each gauge of a panel being loaded:
// every name tried was taken, and none is freed while the panel loads, so
// the next copy's search goes on from there.
using CopyNumbers = std::unordered_map<std::string, int>;

std::string instance_name(PanelHost& host, const std::string& gauge, CopyNumbers& tried) {
    if (!host.find(gauge)) return gauge;
    for (int& n = tried.try_emplace(gauge, 1).first->second;;)
        if (std::string name = gauge + "#" + std::to_string(++n); !host.find(name)) return name;
}

struct NightColours {
    uint32_t night;
    uint32_t luminous;
    bool panel_lights;

    uint32_t operator()(const ElementHeader& element) const {
        if (panel_lights && (element.flags & draw_lit)) return luminous;
        if (element.flags & draw_bright) return untinted;
        return night;
    }
};

NightColours night_colours(PanelHost& host, const PanelConfig& config) {
    double lights = host.tokens().number(panel_lights_token);
    return {rrggbb(config.night.value_or(default_night)),
            rrggbb(config.luminous.value_or(default_luminous)), lights != 0 && lights == lights};
}

// The gauge's place inside the window; none when it lies off the window.
std::optional<PixBox> visible_box(const GaugePlace& place, PanelSize window) {
    int64_t left = std::max<int64_t>(0, place.x), top = std::max<int64_t>(0, place.y);
    int64_t right = std::min<int64_t>(window.w, int64_t(place.x) + place.w);
    int64_t bottom = std::min<int64_t>(window.h, int64_t(place.y) + place.h);
    if (left >= right || top >= bottom) return std::nullopt;
    return PixBox{int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top)};
}

// A window pixel's edge in frame pixels, held to what a place could give.
int32_t frame_pixel(double window_pixel, double scale) {
    return int32_t(std::clamp(std::round(window_pixel * scale), double(INT32_MIN) / 2,
                              double(INT32_MAX) / 2));
}

// The gauge's place in frame pixels: its edges scaled, so that places that
// meet on the window meet on the frame.
GaugePlace frame_place(const GaugePlace& place, double scale) {
    if (scale == 1) return place;
    int32_t x = frame_pixel(place.x, scale), y = frame_pixel(place.y, scale);
    return {x, y, frame_pixel(double(place.x) + place.w, scale) - x,
            frame_pixel(double(place.y) + place.h, scale) - y};
}

// The gauge's place on the frame, inside it; none when it lies off it.
std::optional<PixBox> visible_box(const LoadedWindow& loaded, const PlacedInstance& gauge) {
    return visible_box(frame_place(gauge.place, loaded.scale), frame_size(loaded));
}

// The gauge drawn at its place's size on the frame into `canvas`, as much
// of it as the frame shows (`box`).
void draw_in_place(PanelHost& host, LoadedWindow& loaded, const PlacedInstance& gauge,
                   const ElementTint& tint, const PixBox& box, Surface& canvas) {
    const GaugePlace place = frame_place(gauge.place, loaded.scale);
    GaugeView view{place.w, place.h, {box.x - place.x, box.y - place.y, box.w, box.h}};
    for_line(*loaded.config, *gauge.line, [&] {
        draw_instance(canvas, *gauge.instance, host.resources(), tint, *loaded.bitmaps, view);
    });
}

bool overlap(const PixBox& a, const PixBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PixBox around(const PixBox& a, const PixBox& b) {
    int32_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

// --- Overlays -------------------------------------------------------------------

constexpr double label_height = 14;
// A tooltip's label runs over lines of at most this many window pixels.
constexpr double tooltip_label_width = 240;

void use_label_font(cairo_t* cr) {
    select_picture_font(cr, "Liberation Sans", true);
    cairo_set_font_size(cr, 11);
}

double text_width(cairo_t* cr, const std::string& utf8) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    return extents.x_advance;
}

// A label: its lines of text (UTF-8), its colour, and its box, first where
// it asks to stand.
struct Label {
    std::vector<std::string> lines;
    uint32_t colour;
    LabelBox box;
};

Label make_label(cairo_t* cr, double x, double y, std::vector<std::string> lines,
                 uint32_t colour) {
    use_label_font(cr);
    double widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, text_width(cr, line));
    double h = double(lines.size()) * label_height;
    return {std::move(lines), colour, {x, y, widest + 4, h}};
}

// Texts from the file and the module are code page 1252; cairo takes UTF-8
// and draws nothing more once given anything else.
Label one_line_label(cairo_t* cr, double x, double y, const std::string& text, uint32_t colour) {
    return make_label(cr, x, y, {utf8_from_cp1252(text)}, colour);
}

// The words broken at blanks into lines no wider than `widest`; a word wider
// than that has a line of its own.
std::vector<std::string> wrapped_lines(cairo_t* cr, const std::string& utf8, double widest) {
    use_label_font(cr);
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < utf8.size()) {
        size_t blank = std::min(utf8.find(' ', start), utf8.size());
        std::string word = utf8.substr(start, blank - start);
        start = blank + 1;
        std::string longer = line.empty() ? word : line + ' ' + word;
        if (!line.empty() && text_width(cr, longer) > widest) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A long text over several lines, asking to end at `bottom` unless that
// would lift its first line above `top`.
Label wrapped_label(cairo_t* cr, double x, double top, double bottom, const std::string& text,
                    uint32_t colour) {
    std::vector<std::string> lines = wrapped_lines(cr, utf8_from_cp1252(text), tooltip_label_width);
    double y = std::max(top, bottom - double(lines.size()) * label_height);
    return make_label(cr, x, y, std::move(lines), colour);
}

// The text is cut at the box's edge, which a label cut to the window has.
void draw_label(cairo_t* cr, const Label& label) {
    const LabelBox& box = label.box;
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
    set_rgb(cr, 0x000000, 0.6);
    cairo_paint(cr);
    set_rgb(cr, label.colour);
    use_label_font(cr);
    double y = box.y;
    for (const std::string& line : label.lines) {
        cairo_move_to(cr, box.x + 2, y + 11);
        cairo_show_text(cr, line.c_str());
        y += label_height;
    }
    cairo_restore(cr);
}

void label(cairo_t* cr, double x, double y, const std::string& text, uint32_t colour) {
    draw_label(cr, one_line_label(cr, x, y, text, colour));
}

void outline(cairo_t* cr, double x, double y, double w, double h, uint32_t colour,
             double width) {
    set_rgb(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_rectangle(cr, x + width / 2, y + width / 2, std::max(0.0, w - width),
                    std::max(0.0, h - width));
    cairo_stroke(cr);
}

// A gauge pixel's box in window pixels.
struct GaugeToWindow {
    GaugePlace place;
    PixPoint size;

    double x(double gx) const { return place.x + gx * place.w / size.x; }
    double y(double gy) const { return place.y + gy * place.h / size.y; }
};

struct ClickColour {
    ClickKind kind;
    uint32_t colour;
};

// left green, right orange, repeat blue, drag yellow
constexpr ClickColour click_colours[] = {
    {ClickKind::left, 0x00E000},
    {ClickKind::right, 0xFF8000},
    {ClickKind::repeat, 0x3080FF},
    {ClickKind::drag, 0xFFE000},
};

// Regions as thin white frames, then the child areas with one frame for
// each click kind they take, inset one inside the other. A click goes to
// the first child in list order, so the children are drawn last to first
// and the one a click reaches lies on top.
void draw_areas(cairo_t* cr, const MouseMap& map, const GaugeToWindow& to) {
    for (const MouseRegion& region : map.regions) {
        if (region.depth == 0) continue;
        const PixBox& b = region.box;
        outline(cr, to.x(b.x), to.y(b.y), to.x(b.x + b.w) - to.x(b.x),
                to.y(b.y + b.h) - to.y(b.y), 0xFFFFFF, 1);
    }
    for (auto child = map.children.rbegin(); child != map.children.rend(); ++child) {
        const PixBox& b = child->box;
        double x = to.x(b.x), y = to.y(b.y);
        double w = to.x(b.x + b.w) - x, h = to.y(b.y + b.h) - y;
        int inset = 0;
        for (const ClickColour& click : click_colours) {
            if (!admits(child->area->flags, click.kind)) continue;
            if (inset == 0) {
                set_rgb(cr, click.colour, 0.25);
                cairo_rectangle(cr, x, y, w, h);
                cairo_fill(cr);
            }
            outline(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, click.colour, 2);
            inset += 2;
        }
    }
}

// Each region's tooltip as the pilot sees it at the region's centre, asking
// for the region's bottom left (the gauge's name takes the top); a text seen
// already on this gauge is not repeated.
void add_tooltips(cairo_t* cr, PanelHost& host, const PlacedInstance& placed,
                  const MouseMap& map, const GaugeToWindow& to, std::vector<Label>& labels) {
    std::set<std::string> shown;
    for (const MouseRegion& region : map.regions) {
        if (!region.tooltip && !(region.parent && region.parent->help_id)) continue;
        const PixBox& b = region.box;
        Tooltip tooltip = host.tooltip(*placed.instance, {b.x + b.w / 2, b.y + b.h / 2});
        std::string text = tooltip_shown(tooltip);
        if (tooltip.form == Tooltip::Form::none || !shown.insert(text).second) continue;
        labels.push_back(wrapped_label(cr, to.x(b.x), to.y(b.y), to.y(b.y + b.h), text, 0xFFFF80));
    }
}

// The labels are placed together, names first, so that those of
// neighbouring gauges stand apart inside the window; they are drawn over
// every gauge's areas.
void draw_overlays(cairo_t* cr, PanelHost& host, const std::vector<PlacedInstance>& placed,
                   const PanelOverlays& overlays, PanelSize window) {
    std::vector<Label> labels;
    if (overlays.names)
        for (const PlacedInstance& gauge : placed)
            labels.push_back(one_line_label(cr, gauge.place.x, gauge.place.y, gauge.instance->name(),
                                            0xFFFFFF));
    for (const PlacedInstance& gauge : placed) {
        GaugeHeader& header = *gauge.instance->header();
        GaugeToWindow to{gauge.place, header.size};
        MouseMap map = map_mouse_areas(header.mouse, {0, 0, header.size.x, header.size.y});
        if (overlays.areas) draw_areas(cr, map, to);
        if (overlays.tooltips) add_tooltips(cr, host, gauge, map, to, labels);
    }
    std::vector<LabelBox> wanted;
    for (const Label& each : labels) wanted.push_back(each.box);
    std::vector<LabelBox> boxes = place_labels(wanted, window);
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i].box = boxes[i];
        draw_label(cr, labels[i]);
    }
}

void draw_unresolved(cairo_t* cr, const ResolvedGauge& gauge) {
    const PanelGauge& line = *gauge.line;
    GaugePlace place = gauge.place.value_or(
        GaugePlace{line.x, line.y, unresolved_side, unresolved_side});
    if (!has_area(place)) return;
    outline(cr, place.x, place.y, place.w, place.h, magenta, 2);
    label(cr, place.x + 2, place.y + 2, line.name(), magenta);
}

// --- Problems -------------------------------------------------------------------

// This module's gauge lines that name no gauge of it are the file's fault;
// another module's gauge is none, and only drawing it says what it shows
// instead. An invisible line has its warning from the reader.
void add_gauge_problems(const std::vector<ResolvedGauge>& gauges, bool drawn,
                        std::vector<PanelProblem>& problems) {
    for (const ResolvedGauge& gauge : gauges) {
        const PanelGauge& line = *gauge.line;
        bool ours = names_this_module(line.module);
        if (gauge.header || line.invisible() || (!ours && !drawn)) continue;
        problems.push_back({ours ? PanelProblem::Kind::warning : PanelProblem::Kind::note,
                            line.line,
                            line.key + "=" + line.name() + ": " + gauge.why_not +
                                (drawn ? "; outlined in magenta" : "")});
    }
}

// A window's background and size; none for an unused window, whose
// bitmap is never shown.
struct Layout {
    Background background;
    std::optional<PanelSize> size;
};

Layout lay_out(const PanelConfig& config, const PanelWindow& window,
               std::vector<PanelProblem>& problems) {
    if (window.zero_size()) return {};
    Background background = read_background(config, window, problems);
    std::optional<PanelSize> size = window_size(window, background, problems);
    return {std::move(background), size};
}

std::string unused_window(const PanelConfig& config, const PanelWindow& window) {
    return at_line(config, window.line) + "[" + window.section +
           "] is unused (a size of 0): nothing to draw";
}

// A window sized and its gauge lines resolved, as listing and checking the
// panel see it.
struct SurveyedWindow {
    const PanelWindow* window;
    std::optional<PanelSize> size;
    std::vector<ResolvedGauge> gauges;
};

std::vector<SurveyedWindow> survey_panel(PanelHost& host, const PanelConfig& config,
                                         std::vector<PanelProblem>& problems) {
    problems = config.problems;
    std::vector<SurveyedWindow> windows;
    for (const PanelWindow& window : config.windows) {
        SurveyedWindow surveyed{&window, lay_out(config, window, problems).size,
                                resolve_gauges(host, window)};
        add_gauge_problems(surveyed.gauges, false, problems);
        windows.push_back(std::move(surveyed));
    }
    sort_by_line(problems);
    return windows;
}

std::string counted(size_t count, const std::string& what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

const PanelWindow& select_window(const PanelConfig& config,
                                 const std::optional<std::string>& selector) {
    if (config.windows.empty())
        throw HostError(config.path + ": no [WindowNN] or [VCockpitNN] section");
    if (!selector) {
        const PanelWindow* first = nullptr;
        for (const PanelWindow& window : config.windows) {
            if (window.zero_size()) continue;
            if (window.kind == PanelWindow::Kind::window) return window;
            if (!first) first = &window;
        }
        if (!first) throw HostError(config.path + ": every window is unused (a size of 0)");
        return *first;
    }
    std::string wanted = lowered(*selector);
    bool is_number = !wanted.empty() && wanted.find_first_not_of("0123456789") == std::string::npos;
    for (const PanelWindow& window : config.windows) {
        bool by_number = is_number && window.kind == PanelWindow::Kind::window &&
                         wanted.size() < 7 && window.number == std::stoi(wanted);
        if (!by_number && lowered(window.section) != wanted &&
            !(window.ident && lowered(*window.ident) == wanted))
            continue;
        if (window.zero_size()) throw HostError(unused_window(config, window));
        return window;
    }
    throw HostError(config.path + ": no window '" + *selector +
                    "' (--window takes a window's number, ident or section name)");
}

std::vector<ResolvedGauge> resolve_gauges(PanelHost& host, const PanelWindow& window) {
    std::vector<ResolvedGauge> gauges;
    for (const PanelGauge& line : window.gauges) gauges.push_back(resolve(host, line));
    return gauges;
}

void list_panel(PanelHost& host, const PanelConfig& config, std::ostream& out,
                const PanelReport& report) {
    std::vector<PanelProblem> problems;
    std::vector<SurveyedWindow> windows = survey_panel(host, config, problems);
    report.take(config.path, std::move(problems));
    for (const SurveyedWindow& surveyed : windows) {
        const PanelWindow& window = *surveyed.window;
        bool is_window = window.kind == PanelWindow::Kind::window;
        out << (is_window ? "window " : "vcockpit ") << window.section
            << " ident=" << window.ident.value_or("-")
            << " size=" << (surveyed.size ? size_text(*surveyed.size) : "unused")
            << " title=" << (window.title ? quote_text(*window.title) : "-") << "\n";
        for (const ResolvedGauge& gauge : surveyed.gauges) {
            const PanelGauge& line = *gauge.line;
            std::string where = window.section + " " + line.key + " ";
            if (gauge.header) {
                out << "gauge " << where << line.gauge << " " << place_text(gauge.place, line)
                    << " params="
                    << (line.parameters ? quote_text(*line.parameters) : std::string("none"))
                    << "\n";
            } else {
                out << "unresolved " << where << line.name() << " "
                    << place_text(gauge.place, line) << ": " << gauge.why_not << "\n";
            }
        }
        for (const PanelEntry& other : window.other_gauges)
            out << "skipped " << window.section << " " << other.key << ": not this module's\n";
    }
}

int check_panel(PanelHost& host, const PanelConfig& config, std::ostream& out, bool strict) {
    std::vector<PanelProblem> problems;
    survey_panel(host, config, problems);
    std::vector<int> error_lines;
    size_t warnings = 0;
    for (const PanelProblem& problem : problems) {
        out << "gaugehost: " << problem_text(config.path, problem) << "\n";
        if (problem.kind == PanelProblem::Kind::error ||
            (strict && problem.kind == PanelProblem::Kind::warning))
            error_lines.push_back(problem.line);
        else if (problem.kind == PanelProblem::Kind::warning)
            ++warnings;
    }
    if (error_lines.empty() && warnings == 0) return status_done;
    std::string lines;
    for (int line : error_lines) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    out << "gaugehost: " << config.path << ": ";
    if (!error_lines.empty())
        out << counted(error_lines.size(), "error") << " (line" << (error_lines.size() == 1 ? " " : "s ")
            << lines << ")" << (warnings ? " and " : "");
    if (warnings) out << counted(warnings, "warning");
    out << "\n";
    return error_lines.empty() ? status_failure : status_bad;
}

namespace {

// Nothing for an unused window: its gauges are installed with the others
// but it is never drawn.
std::optional<LoadedWindow> unloaded_window(PanelHost& host, const PanelConfig& config,
                                            const PanelWindow& window,
                                            std::vector<PanelProblem>& problems) {
    Layout layout = lay_out(config, window, problems);
    std::vector<ResolvedGauge> gauges = resolve_gauges(host, window);
    add_gauge_problems(gauges, !window.zero_size(), problems);
    if (!layout.size) return std::nullopt;
    LoadedWindow loaded;
    loaded.config = &config;
    loaded.window = &window;
    loaded.size = *layout.size;
    loaded.fill = window.background_color.value_or(window.background_file() ? neutral_grey : black);
    loaded.background = std::move(layout.background.bitmap);
    loaded.gauges = std::move(gauges);
    return loaded;
}

// Installs the gauges of every window in file order and places those of
// the windows loaded, one of `loaded` for each window it holds.
void install_panel(PanelHost& host, const PanelConfig& config,
                   std::vector<LoadedWindow>& loaded) {
    CopyNumbers tried;
    for (const PanelWindow& each : config.windows) {
        auto drawn = std::find_if(loaded.begin(), loaded.end(), [&](const LoadedWindow& w) {
            return w.window == &each;
        });
        bool is_drawn = drawn != loaded.end();
        std::vector<ResolvedGauge> others;
        if (!is_drawn) others = resolve_gauges(host, each);
        for (const ResolvedGauge& gauge : is_drawn ? drawn->gauges : others) {
            const PanelGauge& line = *gauge.line;
            if (!gauge.header) continue;
            Instance& instance = for_line(config, line, [&]() -> Instance& {
                return host.install(line.gauge, instance_name(host, line.gauge, tried),
                                    line.parameters);
            });
            if (is_drawn && has_area(*gauge.place))
                drawn->placed.push_back({&instance, *gauge.place, &line, instance.name()});
        }
    }
    for (LoadedWindow& window : loaded) {
        window.kept.resize(window.placed.size());
        window.bitmaps = loaded.front().bitmaps;
    }
}

}  // namespace

// The simulator loads the gauges of every window with the panel, open or
// not, so that one window's gauges see the others' states (a VOR indicator
// the receiver switch of the NAV radio in its popup).
LoadedWindow load_window(PanelHost& host, const PanelConfig& config, const PanelWindow& window,
                         const PanelReport& report) {
    std::vector<PanelProblem> problems = config.problems;
    std::optional<LoadedWindow> unloaded = unloaded_window(host, config, window, problems);
    report.take(config.path, std::move(problems));
    if (!unloaded) throw HostError(unused_window(config, window));
    std::vector<LoadedWindow> loaded;
    loaded.push_back(std::move(*unloaded));
    install_panel(host, config, loaded);
    return std::move(loaded.front());
}

std::vector<LoadedWindow> load_panel(PanelHost& host, const PanelConfig& config,
                                     const PanelReport& report) {
    std::vector<PanelProblem> problems = config.problems;
    std::vector<LoadedWindow> loaded;
    for (const PanelWindow& window : config.windows)
        if (std::optional<LoadedWindow> unloaded = unloaded_window(host, config, window, problems))
            loaded.push_back(std::move(*unloaded));
    report.take(config.path, std::move(problems));
    install_panel(host, config, loaded);
    return loaded;
}

void find_instances(PanelHost& host, LoadedWindow& loaded) {
    for (PlacedInstance& gauge : loaded.placed) {
        gauge.instance = host.find(gauge.name);
        if (!gauge.instance)
            throw HostError(at_line(*loaded.config, gauge.line->line) + gauge.line->key +
                            ": the scenario killed its instance '" + gauge.name + "'");
    }
}

void release_pictures(LoadedWindow& loaded) {
    if (!loaded.canvas) return;  // no frame drawn since the last release
    loaded.canvas.reset();
    loaded.gauge_canvases.clear();
    for (KeptGauge& kept : loaded.kept) kept = {};
    loaded.state = {};
}

double finest_scale(const LoadedWindow& loaded) {
    double finest = 1;
    auto holds = [&finest](int32_t own, int32_t shown) {
        if (shown > 0 && own > shown) finest = std::max(finest, double(own) / shown);
    };
    for (const PlacedInstance& gauge : loaded.placed) {
        PixPoint own = gauge.instance->header()->size;
        holds(own.x, gauge.place.w);
        holds(own.y, gauge.place.h);
    }
    if (cairo_surface_t* background = loaded.background_surface.get()) {
        holds(cairo_image_surface_get_width(background), loaded.size.w);
        holds(cairo_image_surface_get_height(background), loaded.size.h);
    } else if (loaded.background) {
        holds(loaded.background->width, loaded.size.w);
        holds(loaded.background->height, loaded.size.h);
    }
    return std::min(finest, finest_useful_scale);
}

double drawn_scale(const LoadedWindow& loaded, double asked) {
    double quarters = std::ceil(std::clamp(asked, 1.0, finest_useful_scale) * 4 - 1e-9);
    return std::min(quarters / 4, finest_scale(loaded));
}

PanelSize frame_size(const LoadedWindow& loaded) {
    if (loaded.scale == 1) return loaded.size;
    return {std::max(1, frame_pixel(loaded.size.w, loaded.scale)),
            std::max(1, frame_pixel(loaded.size.h, loaded.scale))};
}

void unite_overlapping(std::vector<PixBox>& boxes) {
    for (size_t i = 0; i < boxes.size();) {
        auto other = std::find_if(boxes.begin() + ptrdiff_t(i) + 1, boxes.end(),
                                  [&](const PixBox& box) { return overlap(box, boxes[i]); });
        if (other == boxes.end()) {
            ++i;
            continue;
        }
        // The box around both may overlap those before it: look again.
        boxes[i] = around(boxes[i], *other);
        boxes.erase(other);
        i = 0;
    }
}

namespace {

// Draws again the kept pictures of the gauges whose drawn state changed
// since the frame before; says which places changed.
void draw_changed_gauges(PanelHost& host, LoadedWindow& loaded, bool night,
                         const ElementTint& tint) {
    for (size_t i = 0; i < loaded.placed.size(); ++i) {
        const PlacedInstance& gauge = loaded.placed[i];
        KeptGauge& kept = loaded.kept[i];
        read_drawn_state(*gauge.instance, loaded.state);
        loaded.state.push_back(night);
        if (loaded.state == kept.drawn_from) continue;
        std::optional<PixBox> box = visible_box(loaded, gauge);
        if (box) draw_in_place(host, loaded, gauge, tint, *box, kept.picture);
        else kept.picture.reset();
        // Copied, not swapped: each buffer keeps the room its own gauge's
        // state needs, and steady frames allocate nothing.
        kept.drawn_from.assign(loaded.state.begin(), loaded.state.end());
        if (box) loaded.changed.push_back(*box);
    }
}

// Composes the box of the frame: the background, the gauges' pictures, the
// unresolved lines and the overlays, each cut to the box. A window that
// keeps no pictures draws each gauge as it comes to it.
void compose_box(cairo_t* cr, PanelHost& host, LoadedWindow& loaded, const PixBox& box,
                 bool night, const PanelOverlays& overlays, const ElementTint& tint) {
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
    paint_background(cr, loaded.fill, loaded.background_surface.get(), frame_size(loaded));
    if (night) darken(cr, night_colours(host, *loaded.config).night);
    for (size_t i = 0; i < loaded.placed.size(); ++i) {
        const PlacedInstance& gauge = loaded.placed[i];
        std::optional<PixBox> place = visible_box(loaded, gauge);
        if (!place || !overlap(*place, box)) continue;
        cairo_surface_t* picture = loaded.kept[i].picture.get();
        if (!loaded.keeps_pictures) {
            Surface& canvas = loaded.gauge_canvases[{place->w, place->h}];
            draw_in_place(host, loaded, gauge, tint, *place, canvas);
            picture = canvas.get();
        }
        cairo_set_source_surface(cr, picture, place->x, place->y);
        cairo_paint(cr);
    }
    // The outlines and labels are drawn in window pixels.
    if (loaded.scale != 1) cairo_scale(cr, loaded.scale, loaded.scale);
    for (const ResolvedGauge& gauge : loaded.gauges)
        if (!gauge.header) draw_unresolved(cr, gauge);
    if (overlays.any()) draw_overlays(cr, host, loaded.placed, overlays, loaded.size);
    cairo_restore(cr);
}

}  // namespace

// The frame before is painted over wherever the frame changed.
void draw_window(PanelHost& host, LoadedWindow& loaded, bool night,
                 const PanelOverlays& overlays) {
    const PanelConfig& config = *loaded.config;
    const PanelWindow& window = *loaded.window;
    PanelSize frame = frame_size(loaded);
    if (loaded.canvas && (cairo_image_surface_get_width(loaded.canvas.get()) != frame.w ||
                          cairo_image_surface_get_height(loaded.canvas.get()) != frame.h))
        release_pictures(loaded);  // drawn at another scale
    bool fresh = !loaded.canvas;
    if (fresh) loaded.canvas = new_surface(frame.w, frame.h, at_line(config, window.line));
    if (loaded.background) {
        loaded.background_surface = opaque_surface(*loaded.background);
        loaded.background.reset();
    }
    ElementTint tint;
    if (night) tint = night_colours(host, config);
    loaded.changed.clear();
    if (loaded.keeps_pictures) draw_changed_gauges(host, loaded, night, tint);
    bool whole = fresh || !loaded.keeps_pictures || night != loaded.drawn_night ||
                 overlays != loaded.drawn_overlays || overlays.tooltips;
    loaded.drawn_night = night;
    loaded.drawn_overlays = overlays;
    if (whole) loaded.changed.assign(1, PixBox{0, 0, frame.w, frame.h});
    unite_overlapping(loaded.changed);
    Context cr(cairo_create(loaded.canvas.get()));
    for (const PixBox& box : loaded.changed)
        compose_box(cr.get(), host, loaded, box, night, overlays, tint);
}

std::optional<GaugePicture> compose_window(PanelHost& host, const PanelConfig& config,
                                           const PanelWindow& window,
                                           const PanelScenario& scenario, bool night,
                                           const PanelOverlays& overlays,
                                           const PanelReport& report, double scale) {
    if (!(scale > 0 && scale <= max_scale))
        throw HostError("cannot draw a window at a scale of " + format_number(scale) +
                        ": it takes above 0 to " + format_number(max_scale));
    LoadedWindow loaded = load_window(host, config, window, report);
    if (!scenario(host)) return std::nullopt;
    find_instances(host, loaded);
    loaded.keeps_pictures = false;
    loaded.scale = scale;
    draw_window(host, loaded, night, overlays);
    return read_picture(loaded.canvas.get());
}
