/*
 * Reads the system clock shifted by one shared atomic offset, and converts time points to and from
 * text. UtcNow applies the offset and LocalNow builds on it, so both move together. The formatters
 * split a time into calendar fields without converting zones, so callers must know which of the
 * two clocks a time came from.
 */
#include "engine/platform/WallClock.h"

#include <atomic>
#include <cstdio>
#include <ctime>

namespace bw {
namespace {
using namespace std::chrono;

std::atomic<double> gOffsetSeconds{0.0};

WallClock::TimePoint WithOffset(WallClock::TimePoint t) {
    // The offset may hold fractions of a second, so it needs an explicit cast to the clock's
    // integer ticks.
    return t + duration_cast<system_clock::duration>(duration<double>(gOffsetSeconds.load()));
}

struct Civil {
    int year, month, day, hour, minute, second, millisecond;
};

Civil ToCivil(WallClock::TimePoint t) {
    // Rounds down, not towards zero, so times before 1970 work: -1 ms falls on 31 December 1969 at
    // 23:59:59.999 instead of giving a negative time of day.
    auto ms = floor<milliseconds>(t);
    auto day = floor<days>(ms);
    year_month_day ymd{day};
    hh_mm_ss<milliseconds> hms{ms - day};
    return {int(ymd.year()),
            int(unsigned(ymd.month())),
            int(unsigned(ymd.day())),
            int(hms.hours().count()),
            int(hms.minutes().count()),
            int(hms.seconds().count()),
            int(hms.subseconds().count())};
}

// Reads exactly `width` decimal digits.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t width, int& out) {
    out = 0;
    // Does no bounds check; the caller must have checked the length of the text.
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

WallClock::TimePoint WallClock::UtcNow() {
    return WithOffset(system_clock::now());
}

WallClock::TimePoint WallClock::LocalNow() {
    TimePoint utc = UtcNow();
    std::time_t seconds = system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The zone difference is the one in force at the shifted time, so an offset that crosses a
    // daylight-saving change is reflected.
    return utc + std::chrono::seconds(local.tm_gmtoff);
}

double WallClock::OffsetSeconds() {
    return gOffsetSeconds.load();
}
void WallClock::SetOffsetSeconds(double seconds) {
    gOffsetSeconds.store(seconds);
}

void WallClock::AddOffsetSeconds(double seconds) {
    double current = gOffsetSeconds.load();
    // A failed exchange reloads the current value, so additions from several threads are all
    // counted.
    while (!gOffsetSeconds.compare_exchange_weak(current, current + seconds)) {
    }
}

std::string WallClock::FormatDateTime(TimePoint time) {
    Civil c = ToCivil(time);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour,
                  c.minute, c.second);
    return text;
}

bool WallClock::TryParseDateTime(std::string_view text, TimePoint& out) {
    // MM/dd/yyyy HH:mm:ss
    constexpr std::string_view kShape = "00/00/0000 00:00:00";
    // Must come first: the fixed positions read below rely on this length.
    if (text.size() != kShape.size()) return false;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        // A '0' in the shape marks a digit place, checked later by ReadDigits; the separators must
        // match exactly.
        if (kShape[i] != '0' && text[i] != kShape[i]) return false;
    }
    int month, day, year, hour, minute, second;
    if (!ReadDigits(text, 0, 2, month) || !ReadDigits(text, 3, 2, day) || !ReadDigits(text, 6, 4, year) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second))
        return false;
    year_month_day ymd{std::chrono::year(year), std::chrono::month(unsigned(month)),
                       std::chrono::day(unsigned(day))};
    // ok() refuses dates such as 02/30, but accepts year 0, which is therefore tested separately.
    if (year < 1 || !ymd.ok() || hour > 23 || minute > 59 || second > 59) return false;
    out = sys_days(ymd) + hours(hour) + minutes(minute) + seconds(second);
    return true;
}

std::string WallClock::FormatTimestamp(TimePoint time) {
    Civil c = ToCivil(time);
    char text[40];
    // The Z is plain text and converts nothing, so the time passed in must be UTC.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day, c.hour,
                  c.minute, c.second, c.millisecond);
    return text;
}

}  // namespace bw
