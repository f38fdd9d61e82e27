/*
 * Converts, adds, prints and parses time spans held as one signed 64-bit tick count. The factories
 * and the arithmetic detect overflow with compiler builtins and hand it to Saturate, which picks
 * the end and sets the caller's flag. ToString and TryParse are a pair: both work on an unsigned
 * magnitude with a separate sign, so the most negative span survives the round trip. A change to
 * the text form has to be made in both.
 */
#include "game/core/TimeSpan.h"

#include <cmath>
#include <cstdio>

namespace Brackwater::Utility {
namespace {

// Reached after an overflow; callers clear the flag first, so it ends up true just for a clamped
// result.
TimeSpan Saturate(bool positive, bool* saturated) {
    if (saturated) *saturated = true;
    return positive ? TimeSpan::Max() : TimeSpan::Min();
}

// Reads one or more decimal digits from `at`; false on none or on overflow.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t maxDigits, std::uint64_t& out) {
    std::size_t start = at;
    out = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // The limit is tested before the digit is added. Callers allow at most 8 digits, so the
        // product cannot overflow. On failure the position may already have moved, which is
        // harmless as the callers give up at once.
        if (at - start >= maxDigits) return false;
        out = out * 10 + static_cast<std::uint64_t>(text[at] - '0');
        ++at;
    }
    return at > start;
}

bool ReadTwoDigits(std::string_view text, std::size_t& at, std::uint64_t& out) {
    std::size_t start = at;
    // A lone digit fails the length test, and a third digit fails inside ReadNumber.
    return ReadNumber(text, at, 2, out) && at - start == 2;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    if (std::isnan(seconds)) return TimeSpan();
    // 1.5 s becomes 15,000,000 ticks. The range tests come before the cast because converting a
    // double that does not fit is undefined; they also turn the infinities into Max and Min.
    double ticks = std::round(seconds * kTicksPerSecond);
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (ticks >= 9223372036854775807.0) return Max();
    if (ticks <= -9223372036854775808.0) return Min();
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

TimeSpan TimeSpan::FromHours(std::int64_t hours, bool* saturated) {
    if (saturated) *saturated = false;
    std::int64_t ticks = 0;
    // Up to 256,204,778 hours fit. Zero cannot overflow, so the sign of the input names the end.
    if (__builtin_mul_overflow(hours, kTicksPerHour, &ticks)) return Saturate(hours > 0, saturated);
    return TimeSpan(ticks);
}

TimeSpan TimeSpan::FromWholeSeconds(std::int64_t seconds, bool* saturated) {
    if (saturated) *saturated = false;
    std::int64_t ticks = 0;
    if (__builtin_mul_overflow(seconds, kTicksPerSecond, &ticks)) return Saturate(seconds > 0, saturated);
    return TimeSpan(ticks);
}

TimeSpan TimeSpan::Plus(TimeSpan other, bool* saturated) const {
    if (saturated) *saturated = false;
    std::int64_t ticks = 0;
    // A sum overflows only when both operands have the same sign, so the sign of other is enough
    // to choose the end.
    if (__builtin_add_overflow(ticks_, other.ticks_, &ticks)) return Saturate(other.ticks_ > 0, saturated);
    return TimeSpan(ticks);
}

TimeSpan TimeSpan::Minus(TimeSpan other, bool* saturated) const {
    if (saturated) *saturated = false;
    std::int64_t ticks = 0;
    // A difference overflows only when the signs differ, so subtracting a negative span can only
    // pass Max. Zero minus Min() gives Max().
    if (__builtin_sub_overflow(ticks_, other.ticks_, &ticks)) return Saturate(other.ticks_ < 0, saturated);
    return TimeSpan(ticks);
}

std::string TimeSpan::ToString() const {
    // The magnitude in unsigned form, so the most negative span prints too.
    std::uint64_t magnitude =
        ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    const auto perDay = static_cast<std::uint64_t>(kTicksPerDay);
    const auto perHour = static_cast<std::uint64_t>(kTicksPerHour);
    const auto perMinute = static_cast<std::uint64_t>(kTicksPerMinute);
    const auto perSecond = static_cast<std::uint64_t>(kTicksPerSecond);
    std::uint64_t days = magnitude / perDay;
    // Each unit takes the remainder of the next larger one: 93,784.5 s prints as
    // "1.02:03:04.5000000".
    std::uint64_t hours = magnitude % perDay / perHour;
    std::uint64_t minutes = magnitude % perHour / perMinute;
    std::uint64_t seconds = magnitude % perMinute / perSecond;
    std::uint64_t fraction = magnitude % perSecond;

    std::string text = ticks_ < 0 ? "-" : "";
    char part[48];
    if (days > 0) {
        std::snprintf(part, sizeof part, "%llu.", static_cast<unsigned long long>(days));
        text += part;
    }
    std::snprintf(part, sizeof part, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(hours),
                  static_cast<unsigned long long>(minutes), static_cast<unsigned long long>(seconds));
    text += part;
    if (fraction > 0) {
        // The zero padding carries the place value: one tick prints as ".0000001".
        std::snprintf(part, sizeof part, ".%07llu", static_cast<unsigned long long>(fraction));
        text += part;
    }
    return text;
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& out) {
    std::size_t at = 0;
    bool negative = !text.empty() && text[0] == '-';
    if (negative) ++at;

    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // The part before the first '.' or ':' is the day count when a '.' ends it.
    std::size_t colon = text.find(':', at);
    std::size_t dot = text.find('.', at);
    // A '.' before the first ':' ends the days, as in "1.02:03:04"; in "02:03:04.5" it comes later
    // and starts the fraction.
    if (dot != std::string_view::npos && (colon == std::string_view::npos || dot < colon)) {
        // Eight digits cover the largest span, which has 10,675,199 whole days. Bigger counts such
        // as 99,999,999 get through here and fail the overflow checks below.
        if (!ReadNumber(text, at, 8, days) || at != dot) return false;
        ++at;
    }
    if (!ReadTwoDigits(text, at, hours) || at >= text.size() || text[at++] != ':') return false;
    if (!ReadTwoDigits(text, at, minutes) || at >= text.size() || text[at++] != ':') return false;
    if (!ReadTwoDigits(text, at, seconds)) return false;
    if (at < text.size()) {
        if (text[at++] != '.') return false;
        std::size_t start = at;
        if (!ReadNumber(text, at, 7, fraction)) return false;
        // Scales a short fraction to ticks: ".5" reads as 5 and is multiplied by ten six times,
        // giving 5,000,000.
        for (std::size_t n = at - start; n < 7; ++n) fraction *= 10;
    }
    // Rejects trailing text and out-of-range fields, so "24:00:00" fails and must be written
    // "1.00:00:00".
    if (at != text.size() || hours > 23 || minutes > 59 || seconds > 59) return false;

    std::uint64_t magnitude = 0;
    const std::uint64_t parts[] = {days, hours, minutes, seconds};
    const std::int64_t scales[] = {kTicksPerDay, kTicksPerHour, kTicksPerMinute, kTicksPerSecond};
    for (int i = 0; i < 4; ++i) {
        std::uint64_t scaled = 0;
        if (__builtin_mul_overflow(parts[i], static_cast<std::uint64_t>(scales[i]), &scaled) ||
            __builtin_add_overflow(magnitude, scaled, &magnitude))
            return false;
    }
    if (__builtin_add_overflow(magnitude, fraction, &magnitude)) return false;
    // The negative side reaches one tick further, which lets Min() parse.
    const std::uint64_t limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
    if (magnitude > limit) return false;
    // Negating in unsigned arithmetic avoids signed overflow at 2^63. This is the first write to
    // out, after all the checks.
    out = negative ? TimeSpan(static_cast<std::int64_t>(0 - magnitude))
                   : TimeSpan(static_cast<std::int64_t>(magnitude));
    return true;
}

}  // namespace Brackwater::Utility
