/*
 * Checks how amounts of money become short texts with a suffix, and what is shown for input that
 * is no number. The first test runs a table over the text, int and float forms of the same call.
 * The second captures the log, because bad input must still return something to show and also
 * report an error.
 */
#include "game/core/MoneyConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace Brackwater::Utility {
namespace {

// The arguments are the amount, the number of decimals, a prefix and whether trailing zeros are
// dropped.
TEST(MoneyConverter, ShortTexts) {
    using M = MoneyConverter;
    struct Case {
        std::string text;
        const char* expected;
    };
    // Digits are cut, so 12345 gives 12.34K and not 12.35K. Floats are first taken down to a whole
    // number: 0.5 becomes 0 but -0.5 becomes -1. The smallest int has a magnitude of 2147483648,
    // which does not fit an int, so its sign cannot simply be flipped in that type. The largest
    // float, about 3.4028e38, has 39 digits and so keeps three of them before the point.
    const Case cases[] = {
        {M::ReturnIdleMoneyString("999", 2, "", false), "999"},
        {M::ReturnIdleMoneyString("0", 2, "", false), "0"},
        {M::ReturnIdleMoneyString("1000", 2, "", false), "1.00K"},
        {M::ReturnIdleMoneyString("1000", 2, "", true), "1K"},
        // Only trailing zeros go: 1050 must not read as 1,500.
        {M::ReturnIdleMoneyString("1050", 2, "", true), "1.05K"},
        {M::ReturnIdleMoneyString("1500", 2, "", true), "1.5K"},
        {M::ReturnIdleMoneyString("1234", 2, "", false), "1.23K"},
        {M::ReturnIdleMoneyString("12345", 2, "", false), "12.34K"},
        {M::ReturnIdleMoneyString("999999", 2, "", false), "999.99K"},
        {M::ReturnIdleMoneyString("1000000", 2, "", false), "1.00Mil"},
        {M::ReturnIdleMoneyString("1234567890", 2, "", false), "1.23Bil"},
        {M::ReturnIdleMoneyString("1000000000000", 2, "", false), "1.00X"},
        // The last digit is never a decimal, and digits are cut, not rounded.
        {M::ReturnIdleMoneyString("1234", 3, "", false), "1.23K"},
        {M::ReturnIdleMoneyString("1299", 1, "", false), "1.2K"},
        {M::ReturnIdleMoneyString("1234", 0, "", false), "1K"},
        {M::ReturnIdleMoneyString("1234", -1, "", false), "1K"},
        {M::ReturnIdleMoneyString("1234", 2, "+", false), "+1.23K"},
        {M::ReturnIdleMoneyString(1234, 2, "", false), "1.23K"},
        {M::ReturnIdleMoneyString(1234.9f, 2, "", false), "1.23K"},
        {M::ReturnIdleMoneyString(999.99f, 2, "", false), "999"},
        // The sign stands in front of the formatted magnitude; it is not a digit.
        {M::ReturnIdleMoneyString(-999, 2, "", false), "-999"},
        {M::ReturnIdleMoneyString(-1234, 2, "$", false), "-$1.23K"},
        {M::ReturnIdleMoneyString(std::numeric_limits<int>::min(), 2, "", false), "-2.14Bil"},
        {M::ReturnIdleMoneyString(-0.5f, 2, "", false), "-1"},
        {M::ReturnIdleMoneyString(0.5f, 2, "", false), "0"},
        {M::ReturnIdleMoneyString(std::numeric_limits<float>::max(), 2, "", false), "340.28X"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(MoneyConverter, AmountsThatAreNotNumbersAreLogged) {
    bw::LogCapture log;
    // Text that is not a number comes back unchanged behind the prefix.
    EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString("12a4", 2, "$", false), "$12a4");
    EXPECT_TRUE(log.HasError("MoneyConverter: \"12a4\" is not a whole number"));
    EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString("-", 2, "", false), "-");
    EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(std::nanf(""), 2, "", false), "0");
    EXPECT_TRUE(log.HasError("MoneyConverter: the amount is not a finite number; showing 0"));
    // One error for each of the three bad amounts: "12a4", a lone minus sign and NaN.
    EXPECT_EQ(log.CountErrors(), 3);
}

}  // namespace
}  // namespace Brackwater::Utility
