#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"

namespace bw {

class Font;
class SpriteSheet;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    Rect rect;  // the box, in the text's local units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Canvas pixels per unit: glyphs are rasterised at this scale so screen text stays sharp.
    float rasterScale = 1.0f;
    // Where `<sprite=N>` looks (and `<sprite name=X>` after the named sprites); may be null.
    const SpriteSheet* spriteSheet = nullptr;
};

// One drawn quad of a laid-out text.
struct PlacedGlyph {
    char32_t codepoint = 0;
    Rect box;  // local units
    Vector2 uvMin, uvMax;
    Color color;
    bool missing = false;
    std::shared_ptr<Sprite> sprite;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    float width = 0;   // the widest line
    float height = 0;  // all lines
};

// Breaks runs into lines (at spaces, and between Chinese characters, which need no spaces) and places
// every glyph in the box.
class TextLayout {
public:
    static TextLayoutResult Build(const std::vector<TextRun>& runs, const TextSettings& settings, Font& font);
    // UTF-8 to code points; a malformed byte becomes U+FFFD.
    static std::u32string Decode(std::string_view utf8);
};

}  // namespace bw
