#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace bw {

// A stretch of text in one style, or one inline sprite (then `text` is empty and `sprite` or
// `spriteIndex` says which).
struct TextRun {
    std::string text;
    Color color;
    float size = 0;
    bool bold = false;
    std::string sprite;    // by name
    int spriteIndex = -1;  // by index into the text's sprite sheet
    bool operator==(const TextRun&) const = default;
};

// The markup of display texts: <color=white> (a name or #RRGGBB[AA]), <alpha=#80>, <b>, <size=40> (pixels;
// 0.8 or 80% of the size around it), <br>, <sprite=0> (the text's sprite sheet) and <sprite name=coin>.
// A tag left open runs to the end of the text; a closing tag closes the latest open tag of its name,
// whatever was opened after it, and one with nothing to close is dropped. Unknown or malformed tags
// stay in the text as written.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view source, Color baseColor, float baseSize);
    // The same text with the markup taken out (a <br> becomes a line break), unknown tags kept.
    static std::string Plain(std::string_view source);
    static bool TryParseColor(std::string_view value, Color& out);
};

}  // namespace bw
