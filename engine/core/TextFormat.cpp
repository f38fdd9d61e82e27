/*
 * Turns numbers and text into display strings using brace placeholders and number patterns.
 * FormatList walks the format string and hands each placeholder to FormatItem, which picks the
 * argument and passes it to FormatValue; numbers become a Decimal there, and FormatNumber sends
 * them on to Standard or Custom. Rounding and layout work on decimal digit strings, not on binary
 * floating point. Errors travel back up as a false return with a message and are logged by
 * FormatItem, FormatList and ToString, where the whole format or pattern is known. No state is
 * kept between calls.
 */
#include "engine/core/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace bw {
namespace {

// A number as decimal digits: value = 0.digits x 10^point. No leading or trailing zeros; empty is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Can be negative or exceed the digit count: 1200 is "12" with point 4, and 0.05 is "5" with
    // point -1.
    int point = 0;

    // Empty digits are the only form of zero; point and negative mean nothing then, and RoundTo
    // may leave them set.
    bool IsZero() const { return digits.empty(); }
};

// The point stays valid because it counts from the front of the digits.
void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

Decimal FromInteger(bool negative, std::uint64_t magnitude) {
    Decimal d;
    if (magnitude == 0) return d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    // Taken before the zeros are stripped, or 1200 would shrink to 12.
    d.point = static_cast<int>(d.digits.size());
    StripTrailingZeros(d);
    return d;
}

// The shortest digits that read back as the same value, from the standard library's exact conversion.
Decimal FromFloating(double value, bool isFloat) {
    // The shortest scientific form of a double needs about 24 characters at most, so the
    // conversion fits.
    char buf[64];
    // The float overload matters: 0.1f converted as a double would give 0.10000000149011612
    // instead of 0.1.
    auto result = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value),
                                          std::chars_format::scientific)
                          : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.') d.digits += text[i];
    int exponent = 0;
    if (i < text.size()) {
        std::string_view e = text.substr(i + 1);
        // from_chars rejects a leading '+', which to_chars writes for exponents of zero and up.
        if (!e.empty() && e[0] == '+') e.remove_prefix(1);
        std::from_chars(e.data(), e.data() + e.size(), exponent);
    }
    // Scientific form has one digit before the point and Decimal has none, hence the 1: 0.25
    // arrives as 2.5e-01 and becomes "25" with point 0.
    d.point = exponent + 1;
    std::size_t lead = d.digits.find_first_not_of('0');
    // Zero comes back as a default Decimal, so negative zero loses its sign here.
    if (lead == std::string::npos) return Decimal{};
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    StripTrailingZeros(d);
    return d;
}

// Rounds half away from zero to `fraction` digits after the decimal point.
void RoundTo(Decimal& d, int fraction) {
    // How many leading digits survive. For 0.25 and one fraction digit it is 1, so the 5 decides
    // and "2" becomes "3".
    long keep = static_cast<long>(d.point) + fraction;
    // Nothing to cut; padding with zeros is left to the callers.
    if (keep >= static_cast<long>(d.digits.size())) return;
    // The value is below a tenth of the last kept place, so it becomes zero: 0.04 to no fraction
    // digits has keep -1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    // A keep of 0 is valid: for 0.5 to no fraction digits the first digit decides, and the carry
    // below builds the 1.
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        // The kept digits were all nines, or none were kept. 9.96 to one fraction digit goes from
        // "99" to "00" to "100" with point 2, which reads as 10.
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i - 1];
        }
    }
    StripTrailingZeros(d);
}

// Empty rather than "0" for values under 1, so each caller decides whether a leading zero shows.
// Zeros stripped earlier return here: "12" with point 4 gives "1200".
std::string IntegerDigits(const Decimal& d) {
    if (d.IsZero() || d.point <= 0) return {};
    auto n = static_cast<std::size_t>(d.point);
    std::string s = d.digits.substr(0, n);
    s.append(n - s.size(), '0');
    return s;
}

// Restores the zeros between the decimal point and the first digit: "5" with point -1 gives "05".
// Trailing zeros are absent, so the result can be shorter than the precision asked for.
std::string FractionDigits(const Decimal& d) {
    if (d.IsZero() || d.point >= static_cast<int>(d.digits.size())) return {};
    std::string s(static_cast<std::size_t>(d.point < 0 ? -d.point : 0), '0');
    s += d.digits.substr(static_cast<std::size_t>(d.point > 0 ? d.point : 0));
    return s;
}

// Expects bare digits without a sign. A comma goes in where the number of digits left is a
// multiple of three, so 1234567 gets one after the 1 and one after the 4.
std::string Grouped(const std::string& digits) {
    std::string out;
    std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// A sign only for numbers that are not zero once rounded: "-0.0" reads as a glitch on screen.
std::string Sign(const Decimal& d) {
    return d.negative && !d.IsZero() ? "-" : "";
}

std::string DefaultText(const Decimal& d, bool isFloat) {
    if (d.IsZero()) return "0";
    int n = static_cast<int>(d.digits.size());
    // A number with more significant digits raises the limit, so the float 16777216 still prints
    // plainly, while 1e7 has point 8 against a limit of 7 and prints as 1E+07.
    int maxDigits = std::max(n, isFloat ? 7 : 15);
    std::string out = Sign(d);
    // At the small end 0.0001 has point -3 and stays plain; 0.00001 has point -4 and prints as
    // 1E-05.
    if (d.point > maxDigits || d.point < -3) {
        out += d.digits[0];
        if (n > 1) out += "." + d.digits.substr(1);
        int e = d.point - 1;
        std::string exp = std::to_string(e < 0 ? -e : e);
        if (exp.size() < 2) exp.insert(0, "0");
        return out + (e < 0 ? "E-" : "E+") + exp;
    }
    std::string integer = IntegerDigits(d);
    std::string fraction = FractionDigits(d);
    out += integer.empty() ? "0" : integer;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

struct Number {
    Decimal decimal;
    bool isInteger = false;
    // Only sets the digit limit in DefaultText; the digits themselves are already settled.
    bool isFloat = false;
};

// Takes the number by value because RoundTo changes it in place. A negative precision means none
// was written.
bool Standard(Number n, char letter, int precision, std::string& out, std::string& error) {
    // Clears the ASCII case bit, so "n0" and "N0" act alike. FormatNumber passes only ASCII
    // letters.
    char upper = static_cast<char>(letter & ~0x20);
    Decimal& d = n.decimal;
    // G with a precision falls through to the unsupported error below.
    if (upper == 'G' && precision < 0) {
        out = n.isInteger ? Sign(d) + (d.IsZero() ? "0" : IntegerDigits(d)) : DefaultText(d, n.isFloat);
        return true;
    }
    if (upper == 'D') {
        if (!n.isInteger) {
            error = "the D format needs a whole number";
            return false;
        }
        std::string digits = d.IsZero() ? "0" : IntegerDigits(d);
        // The sign does not count towards the width: -5 with "D3" gives "-005".
        if (precision > static_cast<int>(digits.size()))
            digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        out = Sign(d) + digits;
        return true;
    }
    if (upper != 'F' && upper != 'N') {
        error = std::string("the standard format '") + letter + "' is not supported";
        return false;
    }
    if (precision < 0) precision = 2;
    RoundTo(d, precision);
    std::string integer = IntegerDigits(d);
    if (integer.empty()) integer = "0";
    std::string fraction = FractionDigits(d);
    // After RoundTo the fraction has at most `precision` digits, so the subtraction cannot wrap.
    fraction.append(static_cast<std::size_t>(precision) - fraction.size(), '0');
    // The sign is read after rounding, so -0.001 with "F2" gives "0.00".
    out = Sign(d) + (upper == 'N' ? Grouped(integer) : integer);
    if (precision > 0) out += "." + fraction;
    return true;
}

// One element of a custom pattern.
struct Token {
    enum class Kind { IntDigit, FracDigit, Point, Literal } kind;
    // Set for Literal only; the other kinds take their output from the number.
    std::string text;
};

// Works in two passes. The first splits the pattern into tokens and counts digits, commas and
// percent signs; the second scales and rounds the number and pours it into the tokens. Nothing can
// be written earlier, because the end of the pattern may still change the scale.
bool Custom(Number n, std::string_view pattern, std::string& out, std::string& error) {
    std::vector<Token> tokens;
    bool seenPoint = false, grouping = false;
    // firstIntZero and lastFracZero are placeholder indexes, -1 for none, and set the minimum
    // digits. "#,##0.0#" gives 3 (of 4 integer places) and 0, so at least one digit shows on each
    // side.
    int intDigits = 0, fracDigits = 0, firstIntZero = -1, lastFracZero = -1, scale = 0, pendingCommas = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '0' || c == '#') {
            if (seenPoint) {
                if (c == '0') lastFracZero = fracDigits;
                ++fracDigits;
                tokens.push_back({Token::Kind::FracDigit, {}});
            } else {
                if (c == '0' && firstIntZero < 0) firstIntZero = intDigits;
                // A comma asks for grouping only when it stands between integer digits; one ahead
                // of the first digit is dropped.
                if (pendingCommas > 0 && intDigits > 0) grouping = true;
                pendingCommas = 0;
                ++intDigits;
                tokens.push_back({Token::Kind::IntDigit, {}});
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            // Commas just before the point divide by a thousand each: "0,.0" shows 1234 as "1.2".
            scale += pendingCommas;
            pendingCommas = 0;
            tokens.push_back({Token::Kind::Point, {}});
        } else if (c == ',') {
            if (!seenPoint) ++pendingCommas;
        } else if (c == '%') {
            // Shifts the point of the local copy, so 0.25 with "0%" gives "25%". A second unquoted
            // '%' would scale again.
            n.decimal.point += 2;
            tokens.push_back({Token::Kind::Literal, "%"});
        } else if (c == '\'' || c == '"') {
            // Looks for the same quote character, so the other kind may appear inside.
            std::size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) {
                error = "the quoted text is not closed";
                return false;
            }
            tokens.push_back({Token::Kind::Literal, std::string(pattern.substr(i + 1, end - i - 1))});
            // Lands on the closing quote; the loop's increment steps past it.
            i = end;
        } else if (c == '\\') {
            if (i + 1 >= pattern.size()) {
                error = "the pattern ends with '\\'";
                return false;
            }
            tokens.push_back({Token::Kind::Literal, std::string(1, pattern[++i])});
        } else if (c == ';') {
            error = "pattern sections (';') are not supported";
            return false;
        } else if ((c == 'E' || c == 'e') && i + 1 < pattern.size() &&
                   (pattern[i + 1] == '+' || pattern[i + 1] == '-' || pattern[i + 1] == '0')) {
            // An E counts as an exponent only before a sign or a 0; elsewhere it is literal text.
            error = "exponent patterns are not supported";
            return false;
        } else {
            tokens.push_back({Token::Kind::Literal, std::string(1, c)});
        }
    }
    // Without a point, commas at the end of the digits scale too: "0,," shows 2500000 as "3".
    if (!seenPoint) scale += pendingCommas;

    Decimal& d = n.decimal;
    // Must come before rounding: 1250 with "0,.0" has to round 1.25, giving "1.3".
    d.point -= 3 * scale;
    RoundTo(d, fracDigits);
    std::string integer = IntegerDigits(d);
    int minInt = firstIntZero < 0 ? 0 : intDigits - firstIntZero;
    if (static_cast<int>(integer.size()) < minInt)
        integer.insert(0, static_cast<std::size_t>(minInt) - integer.size(), '0');
    std::string fraction = FractionDigits(d);
    if (static_cast<int>(fraction.size()) < lastFracZero + 1)
        fraction.append(static_cast<std::size_t>(lastFracZero + 1) - fraction.size(), '0');

    // The sign precedes any literal, so -5 with "$0" gives "-$5".
    out = Sign(d);
    int intIndex = 0, fracIndex = 0;
    // Digits that have no placeholder of their own; negative when placeholders outnumber digits.
    // 1234 with "00" has 2: the first placeholder writes "12" and then "3", the second "4".
    auto excess = static_cast<int>(integer.size()) - intDigits;
    for (const Token& t : tokens) {
        switch (t.kind) {
            case Token::Kind::IntDigit:
                if (grouping) {
                    // Group positions depend on the whole integer, so it all goes out at the first
                    // placeholder and the later ones write nothing.
                    if (intIndex == 0) out += Grouped(integer);
                } else {
                    if (intIndex == 0 && excess > 0)
                        out += integer.substr(0, static_cast<std::size_t>(excess));
                    int pos = excess + intIndex;
                    // A negative position is a '#' with no digit to show.
                    if (pos >= 0) out += integer[static_cast<std::size_t>(pos)];
                }
                ++intIndex;
                break;
            case Token::Kind::Point:
                // ".00" has no integer placeholder, so the integer part goes out here and 5.25
                // keeps its 5.
                if (intDigits == 0) out += integer;
                // "0.#" shows 3 as "3", without a dangling point.
                if (!fraction.empty()) out += '.';
                break;
            case Token::Kind::FracDigit:
                if (fracIndex < static_cast<int>(fraction.size()))
                    out += fraction[static_cast<std::size_t>(fracIndex)];
                ++fracIndex;
                break;
            case Token::Kind::Literal:
                out += t.text;
                break;
        }
    }
    return true;
}

// A single letter, alone or followed only by digits, selects a standard format; anything else is a
// custom pattern. "N0" is standard, while "x0.0" is custom with a literal x.
bool FormatNumber(const Number& n, std::string_view numberPattern, std::string& out, std::string& error) {
    if (numberPattern.empty()) {
        out = n.isInteger ? Sign(n.decimal) + (n.decimal.IsZero() ? "0" : IntegerDigits(n.decimal))
                          : DefaultText(n.decimal, n.isFloat);
        return true;
    }
    char first = numberPattern[0];
    bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    bool digitsAfter = numberPattern.size() > 1 &&
                       numberPattern.find_first_not_of("0123456789", 1) == std::string_view::npos;
    if (letter && (numberPattern.size() == 1 || digitsAfter)) {
        int precision = -1;
        if (numberPattern.size() > 1) {
            // Two digits at most, which also bounds the zero padding in Standard.
            if (numberPattern.size() > 3) {
                error = "the precision is above 99";
                return false;
            }
            std::from_chars(numberPattern.data() + 1, numberPattern.data() + numberPattern.size(), precision);
        }
        return Standard(n, first, precision, out, error);
    }
    return Custom(n, numberPattern, out, error);
}

// Text ignores its pattern. NaN and the infinities are settled here because FromFloating expects
// digits.
bool FormatValue(const FormatArg& arg, std::string_view numberPattern, std::string& out, std::string& error) {
    if (arg.kind == FormatArg::Kind::Text) {
        out = arg.text;
        return true;
    }
    if (arg.kind == FormatArg::Kind::Integer)
        return FormatNumber({FromInteger(arg.negative, arg.magnitude), true, false}, numberPattern, out,
                            error);
    if (std::isnan(arg.number)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(arg.number)) {
        out = arg.number < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    bool isFloat = arg.kind == FormatArg::Kind::Float;
    return FormatNumber({FromFloating(arg.number, isFloat), false, isFloat}, numberPattern, out, error);
}

void Fail(std::string_view format, std::string_view what) {
    Log::Error("TextFormat: " + std::string(what) + " in format \"" + std::string(format) + "\"");
}

// Formats one "{index[:numberPattern]}" item; false (with the error logged) when it cannot be.
bool FormatItem(std::string_view format, std::string_view item, std::span<const FormatArg> args,
                std::string& out) {
    std::string_view placeholder = item;
    // Only the first colon splits, so a pattern may hold more: "{0:0:00}" shows 125 as "1:25".
    std::size_t colon = item.find(':');
    std::string_view index = item.substr(0, colon);
    std::string_view numberPattern =
        colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    std::string where = "placeholder {" + std::string(placeholder) + "}";
    // Six digits at most, so the conversion below cannot overflow. Spaces and signs are refused
    // too.
    if (index.empty() || index.size() > 6 ||
        index.find_first_not_of("0123456789") != std::string_view::npos) {
        Fail(format, where + " has no valid argument index");
        return false;
    }
    std::size_t i = 0;
    std::from_chars(index.data(), index.data() + index.size(), i);
    if (i >= args.size()) {
        Fail(format, where + " refers to argument " + std::to_string(i) + " but " +
                         std::to_string(args.size()) + " were given");
        return false;
    }
    // Built apart from `out`, so a failed item leaves `out` untouched and FormatList can copy the
    // placeholder as written.
    std::string text, error;
    if (!FormatValue(args[i], numberPattern, text, error)) {
        Fail(format, where + ": " + error);
        return false;
    }
    out += text;
    return true;
}

}  // namespace

// Negates in unsigned arithmetic, since the lowest long long has no positive counterpart.
FormatArg::FormatArg(long long v)
    : negative(v < 0),
      magnitude(v < 0 ? 0ull - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v)) {}

std::string TextFormat::FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '{' && !doubled) {
            // The first '}' ends the placeholder, so a pattern cannot contain one, even in quotes.
            std::size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos) {
                Fail(format, "'{' at position " + std::to_string(i) + " is never closed");
                out += format.substr(i);
                break;
            }
            if (!FormatItem(format, format.substr(i + 1, close - i - 1), args, out))
                out += format.substr(i, close - i + 1);
            i = close + 1;
        } else if (c == '}' && !doubled) {
            Fail(format, "'}' at position " + std::to_string(i) + " has no matching '{'");
            out += c;
            ++i;
        } else {
            out += c;
            // A doubled brace is consumed as a pair and written once: "{{0}}" gives "{0}".
            i += (c == '{' || c == '}') ? 2 : 1;
        }
    }
    return out;
}

std::string TextFormat::ToString(float value, const char* pattern) {
    FormatArg arg(value);
    std::string out, error;
    std::string_view numberPattern = pattern ? std::string_view(pattern) : std::string_view();
    if (FormatValue(arg, numberPattern, out, error)) return out;
    Log::Error("TextFormat: pattern \"" + std::string(numberPattern) + "\": " + error);
    // The empty pattern cannot fail, so `out` is set here.
    FormatValue(arg, {}, out, error);
    return out;
}

}  // namespace bw
