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

#include "host/host_error.h"
#include "host/instance.h"
#include "host/module_resources.h"
#include "host/mouse_map.h"
#include "host/text.h"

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

GaugePlace place_of(const PanelGauge& line, int32_t default_width, const Bitmap& background) {
    if (line.w && line.h) return {line.x, line.y, *line.w, *line.h};
    if (line.h) return {line.x, line.y, scaled(*line.h, background.width, background.height),
                        *line.h};
    int32_t w = line.w.value_or(default_width);
    return {line.x, line.y, w, scaled(w, background.height, background.width)};
}

ResolvedGauge resolve(PanelHost& host, const PanelGauge& line) {
    ResolvedGauge gauge{&line, nullptr, {}, {}};
    if (line.w) gauge.place = {line.x, line.y, *line.w, line.h.value_or(*line.w)};
    if (!names_this_module(line.module)) {
        gauge.why_not = "not this module's gauge";
        return gauge;
    }
    const GaugeHeader* header = find_gauge(host, line.gauge);
    const Bitmap* background = header ? gauge_background(host, *header) : nullptr;
    if (!header) {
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

// The file beside the panel configuration, its name compared without case
// when no file has it exactly, as on the simulator's file system.
std::filesystem::path beside(const std::string& config_path, const std::string& name) {
    std::filesystem::path directory = std::filesystem::path(config_path).parent_path();
    std::filesystem::path exact = directory / name;
    std::error_code error;
    if (std::filesystem::exists(exact, error)) return exact;
    std::filesystem::directory_iterator entries(directory.empty() ? "." : directory, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
        if (lowered(entries->path().filename().string()) == lowered(name)) return entries->path();
    return exact;
}

// A BMP file: the 14-byte file header ("BM", sizes, the pixels' offset),
// then the device-independent bitmap the module's resources hold too.
Bitmap read_bmp(const std::filesystem::path& path, const std::string& where) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw HostError(where + "cannot open '" + path.string() + "'");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    constexpr size_t file_header = 14;
    if (bytes.size() < file_header || bytes[0] != 'B' || bytes[1] != 'M')
        throw HostError(where + "'" + path.string() + "' is not a BMP file");
    try {
        return decode_dib(std::span<const uint8_t>(bytes).subspan(file_header), 0);
    } catch (const HostError& error) {
        throw HostError(where + "cannot read '" + path.string() + "': " + error.what());
    }
}

std::string at_line(const PanelConfig& config, int line) {
    return config.path + ":" + std::to_string(line) + ": ";
}

std::optional<Bitmap> window_background(const PanelConfig& config, const PanelWindow& window) {
    const std::optional<std::string>& file = window.background_file();
    if (!file) return std::nullopt;
    return read_bmp(beside(config.path, *file), at_line(config, window.file_line));
}

PanelSize window_size(const PanelConfig& config, const PanelWindow& window,
                      const std::optional<Bitmap>& background) {
    if (window.size_mm) return *window.size_mm;
    if (background) return {background->width, background->height};
    throw HostError(at_line(config, window.line) + "[" + window.section +
                    "] has neither size_mm= nor a background bitmap to size it by");
}

// Either covers the whole window with opaque pixels, so whatever the
// window held before (the frame before) is gone. A background at the
// window's own size is a copy, and the colour it covers would not show.
void paint_background(cairo_t* cr, const PanelWindow& window, cairo_surface_t* background,
                      PanelSize size) {
    if (background && cairo_image_surface_get_width(background) == size.w &&
        cairo_image_surface_get_height(background) == size.h) {
        cairo_set_source_surface(cr, background, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        return;
    }
    set_rgb(cr, rrggbb(window.background_color.value_or(Rgb{0, 0, 0})));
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

void paint_gauge(cairo_t* cr, cairo_surface_t* picture, const GaugePlace& place) {
    cairo_save(cr);
    cairo_translate(cr, place.x, place.y);
    cairo_scale(cr, double(place.w) / cairo_image_surface_get_width(picture),
                double(place.h) / cairo_image_surface_get_height(picture));
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Scaling a picture by a factor f reaches past its place by less than two
// of the picture's pixels, as many as 2 f window pixels, or two when it
// shrinks it; the box takes twice that and two more.
int32_t filter_reach(const GaugePlace& place, cairo_surface_t* picture) {
    double grow = std::max({1.0, double(place.w) / cairo_image_surface_get_width(picture),
                            double(place.h) / cairo_image_surface_get_height(picture)});
    return int32_t(std::ceil(4 * grow)) + 2;
}

// The picture is painted on the scratch, cleared in the box, exactly as it
// would be on the window: painted over transparent pixels, its pixels are
// what painting over the window adds, and painting those over the window
// at the box's place, pixel for pixel, gives the window the same bytes.
void scale_gauge(LoadedWindow& loaded, ScaledGauge& kept, cairo_surface_t* picture,
                 const GaugePlace& place) {
    if (!loaded.scratch) loaded.scratch = new_surface(loaded.size.w, loaded.size.h);
    int32_t reach = filter_reach(place, picture);
    int64_t left = std::max<int64_t>(0, int64_t(place.x) - reach);
    int64_t top = std::max<int64_t>(0, int64_t(place.y) - reach);
    int64_t right = std::min<int64_t>(loaded.size.w, int64_t(place.x) + place.w + reach);
    int64_t bottom = std::min<int64_t>(loaded.size.h, int64_t(place.y) + place.h + reach);
    if (left >= right || top >= bottom) {
        kept.scaled.reset();
        return;
    }
    kept.x = int32_t(left);
    kept.y = int32_t(top);
    Context scratch(cairo_create(loaded.scratch.get()));
    cairo_rectangle(scratch.get(), double(left), double(top), double(right - left),
                    double(bottom - top));
    cairo_set_operator(scratch.get(), CAIRO_OPERATOR_CLEAR);
    cairo_fill(scratch.get());
    cairo_set_operator(scratch.get(), CAIRO_OPERATOR_OVER);
    paint_gauge(scratch.get(), picture, place);
    // The box's surface is painted over whole, so one of its size is kept.
    int32_t w = int32_t(right - left), h = int32_t(bottom - top);
    if (!kept.scaled || cairo_image_surface_get_width(kept.scaled.get()) != w ||
        cairo_image_surface_get_height(kept.scaled.get()) != h)
        kept.scaled = new_surface(w, h);
    Context box(cairo_create(kept.scaled.get()));
    cairo_set_source_surface(box.get(), loaded.scratch.get(), -double(left), -double(top));
    cairo_set_operator(box.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(box.get());
}

// The gauge's picture at its own size, drawn into the window's canvas for
// gauges of that size.
cairo_surface_t* gauge_picture(PanelHost& host, LoadedWindow& loaded,
                               const PlacedInstance& gauge, const ElementTint& tint) {
    PixPoint size = gauge.instance->header()->size;
    Surface& picture = loaded.gauge_canvases[{size.x, size.y}];
    for_line(*loaded.config, *gauge.line, [&] {
        draw_instance(picture, *gauge.instance, host.resources(), tint, *loaded.bitmaps);
    });
    return picture.get();
}

void paint_kept(cairo_t* cr, const ScaledGauge& kept) {
    if (!kept.scaled) return;
    cairo_set_source_surface(cr, kept.scaled.get(), kept.x, kept.y);
    cairo_paint(cr);
}

// --- Overlays -------------------------------------------------------------------

constexpr double label_height = 14;

// Texts from the file and the module are code page 1252; cairo takes UTF-8
// and draws nothing more once given anything else.
void label(cairo_t* cr, double x, double y, const std::string& text, uint32_t colour) {
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    cairo_text_extents_t extents;
    std::string utf8 = utf8_from_cp1252(text);
    cairo_text_extents(cr, utf8.c_str(), &extents);
    set_rgb(cr, 0x000000, 0.6);
    cairo_rectangle(cr, x, y, extents.x_advance + 4, label_height);
    cairo_fill(cr);
    set_rgb(cr, colour);
    cairo_move_to(cr, x + 2, y + 11);
    cairo_show_text(cr, utf8.c_str());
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

std::string tooltip_text(const Tooltip& tooltip) {
    if (tooltip.form == Tooltip::Form::help) return "help " + std::to_string(tooltip.help_id);
    return tooltip.text;
}

// Each region's tooltip as the pilot sees it at the region's centre, at
// the region's bottom left (the gauge's name takes the top); a text seen
// already on this gauge is not repeated.
void draw_tooltips(cairo_t* cr, PanelHost& host, const PlacedInstance& placed,
                   const MouseMap& map, const GaugeToWindow& to) {
    std::set<std::string> shown;
    for (const MouseRegion& region : map.regions) {
        if (!region.tooltip && !(region.parent && region.parent->help_id)) continue;
        const PixBox& b = region.box;
        Tooltip tooltip = host.tooltip(*placed.instance, {b.x + b.w / 2, b.y + b.h / 2});
        std::string text = tooltip_text(tooltip);
        if (tooltip.form == Tooltip::Form::none || !shown.insert(text).second) continue;
        label(cr, to.x(b.x), std::max(to.y(b.y), to.y(b.y + b.h) - label_height), text,
              0xFFFF80);
    }
}

void draw_overlays(cairo_t* cr, PanelHost& host, const std::vector<PlacedInstance>& placed,
                   const PanelOverlays& overlays) {
    for (const PlacedInstance& gauge : placed) {
        GaugeHeader& header = *gauge.instance->header();
        GaugeToWindow to{gauge.place, header.size};
        MouseMap map = map_mouse_areas(header.mouse, {0, 0, header.size.x, header.size.y});
        if (overlays.areas) draw_areas(cr, map, to);
        if (overlays.tooltips) draw_tooltips(cr, host, gauge, map, to);
    }
    if (overlays.names)
        for (const PlacedInstance& gauge : placed)
            label(cr, gauge.place.x, gauge.place.y, gauge.instance->name(), 0xFFFFFF);
}

void draw_unresolved(cairo_t* cr, const ResolvedGauge& gauge) {
    const PanelGauge& line = *gauge.line;
    GaugePlace place = gauge.place.value_or(
        GaugePlace{line.x, line.y, unresolved_side, unresolved_side});
    outline(cr, place.x, place.y, place.w, place.h, magenta, 2);
    label(cr, place.x + 2, place.y + 2, line.module + "!" + line.gauge, magenta);
}

}  // namespace

const PanelWindow& select_window(const PanelConfig& config,
                                 const std::optional<std::string>& selector) {
    if (config.windows.empty())
        throw HostError(config.path + ": no [WindowNN] or [VCockpitNN] section");
    if (!selector) {
        for (const PanelWindow& window : config.windows)
            if (window.kind == PanelWindow::Kind::window) return window;
        return config.windows.front();
    }
    std::string wanted = lowered(*selector);
    bool is_number = !wanted.empty() && wanted.find_first_not_of("0123456789") == std::string::npos;
    for (const PanelWindow& window : config.windows) {
        bool by_number = is_number && window.kind == PanelWindow::Kind::window &&
                         wanted.size() < 7 && window.number == std::stoi(wanted);
        if (by_number || lowered(window.section) == wanted ||
            (window.ident && lowered(*window.ident) == wanted))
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

void list_panel(PanelHost& host, const PanelConfig& config, std::ostream& out) {
    for (const PanelWindow& window : config.windows) {
        bool is_window = window.kind == PanelWindow::Kind::window;
        out << (is_window ? "window " : "vcockpit ") << window.section
            << " ident=" << window.ident.value_or("-") << " size=";
        if (window.size_mm)
            out << window.size_mm->w << "x" << window.size_mm->h;
        else
            out << "-";
        out << " title=" << (window.title ? quote_text(*window.title) : "-") << "\n";
        for (const ResolvedGauge& gauge : resolve_gauges(host, window)) {
            const PanelGauge& line = *gauge.line;
            std::string where = window.section + " " + line.key + " ";
            if (gauge.header) {
                out << "gauge " << where << line.gauge << " " << place_text(gauge.place, line)
                    << " params="
                    << (line.parameters ? quote_text(*line.parameters) : std::string("none"))
                    << "\n";
            } else {
                out << "unresolved " << where << line.module << "!" << line.gauge << " "
                    << place_text(gauge.place, line) << ": " << gauge.why_not << "\n";
            }
        }
        for (const PanelEntry& other : window.other_gauges)
            out << "skipped " << window.section << " " << other.key << ": not this module's\n";
    }
}

namespace {

LoadedWindow unloaded_window(PanelHost& host, const PanelConfig& config,
                             const PanelWindow& window) {
    LoadedWindow loaded;
    loaded.config = &config;
    loaded.window = &window;
    loaded.background = window_background(config, window);
    loaded.size = window_size(config, window, loaded.background);
    loaded.gauges = resolve_gauges(host, window);
    return loaded;
}

// Installs the gauges of every window in file order and places those of
// the windows loaded, one of `loaded` for each window it holds.
void install_panel(PanelHost& host, const PanelConfig& config,
                   std::vector<LoadedWindow>& loaded, std::ostream& warnings) {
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
            if (!gauge.header) {
                if (is_drawn)
                    warnings << "gaugehost: " << at_line(config, line.line) << line.key << "="
                             << line.module << "!" << line.gauge << ": " << gauge.why_not
                             << "; outlined in magenta\n";
                continue;
            }
            Instance& instance = for_line(config, line, [&]() -> Instance& {
                return host.install(line.gauge, instance_name(host, line.gauge, tried),
                                    line.parameters);
            });
            if (is_drawn) drawn->placed.push_back({&instance, *gauge.place, &line, instance.name()});
        }
    }
    for (LoadedWindow& window : loaded) {
        window.scaled.resize(window.placed.size());
        window.bitmaps = loaded.front().bitmaps;
    }
}

}  // namespace

// The simulator loads the gauges of every window with the panel, open or
// not, so that one window's gauges see the others' states (a VOR indicator
// the receiver switch of the NAV radio in its popup).
LoadedWindow load_window(PanelHost& host, const PanelConfig& config, const PanelWindow& window,
                         std::ostream& warnings) {
    std::vector<LoadedWindow> loaded;
    loaded.push_back(unloaded_window(host, config, window));
    install_panel(host, config, loaded, warnings);
    return std::move(loaded.front());
}

std::vector<LoadedWindow> load_panel(PanelHost& host, const PanelConfig& config,
                                     std::ostream& warnings) {
    std::vector<LoadedWindow> loaded;
    for (const PanelWindow& window : config.windows)
        loaded.push_back(unloaded_window(host, config, window));
    install_panel(host, config, loaded, warnings);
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
    for (ScaledGauge& kept : loaded.scaled) kept = {};
    loaded.scratch.reset();
    loaded.state = {};
}

// The frame before is painted over by the background.
void draw_window(PanelHost& host, LoadedWindow& loaded, bool night,
                 const PanelOverlays& overlays) {
    const PanelConfig& config = *loaded.config;
    const PanelWindow& window = *loaded.window;
    if (!loaded.canvas)
        loaded.canvas = new_surface(loaded.size.w, loaded.size.h, at_line(config, window.line));
    if (loaded.background) {
        loaded.background_surface = opaque_surface(*loaded.background);
        loaded.background.reset();
    }
    Context cr(cairo_create(loaded.canvas.get()));
    paint_background(cr.get(), window, loaded.background_surface.get(), loaded.size);
    ElementTint tint;
    if (night) {
        NightColours colours = night_colours(host, config);
        tint = colours;
        darken(cr.get(), colours.night);
    }
    for (size_t i = 0; i < loaded.placed.size(); ++i) {
        const PlacedInstance& gauge = loaded.placed[i];
        if (!loaded.keeps_pictures) {
            paint_gauge(cr.get(), gauge_picture(host, loaded, gauge, tint), gauge.place);
            continue;
        }
        ScaledGauge& kept = loaded.scaled[i];
        read_drawn_state(*gauge.instance, loaded.state);
        loaded.state.push_back(night);
        if (loaded.state != kept.drawn_from) {
            scale_gauge(loaded, kept, gauge_picture(host, loaded, gauge, tint), gauge.place);
            std::swap(kept.drawn_from, loaded.state);
        }
        paint_kept(cr.get(), kept);
    }
    for (const ResolvedGauge& gauge : loaded.gauges)
        if (!gauge.header) draw_unresolved(cr.get(), gauge);
    draw_overlays(cr.get(), host, loaded.placed, overlays);
}

std::optional<GaugePicture> compose_window(PanelHost& host, const PanelConfig& config,
                                           const PanelWindow& window,
                                           const PanelScenario& scenario, bool night,
                                           const PanelOverlays& overlays,
                                           std::ostream& warnings) {
    LoadedWindow loaded = load_window(host, config, window, warnings);
    if (!scenario(host)) return std::nullopt;
    find_instances(host, loaded);
    loaded.keeps_pictures = false;
    draw_window(host, loaded, night, overlays);
    return read_picture(loaded.canvas.get());
}
