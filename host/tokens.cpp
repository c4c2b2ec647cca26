#include "host/tokens.h"

#include <cstring>


void TokenStore::set_double(uint32_t token, double value) {
    tokens_[token] = {false, value, 0};
}

void TokenStore::set_unsigned(uint32_t token, uint32_t value) {
    tokens_[token] = {true, 0, value};
}

void TokenStore::fill(ModuleVar& var) const {
    TokenValue value{};
    auto found = tokens_.find(var.id);
    if (found != tokens_.end()) {
        if (found->second.is_unsigned)
            std::memcpy(value.bytes, &found->second.u, sizeof found->second.u);
        else
            std::memcpy(value.bytes, &found->second.d, sizeof found->second.d);
    }
    var.value = value;
}

double TokenStore::number(uint32_t token) const {
    auto found = tokens_.find(token);
    if (found == tokens_.end()) return 0;
    return found->second.is_unsigned ? found->second.u : found->second.d;
}
