#pragma once
#include <string>
#include <string_view>

namespace Brackwater::Utility {

// Floats as stored texts: "." as the decimal point on every device, in the shortest form that reads
// back as the same float ("0.1", "0.25", "1e-05").
class FloatText {
public:
    static std::string ToString(float value);
    // The whole text must be one finite number. False, and `out` untouched, for anything else.
    static bool TryParse(std::string_view text, float& out);
};

}  // namespace Brackwater::Utility
