// How the host prints numbers and texts, and formats tooltip inserts.
#include <gtest/gtest.h>

#include <cmath>

#include "host/host_error.h"
#include "host/text.h"

namespace {

// More than ten significant digits are rounded: 0.1 + 0.2 prints as 0.3. The ten digits of
// 4294967295 still fit, but the twelve of 123456789012 force an exponent.
TEST(HostText, NumbersPrintWithTenSignificantDigits) {
    struct {
        double value;
        const char* printed;
    } cases[] = {
        {0.0, "0"},           {-0.0, "0"},         {118.45, "118.45"},
        {-3.5, "-3.5"},       {1.0 / 3, "0.3333333333"}, {0.1 + 0.2, "0.3"},
        {123456789012.0, "1.23456789e+11"}, {1e-7, "1e-07"},   {4294967295.0, "4294967295"},
        {NAN, "nan"},         {INFINITY, "inf"},   {-INFINITY, "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_number(c.value), c.printed) << c.printed;
}

TEST(HostText, QuotingEscapesQuotesBackslashesAndBytesOutsidePrintable) {
    EXPECT_EQ(quote_text("N700MS"), "\"N700MS\"");
    EXPECT_EQ(quote_text("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(quote_text("270\xB0"), "\"270\\xB0\"");
    // Tests both edges of the printable range: the blank (0x20) and the tilde (0x7E) stay, while
    // their neighbours 0x1F and 0x7F become hex escapes.
    EXPECT_EQ(quote_text(std::string("\n\x1F \x7E\x7F", 5)), "\"\\x0A\\x1F ~\\x7F\"");
    EXPECT_EQ(quote_text(""), "\"\"");
}

TEST(HostText, InsertsFormatThroughTheirPrintfConversion) {
    // Indexes start at 0 while inserts start at 1, so %1 reads 118.45 and %2 reads 2.0.
    auto argument = [](size_t index) { return index == 0 ? 118.45 : 2.0; };
    // The width is a minimum: 118.450 fills the seven places of 07.3f exactly, and 118.45 is not
    // cut by 4.2f. A percent sign that starts no insert passes through unchanged.
    struct {
        const char* text;
        const char* formatted;
    } cases[] = {
        {"COM1 - %1!07.3f! MHz", "COM1 - 118.450 MHz"},
        {"%1!4.2f!", "118.45"},
        {"%1!3.2f!/%2!3.2f!", "118.45/2.00"},
        {"%1!07.3f!\xB0", "118.450\xB0"},
        {"100% sure, %x", "100% sure, %x"},
        {"no inserts", "no inserts"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_inserts(c.text, 2, argument), c.formatted);
}

// With one argument only %1 is valid. The arguments are doubles, so a conversion for an integer or
// a string is refused, as is a second conversion within one insert.
TEST(HostText, BadInsertsAreErrors) {
    auto argument = [](size_t) { return 1.0; };
    struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"%2!f!", "tooltip insert %2!f! names argument 2 of 1"},
        {"%0!f!", "tooltip insert %0!f! names argument 0 of 1"},
        {"%1!d!", "tooltip insert %1!d! is no conversion of a number"},
        {"%1!s!", "tooltip insert %1!s! is no conversion of a number"},
        {"%1!.2f%s!", "tooltip insert %1!.2f%s! is no conversion of a number"},
    };
    for (const auto& c : cases) {
        try {
            format_inserts(c.text, 1, argument);
            // Reached only if nothing was thrown; without it a bad insert that formats would pass
            // unnoticed.
            ADD_FAILURE() << c.text << " formatted";
        } catch (const HostError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
