// bw_prefs: looks into and edits a preference store file (for tests and for examining a save).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreDatabase.h"

namespace {

constexpr const char* kUsage =
    "usage: bw_prefs FILE list\n"
    "       bw_prefs FILE get KEY\n"
    "       bw_prefs FILE set-int KEY VALUE\n"
    "       bw_prefs FILE set-float KEY VALUE\n"
    "       bw_prefs FILE set-string KEY VALUE\n"
    "       bw_prefs FILE delete KEY\n";

// Exit codes, with 0 for success. A missing key and, for the reading commands, a missing file
// share kNotFound.
constexpr int kNotFound = 1;
constexpr int kBadUse = 2;
constexpr int kFailed = 3;

struct Command {
    std::string_view name;
    int arguments;  // after the command name
    bool writes;
};

// `writes` decides whether Run inspects the file read-only or opens it as a store.
constexpr Command kCommands[] = {{"list", 0, false},     {"get", 1, false},       {"set-int", 2, true},
                                 {"set-float", 2, true}, {"set-string", 2, true}, {"delete", 1, true}};

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "bw_prefs: %s\n", message.c_str());
    return code;
}

std::string TypeName(const bw::StoreValue& value) {
    // Indexed by the variant's active alternative, so the order here must follow the order of
    // types in StoreValue.
    constexpr const char* names[] = {"int", "float", "string"};
    return names[value.index()];
}

std::string Text(const bw::StoreValue& value) {
    if (auto i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&value)) {
        char text[32];
        // Nine significant digits let the printed float be read back as the same value.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
        return text;
    }
    return std::get<std::string>(value);
}

// Accepts the text only if all of it is the number: "12abc" stops at the "a" and fails, as do an
// empty string, a leading space or plus sign, and a value outside T's range. std::from_chars
// ignores the locale, so the decimal separator is always a point.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    auto end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// list and get open the file read-only: looking never repairs, moves or backs up what it looks at.
int Read(const std::string& file, const std::string& command, const std::string& key) {
    using State = bw::StoreDatabase::InspectState;
    auto inspection = bw::StoreDatabase::Inspect(file);
    switch (inspection.state) {
        case State::Store:
            break;
        case State::NotAStore:
            return Fail(kFailed, file + " is not a store (" + inspection.why + ")");
        case State::Damaged:
            return Fail(kFailed, file + " is damaged (" + inspection.why + ")");
        case State::Unreadable:
            return Fail(kFailed, file + " cannot be read (" + inspection.why + ")");
    }
    // `list` prints each row with tabs between key, type and value; `get` prints the bare value
    // and returns at its match. Getting past the loop with `get` therefore means the key is
    // absent, while `list` on an empty store prints nothing and succeeds.
    for (const auto& [name, value] : inspection.rows) {
        if (command == "list")
            std::printf("%s\t%s\t%s\n", name.c_str(), TypeName(value).c_str(), Text(value).c_str());
        else if (name == key) {
            std::printf("%s\n", Text(value).c_str());
            return 0;
        }
    }
    if (command == "list") return 0;
    return Fail(kNotFound, "no key \"" + key + "\" in " + file);
}

int Run(const std::vector<std::string>& args) {
    if (args.size() < 2) return Fail(kBadUse, std::string("missing arguments\n") + kUsage);
    const std::string& file = args[0];
    const std::string& name = args[1];
    const Command* command = nullptr;
    for (const auto& c : kCommands)
        if (c.name == name) command = &c;
    if (!command) return Fail(kBadUse, "unknown command \"" + name + "\"\n" + kUsage);
    // Makes the later uses of args[2] and args[3] valid: "FILE set-int KEY 5" has four entries,
    // and 4 - 2 matches the two arguments in the table.
    if (static_cast<int>(args.size()) - 2 != command->arguments)
        return Fail(kBadUse, "\"" + name + "\" takes " + std::to_string(command->arguments) +
                                 " argument(s)\n" + kUsage);

    std::error_code ec;
    // Only reading needs the file to be there already. The error_code overload reports a failed
    // lookup as false instead of throwing.
    if (!command->writes && !std::filesystem::exists(file, ec))
        return Fail(kNotFound, "no store file at " + file);

    int intValue = 0;
    float floatValue = 0.0f;
    // Values are parsed before the store is opened, so a bad one is turned down without touching
    // the file.
    if (name == "set-int" && !ParseWhole(args[3], intValue))
        return Fail(kBadUse, "\"" + args[3] + "\" is not a whole number in the int range");
    // std::from_chars also reads "inf" and "nan", hence the extra check.
    if (name == "set-float" && (!ParseWhole(args[3], floatValue) || !std::isfinite(floatValue)))
        return Fail(kBadUse, "\"" + args[3] + "\" is not a finite float");

    if (!command->writes) return Read(file, name, name == "get" ? args[2] : std::string());
    auto store = bw::KeyValueStore::Open(file);
    if (!store) return Fail(kFailed, "cannot open " + file);

    const std::string& key = args[2];
    if (name == "delete") {
        // Asks first, so that deleting an absent key is reported as not found and ends before the
        // flush.
        if (!store->HasKey(key)) return Fail(kNotFound, "no key \"" + key + "\" in " + file);
        store->DeleteKey(key);
    } else if (name == "set-int") {
        store->SetInt(key, intValue);
    } else if (name == "set-float") {
        store->SetFloat(key, floatValue);
    } else {
        store->SetString(key, args[3]);
    }
    // Success is reported only once the change has been flushed.
    if (!store->Flush()) return Fail(kFailed, "could not write " + file);
    return 0;
}

}  // namespace

// Skips the program name, so args[0] is FILE and args[1] the command.
int main(int argc, char** argv) {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
