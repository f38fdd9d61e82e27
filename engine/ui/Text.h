#pragma once
#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLayout.h"

namespace bw {

class Font;

// A label: rich text laid out in its box with the system's Chinese font. With auto size the font size
// shrinks (down to the minimum) until the text fits the box.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    bool RichTextEnabled() const { return richText_; }
    void SetRichTextEnabled(bool v);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    void SetAutoSize(bool enabled, float minSize, float maxSize);
    bool AutoSize() const { return autoSize_; }
    // The size used after auto sizing (the font size without it).
    float FittedFontSize();

    // The size the text wants without wrapping (the width) and at the box's width (the height).
    float PreferredWidth();
    float PreferredHeight();
    const TextLayoutResult& Layout();
    const std::vector<TextRun>& Runs();

    // The font every text uses unless given one; null means Font::Default().
    static void SetDefaultFont(Font* font);
    // A white, centred label that takes no touches, in a box of `size` at `position` under parent: what
    // panels made in code show.
    static Text* CreateLabel(Transform* parent, const std::string& name, float fontSize, Vector2 position,
                             Vector2 size);
    void SetFont(Font* font);
    // The sheet `<sprite=N>` indexes (a currency's inline sprites); empty for none.
    const std::string& SpriteAsset() const { return spriteAsset_.Path(); }
    void SetSpriteAsset(std::string path);

    void UpdateGeometry() override;
    void PopulateMesh(UIMesh& mesh) const override;
    void Reflect(FieldVisitor& v) override;

private:
    Font* ActiveFont() const;
    TextLayoutResult Build(float size, bool wrap, Rect rect, std::vector<TextRun>& runs) const;
    float RasterScale() const;
    void Invalidate() {
        dirty_ = true;
        preferredWidth_ = preferredHeight_ = -1;
    }

    std::string text_;
    float fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    bool autoSize_ = false;
    float minSize_ = 10, maxSize_ = 72;
    Font* font_ = nullptr;
    AssetRef<SpriteSheet> spriteAsset_;

    bool dirty_ = true;
    TextLayoutResult layout_;
    std::vector<TextRun> runs_;
    float fitted_ = 32;
    Vector2 laidOutSize_;
    Color laidOutColor_;
    float laidOutScale_ = 0;
    int atlasGeneration_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1, preferredHeightFor_ = 0;
};

}  // namespace bw
