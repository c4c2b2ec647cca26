/*
 * Prints doubles, quotes byte strings and fills the numbered inserts of a message text. Both
 * number paths end in printed: format_number gives it a fixed format, and format_inserts one taken
 * from the text. The latter must pass is_double_conversion first, because snprintf reads its
 * arguments as the format tells it to.
 */
#include "host/text.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "host/host_error.h"

static std::string printed(const char* format, double value) {
    // The first call only measures. The buffer then gets one byte more for the terminator, which
    // is dropped again at the end.
    int length = std::snprintf(nullptr, 0, format, value);
    if (length < 0) throw HostError(std::string("cannot print with '") + format + "'");
    std::string text(size_t(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.pop_back();
    return text;
}

std::string format_number(double value) {
    // Negative zero compares equal to 0, so it loses its sign here.
    if (value == 0) return "0";
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return printed("%.10g", value);
}

std::string quote_text(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    // Bytes are read as unsigned, so that those above 0x7F give a valid index into the hex digits:
    // 0xE9 becomes \xE9.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += char(c);
        } else if (c < 0x20 || c > 0x7E) {
            quoted += "\\x";
            quoted += hex[c >> 4];
            quoted += hex[c & 0xF];
        } else {
            quoted += char(c);
        }
    }
    return quoted + '"';
}

// A printf conversion of one double: flags, width, precision and a floating
// conversion letter, nothing that would read another argument.
static bool is_double_conversion(std::string_view conversion) {
    size_t i = 0;
    while (i < conversion.size() && std::string_view("-+ #0").find(conversion[i]) != std::string_view::npos)
        ++i;
    while (i < conversion.size() && std::isdigit(static_cast<unsigned char>(conversion[i]))) ++i;
    if (i < conversion.size() && conversion[i] == '.') {
        ++i;
        while (i < conversion.size() && std::isdigit(static_cast<unsigned char>(conversion[i]))) ++i;
    }
    // Exactly one character must be left, the conversion letter. "5.1f" passes, while "*f", "lf"
    // and "s" do not.
    return i + 1 == conversion.size() &&
           std::string_view("fFeEgGaA").find(conversion[i]) != std::string_view::npos;
}

std::string format_inserts(std::string_view text, size_t count,
                           const std::function<double(size_t index)>& argument) {
    std::string formatted;
    size_t i = 0;
    while (i < text.size()) {
        size_t percent = text.find('%', i);
        // With no further '%' the count is huge and substr cuts it to the rest of the text.
        formatted.append(text.substr(i, percent - i));
        if (percent == std::string_view::npos) break;
        size_t digits = percent + 1;
        size_t bang = digits;
        while (bang < text.size() && std::isdigit(static_cast<unsigned char>(text[bang]))) ++bang;
        size_t close = bang < text.size() && text[bang] == '!' ? text.find('!', bang + 1)
                                                               : std::string_view::npos;
        // A '%' that does not start a complete insert is copied as it is and the scan goes on
        // behind it, so "50% up" stays unchanged.
        if (bang == digits || close == std::string_view::npos) {
            formatted += '%';
            i = percent + 1;
            continue;
        }
        std::string number(text.substr(digits, bang - digits));
        std::string conversion(text.substr(bang + 1, close - bang - 1));
        std::string insert(text.substr(percent, close + 1 - percent));
        // More than nine digits count as argument 0, which is refused below, so stoul cannot
        // overflow.
        size_t index = number.size() > 9 ? 0 : std::stoul(number);
        if (index == 0 || index > count)
            throw HostError("tooltip insert " + insert + " names argument " + number + " of " +
                            std::to_string(count));
        if (!is_double_conversion(conversion))
            throw HostError("tooltip insert " + insert + " is no conversion of a number");
        // With a first argument of 12.34, "%1!4.1f! kt" becomes "12.3 kt".
        formatted += printed(("%" + conversion).c_str(), argument(index - 1));
        i = close + 1;
    }
    return formatted;
}
