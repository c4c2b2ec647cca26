// The native host's pictures of gauge instances: what the simulator would
// draw of an instance after its last update, element by element from the
// root, by the values, angles and drawn state the update left.
//
// Where the artwork meets the declarations:
// - static images, sliders, icons: the bitmap's top-left corner at the
//   position (a slider shifted by value x scale, in whole pixels, x right and
//   y down; an icon showing bitmap id + k);
// - needles: the bitmap's pivot (its offset, in its own pixels) on the
//   position, turned clockwise by the needle's angle;
// - moving images: the window bitmap (id + 1) with its top-left corner at
//   the position, the strip (id) shifted behind it in whole pixels;
// - sprites: the mask bitmap (id + 1) with its top-left corner at the
//   position; the picture (id) with its centre pixel (width / 2, height / 2)
//   on the texture centre, which the declarations give in gauge pixels (the
//   dial centre the card turns about), shifted by value x scale, scaled by
//   the texture scales, turned anticlockwise by rotation value x rotation
//   scale degrees;
// - window and mask bitmaps show what lies behind them where they are not
//   pure black, and hide it where they are: they are stencils, never drawn
//   themselves;
// - strings: the box at the position filled with the background colour,
//   the text in the foreground colour in the element's font (in the face
//   host/picture_fonts.h gives that name), its cell (ascent and descent)
//   as high as the character height or else the box,
//   aligned by the format's DT_ bits (0x25: one line centred both ways);
// - draw flag 0x1 makes an element's pure black pixels transparent (a
//   string's background included); what is not drawn leaves the picture
//   transparent, as the panel behind a gauge would show there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "host/instance.h"
#include "host/module_resources.h"

struct GaugePicture {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, not premultiplied, rows top first

    uint32_t at(int32_t x, int32_t y) const {
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
};

// The instance's picture, as large as its gauge. Raises HostError for a
// gauge of unknown size or a drawn element whose bitmap the module lacks or
// the host cannot decode.
GaugePicture render_instance(Instance& instance, ModuleResources& resources);

// The colour an element's pixels are multiplied by, channel by channel, as
// 0xRRGGBB: 0xFFFFFF draws it as it is. A panel's night view darkens the
// elements it does not light this way.
using ElementTint = std::function<uint32_t(const ElementHeader& element)>;

// The same picture with each drawn element tinted as `tint` says.
GaugePicture render_instance(Instance& instance, ModuleResources& resources,
                             const ElementTint& tint);

// A cairo image surface (ARGB32, premultiplied) as a picture. The Windows
// host, which draws nothing, sees only the name of cairo's type.
typedef struct _cairo_surface cairo_surface_t;
GaugePicture read_picture(cairo_surface_t* surface);

// The surface's pixels in the box (inside it) into the same pixels of
// `picture`, which is as large as the surface; the others stay as they
// were. Opaque pixels are copied unchanged.
void read_pixels(cairo_surface_t* surface, const PixBox& box, GaugePicture& picture);

struct SurfaceFree {
    void operator()(cairo_surface_t* surface) const;
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// The bitmaps drawn so far in cairo's form, each converted once and kept
// for the next picture: as a picture (opaque, or without its pure black
// pixels) or as a stencil, at its own size and shrunk to each size a
// gauge drawn smaller than its own needs. Keyed by the bitmap, so a set
// lives no longer than the resources that decoded its bitmaps. Besides
// them, the pictures drawing uses on the way, kept by size for the next
// draw: a string's box, a tinted element's layer.
struct BitmapSurfaces {
    enum class Form { opaque, black_transparent, stencil };
    using Key = std::tuple<const Bitmap*, Form, int32_t, int32_t>;  // the bitmap, its form, w, h
    std::map<Key, Surface> surfaces;
    using Scratch = std::map<std::pair<int32_t, int32_t>, Surface>;
    Scratch boxes;
    Scratch layers;
};

// Draws the instance's picture (as render_instance makes it, tinted as
// `tint` says) into `canvas`, an ARGB32 surface in cairo's premultiplied
// form, cleared first, or made afresh when there is none or it is not as
// large as the gauge; its bitmaps come from `bitmaps`. Raises HostError as
// render_instance does.
void draw_instance(Surface& canvas, Instance& instance, ModuleResources& resources,
                   const ElementTint& tint, BitmapSurfaces& bitmaps);

// A gauge as large as `w` x `h` pixels, of which a canvas holds the box
// `shown` (inside 0, 0, w, h): how a window shows a gauge in its place,
// as far as the window reaches.
struct GaugeView {
    int32_t w, h;
    PixBox shown;
};

// The same picture drawn straight at the view's size, each element scaled
// as it is drawn (a bitmap shrunk once for each size, its text at the
// view's pixels), into a canvas as large as the box shown. At the gauge's
// own size it is draw_instance's picture.
void draw_instance(Surface& canvas, Instance& instance, ModuleResources& resources,
                   const ElementTint& tint, BitmapSurfaces& bitmaps, const GaugeView& view);

// What draw_instance draws the instance's picture from, besides its
// bitmaps and its tint, as bytes in `state` (its old bytes dropped, its
// memory kept): the gauge's size, and for each element whether it is drawn
// and, if it is, its values, its record as the last update left it and a
// string's text. Equal states draw equal pictures.
void read_drawn_state(Instance& instance, std::vector<unsigned char>& state);

// Windows code page 1252 text as UTF-8, which cairo draws.
std::string utf8_from_cp1252(std::string_view text);
// UTF-8 text in code page 1252, as a panel configuration holds it. Raises
// HostError for text that is not UTF-8 or a character the code page has
// no byte for, naming it.
std::string cp1252_from_utf8(std::string_view text);

// The picture as the bytes of an 8-bit RGBA PNG file. Raises HostError when
// memory runs out. Both take the picture by value and encode its own pixels,
// so a picture moved in is never copied.
std::string encode_png(GaugePicture picture);

// Writes the picture as an 8-bit RGBA PNG file; raises HostError naming the
// file when it cannot.
void write_png(GaugePicture picture, const std::string& path);
