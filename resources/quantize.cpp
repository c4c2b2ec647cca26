/*
 * Turns a painted raster into a palette image whose index 0 is reserved for transparent black, and
 * such an image back into a raster. A picture with few enough colours keeps each one exactly;
 * otherwise libimagequant picks a smaller palette and dithers, and its result is renumbered to put
 * black first. Either way the image passes the same size and transparency checks before it is
 * returned. Failures are thrown as std::runtime_error, which the generator reports with the
 * picture's name.
 */
#include "resources/quantize.h"

#include <libimagequant.h>
#include <omp.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

// Works on a copy of the pixels, sorted first because std::unique drops only neighbouring
// duplicates. The result stays sorted, which exact_palette's binary search needs; a wholly
// transparent raster gives an empty list.
static std::vector<Rgb> painted_colours(const Raster& raster) {
    std::vector<Rgb> colours = raster.pixels;
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    std::erase(colours, transparent_black);
    return colours;
}

// `painted` must be sorted and hold every painted colour of `raster`, so that each lookup finds an
// exact match.
static IndexedImage exact_palette(const Raster& raster, std::vector<Rgb> painted) {
    IndexedImage image{raster.width, raster.height, {transparent_black}, {}};
    image.palette.insert(image.palette.end(), painted.begin(), painted.end());
    image.indices.reserve(raster.pixels.size());
    for (Rgb pixel : raster.pixels) {
        // The search starts after index 0, as only the entries from 1 on are in sorted order; the
        // distance is still taken from the start, so the first painted colour gets index 1.
        auto found = std::lower_bound(image.palette.begin() + 1, image.palette.end(), pixel);
        image.indices.push_back(pixel == transparent_black ? 0 : found - image.palette.begin());
    }
    return image;
}

// One deleter for the three libimagequant handles, so that a throw from any step of
// reduced_palette still frees what was made before it.
struct LiqRelease {
    void operator()(liq_attr* attr) const { liq_attr_destroy(attr); }
    void operator()(liq_image* image) const { liq_image_destroy(image); }
    void operator()(liq_result* result) const { liq_result_destroy(result); }
};

using LiqAttr = std::unique_ptr<liq_attr, LiqRelease>;
using LiqImage = std::unique_ptr<liq_image, LiqRelease>;
using LiqResult = std::unique_ptr<liq_result, LiqRelease>;

static void check_liq(liq_error error, const char* step) {
    if (error != LIQ_OK)
        throw std::runtime_error(std::string("libimagequant: ") + step + " failed (error " +
                                 std::to_string(error) + ")");
}

// Transparent pixels go to libimagequant with alpha 0 (it gives them all one
// palette entry), painted ones opaque.
static std::vector<uint8_t> rgba_for_liq(const Raster& raster) {
    std::vector<uint8_t> rgba;
    rgba.reserve(raster.pixels.size() * 4);
    for (Rgb pixel : raster.pixels) {
        bool transparent = pixel == transparent_black;
        rgba.insert(rgba.end(), {pixel.r, pixel.g, pixel.b, uint8_t(transparent ? 0 : 255)});
    }
    return rgba;
}

// libimagequant's palette rebuilt in its own order after our black: its
// transparent entry becomes index 0, its painted ones are kept above black
// (an average of dark colours may fall below the line).
static IndexedImage rebuild_palette(const liq_palette& liq_palette, int width, int height,
                                    const std::vector<uint8_t>& liq_indices) {
    IndexedImage image{width, height, {transparent_black}, {}};
    // Maps libimagequant's indices to ours: for entries red, transparent, blue it holds 1, 0, 2.
    std::vector<uint8_t> our_index(liq_palette.count);
    for (unsigned i = 0; i < liq_palette.count; ++i) {
        const liq_color& colour = liq_palette.entries[i];
        if (colour.a < 128) {
            our_index[i] = 0;
        } else {
            // Taken before the push, the size is the index the new entry will have; black already
            // holds 0, so the first is 1.
            our_index[i] = image.palette.size();
            image.palette.push_back(painted_colour({colour.r, colour.g, colour.b}));
        }
    }
    image.indices.reserve(liq_indices.size());
    for (uint8_t index : liq_indices)
        image.indices.push_back(our_index[index]);
    return image;
}

static IndexedImage reduced_palette(const Raster& raster, int colours) {
    // libimagequant parallelises with OpenMP; a team's reductions add up in
    // an order that depends on its size, so each quantization runs alone on
    // the thread that calls it.
    omp_set_num_threads(1);
    bool has_transparent = std::count(raster.pixels.begin(), raster.pixels.end(),
                                      transparent_black) > 0;
    LiqAttr attr(liq_attr_create());
    if (!attr)
        throw std::runtime_error("libimagequant: cannot start");
    // Its transparent entry takes our index 0; without one, index 0 stays free.
    check_liq(liq_set_max_colors(attr.get(), has_transparent ? colours : colours - 1),
              "setting the palette size");
    std::vector<uint8_t> rgba = rgba_for_liq(raster);
    // The image reads `rgba` in place, so the buffer is declared before it and outlives it.
    LiqImage image(liq_image_create_rgba(attr.get(), rgba.data(), raster.width, raster.height, 0));
    if (!image)
        throw std::runtime_error("libimagequant: cannot take the picture");
    liq_result* result_out = nullptr;
    check_liq(liq_image_quantize(image.get(), attr.get(), &result_out), "quantizing");
    LiqResult result(result_out);
    check_liq(liq_set_dithering_level(result.get(), 1.0f), "setting the dithering");
    std::vector<uint8_t> indices(raster.pixels.size());
    check_liq(liq_write_remapped_image(result.get(), image.get(), indices.data(), indices.size()),
              "remapping");
    // The palette is fetched after remapping, which may still adjust it, and belongs to `result`,
    // so it is copied into our image before `result` is freed.
    return rebuild_palette(*liq_get_palette(result.get()), raster.width, raster.height, indices);
}

// Pixels are stored row by row: in a raster 100 wide, i = 250 is pixel (50, 2).
static std::string pixel_name(const Raster& raster, size_t i) {
    return "pixel (" + std::to_string(i % raster.width) + ", " +
           std::to_string(i / raster.width) + ")";
}

// Black at index 0 for exactly the transparent pixels, and painted colours
// everywhere else: what flag 0x1 relies on.
static void check_transparency(const Raster& raster, const IndexedImage& image) {
    // An entry that painted_colour would change lies too close to black. This also catches exact
    // palettes, whose colours come straight from the raster.
    for (size_t i = 1; i < image.palette.size(); ++i)
        if (painted_colour(image.palette[i]) != image.palette[i])
            throw std::runtime_error("palette entry " + std::to_string(i) + " is near black");
    for (size_t i = 0; i < raster.pixels.size(); ++i) {
        bool transparent = raster.pixels[i] == transparent_black;
        if (transparent && image.indices[i] != 0)
            throw std::runtime_error(pixel_name(raster, i) + " is transparent but was given a colour");
        if (!transparent && image.indices[i] == 0)
            throw std::runtime_error(pixel_name(raster, i) + " is painted but became transparent");
    }
}

IndexedImage quantize(const Raster& raster, int colours) {
    std::vector<Rgb> painted = painted_colours(raster);
    // Black takes one entry, hence the strict comparison: with 16 colours, 15 painted ones fit
    // exactly, while 16 are reduced even if no pixel is transparent.
    IndexedImage image = int(painted.size()) < colours
                             ? exact_palette(raster, std::move(painted))
                             : reduced_palette(raster, colours);
    if (int(image.palette.size()) > colours)
        throw std::runtime_error("the palette has " + std::to_string(image.palette.size()) +
                                 " entries, more than " + std::to_string(colours));
    check_transparency(raster, image);
    return image;
}

// Index 0 gives transparent_black again, so the transparent pixels survive the round trip; every
// index must lie within the palette.
Raster expand(const IndexedImage& image) {
    Raster raster{image.width, image.height, {}};
    raster.pixels.reserve(image.indices.size());
    for (uint8_t index : image.indices)
        raster.pixels.push_back(image.palette[index]);
    return raster;
}
