/*
 * Turns marked-up text into styled runs, or into plain text. Tokenize cuts the source into text
 * and recognised tags, handing each <...> to ParseTag, which checks the name and value. Parse then
 * walks the tokens with a list of open tags and recomputes the style from the base whenever that
 * list changes, while Plain keeps just the text and line breaks. Tokens hold views into the
 * source, so they must not outlive it.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace bw {
namespace {

enum class Kind { Text, Open, Close, Sprite, Break };

// How a <size> value relates to the size around it.
enum class SizeUnit { Pixels, Factor };

struct Token {
    Kind kind = Kind::Text;
    std::string name;  // color, alpha, b, size
    std::string_view raw;
    Color color;
    float alpha = 1;
    float size = 0;
    SizeUnit unit = SizeUnit::Pixels;
    std::string sprite;
    int spriteIndex = -1;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

// The whole string must be a number: "12x" stops strtof early and fails. The copy provides the
// terminating zero that strtof needs.
bool ParseNumber(std::string_view v, float& out) {
    if (v.empty()) return false;
    std::string s(v);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// 40 and 40px are pixels; 80% and a bare number under 1 (0.8) scale the size around the tag, since
// no text is drawn smaller than a pixel.
bool ParseSize(std::string_view v, float& size, SizeUnit& unit) {
    v = Unquote(v);
    bool percent = !v.empty() && v.back() == '%';
    bool pixels = v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px";
    if (percent) v.remove_suffix(1);
    if (pixels) v.remove_suffix(2);
    float f = 0;
    // Written as !(f > 0) so that NaN, which strtof accepts, is refused along with zero and
    // negatives; the upper limit also stops infinity.
    if (!ParseNumber(v, f) || !(f > 0) || f > 10000) return false;
    // "80%" becomes factor 0.8 and "0.8" does too, but "0.8px" stays 0.8 pixels and a bare "1" is
    // one pixel.
    unit = percent || (!pixels && f < 1) ? SizeUnit::Factor : SizeUnit::Pixels;
    size = percent ? f / 100.0f : f;
    return true;
}

// <alpha=#80>: two hex digits.
bool ParseAlpha(std::string_view v, float& alpha) {
    v = Unquote(v);
    if (v.size() != 3 || v[0] != '#') return false;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(v.data() + 1, v.data() + 3, value, 16);
    // from_chars stops at the first character that is not a hex digit, so "#8g" is caught by the
    // end check. "#80" gives 128 / 255, about 0.5.
    if (ec != std::errc() || end != v.data() + 3) return false;
    alpha = static_cast<float>(value) / 255.0f;
    return true;
}

bool IsStyleTag(const std::string& name) {
    return name == "color" || name == "alpha" || name == "b" || name == "size";
}

// Expects `inner` to begin with the six letters of "sprite", which ParseTag has matched before
// calling. A tag with neither an index nor a name is refused and stays text.
bool ParseSprite(std::string_view inner, Token& t) {
    // <sprite=3> or <sprite name=coin>
    std::string_view rest = Trim(inner.substr(6));
    if (!rest.empty() && rest.front() == '=') {
        std::string_view v = Unquote(rest.substr(1));
        int index = -1;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
        // Refuses trailing characters, negative numbers and values too large for an int, so
        // spriteIndex >= 0 reliably marks a sprite chosen by index.
        if (v.empty() || ec != std::errc() || end != v.data() + v.size() || index < 0) return false;
        t.kind = Kind::Sprite;
        t.spriteIndex = index;
        return true;
    }
    std::size_t e = rest.find('=');
    if (e == std::string_view::npos || Lower(Trim(rest.substr(0, e))) != "name") return false;
    std::string_view v = Unquote(rest.substr(e + 1));
    if (v.empty()) return false;
    t.kind = Kind::Sprite;
    t.sprite = std::string(v);
    return true;
}

// The inside of <...>; false when it is not a tag this text knows.
bool ParseTag(std::string_view inner, Token& t) {
    // "a < b > c" is a comparison, not a bold tag.
    if (inner.empty() || std::isspace(static_cast<unsigned char>(inner.front())) ||
        std::isspace(static_cast<unsigned char>(inner.back())))
        return false;
    if (inner.front() == '/') {
        std::string name = Lower(Trim(inner.substr(1)));
        // Only style tags can be closed; "</br>" and "</sprite>" stay in the text.
        if (!IsStyleTag(name)) return false;
        t.kind = Kind::Close;
        t.name = name;
        return true;
    }
    std::size_t eq = inner.find('=');
    std::size_t sp = inner.find(' ');
    // The name ends at the first '=' or space, whichever comes first; with neither, both are npos
    // and the whole inside is the name.
    std::string name = Lower(Trim(inner.substr(0, std::min(eq, sp))));
    if (name == "sprite") return ParseSprite(inner, t);
    if (name == "b" || name == "br") {
        if (eq != std::string_view::npos || sp != std::string_view::npos) return false;
        t.kind = name == "b" ? Kind::Open : Kind::Break;
        t.name = name;
        return true;
    }
    if (name != "color" && name != "size" && name != "alpha") return false;
    // A space before the '=' makes the tag malformed, as in <color x=red>. One after it, as in
    // <color= red>, is trimmed with the value.
    if (eq == std::string_view::npos || sp < eq) return false;
    std::string_view value = inner.substr(eq + 1);
    // Filled in before the value is checked, so `t` may be half set when this returns false;
    // Tokenize then discards it.
    t.kind = Kind::Open;
    t.name = name;
    if (name == "color") return RichText::TryParseColor(Unquote(value), t.color);
    if (name == "alpha") return ParseAlpha(value, t.alpha);
    return ParseSize(value, t.size, t.unit);
}

// textStart marks the beginning of text not yet emitted. For "a<b>c" the tag at 1 flushes "a",
// textStart moves to 4, and the final flush emits "c".
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    auto flush = [&](std::size_t end) {
        if (end > textStart) {
            Token t;
            t.raw = s.substr(textStart, end - textStart);
            tokens.push_back(t);
        }
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        std::size_t close = s.find('>', i + 1);
        std::size_t nextOpen = s.find('<', i + 1);
        // Another '<' before the next '>' means this one opens nothing: in "1 < 2 <b>x" the first
        // is skipped and <b> is still found.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // a lone '<' is text
            continue;
        }
        Token t;
        if (ParseTag(s.substr(i + 1, close - i - 1), t)) {
            flush(i);
            t.raw = s.substr(i, close - i + 1);
            tokens.push_back(t);
            textStart = close + 1;
        }
        // After a refused tag textStart has not moved, so the tag's characters go out with the
        // surrounding text.
        i = close + 1;
    }
    flush(s.size());
    return tokens;
}

struct Style {
    Color color;
    float size;
    bool bold;
};

// The style of the open tags, applied in the order they were opened.
Style StyleOf(const std::vector<const Token*>& open, Color baseColor, float baseSize) {
    Style st{baseColor, baseSize, false};
    // Order matters. A color replaces the alpha as well, so <alpha=#80> shows only when opened
    // after the color. Factors compound: base 40 with <size=50%> twice gives 10, while a pixel
    // size starts afresh.
    for (const Token* t : open) {
        if (t->name == "color") st.color = t->color;
        if (t->name == "alpha") st.color.a = t->alpha;
        if (t->name == "b") st.bold = true;
        if (t->name == "size") st.size = t->unit == SizeUnit::Factor ? st.size * t->size : t->size;
    }
    return st;
}

}  // namespace

bool RichText::TryParseColor(std::string_view value, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", Color::White()},   {"black", Color::Black()},
        {"red", Color::Red()},       {"green", Color::Green()},
        {"blue", Color::Blue()},     {"yellow", Color::Yellow()},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", Color::Gray()},     {"gray", Color::Gray()},
        {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},
    };
    std::string v = Lower(Trim(value));
    for (const Named& n : kNames)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    // A value that is not a listed name must start with '#', so bare hex digits are refused.
    return !v.empty() && v[0] == '#' && Color::TryParseHtml(v.c_str(), out);
}

std::vector<TextRun> RichText::Parse(std::string_view source, Color baseColor, float baseSize) {
    std::vector<TextRun> runs;
    std::vector<Token> tokens = Tokenize(source);
    // Points into `tokens`, which must not grow or be reordered while this list is in use.
    std::vector<const Token*> open;
    Style st = StyleOf(open, baseColor, baseSize);
    auto append = [&](std::string_view text) {
        // Text in an unchanged style joins the previous run, so "a<b></b>c" yields one run "ac".
        // Sprite runs are never extended.
        if (!runs.empty() && runs.back().sprite.empty() && runs.back().spriteIndex < 0 &&
            runs.back().color == st.color && runs.back().size == st.size && runs.back().bold == st.bold) {
            runs.back().text += text;
            return;
        }
        runs.push_back({std::string(text), st.color, st.size, st.bold, ""});
    };
    for (const Token& t : tokens) {
        switch (t.kind) {
            case Kind::Text:
                append(t.raw);
                break;
            case Kind::Break:
                append("\n");
                break;
            case Kind::Open:
                open.push_back(&t);
                st = StyleOf(open, baseColor, baseSize);
                break;
            case Kind::Close:
                for (auto it = open.rbegin(); it != open.rend(); ++it)
                    if ((*it)->name == t.name) {
                        // std::next(it).base() is the forward iterator to the element `it` refers
                        // to. The erase invalidates the loop's iterators, hence the break right
                        // after it.
                        open.erase(std::next(it).base());
                        break;
                    }
                // Rebuilt from all tags still open: in "<b><size=20>x</b>y" the y loses the bold
                // but keeps size 20.
                st = StyleOf(open, baseColor, baseSize);
                break;
            case Kind::Sprite:
                runs.push_back({"", st.color, st.size, st.bold, t.sprite, t.spriteIndex});
                break;
        }
    }
    return runs;
}

// Shares Tokenize with Parse, so both agree on what counts as a tag. Sprites leave nothing behind.
std::string RichText::Plain(std::string_view source) {
    std::string out;
    for (const Token& t : Tokenize(source)) {
        if (t.kind == Kind::Text) out += t.raw;
        if (t.kind == Kind::Break) out += '\n';
    }
    return out;
}

}  // namespace bw
