/*
 * Checks argv against the declared flags, stores the text of each one, and reads it back as a
 * string or a bounded integer. Parse has to run before Get, GetInt or Has can find anything, and
 * each call starts from an empty map. It stops at the first bad argument, and the flags accepted
 * before that one stay stored.
 */
#include "engine/core/CommandLine.h"

#include <charconv>

namespace bw {

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    values_.clear();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Splits --name=VALUE at the first '=', so --filter=a=b gives the name --filter and the
        // value a=b.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : flags_)
            if (f.name == arg) flag = &f;
        if (!flag) {
            error = "unknown argument '" + arg + "'";
            return false;
        }
        if (flag->takesValue && !inlineValue) {
            if (i + 1 >= argc) {
                error = "flag " + arg + " needs a value";
                return false;
            }
            value = argv[++i];
        } else if (!flag->takesValue && inlineValue) {
            error = "flag " + arg + " takes no value";
            return false;
        }
        // A repeated flag keeps its last value. A flag that takes no value stores an empty string,
        // which still counts as present for Has.
        values_[arg] = value;
    }
    return true;
}

std::optional<std::string> CommandLine::Get(std::string_view name) const {
    auto it = values_.find(std::string(name));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool CommandLine::GetInt(std::string_view name, long long min, long long max, long long& out,
                         std::string& error) const {
    auto v = Get(name);
    // An absent flag is no error: out keeps what the caller put there, so it can hold the default.
    if (!v) return true;
    long long parsed = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), parsed);
    // The end check refuses trailing text such as 12x; ec catches empty text and numbers too large
    // for long long.
    if (ec != std::errc() || end != v->data() + v->size() || parsed < min || parsed > max) {
        error = "flag " + std::string(name) + " needs a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not '" + *v + "'";
        return false;
    }
    out = parsed;
    return true;
}

std::string CommandLine::Usage(std::string_view program) const {
    std::string s = "usage: " + std::string(program) + " [flags]\n";
    for (const Flag& f : flags_)
        s += "  " + f.name + (f.takesValue ? " VALUE" : "") + "\n      " + f.help + "\n";
    return s;
}

}  // namespace bw
