/*
 * Checks the stored progress counters, the world label made from them, the player seed and the
 * list of saves. Counters are cached after the first read, so a test that writes to the store
 * directly must call ResetCachedCounters before a counter that was already read shows the new
 * value. The fixture gives each test its own store file and an empty cache. Several tests put
 * damaged values into the store to check that reads fall back to a usable one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/GameSaveManager.h"
#include "game/core/MiscUtility.h"
#include "tests/support/EngineFixture.h"

namespace Brackwater::Managers {
namespace {

class Progression : public bw::test::EngineTest {
protected:
    // The process id and the test name keep parallel runs from sharing a file. A leftover file is
    // removed before opening, and the cache is reset because it is static and may still hold
    // counters from an earlier test.
    void SetUp() override {
        EngineTest::SetUp();
        path_ = std::filesystem::temp_directory_path() /
                ("bw-progression-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(path_);
        ASSERT_TRUE(bw::Prefs::Open(path_.string()));
        GameManager::ResetCachedCounters();
    }
    void TearDown() override {
        // The store is closed before its files are removed, so it no longer holds them open or
        // writes to them.
        bw::Prefs::Close();
        for (auto suffix : {"", "-wal", "-shm", ".bak"}) std::filesystem::remove(path_.string() + suffix);
        EngineTest::TearDown();
    }
    std::filesystem::path path_;
};

// The world label depends on the DoneTutorial key: while that is unset the tutorial text is shown,
// whatever the counters hold.
TEST_F(Progression, FreshInstallReadsZeroAndTheTutorialLabel) {
    EXPECT_EQ(GameManager::WorldOnCurrent(), 0);
    EXPECT_EQ(GameManager::WorldLevelOn(), 0);
    EXPECT_EQ(GameManager::SubLevelOnCurrent(), 0);
    EXPECT_EQ(GameManager::ActualLevelCurrent(), 0);
    EXPECT_EQ(GameManager::LootOffset(), 0);
    EXPECT_EQ(GameManager::GetWorldDisplayString(0), "教程");
}

TEST_F(Progression, CountersAreStoredUnderTheirKeysAndReadOnce) {
    GameManager::SetWorldLevelOn(4);
    EXPECT_EQ(bw::Prefs::GetInt("LevelOnCurrent"), 4);
    bw::Prefs::SetInt("LevelOnCurrent", 9);  // written behind the property's back
    // The cached 4 still counts, since the store is not read again until the cache is reset.
    EXPECT_EQ(GameManager::WorldLevelOn(), 4);
    GameManager::ResetCachedCounters();  // the next app run sees it
    EXPECT_EQ(GameManager::WorldLevelOn(), 9);
}

// Counters start at zero and the label adds one to both: world 3 and level 2 read as 4-3. The
// argument shifts the level, so -1 gives 4-2.
TEST_F(Progression, WorldLabelAfterTheTutorial) {
    bw::Prefs::SetInt("DoneTutorial", 1);
    EXPECT_EQ(GameManager::GetWorldDisplayString(0), "世界 1-1");
    GameManager::SetWorldOnCurrent(3);
    GameManager::SetWorldLevelOn(2);
    EXPECT_EQ(GameManager::GetWorldDisplayString(0), "世界 4-3");
    EXPECT_EQ(GameManager::GetWorldDisplayString(-1), "世界 4-2");
}

// A damaged or edited store can hold anything an int holds: the label's + 1 and the next level's
// increment must neither overflow nor keep a value no play reaches.
TEST_F(Progression, StoredCountersOutOfRangeReadAsTheDefaultAndIncrementsStopAtTheTop) {
    struct Case {
        int stored;
        std::string label;
        bool logged;
    };
    // The largest int and a negative number are refused, logged and read as 0, which shows as
    // world 1. The top of the range is still valid: it gives 1000000001 after the added one, which
    // fits an int.
    const Case cases[] = {
        {2147483647, "世界 1-1", true},
        {-5, "世界 1-1", true},
        {bw::Prefs::kCounterMax, "世界 1000000001-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        bw::Prefs::SetInt("DoneTutorial", 1);
        bw::Prefs::SetInt("WorldOnCurrent", c.stored);
        GameManager::ResetCachedCounters();
        bw::LogCapture log;
        EXPECT_EQ(GameManager::GetWorldDisplayString(0), c.label);
        EXPECT_EQ(
            log.HasErrorContaining("stored counter \"WorldOnCurrent\" holds " + std::to_string(c.stored)),
            c.logged);
    }
    GameManager::SetActualLevelCurrent(bw::Prefs::kCounterMax);
    // Counting up from the top has to stay at the top.
    GameManager::SetActualLevelCurrent(bw::Prefs::CountUp(GameManager::ActualLevelCurrent()));
    EXPECT_EQ(bw::Prefs::GetInt("ActualLevelCurrent"), bw::Prefs::kCounterMax);
}

// The first read makes a seed from 2 to 1031 and stores it at once, so later runs find the same
// one.
TEST_F(Progression, PlayerSeedIsMadeOnceAndKept) {
    int seed = GameManager::PlayerSeed();
    EXPECT_GE(seed, 2);
    EXPECT_LE(seed, 1031);
    EXPECT_EQ(bw::Prefs::GetInt("PlayerSeed"), seed);
    bw::Prefs::SetInt("PlayerSeed", 77);
    GameManager::ResetCachedCounters();
    EXPECT_EQ(GameManager::PlayerSeed(), 77);  // a stored seed is never replaced
    GameManager::SetLootOffset(5);
    // The full seed is the stored seed plus the loot offset: 77 + 5 = 82.
    EXPECT_EQ(GameManager::CurrentFullPlayerSeed(), 82);
}

TEST_F(Progression, WrongTypeReadsAsTheDefault) {
    bw::Prefs::SetString("ActualLevelCurrent", "three");
    EXPECT_EQ(GameManager::ActualLevelCurrent(), 0);
}

// Saving writes the whole list back, so the unreadable piece is gone from the store afterwards:
// "3|x|5" becomes "3|5|8".
TEST_F(Progression, SaveRegistrySkipsPiecesThatAreNotNumbers) {
    bw::Prefs::SetString("Saves", "3|x|5");
    auto* m = bw::GameObject::Create("saves")->AddComponent<GameSaveManager>();
    EXPECT_EQ(m->AllSaves(), (std::vector<int>{3, 5}));
    m->Save(8);
    EXPECT_TRUE(m->IsSaved(8));
    EXPECT_FALSE(m->IsSaved(4));
    EXPECT_EQ(bw::Prefs::GetString("Saves"), "3|5|8");
}

}  // namespace
}  // namespace Brackwater::Managers
