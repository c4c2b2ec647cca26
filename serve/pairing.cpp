/*
 * Draws the pairing token, compares a given one with it and finds a cookie's value in a header,
 * with no state shared between calls.
 */
#include "serve/pairing.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "host/host_error.h"

namespace {

constexpr size_t token_bytes = 16;

}  // namespace

std::string new_pairing_token() {
    uint8_t bytes[token_bytes];
    size_t filled = 0;
    while (filled < token_bytes) {
        // getrandom may give fewer bytes than asked, so each pass asks only for the rest.
        ssize_t got = getrandom(bytes + filled, token_bytes - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            throw HostError(std::string("no random bytes for the pairing token: ") + std::strerror(errno));
        filled += size_t(got);
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string token;
    for (uint8_t byte : bytes) {
        // High half first: 0x3f becomes "3f".
        token += digits[byte >> 4];
        token += digits[byte & 0xf];
    }
    return token;
}

bool same_token(std::string_view given, std::string_view expected) {
    // Also keeps given[i] below within bounds.
    if (given.size() != expected.size()) return false;
    // Every byte is looked at whatever the ones before: no early return.
    volatile uint8_t differ = 0;
    // XOR leaves 0 only for equal bytes, and OR keeps every bit once set.
    for (size_t i = 0; i < expected.size(); ++i)
        differ = differ | uint8_t(given[i] ^ expected[i]);
    return differ == 0;
}

std::optional<std::string_view> cookie_value(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        std::string_view pair = header.substr(0, header.find(';'));
        // The last pair has no ';' after it, so the cut is capped at what remains.
        header.remove_prefix(std::min(header.size(), pair.size() + 1));
        while (pair.starts_with(' ') || pair.starts_with('\t')) pair.remove_prefix(1);
        while (pair.ends_with(' ') || pair.ends_with('\t')) pair.remove_suffix(1);
        size_t equals = pair.find('=');
        // The first match wins, and its value, a view into the caller's header, may itself hold
        // '='.
        if (equals != std::string_view::npos && pair.substr(0, equals) == name)
            return pair.substr(equals + 1);
    }
    return std::nullopt;
}
