#include "serve/box_png.h"

#include <libdeflate.h>

#include <array>
#include <memory>
#include <vector>

#include "host/host_error.h"

namespace {

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

// A compressor serves one thread at a time: each encoding thread keeps its
// own, with its buffers as large as a large gauge's box needs; those a
// whole frame grew them to are given back.
struct Encoder {
    std::unique_ptr<libdeflate_compressor, CompressorFree> compressor{
        libdeflate_alloc_compressor(1)};
    std::vector<uint8_t> rows;
    std::vector<uint8_t> deflated;
};
constexpr size_t kept_buffer_bytes = 1 << 20;

void give_back_large(std::vector<uint8_t>& buffer) {
    if (buffer.capacity() > kept_buffer_bytes) std::vector<uint8_t>().swap(buffer);
}

void put_u32be(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((value >> shift) & 0xff);
}

// A chunk: its length, its type and data, and the CRC-32 of those.
void put_chunk(std::string& out, const char (&type)[5], const uint8_t* data, size_t size) {
    put_u32be(out, uint32_t(size));
    size_t typed = out.size();
    out.append(type, 4);
    if (size > 0) out.append(reinterpret_cast<const char*>(data), size);
    put_u32be(out, libdeflate_crc32(0, out.data() + typed, 4 + size));
}

// Each row of the box as PNG's scanline: filter 0 (none), then red, green,
// blue and alpha bytes of each pixel.
void box_rows(const GaugePicture& picture, const PixBox& box, std::vector<uint8_t>& rows) {
    size_t line = 1 + size_t(box.w) * 4;
    rows.resize(line * size_t(box.h));
    for (int32_t y = 0; y < box.h; ++y) {
        uint8_t* out = rows.data() + size_t(y) * line;
        *out++ = 0;
        const uint32_t* row =
            picture.pixels.data() + size_t(box.y + y) * size_t(picture.width) + size_t(box.x);
        for (int32_t x = 0; x < box.w; ++x, out += 4) {
            uint32_t argb = row[x];
            out[0] = uint8_t(argb >> 16);
            out[1] = uint8_t(argb >> 8);
            out[2] = uint8_t(argb);
            out[3] = uint8_t(argb >> 24);
        }
    }
}

}  // namespace

std::string encode_box_png(const GaugePicture& picture, const PixBox& box) {
    thread_local Encoder encoder;
    if (!encoder.compressor) throw HostError("out of memory for a PNG encoder");
    std::vector<uint8_t>& rows = encoder.rows;
    std::vector<uint8_t>& deflated = encoder.deflated;
    box_rows(picture, box, rows);
    deflated.resize(libdeflate_zlib_compress_bound(encoder.compressor.get(), rows.size()));
    size_t size = libdeflate_zlib_compress(encoder.compressor.get(), rows.data(), rows.size(),
                                           deflated.data(), deflated.size());
    give_back_large(rows);
    if (size == 0)  // the bound always holds the output
        throw HostError("cannot deflate a box of " + std::to_string(box.w) + " x " +
                        std::to_string(box.h) + " pixels");

    static constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::string png(reinterpret_cast<const char*>(signature), sizeof signature);
    png.reserve(sizeof signature + 25 + 12 + size + 12);
    // Width, height, 8 bits a channel, colour type 6 (RGBA), deflate,
    // adaptive filtering (each row says its own), not interlaced.
    std::array<uint8_t, 13> header{};
    for (int i = 0; i < 4; ++i) {
        header[size_t(i)] = uint8_t(uint32_t(box.w) >> (24 - 8 * i));
        header[size_t(4 + i)] = uint8_t(uint32_t(box.h) >> (24 - 8 * i));
    }
    header[8] = 8;
    header[9] = 6;
    put_chunk(png, "IHDR", header.data(), header.size());
    put_chunk(png, "IDAT", deflated.data(), size);
    give_back_large(deflated);
    put_chunk(png, "IEND", nullptr, 0);
    return png;
}
