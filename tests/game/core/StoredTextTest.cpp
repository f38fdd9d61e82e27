/*
 * Checks the text forms in which time spans and floats are stored: writing gives one exact text,
 * reading it gives the same value back, and other texts are refused without touching the output.
 * It also checks that time span arithmetic stops at the ends of its range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "game/core/FloatText.h"
#include "game/core/TimeSpan.h"

namespace Brackwater::Utility {
namespace {

// One tick is the seventh decimal of a second. 93784 seconds split into 86400 + 7200 + 180 + 4,
// which gives "1.02:03:04". Min lies one tick further from zero than Max, so its digits are valid
// only with the minus sign; without it they are among the refused texts below.
TEST(StoredTimeSpan, WritesTheStoredFormAndReadsItBack) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan::FromSeconds(1.5), "00:00:01.5000000"},
        {TimeSpan::FromTicks(1), "00:00:00.0000001"},
        {TimeSpan::FromHours(-2), "-02:00:00"},
        {TimeSpan::FromSeconds(-0.25), "-00:00:00.2500000"},
        {TimeSpan::FromSeconds(93784), "1.02:03:04"},
        {TimeSpan::FromHours(-999999), "-41666.15:00:00"},
        {TimeSpan::Max(), "10675199.02:48:05.4775807"},
        {TimeSpan::Min(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        // No case has 42 ticks, so a parser that reports success without writing the value is
        // caught.
        TimeSpan read = TimeSpan::FromTicks(42);
        EXPECT_TRUE(TimeSpan::TryParse(c.text, read)) << c.text;
        EXPECT_EQ(read, c.span) << c.text;
    }
}

// Hours stop at 23 and need two digits, minutes and seconds stop at 59, and a fraction has one to
// seven digits. Larger amounts have to be carried: "24:00:00" is refused, not read as a day.
TEST(StoredTimeSpan, RefusesOtherTextsAndLeavesTheValue) {
    const char* bad[] = {"",
                         "-",
                         "abc",
                         "1:00:00",
                         "00:00",
                         "00:60:00",
                         "24:00:00",
                         "00:00:60",
                         "00:00:00.",
                         "00:00:00.12345678",
                         "1.",
                         "+00:00:01",
                         " 00:00:00",
                         "00:00:00 ",
                         "1.2.03:04:05",
                         "99999999.00:00:00",
                         "10675199.02:48:05.4775808",
                         "--00:00:01"};
    for (const char* text : bad) {
        TimeSpan read = TimeSpan::FromTicks(42);
        EXPECT_FALSE(TimeSpan::TryParse(text, read)) << text;
        EXPECT_EQ(read.Ticks(), 42) << text;
    }
}

TEST(StoredTimeSpan, ArithmeticSaturatesInsteadOfWrapping) {
    bool saturated = false;
    EXPECT_EQ(TimeSpan::FromHours(INT64_MAX / 1000, &saturated), TimeSpan::Max());
    EXPECT_TRUE(saturated);
    // The flag comes in as true from the call before and must go out false, so a result within
    // range has to clear it.
    EXPECT_EQ(TimeSpan::FromHours(-999999, &saturated).TotalSeconds(), -999999.0 * 3600.0);
    EXPECT_FALSE(saturated);
    EXPECT_EQ(TimeSpan::Min().Minus(TimeSpan::FromTicks(1), &saturated), TimeSpan::Min());
    EXPECT_TRUE(saturated);
    EXPECT_EQ(TimeSpan::Max().Plus(TimeSpan::FromTicks(1), &saturated), TimeSpan::Max());
    EXPECT_TRUE(saturated);
    EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan::Max());
    // NaN lies at neither end of the range, so it becomes zero, while a finite value that is too
    // large becomes Max.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
}

TEST(StoredFloat, ShortestTextThatReadsBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.0f, "0"},
                          {1.0f, "1"},
                          {0.1f, "0.1"},
                          {0.25f, "0.25"},
                          {-2.5f, "-2.5"},
                          {1e-05f, "1e-05"},
                          {0.333333343f, "0.33333334"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::ToString(c.value), c.text);
        float read = 7.0f;
        EXPECT_TRUE(FloatText::TryParse(c.text, read)) << c.text;
        EXPECT_EQ(read, c.value) << c.text;
    }
    for (const char* bad : {"", "nan", "inf", "-inf", "0.5x", "1,5", " 1", "+1"}) {
        float read = 7.0f;
        EXPECT_FALSE(FloatText::TryParse(bad, read)) << bad;
        EXPECT_EQ(read, 7.0f) << bad;
    }
}

}  // namespace
}  // namespace Brackwater::Utility
