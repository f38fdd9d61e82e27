/*
 * Feeds markup strings to RichText::Parse and compares the runs it returns, text and style
 * together, with hand-written lists. The small builders fill in a shared base colour and size, so
 * a table row spells out only what its tags change, and the same base goes to Parse as the style
 * around the text. RichText::Plain is checked on two strings and then over the table of display
 * formats. Mismatches are printed through PrintTo, which googletest finds by argument-dependent
 * lookup, so it must stay in namespace bw, outside the unnamed one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/ui/RichText.h"

namespace bw {

// Readable failures: the run's text or sprite, then its style.
void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "{\"" << r.text << "\"";
    // A sprite is referred to either by name or by index, and a text run has neither, so each part
    // is printed only when it is set.
    if (!r.sprite.empty()) *os << " sprite " << r.sprite;
    // Index 0 is a real cell, as in <sprite=0>, so "no index" has to be a negative value and not
    // zero.
    if (r.spriteIndex >= 0) *os << " sprite #" << r.spriteIndex;
    *os << " rgba(" << r.color.r << "," << r.color.g << "," << r.color.b << "," << r.color.a << ") size "
        << r.size << (r.bold ? " bold" : "") << "}";
}

namespace {

// The three channels differ from each other and from the named colours in the tables, so a swapped
// channel or a lost base colour makes a row fail.
constexpr Color kBase{0.2f, 0.3f, 0.4f, 1};
// With 32 the relative sizes in the tables come out as whole numbers: 150% is 48, 50% is 16 and
// half of that again is 8.
constexpr float kSize = 32;

// The braces fill the run by position: text, colour, size, bold, sprite name. The sprite index is
// left out and keeps its default.
TextRun TextOf(std::string text, Color c = kBase, float size = kSize, bool bold = false) {
    return {std::move(text), c, size, bold, ""};
}
// A sprite run carries the surrounding colour and size too, since the style is part of what is
// compared.
TextRun SpriteRun(std::string name) {
    return {"", kBase, kSize, false, std::move(name)};
}
// The name stays empty and the index goes in the last place, which keeps <sprite=2> distinct from
// <sprite name=coin>.
TextRun SpriteAt(int index, Color c = kBase, float size = kSize) {
    return {"", c, size, false, "", index};
}

// Turns the success flag and out parameter into one value, so a string that is no colour gives
// nullopt and not a default Color.
std::optional<Color> ParsedColor(const char* html) {
    Color c;
    if (!RichText::TryParseColor(html, c)) return std::nullopt;
    return c;
}

// The source doubles as the label of a failing row. An empty list of runs means that Parse must
// return nothing at all, as for the empty string.
struct Case {
    const char* source;
    std::vector<TextRun> runs;
};

// Whole vectors are compared, so a stray empty run fails a row, and so does text split in two
// where the style did not change: the three malformed tags in a row are expected as one run.
TEST(RichTextTest, SourcesAndTheirRuns) {
    const Color red = Color::Red();
    // Two rows worth tracing: in "<size=0.5>a<size=50%>b" the shares multiply, 32 * 0.5 = 16 and
    // then 16 * 0.5 = 8. In "<b>a<color=red>b</b>c</color>d" the </b> ends only the bold, so c is
    // still red, and d is back to the base style.
    const Case cases[] = {
        {"<color=white>等级</color> 12", {TextOf("等级", Color::White()), TextOf(" 12")}},
        {"<color=#FF0000>红</color>字", {TextOf("红", red), TextOf("字")}},
        {"<color=\"red\">红</color>", {TextOf("红", red)}},
        {"<b>粗</b>体", {TextOf("粗", kBase, kSize, true), TextOf("体")}},
        {"<size=40>大</size>小", {TextOf("大", kBase, 40), TextOf("小")}},
        {"<size=150%>大</size>", {TextOf("大", kBase, 48)}},
        {"<b><color=red>套</color></b>", {TextOf("套", red, kSize, true)}},
        {"金币<sprite name=coin>x10", {TextOf("金币"), SpriteRun("coin"), TextOf("x10")}},
        {"<sprite name=\"gem\">", {SpriteRun("gem")}},
        {"<sprite=2>", {SpriteAt(2)}},
        {"<br>", {TextOf("\n")}},
        {"<alpha=#80>淡", {TextOf("淡", kBase.WithAlpha(128.0f / 255.0f))}},
        // Open tags run to the end; a closing tag closes its own latest tag, whatever came after it.
        {"<color=#FF0000>红", {TextOf("红", red)}},
        {"红</color>", {TextOf("红")}},
        {"<b>a<color=red>b</b>c</color>d",
         {TextOf("a", kBase, kSize, true), TextOf("b", red, kSize, true), TextOf("c", red), TextOf("d")}},
        {"<size=20><size=40>a</size>b", {TextOf("a", kBase, 40), TextOf("b", kBase, 20)}},
        // Sizes under one are a share of the size around them; "px" forces pixels.
        {"<size=0.5>a<size=50%>b", {TextOf("a", kBase, 16), TextOf("b", kBase, 8)}},
        {"<size=0.5px>a", {TextOf("a", kBase, 0.5f)}},
        // Whatever is not a known, well-formed tag stays as written.
        {"<foo>x</foo>", {TextOf("<foo>x</foo>")}},
        {"<sprite=-1><sprite=a><alpha=#1>", {TextOf("<sprite=-1><sprite=a><alpha=#1>")}},
        // ... and then its closing tag has nothing to close.
        {"<color=nocolour>x</color>", {TextOf("<color=nocolour>x")}},
        {"<size=-3>x</size>", {TextOf("<size=-3>x")}},
        {"a < b > c", {TextOf("a < b > c")}},
        {"<<b>x</b>", {TextOf("<"), TextOf("x", kBase, kSize, true)}},
        {"<sprite>", {TextOf("<sprite>")}},
        {"", {}},
    };
    // The loop goes on after a mismatch, so one run of the test lists every failing source.
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.source, kBase, kSize), c.runs) << c.source;
}

// A <br> turns into a newline and is not simply dropped, while <i> is unknown here, so both its
// tags stay in the plain text.
TEST(RichTextTest, PlainDropsOnlyKnownMarkup) {
    EXPECT_EQ(RichText::Plain("<color=white>等级</color> <b>12</b><br>x"), "等级 12\nx");
    EXPECT_EQ(RichText::Plain("<i>斜</i>"), "<i>斜</i>");
}

// Every format the game's screens fill in, with example values, as the designers meant them: the
// numbers in the text's own colour, the labels white, the fractions and caps smaller.
TEST(RichTextTest, TheGamesDisplayFormats) {
    const Color white = Color::White();
    // These expectations come from TryParseColor itself, so the rows below prove that a tag
    // applies the parsed colour. That hex digits decode correctly is covered by the #FF0000 row
    // above, which is compared with Color::Red().
    const Color epic = *ParsedColor("#780EFF");
    const Color legendary = *ParsedColor("#FF790E");
    const Color astral = *ParsedColor("#FF110E");
    // 0x25 is 37, so the alpha is 37 / 255, about 0.145. Only alpha changes: in the rows that use
    // it, </color> has already brought back the base colour.
    const Color faded = kBase.WithAlpha(0x25 / 255.0f);
    // Tags here may be crossed or unclosed. In "<size=60></color>3<color=white></size>/10" the
    // first </color> has nothing to close and vanishes, 3 is 60 high in the base colour, and
    // </size> leaves white in force, so /10 is white at 32. A tag with no text after it, like the
    // last <alpha=#25>, adds no run.
    const Case cases[] = {
        {"7<size=0.8>/10", {TextOf("7"), TextOf("/10", kBase, kSize * 0.8f)}},
        {"<size=60></color>3<color=white></size>/10", {TextOf("3", kBase, 60), TextOf("/10", white)}},
        {"<color=white>总战力 </color>1234", {TextOf("总战力 ", white), TextOf("1234")}},
        {"250 <color=white><size=25>战力推荐", {TextOf("250 "), TextOf("战力推荐", white, 25)}},
        {"<color=white>等级</color> 12", {TextOf("等级", white), TextOf(" 12")}},
        {"<color=white>战力</color>340", {TextOf("战力", white), TextOf("340")}},
        {"<color=white>战力</color> 340", {TextOf("战力", white), TextOf(" 340")}},
        {"<color=white>总战力</color> 1234", {TextOf("总战力", white), TextOf(" 1234")}},
        {"<color=white>击败</color> 42", {TextOf("击败", white), TextOf(" 42")}},
        {"<color=white>等级</color> 5<size=25><color=white>/10",
         {TextOf("等级", white), TextOf(" 5"), TextOf("/10", white, 25)}},
        {"<color=white>等级</color> 5", {TextOf("等级", white), TextOf(" 5")}},
        {"<color=white>击败 <size=45>250</size>/250",
         {TextOf("击败 ", white), TextOf("250", white, 45), TextOf("/250", white)}},
        {"<color=white>击败 </color><size=45>120<color=white></size>/250",
         {TextOf("击败 ", white), TextOf("120", kBase, 45), TextOf("/250", white)}},
        {"<sprite=0>1.23K", {SpriteAt(0), TextOf("1.23K")}},
        {"<sprite=0>0", {SpriteAt(0), TextOf("0")}},
        {"500<sprite=0>", {TextOf("500"), SpriteAt(0)}},
        {"1.50K<sprite=0>", {TextOf("1.50K"), SpriteAt(0)}},
        {"<sprite=1>30", {SpriteAt(1), TextOf("30")}},
        {"3<sprite=1>", {TextOf("3"), SpriteAt(1)}},
        {"<color=white>金币 </color>40<sprite=0>", {TextOf("金币 ", white), TextOf("40"), SpriteAt(0)}},
        {"<color=green> (+3)</color>", {TextOf(" (+3)", Color::Green())}},
        {"血量 +25<color=green> (+12.5%)</color>", {TextOf("血量 +25"), TextOf(" (+12.5%)", Color::Green())}},
        {"增加 血量 25<br><sprite=0> <color=#780EFF>融合到史诗:</color> <alpha=#25>暴击 1",
         {TextOf("增加 血量 25\n"), SpriteAt(0), TextOf(" "), TextOf("融合到史诗:", epic), TextOf(" "),
          TextOf("暴击 1", faded)}},
        {"增加 血量 25<br>暴击 1<br><sprite=0> <color=#FF790E>融合到传说:</color> <alpha=#25>闪避 2",
         {TextOf("增加 血量 25\n暴击 1\n"), SpriteAt(0), TextOf(" "), TextOf("融合到传说:", legendary),
          TextOf(" "), TextOf("闪避 2", faded)}},
        {"<br><sprite=0> <color=#FF110E>融合到星体:</color> <alpha=#25>",
         {TextOf("\n"), SpriteAt(0), TextOf(" "), TextOf("融合到星体:", astral), TextOf(" ")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::Parse(c.source, kBase, kSize), c.runs) << c.source;
        // This holds because each tag in these formats is a known one and none of the texts
        // contains a literal "<".
        EXPECT_EQ(RichText::Plain(c.source).find('<'), std::string::npos) << c.source;
    }
}

}  // namespace
}  // namespace bw
