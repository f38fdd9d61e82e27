/*
 * Runs the built bw_prefs binary through the shell and compares its exit code, standard output and
 * error text with tables of expected results. The first test edits one store file step by step, so
 * its rows build on the rows above them. The second prepares a good store, a text file, a database
 * of something else and a damaged copy, then checks that list and get leave the files as they
 * were. Both go through RunTool, which quotes each argument, and both skip when the binary does
 * not exist.
 */
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/store/StoreTestFiles.h"

namespace bw {
namespace {

// Inside single quotes a POSIX shell takes every character literally. A single quote in the
// argument therefore closes the string, adds an escaped quote and opens a new string: it's becomes
// 'it'\''s'.
std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// exitCode is -1 when the pipe could not be opened or the shell did not exit normally, so it never
// equals a code that a row expects.
struct Result {
    int exitCode;
    std::string out;
};

// Standard error goes to errFile when one is given.
Result RunTool(const std::string& tool, const std::vector<std::string>& args,
               const std::string& errFile = {}) {
    std::string command = Quote(tool);
    for (const auto& arg : args) command += " " + Quote(arg);
    // The redirection is the one part of the command that the shell must interpret, so only the
    // file name in it is quoted.
    command += " 2>" + (errFile.empty() ? std::string("/dev/null") : Quote(errFile));
    Result result{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
    // pclose waits for the command to end and returns a wait status, not an exit code, so it has
    // to be decoded first.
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
    // Exit code 0 means done, 1 a missing file or key, 2 bad usage. The order matters: Coins is
    // set, read, listed and deleted, and only then does a second delete give 1. The closing list
    // also proves that the refused set-int and set-float calls left no key X behind.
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

// Looking into a file never changes it: no table, no move aside, no backup, whatever the file is.
TEST(PrefsTool, ListAndGetOnlyReadAndSayWhatTheFileIs) {
    const std::string tool = std::string(BW_BINARY_DIR) + "/bw_prefs";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "bw_prefs is not built";
    test::TempFolder folder;
    const std::string store = folder.File("prefs.db");
    ASSERT_EQ(RunTool(tool, {store, "set-int", "Coins", "7"}).exitCode, 0);
    // With no backup at the start, one written by list or get would show up in the folder listings
    // compared below.
    std::filesystem::remove(store + ".bak");
    const std::string text = folder.File("notes.txt");
    test::ReplaceBytes(text, "shopping list\n");
    const std::string other = folder.File("photos.db");
    {
        sqlite3* db = nullptr;
        sqlite3_open(other.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE photos(id INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string damaged = folder.File("damaged.db");
    std::filesystem::copy_file(store, damaged);
    // The patch starts at byte 4104, so the SQLite header at the front of the file stays whole and
    // the damage is met only further in.
    test::PatchBytes(damaged, std::string(200, '\xff'), 4096 + 8);

    struct Case {
        std::string file;
        std::vector<std::string> command;
        int exitCode;
        std::string out;
        // Part of the expected error text; the rest of the message may differ.
        std::string err;
    };
    const Case cases[] = {
        {store, {"list"}, 0, "Coins\tint\t7\n", ""},
        {store, {"get", "Coins"}, 0, "7\n", ""},
        {store, {"get", "Gems"}, 1, "", "no key \"Gems\""},
        {text, {"list"}, 3, "", "is not a store"},
        {other, {"get", "Coins"}, 3, "", "is not a store (a database of something else)"},
        {damaged, {"list"}, 3, "", "is damaged ("},
        {folder.File(""), {"list"}, 3, "", "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + c.command[0]);
        // Listed before err.txt exists; that file is removed again before the second listing, so
        // that the two can be equal.
        const auto before = folder.FilesStartingWith("");
        // A path that is not a regular file has no bytes to compare; for it the unchanged folder
        // listing has to do.
        const bool isFile = std::filesystem::is_regular_file(c.file);
        const std::string bytes = isFile ? test::ReadBytes(c.file) : std::string();
        std::vector<std::string> args{c.file};
        args.insert(args.end(), c.command.begin(), c.command.end());
        const std::string errFile = folder.File("err.txt");
        Result result = RunTool(tool, args, errFile);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, c.out);
        EXPECT_NE(test::ReadBytes(errFile).find(c.err), std::string::npos) << test::ReadBytes(errFile);
        std::filesystem::remove(errFile);
        EXPECT_EQ(folder.FilesStartingWith(""), before);
        if (isFile) {
            EXPECT_TRUE(test::ReadBytes(c.file) == bytes);
        }
    }
}

}  // namespace
}  // namespace bw
