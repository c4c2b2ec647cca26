// Checks of one resource's bytes against its expected facts, shared by the
// unit tests (the native library's table) and the Windows checker (the DLL):
// a bitmap as a resource section holds it (the DIB without its file header),
// a sound as its whole RIFF file. Each gives "" or what is wrong.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tests/resource_table.h"

namespace expected {

// Little-endian fields; reading past the end reads zeros, so a short
// resource fails its checks instead of overrunning.
struct Fields {
    const uint8_t* data;
    size_t size;

    // The one bounds check: u16, u32 and tag all read through here.
    uint32_t u8(size_t at) const { return at < size ? data[at] : 0; }
    // Low byte first: the bytes 0x22 0x56 give 0x5622, which is 22050.
    uint32_t u16(size_t at) const { return u8(at) | u8(at + 1) << 8; }
    uint32_t u32(size_t at) const { return u16(at) | u16(at + 2) << 16; }
    // Gives four characters even past the end, where they are NULs, so a cut-off tag matches no
    // expected one.
    std::string tag(size_t at) const {
        std::string tag;
        for (size_t i = at; i < at + 4; ++i)
            tag += char(u8(i));
        return tag;
    }
};

inline std::string field_error(const char* field, long long value, long long wanted) {
    return std::string(field) + " is " + std::to_string(value) + ", not " + std::to_string(wanted);
}

// Pure black is transparent; any other colour must stay clear of it.
inline bool near_black(uint32_t r, uint32_t g, uint32_t b) {
    // With darkest_painted at 8, (7, 7, 7) is near black, while (8, 0, 0) and (0, 0, 0) are not.
    bool black = r == 0 && g == 0 && b == 0;
    return !black && r < darkest_painted && g < darkest_painted && b < darkest_painted;
}

constexpr size_t info_header_size = 40;

// Relies on check_bitmap having matched the size first; otherwise missing entries would read as
// pure black.
inline std::string check_palette(const Fields& dib, uint32_t colours) {
    int blacks = 0;
    for (uint32_t i = 0; i < colours; ++i) {
        // An entry is four bytes: blue, green, red and one that is not looked at. Entry 2 starts
        // at 40 + 8 = 48.
        size_t at = info_header_size + 4 * i;
        uint32_t b = dib.u8(at), g = dib.u8(at + 1), r = dib.u8(at + 2);
        if (near_black(r, g, b))
            return "palette entry " + std::to_string(i) + " is near black";
        blacks += r == 0 && g == 0 && b == 0;
    }
    return blacks > 1 ? "the palette holds pure black " + std::to_string(blacks) + " times" : "";
}

inline std::string check_pixels(const Fields& dib, const Bitmap& bitmap, uint32_t colours,
                                size_t stride) {
    auto where = [](int x, int y) {
        return "the pixel " + std::to_string(x) + " of row " + std::to_string(y) + " from the bottom";
    };
    size_t rows = info_header_size + 4 * colours;
    for (int y = 0; y < bitmap.height; ++y) {
        size_t row = rows + y * stride;
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.bits == 24) {
                size_t at = row + 3 * x;
                if (near_black(dib.u8(at + 2), dib.u8(at + 1), dib.u8(at)))
                    return where(x, y) + " is near black";
                continue;
            }
            // At 4 bits two pixels share a byte, the left one in its high half: x = 5 gives 5 * 4
            // / 8 = byte 2, and being odd takes the low four bits.
            uint32_t byte = dib.u8(row + x * bitmap.bits / 8);
            uint32_t index = bitmap.bits == 8 ? byte : x % 2 ? byte & 0xF : byte >> 4;
            if (index >= colours)
                return where(x, y) + " has index " + std::to_string(index) + ", past the palette";
        }
    }
    return "";
}

// Stops at the first mismatch. The sizes are settled before the palette and the pixels are walked,
// since both walks take their offsets from them.
inline std::string check_bitmap(const Bitmap& bitmap, const uint8_t* data, size_t size) {
    Fields dib{data, size};
    if (size < info_header_size)
        return "only " + std::to_string(size) + " bytes";
    if (dib.u32(0) != info_header_size)
        return field_error("the header size", dib.u32(0), info_header_size);
    if (int32_t(dib.u32(4)) != bitmap.width)
        return field_error("the width", int32_t(dib.u32(4)), bitmap.width);
    // Positive: rows bottom-up.
    if (int32_t(dib.u32(8)) != bitmap.height)
        return field_error("the height", int32_t(dib.u32(8)), bitmap.height);
    if (dib.u16(12) != 1)
        return field_error("the plane count", dib.u16(12), 1);
    if (int(dib.u16(14)) != bitmap.bits)
        return field_error("the bit depth", dib.u16(14), bitmap.bits);
    if (dib.u32(16) != 0)
        return field_error("the compression", dib.u32(16), 0);
    uint32_t colours = dib.u32(32);
    // At most 256 entries for 8 bits, 16 for 4 and none for 24. A count of 0, which the format
    // lets stand for a full palette, is refused below 24 bits because the offsets use the count as
    // it stands.
    uint32_t most = bitmap.bits == 24 ? 0 : 1u << bitmap.bits;
    if (colours > most || (bitmap.bits != 24 && colours == 0))
        return "the palette has " + std::to_string(colours) + " colours, for " +
               std::to_string(bitmap.bits) + " bits a pixel";
    // Rows are padded to whole 32-bit words: 19 pixels at 24 bits are 456 bits, (456 + 31) / 32 =
    // 15 words, so 60 bytes with 3 of padding.
    size_t stride = (size_t(bitmap.width) * bitmap.bits + 31) / 32 * 4;
    size_t image_size = stride * bitmap.height;
    if (dib.u32(20) != image_size)
        return field_error("the image size", dib.u32(20), image_size);
    // An exact match, so trailing bytes fail too: 19 x 19 at 24 bits takes 40 + 0 + 60 * 19 =
    // 1180.
    size_t total = info_header_size + 4 * colours + image_size;
    if (size != total)
        return field_error("the size", size, total);
    std::string palette_error = check_palette(dib, colours);
    return palette_error.empty() ? check_pixels(dib, bitmap, colours, stride) : palette_error;
}

inline std::string check_format(const Fields& riff, size_t at, uint32_t size, const Sound& sound) {
    uint32_t block_align = sound.bits / 8;
    if (size != sound.format_bytes)
        return field_error("the 'fmt ' chunk's size", size, sound.format_bytes);
    if (riff.u16(at) != 1)
        return field_error("the format tag", riff.u16(at), 1);
    if (riff.u16(at + 2) != 1)
        return field_error("the channel count", riff.u16(at + 2), 1);
    if (riff.u32(at + 4) != sample_rate)
        return field_error("the sample rate", riff.u32(at + 4), sample_rate);
    if (riff.u32(at + 8) != sample_rate * block_align)
        return field_error("the byte rate", riff.u32(at + 8), sample_rate * block_align);
    if (riff.u16(at + 12) != block_align)
        return field_error("the block alignment", riff.u16(at + 12), block_align);
    if (int(riff.u16(at + 14)) != sound.bits)
        return field_error("the bits per sample", riff.u16(at + 14), sound.bits);
    // Only the 18-byte form has this field; after a 16-byte one the same offset already belongs to
    // the next chunk.
    if (size == 18 && riff.u16(at + 16) != 0)
        return field_error("cbSize", riff.u16(at + 16), 0);
    return "";
}

// Sample n as a fraction of full scale.
inline double sample_at(const Fields& riff, size_t data, size_t n, int bits) {
    // 8-bit samples are unsigned with silence at 128, so 0 gives -1.0 and 255 gives 0.992; 16-bit
    // ones are signed around 0.
    if (bits == 8)
        return (int(riff.u8(data + n)) - 128) / 128.0;
    return int16_t(riff.u16(data + 2 * n)) / 32768.0;
}

// Loud enough to hear, and at rest at its end: a horn repeated back to back
// must not click where it starts over.
inline std::string check_samples(const Fields& riff, size_t data, const Sound& sound) {
    size_t samples = sound.data_bytes / (sound.bits / 8);
    double peak = 0;
    for (size_t n = 0; n < samples; ++n)
        peak = std::max(peak, std::abs(sample_at(riff, data, n, sound.bits)));
    // For 8-bit sound some byte must reach 160 or more, or 96 or less: (160 - 128) / 128 = 0.25.
    if (peak < 0.25)
        return "the sound peaks at only " + std::to_string(peak) + " of full scale";
    double last = sample_at(riff, data, samples - 1, sound.bits);
    // An 8-bit sound may end on 126 to 130: 2 / 128 = 0.016 passes, 3 / 128 = 0.023 does not.
    if (std::abs(last) > 0.02)
        return "the sound ends at " + std::to_string(last) + " of full scale, not at rest";
    return "";
}

inline std::string check_chunk(const Fields& riff, const std::string& tag, size_t at, uint32_t size,
                               const Sound& sound) {
    if (tag == "fmt ")
        return check_format(riff, at, size, sound);
    // The size is compared first, because check_samples counts its samples from the expected size,
    // not the chunk's.
    if (tag == "data")
        return size != sound.data_bytes ? field_error("the data size", size, sound.data_bytes)
                                        : check_samples(riff, at, sound);
    if (tag == "fact") {
        uint32_t samples = sound.data_bytes / (sound.bits / 8);
        return size != 4 ? field_error("the 'fact' chunk's size", size, 4)
               : riff.u32(at) != samples ? field_error("the sample count", riff.u32(at), samples)
                                         : "";
    }
    if (tag == "LIST")
        return riff.tag(at) != "INFO" ? "the 'LIST' chunk is of type '" + riff.tag(at) + "'" : "";
    // An unknown chunk passes here; check_sound refuses it when it compares the list of tags.
    return "";
}

inline std::string check_sound(const Sound& sound, const uint8_t* data, size_t size) {
    Fields riff{data, size};
    if (riff.tag(0) != "RIFF" || riff.tag(8) != "WAVE")
        return "not a RIFF file of form 'WAVE'";
    // The field leaves out the 8 bytes of tag and size before it. Matching 'WAVE' has proved at
    // least 12 bytes, so the subtraction cannot wrap.
    if (riff.u32(4) != size - 8)
        return field_error("the RIFF size", riff.u32(4), size - 8);
    std::string tags;
    for (size_t at = 12; at < size;) {
        std::string tag = riff.tag(at);
        uint32_t chunk_size = riff.u32(at + 4);
        // Also stops a tail of fewer than 8 bytes, whose missing header bytes read as zeros.
        if (at + 8 + chunk_size > size)
            return "the chunk '" + tag + "' runs past the end";
        std::string error = check_chunk(riff, tag, at + 8, chunk_size, sound);
        if (!error.empty())
            return error;
        tags += tag;
        // Chunks start at even offsets, and the pad byte is not in the size: a chunk of 5 bytes
        // advances by 8 + 5 + 1 = 14.
        at += 8 + chunk_size + chunk_size % 2;
    }
    // Catches what the checks chunk by chunk cannot see: one missing, repeated or out of order.
    return tags != sound.chunks ? "the chunks are '" + tags + "', not '" + sound.chunks + "'" : "";
}

}  // namespace expected
