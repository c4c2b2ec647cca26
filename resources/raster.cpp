/*
 * Turns a picture's drawing into rows of opaque colours. paint runs the drawing on a cairo
 * surface, convert walks that surface's memory, and carried_pixel settles each pixel, so alpha is
 * gone afterwards and only black still means transparent.
 */
#include "resources/raster.h"

#include <memory>
#include <stdexcept>
#include <string>

Rgb painted_colour(Rgb colour) {
    // All three channels must be dark: {7, 0, 0} becomes {8, 8, 8}, while {0, 0, 9} stays as it
    // is.
    if (colour.r < darkest_painted && colour.g < darkest_painted && colour.b < darkest_painted)
        return {darkest_painted, darkest_painted, darkest_painted};
    return colour;
}

static uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
    // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives 128. Alpha must not be
    // zero, which carried_pixel's threshold ensures.
    uint32_t value = (channel * 255 + alpha / 2) / alpha;
    return value > 255 ? 255 : value;
}

Rgb carried_pixel(uint32_t argb) {
    uint32_t alpha = argb >> 24;
    if (alpha < 128)
        return transparent_black;
    return painted_colour({unpremultiply((argb >> 16) & 0xFF, alpha),
                           unpremultiply((argb >> 8) & 0xFF, alpha),
                           unpremultiply(argb & 0xFF, alpha)});
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

static void check_cairo(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
}

static Raster convert(cairo_surface_t* surface, int width, int height) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    Raster raster{width, height, {}};
    raster.pixels.reserve(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed four per pixel, so it locates each row.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x)
            raster.pixels.push_back(carried_pixel(row[x]));
    }
    return raster;
}

Raster paint(const Picture& picture) {
    // A new image surface is cleared to transparent.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height),
                    cairo_surface_destroy);
    check_cairo(cairo_surface_status(surface.get()));
    {
        // A context keeps its first error, so one check after drawing is enough.
        Context cr(cairo_create(surface.get()), cairo_destroy);
        picture.draw(cr.get());
        check_cairo(cairo_status(cr.get()));
    }
    return convert(surface.get(), picture.width, picture.height);
}
