/*
 * Shortens a whole number to its leading digits, a few decimals and a suffix. The int and float
 * overloads only write their value out as digits and pass it on, so the formatting is done once,
 * on text. That way the length is not bound to a number type, and the smallest int needs no
 * negation, which would overflow.
 */
#include "game/core/MoneyConverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace Brackwater::Utility {
namespace {

// The empty check also turns away a lone "-", whose digits part is empty.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Four groups or more share "X". Zero groups never get here, as amounts of up to 3 digits return
// earlier.
std::string_view Suffix(std::size_t groups) {
    switch (groups) {
        case 1:
            return "K";
        case 2:
            return "Mil";
        case 3:
            return "Bil";
        default:
            return "X";
    }
}

}  // namespace

std::string MoneyConverter::ReturnIdleMoneyString(std::string_view moneyString, int decimalLength,
                                                  std::string_view cashString, bool removeDecimalsIfZero) {
    const bool negative = !moneyString.empty() && moneyString.front() == '-';
    std::string_view digits = negative ? moneyString.substr(1) : moneyString;
    if (!AllDigits(digits)) {
        bw::Log::Error("MoneyConverter: \"" + std::string(moneyString) + "\" is not a whole number");
        return std::string(cashString) + std::string(moneyString);
    }
    std::string text = negative ? "-" : "";
    text += cashString;
    const std::size_t length = digits.size();
    if (length <= 3) return text + std::string(digits);

    // 7 digits give 2 groups and a lead of 1, so "1234567" starts "1" and ends "Mil"; 6 digits
    // give 1 group and a lead of 3, so "123456" starts "123" and ends "K".
    const std::size_t groups = (length - 1) / 3;
    const std::size_t lead = (length - 1) % 3 + 1;
    text += digits.substr(0, lead);
    std::string decimals;
    if (decimalLength > 0) {
        // The cap at length - 1 holds back the last digit: "1234" with decimalLength 5 ends at 3
        // and gives "1.23K".
        const std::size_t end = std::min(lead + static_cast<std::size_t>(decimalLength), length - 1);
        if (end > lead) decimals = std::string(digits.substr(lead, end - lead));
    }
    if (removeDecimalsIfZero) {
        // Only trailing zeros: "1.05K" must not turn into "1.5K".
        while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    }
    if (!decimals.empty()) text += "." + decimals;
    return text += Suffix(groups);
}

std::string MoneyConverter::ReturnIdleMoneyString(int moneyValue, int decimalLength,
                                                  std::string_view cashString, bool removeDecimalsIfZero) {
    return ReturnIdleMoneyString(std::to_string(moneyValue), decimalLength, cashString, removeDecimalsIfZero);
}

std::string MoneyConverter::ReturnIdleMoneyString(float moneyValue, int decimalLength,
                                                  std::string_view cashString, bool removeDecimalsIfZero) {
    if (!std::isfinite(moneyValue)) {
        bw::Log::Error("MoneyConverter: the amount is not a finite number; showing 0");
        moneyValue = 0.0f;
    }
    // A float's whole part written out exactly: plain digits, no exponent.
    char buffer[64];
    // The largest float has 39 digits, so the buffer has room to spare.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(std::floor(moneyValue)),
                                std::chars_format::fixed, 0);
    std::string_view whole(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // Negative zero stays negative through floor and would print with a minus sign.
    if (whole == "-0") whole = "0";
    return ReturnIdleMoneyString(whole, decimalLength, cashString, removeDecimalsIfZero);
}

}  // namespace Brackwater::Utility
