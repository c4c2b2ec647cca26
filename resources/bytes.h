// Little-endian byte strings: the field encoding of bitmap files and RIFF
// files alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void put_u16(Bytes& out, uint32_t value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

inline void put_u32(Bytes& out, uint32_t value) {
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

// A four-character code ('RIFF', 'fmt ', 'BM' with its two bytes...).
inline void put_chars(Bytes& out, const char* chars, size_t count) {
    for (size_t i = 0; i < count; ++i)
        out.push_back(chars[i]);
}
