/*
 * Converts floats to and from text with the locale-independent charconv functions.
 */
#include "game/core/FloatText.h"

#include <charconv>
#include <cmath>

namespace Brackwater::Utility {

std::string FloatText::ToString(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the length comes from result.ptr.
    return std::string(buffer, result.ptr);
}

bool FloatText::TryParse(std::string_view text, float& out) {
    if (text.empty()) return false;
    // from_chars refuses a leading '+', as the writer never writes one.
    float value = 0.0f;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5x" stops before the x and "inf" is not finite, so both fail.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

}  // namespace Brackwater::Utility
