#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace bw {
namespace {

enum class Kind { Text, Open, Close, Sprite };

struct Token {
    Kind kind = Kind::Text;
    std::string name;  // color, b, size
    std::string_view raw;
    Color color;
    float size = 0;
    bool sizePercent = false;
    std::string sprite;
    bool matched = false;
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

bool ParseSize(std::string_view v, float& size, bool& percent) {
    v = Unquote(v);
    percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
    if (v.empty()) return false;
    std::string s(v);
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !(f > 0) || f > 10000) return false;
    size = f;
    return true;
}

// The inside of <...>; false when it is not a tag this text knows.
bool ParseTag(std::string_view inner, Token& t) {
    inner = Trim(inner);
    if (inner.empty()) return false;
    if (inner.front() == '/') {
        std::string name = Lower(Trim(inner.substr(1)));
        if (name != "color" && name != "b" && name != "size") return false;
        t.kind = Kind::Close;
        t.name = name;
        return true;
    }
    std::size_t eq = inner.find('=');
    std::size_t sp = inner.find(' ');
    std::string name = Lower(Trim(inner.substr(0, std::min(eq, sp))));
    if (name == "b") {
        if (eq != std::string_view::npos || sp != std::string_view::npos) return false;
        t.kind = Kind::Open;
        t.name = name;
        return true;
    }
    if (name == "color" || name == "size") {
        if (eq == std::string_view::npos || sp < eq) return false;
        std::string_view value = inner.substr(eq + 1);
        t.kind = Kind::Open;
        t.name = name;
        if (name == "color") return RichText::TryParseColor(Unquote(value), t.color);
        return ParseSize(value, t.size, t.sizePercent);
    }
    if (name == "sprite") {
        if (sp == std::string_view::npos) return false;
        std::string_view rest = Trim(inner.substr(sp + 1));
        std::size_t e = rest.find('=');
        if (e == std::string_view::npos || Lower(Trim(rest.substr(0, e))) != "name") return false;
        std::string_view v = Unquote(rest.substr(e + 1));
        if (v.empty()) return false;
        t.kind = Kind::Sprite;
        t.sprite = std::string(v);
        return true;
    }
    return false;
}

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
        i = close + 1;
    }
    flush(s.size());
    // Pair opening and closing tags; anything unpaired turns back into text.
    std::vector<std::size_t> stack;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (t.kind == Kind::Open) {
            stack.push_back(k);
        } else if (t.kind == Kind::Close) {
            if (!stack.empty() && tokens[stack.back()].name == t.name) {
                tokens[stack.back()].matched = true;
                t.matched = true;
                stack.pop_back();
            }
        } else if (t.kind == Kind::Sprite) {
            t.matched = true;
        }
    }
    for (Token& t : tokens)
        if (t.kind != Kind::Text && !t.matched) t.kind = Kind::Text;
    return tokens;
}

struct Style {
    Color color;
    float size;
    bool bold;
    std::string tag;
};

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
    return !v.empty() && v[0] == '#' && Color::TryParseHtml(v.c_str(), out);
}

std::vector<TextRun> RichText::Parse(std::string_view source, Color baseColor, float baseSize) {
    std::vector<TextRun> runs;
    std::vector<Style> styles{{baseColor, baseSize, false, ""}};
    auto append = [&](std::string_view text) {
        const Style& st = styles.back();
        if (!runs.empty() && runs.back().sprite.empty() && runs.back().color == st.color &&
            runs.back().size == st.size && runs.back().bold == st.bold) {
            runs.back().text += text;
            return;
        }
        runs.push_back({std::string(text), st.color, st.size, st.bold, ""});
    };
    for (const Token& t : Tokenize(source)) {
        switch (t.kind) {
            case Kind::Text:
                append(t.raw);
                break;
            case Kind::Open: {
                Style st = styles.back();
                st.tag = t.name;
                if (t.name == "color") st.color = t.color;
                if (t.name == "b") st.bold = true;
                if (t.name == "size") st.size = t.sizePercent ? st.size * t.size / 100.0f : t.size;
                styles.push_back(st);
                break;
            }
            case Kind::Close:
                if (styles.size() > 1) styles.pop_back();
                break;
            case Kind::Sprite: {
                const Style& st = styles.back();
                runs.push_back({"", st.color, st.size, st.bold, t.sprite});
                break;
            }
        }
    }
    return runs;
}

std::string RichText::Plain(std::string_view source) {
    std::string out;
    for (const Token& t : Tokenize(source))
        if (t.kind == Kind::Text) out += t.raw;
    return out;
}

}  // namespace bw
