#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace bw {
namespace {

constexpr Color kBase{0.2f, 0.3f, 0.4f, 1};
constexpr float kSize = 32;

TextRun TextOf(std::string text, Color c = kBase, float size = kSize, bool bold = false) {
    return {std::move(text), c, size, bold, ""};
}
TextRun SpriteRun(std::string name) {
    return {"", kBase, kSize, false, std::move(name)};
}

struct Case {
    const char* source;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, SourcesAndTheirRuns) {
    const Color red = Color::Red();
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
        // Whatever is not a valid, closed tag stays as written.
        {"<color=#FF0000>红", {TextOf("<color=#FF0000>红")}},
        {"红</color>", {TextOf("红</color>")}},
        {"<foo>x</foo>", {TextOf("<foo>x</foo>")}},
        {"<color=nocolour>x</color>", {TextOf("<color=nocolour>x</color>")}},
        {"<size=-3>x</size>", {TextOf("<size=-3>x</size>")}},
        {"<b>a<color=red>b</b></color>", {TextOf("<b>a"), TextOf("b</b>", red)}},
        {"a < b > c", {TextOf("a < b > c")}},
        {"<<b>x</b>", {TextOf("<"), TextOf("x", kBase, kSize, true)}},
        {"<sprite>", {TextOf("<sprite>")}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.source, kBase, kSize), c.runs) << c.source;
}

TEST(RichTextTest, PlainDropsOnlyValidMarkup) {
    EXPECT_EQ(RichText::Plain("<color=white>等级</color> <b>12</b>"), "等级 12");
    EXPECT_EQ(RichText::Plain("<i>斜</i>"), "<i>斜</i>");
}

}  // namespace
}  // namespace bw
