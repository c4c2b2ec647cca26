/*
 * Turns bitmap resources into top-first rows of 0x00RRGGBB pixels and keeps the results by id.
 * ModuleResources::bitmap fetches the bytes on the first request and passes them to decode_dib,
 * which has read_layout check the header and the total size before any pixel is read. The pixel
 * helpers rely on that check and test only the palette index themselves. Whatever the host cannot
 * read ends in a HostError naming the bitmap.
 */
#include "host/module_resources.h"

#include "host/host_error.h"

namespace {

// The information header's fields the host reads, at their byte offsets;
// every field is little-endian.
constexpr size_t info_header_size = 40;
// The offsets count from the start of the information header, which is where the resource begins.
constexpr size_t at_width = 4;
constexpr size_t at_height = 8;
constexpr size_t at_planes = 12;
constexpr size_t at_bit_count = 14;
constexpr size_t at_compression = 16;
constexpr size_t at_colours_used = 32;

constexpr uint32_t compression_none = 0;  // BI_RGB
constexpr size_t palette_entry_size = 4;  // blue, green, red, reserved
// Far beyond any gauge's artwork; it keeps a corrupt header from asking
// for gigabytes.
constexpr int32_t largest_side = 16384;

uint32_t read_u32(std::span<const uint8_t> bytes, size_t at) {
    // Each byte is widened before its shift, so a high top byte cannot run into the sign bit of an
    // int. The caller must have checked that the bytes are there.
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

uint16_t read_u16(std::span<const uint8_t> bytes, size_t at) {
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

// Marked noreturn because the checks in read_layout count on it: the code after each one assumes
// the value passed.
[[noreturn]] void bad_bitmap(int32_t id, const std::string& what) {
    throw HostError("bitmap " + std::to_string(id) + " " + what);
}

struct DibLayout {
    int32_t width;
    int32_t height;            // rows, whichever way they run
    bool top_down;
    uint16_t bits;
    size_t palette_at;
    // For 24 bits it only moves the start of the pixels; no colour is looked up in it.
    size_t palette_size;       // entries
    size_t pixels_at;
    size_t row_bytes;
};

size_t palette_entries(uint16_t bits, uint32_t colours_used) {
    if (bits == 24) return colours_used;  // an optional table, not used for pixels
    // Zero stands for the full table, so an 8-bit bitmap that names no count has 256 entries and a
    // 4-bit one 16.
    return colours_used != 0 ? colours_used : size_t(1) << bits;
}

DibLayout read_layout(std::span<const uint8_t> dib, int32_t id) {
    if (dib.size() < info_header_size)
        bad_bitmap(id, "is " + std::to_string(dib.size()) +
                           " bytes long, shorter than a bitmap information header");
    uint32_t header_size = read_u32(dib, 0);
    // Larger headers are accepted; the fields read here sit at the same offsets in them, and the
    // palette starts after the size the header states.
    if (header_size < info_header_size || header_size > dib.size())
        bad_bitmap(id, "has an information header of " + std::to_string(header_size) +
                           " bytes (40 or more, within the resource's " +
                           std::to_string(dib.size()) + ")");
    int32_t width = int32_t(read_u32(dib, at_width));
    int32_t height = int32_t(read_u32(dib, at_height));
    uint16_t bits = read_u16(dib, at_bit_count);
    uint32_t compression = read_u32(dib, at_compression);
    // The lower bound on height also makes the negation below valid, since the smallest int32_t
    // has no positive counterpart.
    if (width <= 0 || width > largest_side || height == 0 || height < -largest_side ||
        height > largest_side)
        bad_bitmap(id, "claims a size of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels");
    if (read_u16(dib, at_planes) != 1) bad_bitmap(id, "has more than one plane");
    if (bits != 4 && bits != 8 && bits != 24)
        bad_bitmap(id, "has " + std::to_string(bits) +
                           " bits a pixel; the host reads 4, 8 and 24");
    if (compression != compression_none)
        bad_bitmap(id, "is compressed (compression " + std::to_string(compression) +
                           "); the host reads uncompressed bitmaps");
    uint32_t colours_used = read_u32(dib, at_colours_used);
    if (bits != 24 && colours_used > (1u << bits))
        bad_bitmap(id, "lists " + std::to_string(colours_used) + " palette colours for " +
                           std::to_string(bits) + " bits a pixel");

    DibLayout layout{};
    layout.width = width;
    layout.top_down = height < 0;
    layout.height = height < 0 ? -height : height;
    layout.bits = bits;
    layout.palette_at = header_size;
    layout.palette_size = palette_entries(bits, colours_used);
    layout.pixels_at = header_size + layout.palette_size * palette_entry_size;
    // Rounds the row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 is
    // 3 words, so 12 bytes for 9 bytes of colour.
    layout.row_bytes = (size_t(width) * bits + 31) / 32 * 4;
    // The one bound that covers all pixel reads in decode_dib.
    size_t needed = layout.pixels_at + layout.row_bytes * size_t(layout.height);
    if (dib.size() < needed)
        bad_bitmap(id, "is " + std::to_string(dib.size()) + " bytes long; its " +
                           std::to_string(width) + " x " + std::to_string(layout.height) +
                           " pixels of " + std::to_string(bits) + " bits need " +
                           std::to_string(needed));
    return layout;
}

uint32_t palette_colour(std::span<const uint8_t> dib, const DibLayout& layout, uint32_t index,
                        int32_t id) {
    // A palette may be shorter than the bit depth allows: with 10 entries, an 8-bit pixel of value
    // 12 stops here.
    if (index >= layout.palette_size)
        bad_bitmap(id, "has a pixel of colour index " + std::to_string(index) +
                           " beyond its palette of " + std::to_string(layout.palette_size));
    size_t at = layout.palette_at + index * palette_entry_size;
    return uint32_t(dib[at + 2]) << 16 | uint32_t(dib[at + 1]) << 8 | dib[at];
}

// Pixel x of a stored row, as 0x00RRGGBB. A 4-bit row holds two pixels a
// byte, the left one in the high nibble; a 24-bit pixel is blue, green, red.
uint32_t row_pixel(std::span<const uint8_t> dib, const DibLayout& layout, const uint8_t* row,
                   int32_t x, int32_t id) {
    switch (layout.bits) {
    // Pixels 0 and 1 both lie in byte 0; the even one is shifted down by 4, the odd one is not.
    case 4: return palette_colour(dib, layout, (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF, id);
    case 8: return palette_colour(dib, layout, row[x], id);
    default: {
        const uint8_t* p = row + size_t(x) * 3;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    }
}

}  // namespace

Bitmap decode_dib(std::span<const uint8_t> dib, int32_t id) {
    DibLayout layout = read_layout(dib, id);
    Bitmap bitmap{layout.width, layout.height,
                  std::vector<uint32_t>(size_t(layout.width) * size_t(layout.height))};
    for (int32_t y = 0; y < layout.height; ++y) {
        // Bottom-up storage is turned over here: of 3 rows, picture row 0 is stored row 2.
        int32_t stored = layout.top_down ? y : layout.height - 1 - y;
        const uint8_t* row = dib.data() + layout.pixels_at + size_t(stored) * layout.row_bytes;
        for (int32_t x = 0; x < layout.width; ++x)
            bitmap.pixels[size_t(y) * size_t(layout.width) + size_t(x)] =
                row_pixel(dib, layout, row, x, id);
    }
    return bitmap;
}

const Bitmap* ModuleResources::bitmap(int32_t id) {
    auto known = decoded_.find(id);
    if (known == decoded_.end()) {
        std::optional<std::span<const uint8_t>> bytes = find_bitmap_resource(module_, id);
        std::optional<Bitmap> decoded;
        if (bytes) decoded = decode_dib(*bytes, id);
        // An id without a bitmap is stored as an empty entry, so it is not searched for again. A
        // decoding error leaves before this line and stores nothing, so the next request raises it
        // again.
        known = decoded_.emplace(id, std::move(decoded)).first;
    }
    // Map entries do not move when others are added, so the pointer holds as long as this object
    // does.
    return known->second ? &*known->second : nullptr;
}

std::string ModuleResources::missing(int64_t id) const {
    std::string text = "the module holds no bitmap " + std::to_string(id);
    // Tells a module whose resources cannot be seen from one that just lacks this id.
    if (!resources_reachable(module_))
        text += " (it exports no TarvaneNativeHooks, through which the native library "
                "shows its resources)";
    return text;
}
