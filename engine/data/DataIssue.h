#pragma once
#include <string>
#include <vector>

namespace bw {

// One problem found in a data file: where it is (file, object path, field path) and what is wrong.
struct DataIssue {
    std::string file;
    std::string object;
    std::string field;
    std::string message;

    std::string Text() const {
        std::string t = file.empty() ? std::string("<text>") : file;
        if (!object.empty()) t += ": object '" + object + "'";
        if (!field.empty()) t += ": field '" + field + "'";
        return t + ": " + message;
    }
};

using DataIssues = std::vector<DataIssue>;

}  // namespace bw
