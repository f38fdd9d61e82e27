#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/ui/UITexture.h"

namespace bw {

// One rasterised glyph in the atlas. Metrics are in pixels of its raster size.
struct GlyphInfo {
    bool missing = false;  // the font has no such character: drawn as a box
    float advance = 0;
    int width = 0, height = 0;
    int bearingX = 0, bearingY = 0;  // from the pen position on the baseline to the bitmap's top-left
    Vector2 uvMin, uvMax;
};

// A FreeType face with a glyph atlas filled on demand. Main thread only.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The system's CJK font (Simplified Chinese face of Noto Sans CJK); null with an error when missing.
    static Font* Default();
    // A font file; for a collection, the first face whose family name contains `familyHint` (or face 0).
    static std::unique_ptr<Font> Load(const std::string& path, const std::string& familyHint = {});

    const GlyphInfo& Glyph(char32_t codepoint, int pixelSize, bool bold);
    float Ascender(int pixelSize);
    float Descender(int pixelSize);  // negative: below the baseline
    float LineHeight(int pixelSize);
    const std::string& Family() const { return family_; }

    UITexture* Atlas() { return atlas_.get(); }
    // Grows each time the full atlas was emptied: laid-out texts holding old coordinates lay out again.
    int AtlasGeneration() const { return generation_; }

private:
    Font() = default;
    bool SetSize(int pixelSize);
    void ClearAtlas();
    bool Place(int w, int h, int& x, int& y);

    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    std::string family_;
    int currentSize_ = 0;
    std::unique_ptr<UITexture> atlas_;
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;
    struct Metrics {
        float ascender, descender, height;
    };
    std::unordered_map<int, Metrics> metrics_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    int generation_ = 0;
};

}  // namespace bw
