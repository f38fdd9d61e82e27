#pragma once
#include <string>
#include <string_view>

namespace Brackwater::Utility {

// Amounts as the screens show them: 1234 -> "1.23K", with the suffixes "K", "Mil", "Bil" and "X".
class MoneyConverter {
public:
    // moneyString: decimal digits, optionally after a '-'. Up to 3 digits print whole; longer ones print
    // the leading group, up to decimalLength cut-off (never rounded) digits of the next ones (the last
    // digit never) and the suffix of the group count. removeDecimalsIfZero drops trailing zeros of those
    // digits ("1.05K", "1K"). A negative amount is formatted by its magnitude with the sign in front.
    // Anything else is logged and given back unformatted after cashString.
    static std::string ReturnIdleMoneyString(std::string_view moneyString, int decimalLength,
                                             std::string_view cashString, bool removeDecimalsIfZero);
    static std::string ReturnIdleMoneyString(int moneyValue, int decimalLength, std::string_view cashString,
                                             bool removeDecimalsIfZero);
    // Rounded down to a whole number first. NaN and infinities are logged and shown as 0.
    static std::string ReturnIdleMoneyString(float moneyValue, int decimalLength, std::string_view cashString,
                                             bool removeDecimalsIfZero);
};

}  // namespace Brackwater::Utility
