/*
 * Turns styled runs into positioned glyph boxes. Runs are first flattened into elements, one for
 * each character or icon, then grouped into lines by width, and last placed line by line from the
 * top of the box downwards. Glyphs are requested at pixel size and their measures divided by the
 * raster scale, so widths, breaks and boxes are all in the units of the box.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteSheet.h"

namespace bw {
namespace {

// One unbreakable piece of text. A newline has neither glyph nor sprite, and an icon has code
// point 0, which is how a sprite that was not found is recognised when placing.
struct Element {
    char32_t cp = 0;
    int run = 0;
    float advance = 0;
    float size = 0;
    bool space = false;
    bool cjk = false;
    std::shared_ptr<Sprite> sprite;
    const GlyphInfo* glyph = nullptr;
};

// Lines may break on either side of these characters without a space. The range includes the wide
// space 0x3000, which Build also treats as a space.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Closing punctuation never starts a line.
bool NoLineStart(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'！':
        case U'？':
        case U'、':
        case U'：':
        case U'；':
        case U'）':
        case U'」':
        case U'』':
        case U'》':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U')':
            return true;
        default:
            return false;
    }
}

// A half-open range of elements: end is not part of the line, and start equal to end is an empty
// line.
struct Line {
    int start = 0, end = 0;
    float width = 0;
};

// An index looks only in the sheet; a name tries the registered sprites first and then the sheet.
// The errors are keyed by what was asked for, so laying out the same text again does not repeat
// them.
std::shared_ptr<Sprite> FindSprite(const TextRun& run, const SpriteSheet* sheet) {
    if (run.spriteIndex >= 0) {
        std::shared_ptr<Sprite> s = sheet ? sheet->At(run.spriteIndex) : nullptr;
        if (!s)
            Log::ErrorOnce("Text.sprite:" + std::to_string(run.spriteIndex) + (sheet ? sheet->Path() : ""),
                           "Text: no sprite " + std::to_string(run.spriteIndex) +
                               (sheet ? " in the sprite sheet '" + sheet->Path() + "'"
                                      : " (the text has no sprite sheet)") +
                               "; it is drawn as a box");
        return s;
    }
    std::shared_ptr<Sprite> s = Sprite::Find(run.sprite);
    if (!s && sheet) s = sheet->Named(run.sprite);
    if (!s)
        Log::ErrorOnce("Text.sprite:" + run.sprite,
                       "Text: no sprite named '" + run.sprite + "'; it is drawn as a box");
    return s;
}

// Spaces at the end do not count, so centred and right-aligned lines are placed by their visible
// part.
float Width(const std::vector<Element>& e, int start, int end) {
    while (end > start && e[end - 1].space) --end;
    float w = 0;
    for (int i = start; i < end; ++i) w += e[i].advance;
    return w;
}

}  // namespace

// A broken or cut-off sequence gives U+FFFD and moves on by one byte only, so the valid characters
// after it are still read.
std::u32string TextLayout::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits give the length. For the bytes E4 BD A0 it is 3; the masks leave 4, 3D
        // and 20, which join to U+4F60.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : (c & (0x7F >> len));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& runs, const TextSettings& st, Font& font) {
    const float scale = st.rasterScale > 0 ? st.rasterScale : 1.0f;
    // At least one pixel, so tiny text still asks the font for a valid size. Size 32 at scale 1.5
    // is rasterised at 48.
    auto px = [scale](float size) { return std::max(1, static_cast<int>(std::lround(size * scale))); };
    std::vector<Element> elems;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const TextRun& run = runs[r];
        if (!run.sprite.empty() || run.spriteIndex >= 0) {
            Element e;
            e.run = r;
            e.size = run.size;
            e.cjk = true;  // lines may break around an icon
            e.sprite = FindSprite(run, st.spriteSheet);
            if (!e.sprite) {
                // No picture to measure, so a fixed share of the font size keeps room for the box
                // drawn instead.
                e.advance = run.size * 0.6f;
            } else {
                float h = e.sprite->Height() > 0 ? e.sprite->Height() : 1;
                // The icon is as high as the font size and keeps its proportions: 64 x 32 at size
                // 20 is 40 wide.
                e.advance = run.size * e.sprite->Width() / h;
            }
            elems.push_back(std::move(e));
            continue;
        }
        for (char32_t cp : Decode(run.text)) {
            Element e;
            e.cp = cp;
            e.run = r;
            e.size = run.size;
            e.space = cp == U' ' || cp == U'\t' || cp == 0x3000;
            e.cjk = IsCjk(cp);
            if (cp != U'\n') {
                // The element keeps a pointer to the font's glyph, which must stay valid until the
                // placing below is done. A tab takes the glyph and width of one space.
                e.glyph = &font.Glyph(cp == U'\t' ? U' ' : cp, px(run.size), run.bold);
                e.advance = e.glyph->advance / scale;
            }
            elems.push_back(std::move(e));
        }
    }
    // Greedy line breaking at the last opportunity that fits.
    std::vector<Line> lines;
    const int n = static_cast<int>(elems.size());
    int start = 0;
    // Runs for start equal to n as well, so empty text still has one line and a newline at the end
    // opens an empty last line.
    while (start <= n) {
        float w = 0;
        int lastBreak = -1;
        int i = start;
        // The value n + 1 means that the text is used up; a newline or a wrap replaces it.
        int end = n, next = n + 1;
        for (; i < n; ++i) {
            const Element& e = elems[i];
            if (e.cp == U'\n') {
                end = i;
                next = i + 1;
                break;
            }
            // A break is never put before a space, so spaces stay at the end of the line they
            // follow, where they neither cause a wrap nor count in its width.
            bool canBreakBefore = i > start && !NoLineStart(e.cp) &&
                                  (elems[i - 1].space || e.cjk || elems[i - 1].cjk) && !e.space;
            if (canBreakBefore) lastBreak = i;
            // With width 100 and wide characters of 30, the fourth would reach 120 and starts a
            // new line. If the fourth is a full stop, the last break lies before the third, which
            // moves down with it. A word with no break is split at i; needing i > start puts at
            // least one element on each line, so the loop advances.
            if (st.wrap && i > start && !e.space && w + e.advance > st.rect.width + 0.01f) {
                end = lastBreak > start ? lastBreak : i;
                next = end;
                break;
            }
            w += e.advance;
        }
        lines.push_back({start, end, Width(elems, start, end)});
        if (next > n) break;
        start = next;
        while (start < n && elems[start].space && st.wrap && elems[start - 1].cp != U'\n') ++start;
    }

    TextLayoutResult out;
    out.lineCount = static_cast<int>(lines.size());
    std::vector<float> ascents, heights;
    for (const Line& l : lines) {
        float maxSize = 0;
        for (int i = l.start; i < l.end; ++i) maxSize = std::max(maxSize, elems[i].size);
        // An empty line has no element to measure and takes the size of the first run, so blank
        // lines keep their height.
        if (maxSize <= 0) maxSize = runs.empty() ? 0 : runs.front().size;
        int p = px(std::max(maxSize, 1.0f));
        ascents.push_back(font.Ascender(p) / scale);
        heights.push_back(font.LineHeight(p) / scale * st.lineSpacing);
        out.width = std::max(out.width, l.width);
        out.height += heights.back();
    }
    // The alignment value counts through a 3 x 3 grid row by row: 4 gives column 1 and row 1,
    // centred both ways.
    int col = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
    float top = st.rect.y + st.rect.height;
    // For a box 100 high and text 40 high, the top drops by 30 here and by 60 for the bottom row.
    // Text taller than the box gives a negative drop and rises above it.
    if (row == 1) top -= (st.rect.height - out.height) * 0.5f;
    if (row == 2) top -= st.rect.height - out.height;
    float y = top;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float baseline = y - ascents[li];
        float x = st.rect.x;
        if (col == 1) x += (st.rect.width - l.width) * 0.5f;
        if (col == 2) x += st.rect.width - l.width;
        for (int i = l.start; i < l.end; ++i) {
            const Element& e = elems[i];
            const TextRun& run = runs[e.run];
            PlacedGlyph g;
            g.codepoint = e.cp;
            g.color = run.color;
            // A sprite that could not be found (no glyph, no code point) or a character the font lacks.
            bool missing = !e.sprite && !e.space && (e.cp == 0 || (e.glyph && e.glyph->missing));
            if (e.sprite) {
                g.sprite = e.sprite;
                // An icon keeps its own colours and takes only the run's alpha.
                g.color = Color::White().WithAlpha(run.color.a);
                // The box starts 15% of the size below the baseline, so the icon sits level with
                // the letters instead of standing on the line.
                g.box = {x, baseline - e.size * 0.15f, e.advance, e.size};
                g.uvMin = e.sprite->Uv(0, 0);
                g.uvMax = e.sprite->Uv(1, 1);
            } else if (missing) {
                g.missing = true;
                // The advance leaves a tenth free on each side, so neighbouring boxes stay apart.
                g.box = {x + e.advance * 0.1f, baseline, e.advance * 0.8f, e.size * 0.7f};
            } else if (!e.space && e.glyph && e.glyph->width > 0) {
                // bearingY is the height of the glyph's top above the baseline; taking off its
                // height gives the bottom edge that the box needs.
                g.box = {x + e.glyph->bearingX / scale,
                         baseline + (e.glyph->bearingY - e.glyph->height) / scale, e.glyph->width / scale,
                         e.glyph->height / scale};
                g.uvMin = e.glyph->uvMin;
                g.uvMax = e.glyph->uvMax;
            } else {
                x += e.advance;  // nothing to draw: a space
                continue;
            }
            out.glyphs.push_back(std::move(g));
            x += e.advance;
        }
        // This height already includes the line spacing, as does the total used for the vertical
        // alignment.
        y -= heights[li];
    }
    return out;
}

}  // namespace bw
