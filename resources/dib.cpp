/*
 * Builds complete uncompressed bitmap files in memory, either as 24-bit pixels or as palette
 * indices. Both paths write the headers first, with every size worked out in advance, then the
 * palette if there is one, then the rows from the last to the first. The bytes that follow must
 * therefore match those sizes exactly, which is why headers and padding share one row length
 * calculation.
 */
#include "resources/dib.h"

constexpr uint32_t info_header_size = 40;
constexpr uint32_t bi_rgb = 0;  // uncompressed

// Rounds the row's bits up to whole 32-bit words: 13 pixels at 8 bits are 104 bits, which take 4
// words, or 16 bytes.
static uint32_t row_bytes(int width, int bits) {
    return (uint32_t(width) * bits + 31) / 32 * 4;
}

// Each palette entry takes 4 bytes, so 256 colours put the pixels at 14 + 40 + 1024 = 1078.
static void put_headers(Bytes& out, int width, int height, int bits, uint32_t colours) {
    uint32_t pixel_offset = bitmap_file_header_size + info_header_size + colours * 4;
    uint32_t image_size = row_bytes(width, bits) * height;
    put_chars(out, "BM", 2);
    put_u32(out, pixel_offset + image_size);
    put_u32(out, 0);  // two reserved words
    put_u32(out, pixel_offset);

    put_u32(out, info_header_size);
    put_u32(out, width);
    put_u32(out, height);  // positive: the rows run bottom-up
    put_u16(out, 1);       // planes
    put_u16(out, bits);
    put_u32(out, bi_rgb);
    put_u32(out, image_size);
    put_u32(out, 0);  // no physical resolution
    put_u32(out, 0);
    put_u32(out, colours);
    put_u32(out, 0);  // all colours important
}

// row_start must be the size of out before the row was added, as the row is stretched with zeros
// from there.
static void pad_row(Bytes& out, size_t row_start, int width, int bits) {
    out.resize(row_start + row_bytes(width, bits), 0);
}

Bytes bitmap_file(const Raster& raster) {
    Bytes out;
    put_headers(out, raster.width, raster.height, 24, 0);
    for (int y = raster.height - 1; y >= 0; --y) {
        size_t row_start = out.size();
        for (int x = 0; x < raster.width; ++x) {
            Rgb pixel = raster.pixels[size_t(y) * raster.width + x];
            out.insert(out.end(), {pixel.b, pixel.g, pixel.r});
        }
        pad_row(out, row_start, raster.width, 24);
    }
    return out;
}

// 4-bit rows hold two pixels a byte, the left one in the high nibble.
static void put_indexed_row(Bytes& out, const uint8_t* indices, int width, int bits) {
    if (bits == 8) {
        out.insert(out.end(), indices, indices + width);
        return;
    }
    // With an odd width the last low nibble is 0, so 5 pixels take 3 bytes. Indices must stay
    // below 16, or the right pixel's high bits would run into the left one.
    for (int x = 0; x < width; x += 2)
        out.push_back(indices[x] << 4 | (x + 1 < width ? indices[x + 1] : 0));
}

Bytes bitmap_file(const IndexedImage& image, int bits) {
    Bytes out;
    put_headers(out, image.width, image.height, bits, image.palette.size());
    for (Rgb colour : image.palette)
        out.insert(out.end(), {colour.b, colour.g, colour.r, 0});
    for (int y = image.height - 1; y >= 0; --y) {
        size_t row_start = out.size();
        put_indexed_row(out, &image.indices[size_t(y) * image.width], image.width, bits);
        pad_row(out, row_start, image.width, bits);
    }
    return out;
}
