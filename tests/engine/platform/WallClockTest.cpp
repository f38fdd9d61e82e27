/*
 * Pins the text forms of WallClock: a month/day/year date time that is written and parsed to the
 * second, and an ISO timestamp with milliseconds. It also checks the static offset that shifts
 * UtcNow. Expected times are built from calendar fields with chrono, so they don't depend on the
 * code being tested.
 */
#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace bw {
namespace {
using namespace std::chrono;

// sys_days counts days from 1970-01-01 in UTC, so no local time zone enters and earlier dates give
// negative values.
WallClock::TimePoint At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
    return sys_days(year(y) / month(m) / day(d)) + hours(hh) + minutes(mm) + seconds(ss);
}

TEST(PlatformWallClock, DateTimeTextRoundTrips) {
    struct Case {
        WallClock::TimePoint time;
        const char* text;
    };
    // The 1969 row is -14182940 s, or about -164.15 days. Splitting it into day and time needs
    // rounding down to day -165, since cutting toward zero would print July 21.
    const Case cases[] = {
        {At(2000, 1, 1, 0, 0, 0), "01/01/2000 00:00:00"},
        {At(2024, 2, 29, 23, 59, 59), "02/29/2024 23:59:59"},
        {At(2026, 12, 29, 7, 5, 3), "12/29/2026 07:05:03"},
        {At(1969, 7, 20, 20, 17, 40), "07/20/1969 20:17:40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WallClock::FormatDateTime(c.time), c.text);
        WallClock::TimePoint parsed;
        ASSERT_TRUE(WallClock::TryParseDateTime(c.text, parsed));
        EXPECT_EQ(parsed, c.time);
    }
}

TEST(PlatformWallClock, WritingDropsTheFractionOfTheSecond) {
    // 999 ms shows that the fraction is cut, not rounded: rounding would write 10:00:01.
    auto time = At(2026, 6, 1, 10, 0, 0) + milliseconds(999);
    EXPECT_EQ(WallClock::FormatDateTime(time), "06/01/2026 10:00:00");
    WallClock::TimePoint parsed;
    ASSERT_TRUE(WallClock::TryParseDateTime(WallClock::FormatDateTime(time), parsed));
    EXPECT_EQ(parsed, At(2026, 6, 1, 10, 0, 0));
}

TEST(PlatformWallClock, TextThatIsNotADateTimeIsReportedAndLeavesTheValue) {
    const char* bad[] = {
        "",
        "DELETED",
        "13/01/2026 10:00:00",  // month 13
        "02/29/2025 10:00:00",  // not a leap year
        "04/31/2026 10:00:00",  // April has 30 days
        "00/10/2026 10:00:00",
        "01/05/2026 24:00:00",
        "01/05/2026 10:60:00",
        "01/05/2026 10:00:60",
        "1/5/2026 10:00:00",     // the game always writes two digits
        "01/05/2026 10:00:00 ",  // trailing space
        "01/05/2026 10:00:00.5",
        "2026-01-05T10:00:00",
        "01-05-2026 10:00:00",
        "01/05/0000 10:00:00",
        "0a/05/2026 10:00:00",
    };
    const auto untouched = At(2000, 1, 1, 0, 0, 0);
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Set afresh for each row, so a value written by one bad text can't carry over to the next
        // check.
        WallClock::TimePoint out = untouched;
        EXPECT_FALSE(WallClock::TryParseDateTime(text, out));
        EXPECT_EQ(out, untouched);
    }
}

TEST(PlatformWallClock, OffsetMovesNow) {
    WallClock::SetOffsetSeconds(0.0);
    auto before = WallClock::UtcNow();
    WallClock::SetOffsetSeconds(86400.0);
    // Set replaces the offset and Add builds on it: 86400 + 3600 = 90000 s, which is 25 hours.
    WallClock::AddOffsetSeconds(3600.0);
    EXPECT_DOUBLE_EQ(WallClock::OffsetSeconds(), 90000.0);
    auto moved = WallClock::UtcNow();
    // A day and an hour ahead, give or take how long these lines took.
    EXPECT_GE(moved - before, hours(25));
    EXPECT_LT(moved - before, hours(25) + minutes(1));
    // The offset is static and outlives the test, so it goes back to 0 for whatever reads the
    // clock next.
    WallClock::SetOffsetSeconds(0.0);
}

TEST(PlatformWallClock, TimestampIsIsoUtcWithMilliseconds) {
    EXPECT_EQ(WallClock::FormatTimestamp(At(2026, 12, 29, 7, 53, 16) + milliseconds(123)),
              "2026-12-29T07:53:16.123Z");
}

}  // namespace
}  // namespace bw
