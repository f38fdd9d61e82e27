/*
 * Turns characters into glyph images packed in one texture, on demand. Load opens a face and
 * creates the empty atlas; Glyph then looks a character up by code point, size and weight, and on
 * a miss has FreeType rasterise it, asks Place for a spot, copies the pixels in and caches the
 * metrics. When no spot is left the whole atlas is emptied and filling starts again, with a
 * generation counter to tell holders of old coordinates. The face has one current size at a time,
 * so SetSize comes before metrics or glyphs are read.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>

#include "engine/core/Log.h"

namespace bw {
namespace {
constexpr int kAtlasSize = 2048;
constexpr int kMaxPixelSize = 256;

// Packs size and weight below the code point. A clamped size takes at most 512 once doubled, well
// inside the 20 low bits, so keys do not collide; size 16 in bold gives 33 there.
std::uint64_t Key(char32_t cp, int size, bool bold) {
    return (std::uint64_t(cp) << 20) | (std::uint64_t(size) << 1) | (bold ? 1u : 0u);
}

std::string Hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}
}  // namespace

// The face goes first, because closing the library also destroys the faces it still owns.
Font::~Font() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// The search runs once per process; a null result is kept too, so a font installed later is not
// noticed.
Font* Font::Default() {
    static std::unique_ptr<Font> font = [] {
        const char* paths[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                               "/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc",
                               "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"};
        for (const char* p : paths) {
            // Probing first skips absent paths quietly, where Load would log an error.
            if (std::FILE* f = std::fopen(p, "rb")) {
                std::fclose(f);
                if (auto font = Load(p, "CJK SC")) return font;
            }
        }
        Log::Error("Font: no CJK font found (install fonts-noto-cjk); texts will not draw");
        return std::unique_ptr<Font>();
    }();
    return font.get();
}

std::unique_ptr<Font> Font::Load(const std::string& path, const std::string& familyHint) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log::Error("Font: FreeType did not start");
        return nullptr;
    }
    FT_Face face = nullptr;
    // Index -1 opens no real face; it only reports how many the file holds.
    if (FT_New_Face(lib, path.c_str(), -1, &face) != 0) {
        Log::Error("Font: cannot open '" + path + "'");
        FT_Done_FreeType(lib);
        return nullptr;
    }
    long faces = face->num_faces;
    FT_Done_Face(face);
    face = nullptr;
    for (long i = 0; i < faces; ++i) {
        FT_Face f = nullptr;
        if (FT_New_Face(lib, path.c_str(), i, &f) != 0) continue;
        std::string fam = f->family_name ? f->family_name : "";
        if (familyHint.empty() || fam.find(familyHint) != std::string::npos) {
            face = f;
            break;
        }
        FT_Done_Face(f);
    }
    // No family matched, so face 0 is taken; the loop has already closed the faces it rejected.
    if (!face && FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        Log::Error("Font: no usable face in '" + path + "'");
        FT_Done_FreeType(lib);
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->library_ = lib;
    font->face_ = face;
    font->family_ = face->family_name ? face->family_name : path;
    font->atlas_ = std::make_unique<UITexture>(kAtlasSize, kAtlasSize, UITexture::Format::Alpha8);
    return font;
}

bool Font::SetSize(int px) {
    if (px == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, static_cast<FT_UInt>(px)) != 0) return false;
    currentSize_ = px;
    return true;
}

// A miss caches all three metrics for the clamped size, converted from FreeType's 1/64 pixel
// units.
float Font::Ascender(int px) {
    px = std::max(1, std::min(px, kMaxPixelSize));
    auto it = metrics_.find(px);
    if (it == metrics_.end()) {
        SetSize(px);
        FT_Size_Metrics& m = static_cast<FT_Face>(face_)->size->metrics;
        it = metrics_.emplace(px, Metrics{m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f}).first;
    }
    return it->second.ascender;
}
// Ascender fills the cache entry; the key must be clamped the same way here, or the lookup would
// insert a zeroed one.
float Font::Descender(int px) {
    Ascender(px);
    return metrics_[std::max(1, std::min(px, kMaxPixelSize))].descender;
}
float Font::LineHeight(int px) {
    Ascender(px);
    return metrics_[std::max(1, std::min(px, kMaxPixelSize))].height;
}

// Emptying the cache destroys its GlyphInfo objects, so references returned by Glyph are valid
// only until this runs.
void Font::ClearAtlas() {
    std::fill(atlas_->Pixels().begin(), atlas_->Pixels().end(), 0);
    atlas_->MarkDirty();
    glyphs_.clear();
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    ++generation_;
}

// Fills rows from left to right, leaving a one-pixel gap. With the pen at 2000 a width of 60 needs
// 2061, more than 2048, so the pen returns to 1 and moves down by the row's height plus one. False
// means the glyph is too big or the atlas is full.
bool Font::Place(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    if (penX_ + w + 1 > kAtlasSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize) return false;
    x = penX_;
    y = penY_;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

const GlyphInfo& Font::Glyph(char32_t cp, int px, bool bold) {
    px = std::max(1, std::min(px, kMaxPixelSize));
    std::uint64_t key = Key(cp, px, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    FT_Face face = static_cast<FT_Face>(face_);
    GlyphInfo g;
    FT_UInt index = FT_Get_Char_Index(face, cp);
    SetSize(px);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) {
        // Missing characters are cached as well, with a nominal advance: 12 pixels at size 20.
        g.missing = true;
        g.advance = px * 0.6f;
        Log::ErrorOnce("Font.missing:" + Hex(cp),
                       "Font: '" + family_ + "' has no glyph for " + Hex(cp) + "; it is drawn as a box");
        return glyphs_.emplace(key, g).first->second;
    }
    FT_GlyphSlot slot = face->glyph;
    // Extra weight in 1/64 pixels: a 24th of the size, but at least one pixel. Size 48 gives 128,
    // two pixels; size 16 gives 42, raised to 64. The advance widens by the same amount.
    FT_Pos strength = bold ? std::max<FT_Pos>(64, px * 64 / 24) : 0;
    if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, strength);
    FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = (slot->advance.x + strength) / 64.0f;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    // Blank glyphs such as a space take no atlas room and keep only their advance.
    if (g.width > 0 && g.height > 0) {
        int x = 0, y = 0;
        if (!Place(g.width, g.height, x, y)) {
            Log::Warning("Font: glyph atlas full; emptied and refilled");
            // This has to come before the new glyph is cached, since it would wipe that entry too.
            ClearAtlas();
            Place(g.width, g.height, x, y);
        }
        auto& pixels = atlas_->Pixels();
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                pixels[static_cast<std::size_t>(y + row) * kAtlasSize + x + col] =
                    bm.buffer[row * bm.pitch + col];
        atlas_->MarkDirty();
        float inv = 1.0f / kAtlasSize;
        // Bitmap rows are top first: the top of the glyph is at the smaller v.
        g.uvMin = {x * inv, (y + g.height) * inv};
        g.uvMax = {(x + g.width) * inv, y * inv};
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace bw
