// How the host writes numbers and texts, the same on every build.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// printf "%.10g", with -0 as 0 and "nan", "inf", "-inf" for the non-finite.
std::string format_number(double value);

// In double quotes; '"' and '\' escaped with '\', bytes outside 0x20..0x7E
// as \xHH.
std::string quote_text(std::string_view text);

// Replaces each Windows message insert "%N!conv!" (N counted from 1) with
// argument N printed through printf "%conv". Raises HostError for an insert
// past `count` arguments or a conversion that does not print a double.
std::string format_inserts(std::string_view text, size_t count,
                           const std::function<double(size_t index)>& argument);
