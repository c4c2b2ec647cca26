// The host's token store: each token holds a double or an unsigned 32-bit
// integer, as it was last set; an unset token holds the double 0.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "module/host_records.h"

class TokenStore {
public:
    void set_double(uint32_t token, double value);
    void set_unsigned(uint32_t token, uint32_t value);

    // Fills the record's 8-byte value as the simulator does for its token
    // number: a double fills all 8 bytes, an integer the first 4 and zeroes
    // the other 4.
    void fill(ModuleVar& var) const;

    // The token's value as a number: a double as it is, an integer as its
    // integer value.
    double number(uint32_t token) const;

private:
    struct Token {
        bool is_unsigned;
        double d;
        uint32_t u;
    };
    std::unordered_map<uint32_t, Token> tokens_;
};
