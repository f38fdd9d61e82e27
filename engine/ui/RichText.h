#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace bw {

// A stretch of text in one style, or one inline sprite (then `text` is empty).
struct TextRun {
    std::string text;
    Color color;
    float size = 0;
    bool bold = false;
    std::string sprite;
    bool operator==(const TextRun&) const = default;
};

// The markup of display texts: <color=white>..</color> (a name or #RRGGBB[AA]), <b>..</b>,
// <size=40>..</size> (pixels, or 150% of the size around it) and <sprite name=coin>. A tag that is not
// closed, closed out of order, unknown or malformed stays in the text as written.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view source, Color baseColor, float baseSize);
    // The same text with the markup taken out, tags kept as written where they are not valid.
    static std::string Plain(std::string_view source);
    static bool TryParseColor(std::string_view value, Color& out);
};

}  // namespace bw
