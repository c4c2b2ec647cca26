// Conversions of token values, which may hold any double (NaN and infinities
// included), to the integers the gauges send and show: defined for every
// double, saturating at the ends of the range, NaN giving 0.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

// Toward zero, as a heading's integer part.
inline int32_t truncate_to_int(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// To the nearest whole number, halves away from zero.
inline int32_t round_to_int(double value) {
    return truncate_to_int(std::round(value));
}

// A signed number sent as a key event's 32-bit value, in two's complement.
inline uint32_t as_event_value(int32_t value) {
    return static_cast<uint32_t>(value);
}

// Writes `number` right-aligned in `width` characters, padded on the left
// with `pad`, and a zero; nothing at all unless the number has at most
// `width` digits and the buffer of `capacity` bytes holds them and the zero.
inline void write_padded_number(char* text, size_t capacity, uint32_t number, size_t width,
                                char pad) {
    char digits[10];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    if (count > width || width + 1 > capacity) return;
    size_t at = 0;
    for (; at < width - count; ++at) text[at] = pad;
    while (count != 0) text[at++] = digits[--count];
    text[at] = '\0';
}
