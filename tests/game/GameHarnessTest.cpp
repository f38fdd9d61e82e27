#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/input/InputScript.h"
#include "game/combat/player/PlayerController.h"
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

// A finger dragged right, then up, then let go: in the tutorial's first level and in the hub the
// character runs the same path on every run and stops where the drag left it.
TEST_F(GameHarness, AScriptedDragMovesThePlayerAlongTheSamePathOnEveryRun) {
    const std::string script =
        "3.00 down 0 360 400\n"
        "3.10 move 0 480 400\n"
        "3.20 move 0 500 400\n"
        "4.00 move 0 360 560\n"
        "4.80 up 0 360 560\n";
    for (bool hub : {false, true}) {
        auto run = [&] {
            if (hub) {
                bw::Prefs::SetInt("DoneTutorial", 1);
                bw::Prefs::SetInt("ActualLevelCurrent", 3);
            }
            bw::InputScript input;
            std::string error;
            EXPECT_TRUE(input.Parse(script, error)) << error;
            bw::Subscription s = input.AttachToFrame();
            bw::Subscription pointer = bw::Input::AttachToFrame();
            Frames(170);
            auto* player = Player::PlayerController::Instance();
            EXPECT_TRUE(player) << (hub ? "hub" : "level");
            bw::Vector3 start = player ? player->transform()->Position() : bw::Vector3();
            Frames(190);
            bw::Vector3 end = player ? player->transform()->Position() : bw::Vector3();
            EXPECT_EQ(bw::SceneManager::GetActiveScene()->Name(), hub ? "SewerBuilder" : "Tutorial_1");
            return std::pair{start, end};
        };
        auto [start, first] = run();
        TearDown();
        SetUp();
        auto [start2, second] = run();
        EXPECT_EQ(first.x, second.x) << (hub ? "hub" : "level");
        EXPECT_EQ(first.z, second.z) << (hub ? "hub" : "level");
        // Right for 0.8 s, then up and right for 0.8 s: well to the right and ahead of where it began.
        EXPECT_GT(first.x - start.x, 2.0f) << (hub ? "hub" : "level");
        EXPECT_GT(first.z - start.z, 1.0f) << (hub ? "hub" : "level");
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace Brackwater
