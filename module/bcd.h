// The simulator keeps frequencies and codes as BCD digits, one to a nibble,
// 0x4100 for 4100. Written once here for the gauges and the simulator's side.
#pragma once

#include <cstdint>

// The BCD digit at `place` (0 the lowest nibble), `highest` at most.
constexpr uint32_t bcd_digit(uint32_t bcd, int place, uint32_t highest = 9) {
    uint32_t digit = (bcd >> (4 * place)) & 0xF;
    return digit > highest ? highest : digit;
}

// The decimal digits of n as hexadecimal digits, 4100 giving 0x4100. Only
// eight digits fit in 32 bits: those above the eighth are dropped (unsigned
// arithmetic: the digits shifted past 32 bits fall away).
constexpr uint32_t encode_bcd(uint32_t n) {
    if (n == 0) return 0;
    return encode_bcd(n / 10) * 16 + n % 10;
}

// The number the eight BCD digits read, a nibble above 9 read as 9.
constexpr uint32_t decode_bcd(uint32_t bcd) {
    uint32_t n = 0;
    for (int place = 7; place >= 0; --place) n = 10 * n + bcd_digit(bcd, place);
    return n;
}
