// The pairing token that stands between the live panel and the network
// when it listens beyond this machine: whoever opened the URL printed at
// start-up holds it, as a cookie once the first request traded it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* pairing_parameter = "pair";
inline constexpr const char* pairing_cookie = "tarvane_pair";

// 128 bits from the kernel's random source (getrandom), as 32 lower-case hex
// digits. Raises HostError when the kernel gives none.
std::string new_pairing_token();

// Whether the two are the same, in a time that does not depend on where
// they differ (only on the length of `expected`, which is no secret).
bool same_token(std::string_view given, std::string_view expected);

// The value of cookie NAME in a Cookie header ("a=1; b=2"), if it is there.
std::optional<std::string_view> cookie_value(std::string_view header, std::string_view name);
