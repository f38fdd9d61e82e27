#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace bw {

// The device's wall clock with an offset that tests and the settings file move to make days pass.
// Thread-safe. The stored date-time text is the same on every device whatever its language or region.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    // The device's local civil time, returned on the same clock type so it can be stored as text.
    static TimePoint LocalNow();

    static double OffsetSeconds();
    static void SetOffsetSeconds(double seconds);
    static void AddOffsetSeconds(double seconds);

    // "MM/dd/yyyy HH:mm:ss", 24-hour clock, no zone; the fraction of the second is dropped.
    static std::string FormatDateTime(TimePoint time);
    // Accepts exactly the text FormatDateTime writes, for a real calendar date. False, and `out`
    // untouched, for anything else: the caller falls back to its own default.
    static bool TryParseDateTime(std::string_view text, TimePoint& out);

    // ISO 8601 in UTC with milliseconds ("2026-12-29T07:53:16.123Z"), for event logs.
    static std::string FormatTimestamp(TimePoint time);
};

}  // namespace bw
