/*
 * Tests the static front to a single key-value store. Open installs the store, the other calls go
 * to it, and Close writes and removes it; with none open, getters return their defaults and
 * setters do nothing. As the store is shared by the whole process, the fixture resets the engine
 * before each test and closes the store after it.
 */
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace bw {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { bw::Engine::Reset(); }
    void TearDown() override { Prefs::Close(); }

    test::TempFolder folder;
    std::string path = folder.File("prefs.db");
};

TEST_F(PrefsTest, CallsBeforeOpenLogOnceAndGiveDefaults) {
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("LevelOnCurrent", 7), 7);
    // Dropped rather than kept for a later Open, as the next read shows.
    Prefs::SetInt("LevelOnCurrent", 3);
    EXPECT_EQ(Prefs::GetInt("LevelOnCurrent", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("SFXLevel", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("WeaponLoad", "none"), "none");
    EXPECT_FALSE(Prefs::HasKey("LevelOnCurrent"));
    Prefs::DeleteAll();
    Prefs::Save();
    Prefs::EndFrame();
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_EQ(Prefs::Current(), nullptr);
    // Only the first call, GetInt, is reported; the calls after it stay silent, so code that runs
    // each frame cannot flood the log.
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.HasError("Prefs::GetInt called while no store is open; returning the default"));
}

TEST_F(PrefsTest, ValuesLastAcrossCloseAndOpen) {
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("LevelOnCurrent", 4);
    Prefs::SetFloat("MusicLevel", 0.75f);
    Prefs::SetString("Loadouts", "1|2");
    Prefs::SetInt("Temporary", 1);
    Prefs::DeleteKey("Temporary");
    Prefs::EndFrame();
    const std::uint64_t hash = Prefs::StateHash();
    Prefs::Close();
    EXPECT_EQ(Prefs::Current(), nullptr);

    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("LevelOnCurrent"), 4);
    EXPECT_EQ(Prefs::GetFloat("MusicLevel"), 0.75f);
    EXPECT_EQ(Prefs::GetString("Loadouts"), "1|2");
    EXPECT_FALSE(Prefs::HasKey("Temporary"));
    EXPECT_EQ(Prefs::StateHash(), hash);
    EXPECT_EQ(Prefs::Current()->Path(), path);
}

TEST_F(PrefsTest, SecondOpenIsRefusedAndTheFirstStoreKept) {
    ASSERT_TRUE(Prefs::Open(path));
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(folder.File("other.db")));
    EXPECT_TRUE(log.HasErrorContaining("while " + path + " is open"));
    EXPECT_EQ(Prefs::Current()->Path(), path);
    // The refusal comes before the second file is touched, so it is not created.
    EXPECT_FALSE(std::filesystem::exists(folder.File("other.db")));
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copies the old value, because the pointer from getenv may become invalid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again rather than left empty.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PrefsTest, DefaultPathFollowsTheXdgDataFolder) {
    const std::string xdg = folder.File("xdg");
    const std::string home = folder.File("home");
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", xdg, home, xdg + "/brackwater/prefs.db"},
        {"XDG_DATA_HOME relative is ignored", std::string("relative/data"), home,
         home + "/.local/share/brackwater/prefs.db"},
        {"only HOME", std::nullopt, home, home + "/.local/share/brackwater/prefs.db"},
        {"neither", std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are set for one pass of the loop and restored at its end, so no case sees
        // the values of the one before.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv homeEnv("HOME", c.home);
        LogCapture log;
        // DefaultPath also creates the folder it names, which the directory check below relies on.
        // With neither variable set it returns an empty path and logs an error.
        EXPECT_EQ(Prefs::DefaultPath(), c.expected);
        if (c.expected.empty())
            EXPECT_TRUE(log.HasErrorContaining("neither XDG_DATA_HOME nor HOME is set"));
        else
            EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(c.expected).parent_path()));
    }
}

}  // namespace
}  // namespace bw
