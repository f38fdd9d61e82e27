#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/store/StoreTestFiles.h"

namespace bw {
namespace {

std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Result {
    int exitCode;
    std::string out;
};

Result RunTool(const std::string& tool, const std::vector<std::string>& args) {
    std::string command = Quote(tool);
    for (const auto& arg : args) command += " " + Quote(arg);
    command += " 2>/dev/null";
    Result result{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(PrefsTool, ReadsAndEditsAStoreFileAndRefusesBadUse) {
    const std::string tool = std::string(BW_BINARY_DIR) + "/bw_prefs";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "bw_prefs is not built";
    test::TempFolder folder;
    const std::string file = folder.File("prefs.db");
    struct Step {
        std::vector<std::string> args;
        int exitCode;
        std::string out;  // standard output; errors go to standard error
    };
    const Step steps[] = {
        {{file, "list"}, 1, ""},  // no file yet: reading never creates one
        {{file, "set-int", "Coins", "250"}, 0, ""},
        {{file, "set-float", "MusicLevel", "0.25"}, 0, ""},
        {{file, "set-string", "it's \"x\"", "a b|c"}, 0, ""},
        {{file, "get", "Coins"}, 0, "250\n"},
        {{file, "get", "it's \"x\""}, 0, "a b|c\n"},
        {{file, "list"}, 0, "Coins\tint\t250\nMusicLevel\tfloat\t0.25\nit's \"x\"\tstring\ta b|c\n"},
        {{file, "delete", "Coins"}, 0, ""},
        {{file, "get", "Coins"}, 1, ""},
        {{file, "delete", "Coins"}, 1, ""},
        {{file, "set-int", "X", "12abc"}, 2, ""},
        {{file, "set-int", "X", "99999999999"}, 2, ""},
        {{file, "set-float", "X", "nan"}, 2, ""},
        {{file, "set-int", "X"}, 2, ""},
        {{file, "frobnicate"}, 2, ""},
        {{file}, 2, ""},
        {{}, 2, ""},
        {{file, "list"}, 0, "MusicLevel\tfloat\t0.25\nit's \"x\"\tstring\ta b|c\n"},
    };
    for (const auto& step : steps) {
        std::string line;
        for (const auto& arg : step.args) line += " " + arg;
        SCOPED_TRACE("bw_prefs" + line);
        Result result = RunTool(tool, step.args);
        EXPECT_EQ(result.exitCode, step.exitCode);
        EXPECT_EQ(result.out, step.out);
    }
}

}  // namespace
}  // namespace bw
