#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bw {

// One argument of TextFormat::Format. Floats remember that they are floats: their default text is the
// shortest form that reads back as the same float ("0.1", not "0.100000001").
struct FormatArg {
    enum class Kind { Integer, Float, Double, Text };
    Kind kind = Kind::Integer;
    bool negative = false;
    std::uint64_t magnitude = 0;
    double number = 0;
    std::string_view text;

    FormatArg(int v) : FormatArg(static_cast<long long>(v)) {}
    FormatArg(long v) : FormatArg(static_cast<long long>(v)) {}
    FormatArg(long long v);
    FormatArg(unsigned v) : FormatArg(static_cast<unsigned long long>(v)) {}
    FormatArg(unsigned long v) : FormatArg(static_cast<unsigned long long>(v)) {}
    FormatArg(unsigned long long v) : magnitude(v) {}
    FormatArg(float v) : kind(Kind::Float), number(v) {}
    FormatArg(double v) : kind(Kind::Double), number(v) {}
    FormatArg(std::string_view v) : kind(Kind::Text), text(v) {}
    FormatArg(const std::string& v) : kind(Kind::Text), text(v) {}
    FormatArg(const char* v) : kind(Kind::Text), text(v ? std::string_view(v) : std::string_view()) {}
    // A bool or a char would silently print as a number.
    FormatArg(bool) = delete;
    FormatArg(char) = delete;
};

// Composite formatting as the designers write it, culture-invariant ("." decimal point, "," groups):
// "{0}", "{1:0.0}", "{0:00}", "{0:0.#}", "{0:N0}", "{0:F1}", "{{" and "}}". Numbers are rounded half away
// from zero on their shortest decimal form, so 0.25 with "0.0" gives "0.3" as a designer expects.
// Supported number patterns: custom ('0', '#', '.', ',' for groups or thousands scaling, '%', quoted and
// '\' literals) and the standard N, F, D (whole numbers only) and G without precision. A value that rounds
// to zero prints no minus sign. A bad format string logs an error and leaves the offending placeholder in
// the text as written.
class TextFormat {
public:
    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatList(format, list);
    }
    static std::string FormatList(std::string_view format, std::span<const FormatArg> args);

    // The value with one number pattern ("0.0", "N0", ...); null or empty gives the default text.
    // An unusable pattern logs an error and gives the default text.
    static std::string ToString(float value, const char* pattern);
};

}  // namespace bw
