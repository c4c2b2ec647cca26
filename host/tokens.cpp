#include "host/tokens.h"

#include <cstring>

TokenStore::Token& TokenStore::slot(uint32_t token) {
    if (token >= table_size_limit) return others_[token];
    if (token >= table_.size()) table_.resize(size_t(token) + 1);
    return table_[token];
}

const TokenStore::Token& TokenStore::token_of(uint32_t token) const {
    if (token < table_.size()) return table_[token];
    if (token < table_size_limit || others_.empty()) return unset;
    auto found = others_.find(token);
    return found == others_.end() ? unset : found->second;
}

void TokenStore::set_double(uint32_t token, double value) {
    slot(token) = {false, value, 0};
}

void TokenStore::set_unsigned(uint32_t token, uint32_t value) {
    slot(token) = {true, 0, value};
}

double TokenStore::fill(ModuleVar& var) const {
    const Token& token = token_of(var.id);
    TokenValue value{};
    if (token.is_unsigned)
        std::memcpy(value.bytes, &token.u, sizeof token.u);
    else
        std::memcpy(value.bytes, &token.d, sizeof token.d);
    var.value = value;
    return token.is_unsigned ? token.u : token.d;
}

double TokenStore::number(uint32_t token) const {
    const Token& found = token_of(token);
    return found.is_unsigned ? found.u : found.d;
}
