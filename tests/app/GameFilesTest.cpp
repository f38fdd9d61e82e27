/*
 * Runs the built game as a separate process and checks which files it creates and how it refuses
 * unsuitable ones. RunGame builds a shell command and returns the exit code with the error output.
 * The fixture gives each test its own temporary folder and skips the test when the game has not
 * been built.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    // Stays -1 when the command could not be started or did not end with a normal exit.
    int exitCode = -1;
    std::string err;
};

// Runs the built game headless for a few frames with its data folder in `home`.
GameRun RunGame(const fs::path& home, const std::vector<std::string>& args) {
    std::string command =
        "env XDG_DATA_HOME='" + home.string() + "' '" BW_BINARY_DIR "/brackwater' --headless --frames 3";
    // The quotes keep paths with spaces in one piece; an argument must not contain a single quote
    // itself.
    for (const std::string& arg : args) command += " '" + arg + "'";
    // The order counts: error output goes to the pipe first, then standard output alone is
    // discarded. Swapped, both would be lost.
    command += " 2>&1 >/dev/null";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.err += buffer;
    int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code, so it has to be unpacked before it can be
    // compared with 1 or 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class GameFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(BW_BINARY_DIR "/brackwater")) GTEST_SKIP() << "the game is not built";
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder_ =
            fs::temp_directory_path() / ("bw_game_files_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "saves");
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

// A chosen store keeps the run away from the default data folder, analytics included.
TEST_F(GameFiles, AGivenStoreKeepsEverythingBesideIt) {
    const fs::path store = folder_ / "saves" / "prefs.db";
    GameRun run = RunGame(folder_ / "xdg", {"--strict", "--prefs", store.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(store));
    EXPECT_TRUE(fs::exists(folder_ / "saves" / "analytics.jsonl"));
    // RunGame passes this folder as the data home and the fixture never creates it, so finding it
    // would mean the game had written there.
    EXPECT_FALSE(fs::exists(folder_ / "xdg")) << "the default data folder was made";
}

TEST_F(GameFiles, FilesThatAreNotWhatTheySeemAreNamed) {
    const fs::path store = folder_ / "saves" / "prefs.db";
    fs::create_directories(folder_ / "a-folder");
    // Opening the stream is enough to create the file, with 0 bytes in it.
    std::ofstream(folder_ / "empty.txt").flush();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const std::string dir = (folder_ / "a-folder").string();
    const Case cases[] = {
        {"--platform names a directory",
         {"--strict", "--platform", dir},
         1,
         "Platform settings file \"" + dir + "\" is a directory"},
        {"--input names a directory", {"--input", dir}, 2, "input script \"" + dir + "\" is a directory"},
        {"--input names an empty file", {"--input", (folder_ / "empty.txt").string()}, 2, "is empty"},
        {"--record-input names the store",
         {"--record-input", store.string()},
         2,
         "--record-input names " + store.string() + ", a file of the preference store"},
        {"--analytics names the store's backup",
         {"--analytics", store.string() + ".bak"},
         2,
         "a file of the preference store"},
    };
    // A plain run creates the store first, so the cases have a real file to endanger and a size to
    // compare with.
    ASSERT_EQ(RunGame(folder_ / "xdg", {"--prefs", store.string()}).exitCode, 0);
    const auto before = fs::file_size(store);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--prefs", store.string()});
        GameRun run = RunGame(folder_ / "xdg", args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // Only part of the output has to match, so other text around the message is allowed.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The store may grow from one run to the next, but a smaller file would mean it had been
        // truncated or replaced.
        EXPECT_GE(fs::file_size(store), before) << "the store was written over";
    }
}

}  // namespace
