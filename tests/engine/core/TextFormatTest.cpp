/*
 * Checks how TextFormat turns numbers and text into strings, from default number text through
 * custom and standard patterns to whole format strings with several placeholders. The number tests
 * are tables of NumberCase rows that FormatOne wraps into a one-placeholder format string, so they
 * go through the same parsing as real callers. The last tests cover bad input, where the text must
 * stay usable and a LogCapture must hold the matching error.
 */
#include "engine/core/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace bw {
namespace {

// One table row: the pattern is what follows the colon in a placeholder, and an empty one asks for
// the default text.
struct NumberCase {
    const char* pattern;
    FormatArg value;
    const char* expected;
};

// Builds the placeholder around the pattern: "0.0" becomes "{0:0.0}", while an empty pattern
// becomes "{0}" with no colon.
std::string FormatOne(const NumberCase& c) {
    std::string format = std::string("{0") + (c.pattern[0] ? ":" : "") + c.pattern + "}";
    const FormatArg args[] = {c.value};
    return TextFormat::FormatList(format, args);
}

// Default text: the shortest form that reads back as the same number; exponents only for very large and
// very small magnitudes.
TEST(TextFormat, DefaultNumberText) {
    const double inf = std::numeric_limits<double>::infinity();
    // How many digits are needed depends on the argument's type, so a float must not be widened
    // first: a third takes 8 digits as a float and 16 as a double, and 0.1f has to show as "0.1".
    // Negative zero loses its sign, and an infinity ignores its pattern.
    const NumberCase cases[] = {
        {"", 1.5f, "1.5"},
        {"", 2.0f, "2"},
        {"", 0.1f, "0.1"},
        {"", 0.1, "0.1"},
        {"", 1.0f / 3.0f, "0.33333334"},
        {"", 1.0 / 3.0, "0.3333333333333333"},
        {"", -2.5f, "-2.5"},
        {"", -0.0f, "0"},
        {"", 1234567.0f, "1234567"},
        {"", 16777216.0f, "16777216"},
        {"", 1e7f, "1E+07"},
        {"", 1e14, "100000000000000"},
        {"", 1e15, "1E+15"},
        {"", 0.0001f, "0.0001"},
        {"", 0.00001f, "1E-05"},
        {"", 1.25e-7, "1.25E-07"},
        {"", 42, "42"},
        {"", INT_MIN, "-2147483648"},
        {"", LLONG_MIN, "-9223372036854775808"},
        {"", ULLONG_MAX, "18446744073709551615"},
        {"", std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {"", -inf, "-Infinity"},
        {"0.0", inf, "Infinity"},
    };
    // The expected text labels a failure here, because nearly every pattern in this table is
    // empty.
    for (const NumberCase& c : cases) EXPECT_EQ(FormatOne(c), c.expected) << c.expected;
}

// Halves round away from zero on the decimal form: 0.35f is 0.3499999940 in binary, yet shows "0.4".
TEST(TextFormat, CustomPatterns) {
    // Rounding comes before layout: 9.96 carries over to "10.0", and -0.04 becomes zero and drops
    // its minus sign. A '#' place shows nothing for a zero that is not needed, so 0 under "#" is
    // empty. A trailing comma divides by a thousand (12345 gives 12), and '%' multiplies by 100
    // before rounding (0.125 is 12.5, shown as 13%). Whole digits are never cut off, as ".00" with
    // 12.5 shows.
    const NumberCase cases[] = {
        {"0.0", 0.25f, "0.3"},
        {"0.0", 0.35f, "0.4"},
        {"0.0", -0.25f, "-0.3"},
        {"0.0", 9.96f, "10.0"},
        {"0.0", -0.04f, "0.0"},
        {"0.0", 12, "12.0"},
        {"0.0", 2.0 / 3.0, "0.7"},
        {"0", 2.5f, "3"},
        {"0", 45.4f, "45"},
        {"0", -2.5, "-3"},
        {"0", 0.4f, "0"},
        {"00", 5, "05"},
        {"00", 123, "123"},
        {"00", 7.5f, "08"},
        {"0.000", 0.5f, "0.500"},
        {"0.000", 1.0005, "1.001"},
        {"0.000", 0.0f, "0.000"},
        {"0.000", 0.6666667f, "0.667"},
        {"0.#", 12.5f, "12.5"},
        {"0.#", 12.0f, "12"},
        {"0.#", 12.25f, "12.3"},
        {"0.#", 0.04f, "0"},
        {"0.##", 0.999f, "1"},
        {"#.##", 0.5f, ".5"},
        {"#", 0, ""},
        {".00", 12.5f, "12.50"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999, "999"},
        {"#,##0", -1234.5f, "-1,235"},
        {"0,", 12345, "12"},
        {"0.0,", 0, "0.0"},
        {"0%", 0.125f, "13%"},
        {"0.0%", 0.125, "12.5%"},
        {"0' sec'", 45, "45 sec"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(FormatOne(c), c.expected) << c.pattern << " -> " << c.expected;
}

TEST(TextFormat, StandardPatterns) {
    // N groups thousands, F does not, and both use two decimals when no count is given. For D the
    // count is a minimum number of digits, so D3 turns 7 into "007". The letter may be lower case.
    const NumberCase cases[] = {
        {"N0", 1234567, "1,234,567"},
        {"N0", 1234.5f, "1,235"},
        {"N0", 999.5, "1,000"},
        {"N0", -1234, "-1,234"},
        {"N0", 0, "0"},
        {"N0", 3.0f, "3"},
        {"N2", 1234.5, "1,234.50"},
        {"N", 0.125, "0.13"},
        {"F1", 2.45f, "2.5"},
        {"F0", -0.4f, "0"},
        {"F", 3, "3.00"},
        {"f3", 1.0f / 3.0f, "0.333"},
        {"D3", 7, "007"},
        {"D", -42, "-42"},
        {"G", 0.1f, "0.1"},
        {"G", 12, "12"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(FormatOne(c), c.expected) << c.pattern << " -> " << c.expected;
}

TEST(TextFormat, CompositeFormatting) {
    EXPECT_EQ(TextFormat::Format("{0}m {1}s", 3, 7), "3m 7s");
    // Arguments are picked by index, so they can appear in any order and more than once.
    EXPECT_EQ(TextFormat::Format("{1}-{0}-{1}", 1, 2), "2-1-2");
    // Doubled braces stand for one literal brace and must not be taken for a placeholder.
    EXPECT_EQ(TextFormat::Format("{{0}} is {0}", 5), "{0} is 5");
    EXPECT_EQ(TextFormat::Format("plain {{x}}"), "plain {x}");
    // Text outside the placeholders, here multi-byte characters, has to come through unchanged.
    EXPECT_EQ(TextFormat::Format("世界 {0}-{1}", 2, 10), "世界 2-10");
    EXPECT_EQ(TextFormat::Format("{0:N0}:{1:00}:{2:00}", 1, 2, 5), "1:02:05");
    EXPECT_EQ(TextFormat::Format("{0:N0}:{1:00}", 2, 5), "2:05");
    EXPECT_EQ(TextFormat::Format("{0:0}sec", 45.4f), "45sec");
    std::string name = "Pistol";
    EXPECT_EQ(TextFormat::Format("{0}|{1}|{2}", name, "Rare", std::string_view("x")), "Pistol|Rare|x");
    // A number pattern on text is ignored.
    EXPECT_EQ(TextFormat::Format("{0:0.0}", "abc"), "abc");
    EXPECT_EQ(TextFormat::Format("{0:0.000},{1:0.000}", 0.0f, 0.8125f), "0.000,0.813");
    EXPECT_EQ(TextFormat::Format("{0}", 5L), "5");
    EXPECT_EQ(TextFormat::Format("{0}", 7u), "7");
}

// A bad format string keeps the bad placeholder as written, formats the rest and logs what is wrong.
TEST(TextFormat, BadFormatStringsLogAndKeepThePlaceholder) {
    struct Case {
        const char* format;
        const char* expected;
        const char* error;
    };
    // Each row is formatted with the single argument 1, which is why {2} is out of range.
    // Positions in the messages count from zero: in "a {0" the brace is at 2. The error column
    // holds just a part of the message.
    const Case cases[] = {
        {"{0} {2}", "1 {2}", "placeholder {2} refers to argument 2 but 1 were given in format \"{0} {2}\""},
        {"a {0", "a {0", "'{' at position 2 is never closed"},
        {"a } b {0}", "a } b 1", "'}' at position 2 has no matching '{'"},
        {"{x}", "{x}", "placeholder {x} has no valid argument index"},
        {"{}", "{}", "placeholder {} has no valid argument index"},
        {"{-1}", "{-1}", "has no valid argument index"},
        {"{0,5}", "{0,5}", "has no valid argument index"},
        {"{0:X}", "{0:X}", "the standard format 'X' is not supported"},
        {"{0:0;0}", "{0:0;0}", "sections"},
        {"{0:0.00E+0}", "{0:0.00E+0}", "exponent"},
        {"{0:0'x}", "{0:0'x}", "quoted text is not closed"},
        {"{0:F100}", "{0:F100}", "precision is above 99"},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the errors of earlier rows out of the count.
        LogCapture capture;
        EXPECT_EQ(TextFormat::Format(c.format, 1), c.expected) << c.format;
        // Exactly one error: a bad placeholder must neither pass silently nor be reported twice.
        EXPECT_EQ(capture.CountErrors(), 1) << c.format;
        EXPECT_TRUE(capture.HasErrorContaining(c.error)) << c.format;
    }
    LogCapture capture;
    // Kept apart from the table because it needs a fractional argument, and the table passes 1.
    EXPECT_EQ(TextFormat::Format("{0:D2}", 1.5f), "{0:D2}");
    EXPECT_TRUE(capture.HasErrorContaining("the D format needs a whole number"));
}

TEST(TextFormat, ToStringWithAPattern) {
    EXPECT_EQ(TextFormat::ToString(0.25f, "0.0"), "0.3");
    EXPECT_EQ(TextFormat::ToString(1234.0f, "N0"), "1,234");
    // A null pattern and an empty one both mean the default text, with no error expected from
    // either.
    EXPECT_EQ(TextFormat::ToString(1.5f, nullptr), "1.5");
    EXPECT_EQ(TextFormat::ToString(1.5f, ""), "1.5");
    LogCapture capture;
    // There is no placeholder to keep here, so a bad pattern falls back to the default text
    // instead, and the message quotes the pattern alone.
    EXPECT_EQ(TextFormat::ToString(1.5f, "D2"), "1.5");
    EXPECT_TRUE(capture.HasError("TextFormat: pattern \"D2\": the D format needs a whole number"));
}

}  // namespace
}  // namespace bw
