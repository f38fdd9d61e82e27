#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Brackwater::Utility {

// A signed length of time in 100 ns ticks, 64-bit so that very long skips (an ad that takes 999,999
// hours off a wait) cannot wrap. Arithmetic saturates at the ends instead of wrapping.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick; NaN gives zero, out-of-range values the nearest end.
    static TimeSpan FromSeconds(double seconds);
    // `saturated`, when given, tells whether the result hit an end.
    static TimeSpan FromHours(std::int64_t hours, bool* saturated = nullptr);
    static TimeSpan FromWholeSeconds(std::int64_t seconds, bool* saturated = nullptr);
    static constexpr TimeSpan Max() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan Min() { return TimeSpan(INT64_MIN); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }

    // Saturating; `saturated` tells whether it did.
    TimeSpan Plus(TimeSpan other, bool* saturated = nullptr) const;
    TimeSpan Minus(TimeSpan other, bool* saturated = nullptr) const;

    constexpr bool operator==(const TimeSpan&) const = default;
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // The stored form "[-][d.]hh:mm:ss[.fffffff]": days only when not zero, seven fraction digits only
    // when there is a fraction of a second.
    std::string ToString() const;
    // Accepts exactly the form ToString writes (with one or more day digits, 1 to 7 fraction digits).
    // False, and `out` untouched, for anything else.
    static bool TryParse(std::string_view text, TimeSpan& out);

private:
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace Brackwater::Utility
