#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Flags of the form --name or --name VALUE. Each flag is declared once with whether it takes a value, so
// a mistyped or incomplete command line is refused with a message that names the flag.
class CommandLine {
public:
    struct Flag {
        std::string name;  // with the leading dashes
        bool takesValue = false;
        std::string help;
    };

    explicit CommandLine(std::vector<Flag> flags) : flags_(std::move(flags)) {}
    // False with `error` set when an argument is unknown or a value is missing.
    bool Parse(int argc, const char* const* argv, std::string& error);

    bool Has(std::string_view name) const { return values_.count(std::string(name)) > 0; }
    std::optional<std::string> Get(std::string_view name) const;
    // False with `error` set when the value is not a whole number in [min, max].
    bool GetInt(std::string_view name, long long min, long long max, long long& out,
                std::string& error) const;
    std::string Usage(std::string_view program) const;

private:
    std::vector<Flag> flags_;
    std::map<std::string, std::string> values_;
};

}  // namespace bw
