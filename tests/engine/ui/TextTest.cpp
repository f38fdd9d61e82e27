/*
 * Lays out Text components on a canvas with the default font and checks the glyphs that come back:
 * line breaks, alignment, fitted sizes, missing glyphs and inline sprites. Label builds a text and
 * runs a first layout pass, then the tests read Layout(), partly through Codepoints and Ink. Glyph
 * boxes are in the text's local space with the origin at the centre and y upwards, so a box 100
 * wide runs from -50 to 50. Many expectations are bounds and not exact values, because glyph
 * widths come from the installed font.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace bw {
namespace {

class TextTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The skip returns from SetUp, so canvas stays null. The test body is then not run, but
        // TearDown still is.
        if (!Font::Default()) GTEST_SKIP() << "no CJK font installed (fonts-noto-cjk)";
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // Registered sprites are shared by all texts, so "coin" has to be dropped here or a later
        // test could still find it.
        Sprite::ClearRegistry();
        UITest::TearDown();
    }
    // Setters called on the returned text take effect at the next Layout() without another
    // UpdateLayout, which the tests rely on after SetWrap and SetAlignment.
    Text* Label(const std::string& s, Vector2 size, float fontSize = 32) {
        auto* t = Box("label", canvas->transform(), {0, 0}, size)->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        UISystem::UpdateLayout();
        return t;
    }
    static std::u32string Codepoints(const TextLayoutResult& r) {
        std::u32string out;
        // Each sprite becomes "#", so order can be checked in one string. A sprite that was not
        // found has no sprite pointer and shows up as its codepoint, which is 0.
        for (const PlacedGlyph& g : r.glyphs) out.push_back(g.sprite ? U'#' : g.codepoint);
        return out;
    }
    // The box around every glyph, in the text's local space.
    static Rect Ink(const TextLayoutResult& r) {
        // The corners start inside out so that the first glyph sets both. Without any glyph the
        // result would have a negative size, so the layout must hold at least one.
        Vector2 mn{1e9f, 1e9f}, mx{-1e9f, -1e9f};
        for (const PlacedGlyph& g : r.glyphs) {
            mn = {std::fmin(mn.x, g.box.x), std::fmin(mn.y, g.box.y)};
            mx = {std::fmax(mx.x, g.box.x + g.box.width), std::fmax(mx.y, g.box.y + g.box.height)};
        }
        return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    }
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, ChineseWrapsBetweenCharactersAndLatinAtSpaces) {
    Text* cjk = Label("一二三四五六七八九十", {100, 400});
    const auto& r = cjk->Layout();
    // A character at size 32 is about 32 wide, so roughly three fit into 100 and ten need about
    // four lines. The bound leaves room for other font widths.
    EXPECT_GE(r.lineCount, 3);
    EXPECT_EQ(r.glyphs.size(), 10u);
    for (const PlacedGlyph& g : r.glyphs) {
        EXPECT_GE(g.box.x, -50.5f);
        EXPECT_LE(g.box.x + g.box.width, 50.5f);
    }
    cjk->SetWrap(false);
    EXPECT_EQ(cjk->Layout().lineCount, 1);
    EXPECT_GT(cjk->PreferredWidth(), 100.0f);

    // "Level" fits a line on its own; the space is where it breaks, never inside the word.
    Text* mixed = Label("Level 等级", {110, 400});
    const auto& m = mixed->Layout();
    ASSERT_EQ(m.lineCount, 2);
    // Spaces give no glyph, so "Level" is glyphs 0 to 4 and 等 is glyph 5.
    EXPECT_EQ(Codepoints(m), U"Level等级");
    EXPECT_GT(m.glyphs[4].box.y, m.glyphs[5].box.y + 10);  // "等" is on the second line
    Text* newline = Label("等级\n12", {400, 400});
    EXPECT_EQ(newline->Layout().lineCount, 2);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheBox) {
    struct Case {
        TextAnchor anchor;
        float alignX, alignY;  // 0 left/bottom, 0.5 centre, 1 right/top
    };
    Text* t = Label("等级 12", {400, 200}, 40);
    t->SetWrap(false);
    for (Case c : {Case{TextAnchor::UpperLeft, 0, 1}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                   Case{TextAnchor::LowerRight, 1, 0}}) {
        t->SetAlignment(c.anchor);
        Rect ink = Ink(t->Layout());
        // What the text leaves free in the 400 x 200 box is shared out by the anchor. A block 160
        // wide leaves 240, so centred text starts 120 from the left edge.
        float freeX = 400 - t->Layout().width, freeY = 200 - t->Layout().height;
        // The ink sits within a few pixels of where the line box goes (glyphs have side bearings).
        EXPECT_NEAR(ink.x + 200, freeX * c.alignX, 6.0f) << static_cast<int>(c.anchor);
        // The box's top is at y = 100. With a block 50 high, 150 is free: upper alignment puts the
        // block's top at 100, lower alignment at -50, so that it ends on the bottom edge at -100.
        float lineTop = 100 - freeY * (1 - c.alignY);
        EXPECT_LE(ink.y + ink.height, lineTop + 0.5f) << static_cast<int>(c.anchor);
        EXPECT_GE(ink.y, lineTop - t->Layout().height - 0.5f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, AutoSizeShrinksUntilTheTextFits) {
    Text* t = Label("这是一段很长的说明文字，需要缩小字号才能放进框里。", {200, 60});
    t->SetAutoSize(true, 10, 72);
    float size = t->FittedFontSize();
    EXPECT_LT(size, 72.0f);
    EXPECT_GE(size, 10.0f);
    EXPECT_LE(t->Layout().height, 60.0f);
    EXPECT_LE(t->Layout().width, 200.0f);
    Text* short_ = Label("短", {200, 60});
    short_->SetAutoSize(true, 10, 40);
    // A text with room to spare grows to the upper limit, past the font size of 32 that Label set.
    EXPECT_EQ(short_->FittedFontSize(), 40.0f);
}

TEST_F(TextTest, BadMarkupShowsAsTextAndMissingGlyphsAsBoxesLoggedOnce) {
    LogCapture log;
    Text* tag = Label("<i>粗", {400, 100});
    EXPECT_EQ(Codepoints(tag->Layout()), U"<i>粗");
    Text* a = Label("等\uE000级", {400, 100});
    Text* b = Label("\uE000", {400, 100});
    // U+E000 is a private use codepoint. By now it has been laid out in two texts, and here a
    // second size is added, yet only one error may be logged.
    a->SetFontSize(40);
    UISystem::UpdateLayout();
    ASSERT_EQ(a->Layout().glyphs.size(), 3u);
    EXPECT_TRUE(a->Layout().glyphs[1].missing);
    EXPECT_FALSE(a->Layout().glyphs[0].missing);
    EXPECT_TRUE(b->Layout().glyphs[0].missing);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.HasErrorContaining("no glyph for U+E000"));
}

TEST_F(TextTest, InlineSpritesTakeTheirPlaceInTheLine) {
    Sprite::Register(Sprite::Solid("coin", 40, 20, Color::Yellow()));
    LogCapture log;
    Text* t = Label("金<sprite name=coin>币<sprite name=nothing>", {400, 100});
    const auto& r = t->Layout();
    // The unknown sprite still takes a place in the line, so there are four glyphs: 金, the coin, 币
    // and a box.
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[1].sprite->name, "coin");
    EXPECT_NEAR(r.glyphs[1].box.width, 64.0f, 1e-3f);  // twice as wide as the 32 px line is high
    EXPECT_GT(r.glyphs[2].box.x, r.glyphs[1].box.x + 63);
    EXPECT_TRUE(r.glyphs[3].missing);
    EXPECT_TRUE(log.HasError("Text: no sprite named 'nothing'; it is drawn as a box"));
}

// A currency's sheet: <sprite=N> is its cell N, a cell past the end is a box with one error naming the
// sheet, and no tag is left in what is drawn.
TEST_F(TextTest, IndexedSpritesComeFromTheTextsSheet) {
    LogCapture log;
    Text* t = Label("<sprite=0>1.23K <size=0.5><sprite=1></size><sprite=7>", {600, 100});
    t->SetSpriteAsset("data/text/Cash.json");
    const auto& r = t->Layout();
    // Glyph 0 is the first sprite, 1 to 5 are "1.23K", 6 is the half-size sprite and 7 the missing
    // cell. Its codepoint 0 is appended separately, because a string built from a literal stops at
    // the first zero.
    ASSERT_EQ(Codepoints(r), std::u32string(U"#1.23K#") + char32_t{0});
    EXPECT_EQ(r.glyphs[0].sprite->name, "Cash");
    EXPECT_NEAR(r.glyphs[0].box.height, 32.0f, 1e-3f);
    EXPECT_EQ(r.glyphs[6].sprite->name, "Cash_outline");
    // A sprite's height follows the size of its run: half of 32 is 16.
    EXPECT_NEAR(r.glyphs[6].box.height, 16.0f, 1e-3f);
    EXPECT_FALSE(r.glyphs[7].sprite);
    EXPECT_TRUE(r.glyphs[7].missing);
    EXPECT_TRUE(log.HasErrorContaining("no sprite 7 in the sprite sheet 'data/text/Cash.json'"));

    // Without a sheet an index has nothing to show.
    Text* bare = Label("<sprite=0>", {100, 100});
    EXPECT_TRUE(bare->Layout().glyphs.at(0).missing);
    EXPECT_TRUE(log.HasErrorContaining("the text has no sprite sheet"));
}

}  // namespace
}  // namespace bw
