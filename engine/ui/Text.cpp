/*
 * Keeps a label's text settings, lays them out on demand and turns the result into quads. Setters
 * that change the layout only mark it stale; Layout rebuilds it when it is next asked for, and
 * UpdateGeometry does so ahead of PopulateMesh, which can only read the stored glyphs. Preferred
 * sizes are measured apart from that, with their own cached answers.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

namespace bw {

BW_COMPONENT(Text);

namespace {
// A plain pointer that is not owned here: the font must outlive its use by the labels.
Font* gDefaultFont = nullptr;
}

void Text::SetDefaultFont(Font* font) {
    gDefaultFont = font;
}
void Text::SetFont(Font* font) {
    font_ = font;
    Invalidate();
}
Font* Text::ActiveFont() const {
    if (font_) return font_;
    return gDefaultFont ? gDefaultFont : Font::Default();
}

void Text::SetText(std::string text) {
    // Setting the same text again, for example every frame, keeps the finished layout.
    if (text == text_) return;
    text_ = std::move(text);
    Invalidate();
}
void Text::SetFontSize(float size) {
    fontSize_ = std::fmax(1.0f, size);
    Invalidate();
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    Invalidate();
}
void Text::SetWrap(bool wrap) {
    wrap_ = wrap;
    Invalidate();
}
void Text::SetRichTextEnabled(bool v) {
    richText_ = v;
    Invalidate();
}
void Text::SetLineSpacing(float v) {
    lineSpacing_ = std::fmax(0.1f, v);
    Invalidate();
}
void Text::SetAutoSize(bool enabled, float minSize, float maxSize) {
    autoSize_ = enabled;
    // Limits given in the wrong order collapse to the smaller one: 40 and 20 give 20 for both.
    minSize_ = std::fmax(1.0f, std::fmin(minSize, maxSize));
    maxSize_ = std::fmax(minSize_, maxSize);
    Invalidate();
}

void Text::SetSpriteAsset(std::string path) {
    spriteAsset_.SetPath(std::move(path));
    Invalidate();
}

// Glyphs are rasterised at the canvas scale while the layout stays in the label's own units.
// Without a canvas above, one unit is one pixel.
float Text::RasterScale() const {
    Canvas* c = GetComponentInParent<Canvas>();
    return c ? c->ScaleFactor() : 1.0f;
}

TextLayoutResult Text::Build(float size, bool wrap, Rect rect, std::vector<TextRun>& runs) const {
    Font* font = ActiveFont();
    if (!font) return {};
    // Laid out opaque: the alpha is applied when drawing, so a fading label is not laid out every frame.
    Color base = color_.WithAlpha(1);
    // With rich text off the whole string is one run, so tags show as typed.
    runs =
        richText_ ? RichText::Parse(text_, base, size) : std::vector<TextRun>{{text_, base, size, false, ""}};
    TextSettings st;
    st.rect = rect;
    st.alignment = alignment_;
    st.wrap = wrap;
    st.lineSpacing = lineSpacing_;
    st.rasterScale = RasterScale();
    st.spriteSheet = spriteAsset_.Get();
    return TextLayout::Build(runs, st, *font);
}

const TextLayoutResult& Text::Layout() {
    RectTransform* rt = rectTransform();
    Rect rect = rt ? rt->LocalRect() : Rect{};
    Font* font = ActiveFont();
    int gen = font ? font->AtlasGeneration() : 0;
    float scale = RasterScale();
    // Besides the stale mark, the things that change without a setter of this class are compared:
    // box size, colour without alpha, raster scale and the font's atlas generation. A fade alone
    // therefore reuses the layout.
    if (!dirty_ && laidOutSize_ == rect.Max() - rect.Min() && laidOutColor_ == color_.WithAlpha(1) &&
        laidOutScale_ == scale && atlasGeneration_ == gen)
        return layout_;
    fitted_ = fontSize_;
    if (autoSize_) {
        // The largest whole size that fits, by bisection.
        int lo = static_cast<int>(std::floor(minSize_)), hi = static_cast<int>(std::floor(maxSize_));
        while (lo < hi) {
            // Rounding up is what ends the loop: with 10 and 11 left, rounding down would try 10
            // again and again. From 10..72 the first try is 41. If nothing fits, the minimum
            // remains.
            int mid = (lo + hi + 1) / 2;
            TextLayoutResult r = Build(static_cast<float>(mid), wrap_, rect, runs_);
            bool fits = r.height <= rect.height + 0.01f && r.width <= rect.width + 0.01f;
            if (fits)
                lo = mid;
            else
                hi = mid - 1;
        }
        fitted_ = static_cast<float>(lo);
    }
    // Built once more because the last size tried need not be the one chosen, and runs_ must
    // belong to the same size as the layout.
    layout_ = Build(fitted_, wrap_, rect, runs_);
    dirty_ = false;
    laidOutSize_ = rect.Max() - rect.Min();
    laidOutColor_ = color_.WithAlpha(1);
    laidOutScale_ = scale;
    // Asked again rather than reusing gen: laying out requests glyphs and may move the generation
    // on, which would make this new layout look stale at once.
    atlasGeneration_ = font ? font->AtlasGeneration() : 0;
    return layout_;
}

const std::vector<TextRun>& Text::Runs() {
    Layout();
    return runs_;
}

float Text::FittedFontSize() {
    Layout();
    return fitted_;
}

// Layout groups ask every frame: both answers are kept until the text or the box width changes.
float Text::PreferredWidth() {
    // A negative value means not measured yet. The local run list keeps runs_ matched to the
    // current layout, and auto size measures at its maximum, so the answer does not depend on the
    // fitted size.
    if (preferredWidth_ < 0) {
        std::vector<TextRun> runs;
        preferredWidth_ = Build(autoSize_ ? maxSize_ : fontSize_, false, {}, runs).width;
    }
    return preferredWidth_;
}

float Text::PreferredHeight() {
    RectTransform* rt = rectTransform();
    Rect rect = rt ? rt->LocalRect() : Rect{};
    // Wrapping makes the height depend on the box width, so the width it was measured for is kept
    // with it.
    if (preferredHeight_ < 0 || preferredHeightFor_ != rect.width) {
        std::vector<TextRun> runs;
        preferredHeight_ = Build(autoSize_ ? maxSize_ : fontSize_, wrap_, rect, runs).height;
        preferredHeightFor_ = rect.width;
    }
    return preferredHeight_;
}

void Text::UpdateGeometry() {
    Layout();
}

void Text::PopulateMesh(UIMesh& mesh) const {
    Font* font = ActiveFont();
    if (!font) return;
    for (const PlacedGlyph& g : layout_.glyphs) {
        // The layout was made opaque, so the label's alpha comes in here: a run at 0.5 in a label
        // at 0.5 is drawn at 0.25.
        Color c = g.color.WithAlpha(g.color.a * color_.a);
        if (g.missing) {
            // A hollow box: four thin bars.
            mesh.SetTexture(nullptr);
            // The bars are 8% of the box height but at least one unit, so they do not vanish in
            // small text.
            float t = std::fmax(1.0f, g.box.height * 0.08f);
            Vector2 a = g.box.Min(), b = g.box.Max();
            mesh.Quad(a, {b.x, a.y + t}, {0, 0}, {1, 1}, c);
            mesh.Quad({a.x, b.y - t}, b, {0, 0}, {1, 1}, c);
            mesh.Quad(a, {a.x + t, b.y}, {0, 0}, {1, 1}, c);
            mesh.Quad({b.x - t, a.y}, b, {0, 0}, {1, 1}, c);
            continue;
        }
        // Sprites bring their own texture while letters share the font's atlas, so the texture is
        // set for each glyph.
        mesh.SetTexture(g.sprite ? g.sprite->texture.get() : font->Atlas());
        mesh.Quad(g.box.Min(), g.box.Max(), g.uvMin, g.uvMax, c);
    }
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "text", text_);
    Field(v, "fontSize", fontSize_);
    Field(v, "alignment", alignment_);
    Field(v, "wrap", wrap_);
    Field(v, "richText", richText_);
    Field(v, "lineSpacing", lineSpacing_);
    Field(v, "autoSize", autoSize_);
    Field(v, "minSize", minSize_);
    Field(v, "maxSize", maxSize_);
    Field(v, "spriteAsset", spriteAsset_);
    // Loading writes the members without going through the setters, so the caches must be dropped
    // here.
    if (v.IsLoading()) Invalidate();
}

Text* Text::CreateLabel(Transform* parent, const std::string& name, float fontSize, Vector2 position,
                        Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    t->SetColor(Color::White());
    return t;
}

}  // namespace bw
