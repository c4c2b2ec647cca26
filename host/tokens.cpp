/*
 * Sets and looks up tokens in a table indexed by number, or in a map for large numbers.
 */
#include "host/tokens.h"

TokenStore::Token& TokenStore::slot(uint32_t token) {
    if (token >= table_size_limit) return others_[token];
    // Entries added in between are value-initialised, so they read as unset.
    if (token >= table_.size()) table_.resize(size_t(token) + 1);
    return table_[token];
}

const TokenStore::Token& TokenStore::other(uint32_t token) const {
    // Small numbers never enter the map, so no search is needed.
    if (token < table_size_limit) return unset;
    auto found = others_.find(token);
    return found == others_.end() ? unset : found->second;
}

void TokenStore::set_double(uint32_t token, double value) {
    TokenValue bytes{};
    bytes.d = value;
    slot(token) = {bytes, value};
}

void TokenStore::set_unsigned(uint32_t token, uint32_t value) {
    TokenValue bytes{};
    bytes.u = value;
    slot(token) = {bytes, double(value)};
}

double TokenStore::number(uint32_t token) const {
    return token_of(token).number;
}
