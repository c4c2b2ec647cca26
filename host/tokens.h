// The host's token store: each token holds a double or an unsigned 32-bit
// integer, as it was last set; an unset token holds the double 0.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "module/host_records.h"

class TokenStore {
public:
    void set_double(uint32_t token, double value);
    void set_unsigned(uint32_t token, uint32_t value);

    // Fills the record's 8-byte value as the simulator does for its token
    // number: a double fills all 8 bytes, an integer the first 4 and zeroes
    // the other 4. Returns the token's number, as number() does.
    // Inline, as the update reads one for nearly every element.
    double fill(ModuleVar& var) const {
        const Token& token = token_of(var.id);
        var.value = token.value;
        return token.number;
    }

    // The token's value as a number: a double as it is, an integer as its
    // integer value.
    double number(uint32_t token) const;

private:
    // Both forms a token is read in, kept as it is set: the 8 bytes a
    // record is filled with and the number.
    struct Token {
        TokenValue value;
        double number;
    };
    // An unset token reads as the double 0, exactly as a token set to it;
    // new entries are value-initialised to it as well.
    static constexpr Token unset{};
    // The simulator's tokens are small numbers: those below this one are
    // held in a table indexed by number (grown as they are set), which a
    // full-panel update reads hundreds of times; any other in a map.
    static constexpr uint32_t table_size_limit = 1u << 16;

    Token& slot(uint32_t token);
    const Token& token_of(uint32_t token) const {
        if (token < table_.size()) return table_[token];
        return others_.empty() ? unset : other(token);
    }
    const Token& other(uint32_t token) const;

    std::vector<Token> table_;
    std::unordered_map<uint32_t, Token> others_;
};
