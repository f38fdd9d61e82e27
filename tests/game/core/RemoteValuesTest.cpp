/*
 * Checks the values that can be changed remotely: their keys, their defaults, and what a fetched
 * file replaces. A test starts the remote store with or without a file, and the values stay at
 * their defaults until Fetch moves the store past its delay. The last two tests add a
 * CohortexManager and check that its rarity multiplier follows the loot factor, whether the store
 * becomes ready after the manager or before it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/core/CohortexManager.h"
#include "game/core/DVR.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {
namespace {

using Managers::CohortexManager;

class RemoteValues : public ServicesTest {
protected:
    // The remote store fetching `values` (no file when empty) one second after it starts.
    void StartRemote(const std::string& values) {
        // An empty path tells the store that there is no file, which leaves the defaults in force.
        std::string path;
        if (!values.empty()) {
            path = (folder_ / "remote.json").string();
            std::ofstream(path) << values;
        }
        bw::Platform::Remote().Initialize(path, 1.0);
    }
    // Passes the full one-second delay in a single step, so the fetch finishes inside this call.
    static void Fetch() { bw::Platform::Remote().Update(1.0); }
    void StartManager() { bw::GameObject::Create("Cohortex")->AddComponent<CohortexManager>(); }
};

// One row per integer value. The accessor is stored as a function pointer, so the value is looked
// up when the test runs and not while the table is built.
struct Expected {
    bw::RemoteValue<int>& (*value)();
    const char* key;
    int withoutFile;
    int withFile;
};
// Where both numbers are equal, kFile either lacks the key or holds the default, so the row shows
// that a file leaves other values alone.
const Expected kInts[] = {
    {&DVR::LootFactor, "I_LOOT_FACTOR", 1, 2},
    {&DVR::DifficultyFactor, "I_DIFFICULTY_FACTOR", 1, 1},
    {&DVR::InterstitialPlacement, "I_INTERSTITIAL_PLACEMENT", 1, 2},
    {&DVR::RvCooldownRv, "I_RV_COOLDOWN_RV", 0, 0},
    {&DVR::RvCooldownIs, "I_RV_COOLDOWN_IS", 360, 360},
    {&DVR::IsSessionCooldown, "I_IS_SESSION_COOLDOWN", 0, 30},
    {&DVR::FirstIsLevel, "I_FIRST_IS_LEVEL", 7, 7},
    {&DVR::FirstIsTimer, "I_FIRST_IS_TIMER", 86400, 86400},
    {&DVR::IsInterval, "I_IS_INTERVAL", 240, 120},
};
constexpr const char* kFile = R"({"ints": {"I_LOOT_FACTOR": 2, "I_INTERSTITIAL_PLACEMENT": 2,
    "I_IS_SESSION_COOLDOWN": 30, "I_IS_INTERVAL": 120}, "strings": {"S_ENEMY_HEALTH": "{}"}})";

TEST_F(RemoteValues, WithoutAFileEveryValueIsItsDefault) {
    StartRemote("");
    Fetch();
    ASSERT_TRUE(bw::Platform::Remote().IsInitialized());
    for (const Expected& e : kInts) {
        EXPECT_EQ(e.value().Key(), e.key);
        EXPECT_EQ(e.value().Value(), e.withoutFile) << e.key;
    }
    const std::string& health = DVR::EnemyHealth().Value();
    EXPECT_EQ(DVR::EnemyHealth().Key(), "S_ENEMY_HEALTH");
    // The exact length pins the compact form: 10 entries of 26 characters, 62 of 27, 71 commas and
    // 21 characters around the list make 2026.
    EXPECT_EQ(health.size(), 2026u);
    auto list = nlohmann::json::parse(health).at("DifficultyList");
    ASSERT_EQ(list.size(), 72u);
    for (int level = 0; level < 72; ++level) {
        EXPECT_EQ(list[level], (nlohmann::json{{"Level", level}, {"Difficulty", 5}}));
    }
    EXPECT_EQ(health.find(' '), std::string::npos);
}

TEST_F(RemoteValues, AFileReplacesTheDefaultsOnceFetched) {
    StartRemote(kFile);
    for (const Expected& e : kInts) EXPECT_EQ(e.value().Value(), e.withoutFile) << e.key;  // not yet fetched
    Fetch();
    for (const Expected& e : kInts) EXPECT_EQ(e.value().Value(), e.withFile) << e.key;
    EXPECT_EQ(DVR::EnemyHealth().Value(), "{}");
}

TEST_F(RemoteValues, RarityMultiplierFollowsTheLootFactorOnceTheStoreIsReady) {
    StartRemote(kFile);
    StartManager();
    Frames(2);
    EXPECT_EQ(CohortexManager::RarityMultiplier(), 1.0f);  // waits for the initialised event
    Fetch();
    EXPECT_EQ(CohortexManager::RarityMultiplier(), 2.0f);
    // A later change must reach the multiplier at once, without another frame or fetch.
    bw::Platform::Remote().SetInt("I_LOOT_FACTOR", 3);
    EXPECT_EQ(CohortexManager::RarityMultiplier(), 3.0f);
}

TEST_F(RemoteValues, AStoreReadyBeforeTheManagerBindsOnItsFirstFrame) {
    StartRemote(kFile);
    Fetch();
    StartManager();
    // Creating the manager binds nothing yet, even with the store ready; that happens in the frame
    // below.
    EXPECT_EQ(CohortexManager::RarityMultiplier(), 1.0f);
    Frames(1);
    EXPECT_EQ(CohortexManager::RarityMultiplier(), 2.0f);
}

}  // namespace
}  // namespace Brackwater::test
