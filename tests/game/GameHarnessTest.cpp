#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater {
namespace {

using Managers::GameManager;
using Managers::SceneLoadManager;

// The game's own scenes through the real loader, with the end-of-level calls the exit hole, the player's
// death and the end screens will make.
class GameHarness : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        SceneLoadManager::ResetRunState();
        GameManager::ResetRunState();
        bw::SceneManager::SetDeterministicLoads(true);
        bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Single);
    }
    void TearDown() override {
        bw::SceneManager::SetDeterministicLoads(false);
        ServicesTest::TearDown();
    }
    // Frames until the next environment runs: a new level manager, or the hub; the scene's name.
    std::string PlayUntilSettled() {
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            bw::Scene* active = bw::SceneManager::GetActiveScene();
            if (!active || active == previous_ ||
                bw::SceneManager::GetSceneByName(SceneLoadManager::kLoaderScene))
                continue;
            GameManager* gm = GameManager::Instance();
            bool level = gm && gm->HasStarted() && gm->gameObject()->GetScene() == active;
            if (level || active->Name() == SceneLoadManager::kHubScene) {
                previous_ = active;
                return active->Name();
            }
        }
        return "(stuck)";
    }
    bw::Scene* previous_ = nullptr;
    // The win screen's Continue; from the hub, its exit manhole.
    void Continue() {
        if (GameManager* gm = GameManager::Instance()) {
            gm->ClearSave(true);
            SceneLoadManager::SetLaunchSewer(true);
            gm->ReloadGame();
        } else {
            SceneLoadManager::SetLaunchSewer(false);
            bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Additive);
        }
    }
    std::vector<std::string> Played;
};

TEST_F(GameHarness, PlaysTheTutorialAndAWholeWorldByWinsAndLosses) {
    bool lostOnce = false;
    for (int step = 0; step < 40 && GameManager::WorldOnCurrent() == 0; ++step) {
        std::string scene = PlayUntilSettled();
        ASSERT_NE(scene, "(stuck)") << "after " << ::testing::PrintToString(Played);
        Played.push_back(scene);
        GameManager* gm = GameManager::Instance();
        if (!gm) {
            Continue();  // the hub: straight to the next level
            continue;
        }
        gm->SetGameState(GameManager::GameState::InGame);
        if (!lostOnce && scene == "World1_Level2_2") {
            // Die once, then Retry: the sub-level that was lost plays again.
            lostOnce = true;
            gm->LoseGame();
            gm->ClearSave(false);
            SceneLoadManager::SetLaunchSewer(false);
            gm->ReloadGame();
            continue;
        }
        gm->WinGame();
        if (gm->CurrentGameState() == GameManager::GameState::WinGame) Continue();
        // A middle sub-level loads the next scene by itself.
    }
    EXPECT_EQ(GameManager::WorldOnCurrent(), 1);
    EXPECT_EQ(GameManager::WorldLevelOn(), 0);
    EXPECT_EQ(GameManager::ActualLevelCurrent(), 6);
    EXPECT_EQ(GameManager::AnalyticsTrackingLevelCurrent(), 7);
    EXPECT_EQ(bw::Prefs::GetInt("DoneTutorial"), 1);
    std::vector<std::string> expected = {
        "Tutorial_1",      "Tutorial_2",                          // the tutorial
        "World1_Level1_1", "World1_Level2_1", "World1_Level2_2",  // the first levels skip the hub
        "World1_Level2_2",                                        // lost once and retried
        "World1_Level3_1", "World1_Level3_2",                     // level 3 follows level 2 directly
        "SewerBuilder",    "World1_Level4_1", "World1_Level4_2", "SewerBuilder",    "World1_Level5_1",
        "World1_Level5_2", "World1_Level5_3", "SewerBuilder",    "World1_Level6_1",
    };
    EXPECT_EQ(Played, expected);
    bool worldComplete = false;
    for (auto& line : Analytics("checkpoint")) worldComplete |= line["id"] == "World_0_Complete";
    EXPECT_TRUE(worldComplete);
    EXPECT_EQ(Analytics("level_completed").size(), 7u);
    EXPECT_EQ(Analytics("level_failed").size(), 1u);
}

}  // namespace
}  // namespace Brackwater
