/*
 * Plays whole sessions frame by frame: a wait loop runs frames until a new level or the hub is up,
 * the test wins, loses or steers a finger into the manhole, and the loop waits for what loads
 * next. Progress is kept in bw::Prefs, so tests seed its keys before the first frame runs and read
 * them back afterwards. The hub fixture builds on the same helpers with a store that is already
 * past the tutorial.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/hub/LevelStartArea.h"
#include "game/hub/SewerBaseCanvasController.h"
#include "game/hub/SewerBuilderWorldManager.h"
#include "game/hub/SewerLevelDisplayElement.h"
#include "game/hub/UnlockableGroundSpot.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/items/WeaponLoadout.h"
#include "game/screens/hud/CurrencyCanvas.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater {
namespace {

using Managers::GameManager;
using Managers::SceneLoadManager;

// The game's own scenes through the real loader, with the end-of-level calls the exit hole, the player's
// death and the end screens will make.
class GameHarness : public test::ServicesTest {
protected:
    // Deterministic loading is switched on before the loader scene is requested, so that first
    // load is covered too. No frames run here, which leaves derived fixtures and test bodies time
    // to write Prefs.
    void SetUp() override {
        ServicesTest::SetUp();
        bw::SceneManager::SetDeterministicLoads(true);
        bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Single);
    }
    // The loading mode is set on SceneManager itself rather than on this fixture, so it has to be
    // put back for the tests that follow.
    void TearDown() override {
        bw::SceneManager::SetDeterministicLoads(false);
        ServicesTest::TearDown();
    }
    // Frames until the next environment runs: a new level manager, or the hub; the scene's name.
    std::string PlayUntilSettled() {
        // The cap, ten seconds at 60 frames a second, turns a load that hangs into the result
        // "(stuck)" instead of an endless loop.
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            bw::Scene* active = bw::SceneManager::GetActiveScene();
            // Scenes are compared by pointer, not by name, so a retried level counts as new
            // although its name is the same. While the loader scene is still present, the switch
            // is not finished.
            if (!active || active == previous_ ||
                bw::SceneManager::GetSceneByName(SceneLoadManager::kLoaderScene))
                continue;
            GameManager* gm = GameManager::Instance();
            // A manager alone is not enough: it must have started and must stand in the active
            // scene, or it could belong to the level being left. The hub is recognised by its
            // name.
            bool level = gm && gm->HasStarted() && gm->gameObject()->GetScene() == active;
            if (level || active->Name() == SceneLoadManager::kHubScene) {
                previous_ = active;
                return active->Name();
            }
        }
        return "(stuck)";
    }
    // The scene last reported by PlayUntilSettled. It is compared but not dereferenced, so it may
    // outlive the scene it points to.
    bw::Scene* previous_ = nullptr;
    // The win screen's Continue; from the hub, a finger walks the player into the exit manhole.
    void Continue() {
        // Whether a GameManager exists decides the branch: with one, this is a won level, without
        // one, the hub.
        if (GameManager* gm = GameManager::Instance()) {
            gm->ClearSave(true);
            SceneLoadManager::SetLaunchSewer(true);
            gm->ReloadGame();
        } else {
            // The result is dropped here. If the walk fails, the hub stays active and the next
            // PlayUntilSettled returns "(stuck)".
            WalkIntoManhole();
        }
    }
    // Steers with one finger toward the manhole's centre until its circle is full; false when it never is.
    bool WalkIntoManhole() {
        auto* manhole = bw::FindObjectOfType<SewerGameplay::LevelStartArea>();
        if (!manhole) return false;
        // Held in a local so that the pointer queue stays attached for the whole walk and is
        // released on return.
        bw::Subscription input = bw::Input::AttachToFrame();
        constexpr bw::Vector2 anchor{360, 300};
        bool down = false;
        // At most 15 seconds at 60 frames a second. The player and the offset are read again in
        // each round, so the heading corrects itself on the way.
        for (int i = 0; i < 900 && !manhole->IsLeaving(); ++i) {
            auto* player = Player::PlayerController::Instance();
            bw::Vector3 to =
                manhole->autoStartTransformPosition->Position() - player->transform()->Position();
            // World x and z become screen x and y, and the height is ignored.
            bw::Vector2 d{to.x, to.z};
            if (!down) {
                bw::Input::Queue({bw::PointerEvent::Kind::Down, 0, anchor});
                // Within 0.4 units the finger lifts so that the player stands while the circle
                // fills. If the wait goes on, the rounds alternate between a press and a release
                // at the anchor, with no move between them to push the player out.
                down = true;
            } else if (d.Magnitude() < 0.4f) {
                bw::Input::Queue({bw::PointerEvent::Kind::Up, 0, anchor});
                down = false;
            } else {
                // The drag has a fixed length of 100 pixels whatever the distance: an offset of
                // (3, 4) becomes (60, 80), which puts the finger at (420, 380).
                d = d.Normalized() * 100.0f;
                bw::Input::Queue({bw::PointerEvent::Kind::Move, 0, {anchor.x + d.x, anchor.y + d.y}});
            }
            Frames(1);
        }
        // The loop can end with the finger still down; lifting it keeps the press from carrying
        // over, and the frame after it delivers the release.
        if (down) bw::Input::Queue({bw::PointerEvent::Kind::Up, 0, anchor});
        Frames(1);
        return manhole->IsLeaving();
    }
    std::vector<std::string> Played;
};

TEST_F(GameHarness, PlaysTheTutorialAndAWholeWorldByWinsAndLosses) {
    bool lostOnce = false;
    // The expected run visits 17 scenes, so 40 steps only stop a run that goes in circles. The
    // normal end is the world counter leaving 0.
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
            // With the launch flag off, the reload goes back to the lost sub-level and not to the
            // hub; it is set before ReloadGame starts the reload.
            SceneLoadManager::SetLaunchSewer(false);
            gm->ReloadGame();
            continue;
        }
        gm->WinGame();
        if (gm->CurrentGameState() == GameManager::GameState::WinGame) Continue();
        // A middle sub-level loads the next scene by itself.
    }
    // After the sixth level the world moves from 0 to 1 and the level within it starts again at 0,
    // while the overall count goes on to 6.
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
    // Seven completions are the tutorial and six levels; sub-levels do not count on their own, and
    // the retried loss appears once under level_failed.
    EXPECT_EQ(Analytics("level_completed").size(), 7u);
    EXPECT_EQ(Analytics("level_failed").size(), 1u);
}

// A finger dragged right, then up, then let go: in the tutorial's first level and in the hub the
// character runs the same path on every run and stops where the drag left it.
TEST_F(GameHarness, AScriptedDragMovesThePlayerAlongTheSamePathOnEveryRun) {
    // Each line holds the time in seconds, the event, the finger and its screen position.
    const std::string script =
        "3.00 down 0 360 400\n"
        "3.10 move 0 480 400\n"
        "3.20 move 0 500 400\n"
        "4.00 move 0 360 560\n"
        "4.80 up 0 360 560\n";
    for (bool hub : {false, true}) {
        auto run = [&] {
            // Seeded inside the run, because the fixture is rebuilt between runs and both must
            // start from the same progress.
            if (hub) {
                bw::Prefs::SetInt("DoneTutorial", 1);
                bw::Prefs::SetInt("ActualLevelCurrent", 3);
            }
            bw::InputScript input;
            std::string error;
            EXPECT_TRUE(input.Parse(script, error)) << error;
            bw::Subscription s = input.AttachToFrame();
            bw::Subscription pointer = bw::Input::AttachToFrame();
            // At 60 frames a second, 170 frames are 2.83 s, just ahead of the press at 3.00. The
            // 190 after them end at 6.0 s, well past the release at 4.80, so the second position
            // is one of rest.
            Frames(170);
            auto* player = Player::PlayerController::Instance();
            // A fatal ASSERT needs a function returning void and this lambda returns a pair, so
            // the check is not fatal and the lines below guard against null.
            EXPECT_TRUE(player) << (hub ? "hub" : "level");
            bw::Vector3 start = player ? player->transform()->Position() : bw::Vector3();
            Frames(190);
            bw::Vector3 end = player ? player->transform()->Position() : bw::Vector3();
            EXPECT_EQ(bw::SceneManager::GetActiveScene()->Name(), hub ? "SewerBuilder" : "Tutorial_1");
            return std::pair{start, end};
        };
        auto [start, first] = run();
        // Rebuilding the fixture by hand gives the second run a fresh start within the same test.
        TearDown();
        SetUp();
        auto [start2, second] = run();
        // Exact equality is intended: a tolerance would hide small differences between the runs.
        EXPECT_EQ(first.x, second.x) << (hub ? "hub" : "level");
        EXPECT_EQ(first.z, second.z) << (hub ? "hub" : "level");
        // Right for 0.8 s, then up and right for 0.8 s: well to the right and ahead of where it began.
        EXPECT_GT(first.x - start.x, 2.0f) << (hub ? "hub" : "level");
        EXPECT_GT(first.z - start.z, 1.0f) << (hub ? "hub" : "level");
        // Clears the way for the next pass; after the last one it leaves a live fixture for the
        // framework's own TearDown to close.
        TearDown();
        SetUp();
    }
}

// The first visit of a returning player, as G14's "first-visit" store has it.
class HubVisit : public GameHarness {
protected:
    // The keys are written after the base set-up and before any frame runs. Levels count from 0,
    // so 3 is the fourth level, shown as 1-4.
    void SetUp() override {
        GameHarness::SetUp();
        bw::Prefs::SetInt("DoneTutorial", 1);
        bw::Prefs::SetInt("ActualLevelCurrent", 3);
        bw::Prefs::SetInt("LevelOnCurrent", 3);
    }
    // An unset reference gives "(none)", so a missing label fails as a readable mismatch and not
    // as a crash.
    static std::string TextOf(const bw::Ref<bw::Text>& t) { return t.Get() ? t.Get()->GetText() : "(none)"; }
    static SewerGameplay::UI::SewerBaseCanvasController* Hud() {
        return bw::FindObjectOfType<SewerGameplay::UI::SewerBaseCanvasController>(true);
    }
};

TEST_F(HubVisit, ThePlayerClimbsOutSeesTheWorldAndLeavesThroughTheManhole) {
    ASSERT_EQ(PlayUntilSettled(), SceneLoadManager::kHubScene);
    auto* player = Player::PlayerController::Instance();
    ASSERT_TRUE(player);
    auto* model = player->GetComponentInChildren<bw::Animator>();
    Frames(2);
    // The climb-out may be playing already or still be blending in, so either state is accepted.
    EXPECT_TRUE(model->GetCurrentAnimatorStateInfo(0).IsName("SewerExit") ||
                model->GetNextAnimatorStateInfo(0).IsName("SewerExit"));
    EXPECT_FALSE(player->PlayerMovementController()->CanMove());
    Frames(66);
    EXPECT_TRUE(player->PlayerMovementController()->CanMove());

    auto* hud = Hud();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(TextOf(hud->worldDisplayText), "世界 1-4");
    EXPECT_EQ(TextOf(hud->worldNameText), SceneLoadManager::GameWorldOn()->WorldName);
    EXPECT_EQ(bw::RichText::Plain(TextOf(hud->areaDisplayText)), "3/6");
    // The raw markup is pinned as well, so a change in its tags fails even when the plain text
    // still reads 3/6.
    EXPECT_EQ(hud->areaDisplayText->GetText(), "<size=60></color>3<color=white></size>/6");
    auto* manhole = bw::FindObjectOfType<SewerGameplay::LevelStartArea>();
    ASSERT_TRUE(manhole);
    EXPECT_EQ(TextOf(manhole->worldDisplayText), "世界 1-4");
    EXPECT_EQ(hud->puckRenderer->sharedMaterial.Path(), SceneLoadManager::GameWorldOn()->PuckMaterial);
    EXPECT_NEAR(hud->puckRenderer->DrawnMaterial().color.g, 0.45f, 1e-4f) << "the first world's puck";
    std::vector<std::string> strip;
    for (const auto& ref : hud->Markers()) {
        auto on = [](const bw::Ref<bw::GameObject>& o) { return o.Get() && o.Get()->ActiveSelf(); };
        // Each marker becomes a letter for past, current or, when neither object is on, a level
        // still ahead; b and r are added for boss and raid. Level index 3 therefore gives three P,
        // then C, then two F.
        std::string mark = on(ref->pastLevelObject) ? "P" : on(ref->currentLevelObject) ? "C" : "F";
        if (on(ref->bossDisplayObject)) mark += "b";
        if (on(ref->raidDisplayObject)) mark += "r";
        strip.push_back(mark);
    }
    EXPECT_EQ(strip, (std::vector<std::string>{"P", "P", "P", "Cr", "F", "Fb"}));
    EXPECT_FALSE(hud->weaponRearangeParent->ActiveSelf());

    ASSERT_TRUE(WalkIntoManhole());
    EXPECT_EQ(PlayUntilSettled(), "World1_Level4_1");
    EXPECT_FALSE(bw::SceneManager::GetSceneByName(SceneLoadManager::kHubScene));
    EXPECT_EQ(bw::Log::ErrorCount(), 0);
}

TEST_F(HubVisit, AReorderedLoadoutShowsTheNotice) {
    // Builds one saved weapon as JSON under the stored field names. The instance number comes
    // before the level in the arguments, but after it in the text.
    auto record = [](const char* id, int instance, int level) {
        return std::string(R"({"<WeaponID>k__BackingField":")") + id +
               R"(","<WeaponLevel>k__BackingField":)" + std::to_string(level) +
               R"(,"<UpgradeLevel>k__BackingField":0,"<InstanceID>k__BackingField":)" +
               std::to_string(instance) + "}";
    };
    using Weapons = Managers::WeaponInventoryManager;
    // Two pistols are stored, instance 0 at level 1 and instance 1 at level 5, with the weaker one
    // in the first slot. With auto-equip on, the hub should swap in instance 1, and that change
    // brings up the notice.
    bw::Prefs::SetString(Weapons::kWeaponsKey,
                         record("pistol_common", 0, 1) + "|" + record("pistol_rare", 1, 5));
    bw::Prefs::SetString(Weapons::kLoadoutsKey, R"({"weaponInstanceIDs":[0,-1,-1,-1]})");
    bw::Prefs::SetInt(Weapons::kInstanceIdKey, 2);
    bw::Prefs::SetInt(Weapons::kDefaultWeaponKey, 1);
    bw::Prefs::SetInt(Weapons::kAutoEquipBestKey, 1);
    ASSERT_EQ(PlayUntilSettled(), SceneLoadManager::kHubScene);
    Frames(2);
    ASSERT_TRUE(Hud());
    EXPECT_TRUE(Hud()->weaponRearangeParent->ActiveSelf());
    EXPECT_EQ(Weapons::Instance()->LoadoutEquipped()->WeaponInstanceIDs()[0], 1);
}

TEST_F(HubVisit, TheFirstVisitInANewWorldHoldsThePlayerAndTheCountersUntilTheIntroEnds) {
    // The current world is ahead of the last one shown, which is what starts the intro; once it
    // has played, the stored value catches up to 1.
    bw::Prefs::SetInt("WorldOnCurrent", 1);
    bw::Prefs::SetInt("LastWorldShown", 0);
    ASSERT_EQ(PlayUntilSettled(), SceneLoadManager::kHubScene);
    // The climb-out test finds the player free after 68 frames, so a player still held after 70 is
    // held by the intro.
    Frames(70);  // the climb-out is over
    auto* player = Player::PlayerController::Instance();
    auto* counters = bw::FindObjectOfType<UI::CurrencyCanvas>(true);
    ASSERT_TRUE(Hud());
    ASSERT_TRUE(counters);
    EXPECT_TRUE(Hud()->IsIntroRunning());
    EXPECT_FALSE(player->PlayerMovementController()->CanMove());
    EXPECT_TRUE(counters->IsHidden());
    EXPECT_FALSE(Hud()->startLevelParent->ActiveSelf());
    Frames(120);
    EXPECT_FALSE(Hud()->IsIntroRunning());
    EXPECT_TRUE(player->PlayerMovementController()->CanMove());
    EXPECT_FALSE(counters->IsHidden());
    EXPECT_EQ(bw::Prefs::GetInt("LastWorldShown"), 1);
}

// Hub and level in turn: each time the hub goes, it is unloaded and its manager has written every spot that
// stood in it, a change still waiting for its save included.
TEST_F(HubVisit, RoundTripsUnloadTheHubAndKeepEverySpot) {
    ASSERT_EQ(PlayUntilSettled(), SceneLoadManager::kHubScene);
    for (int trip = 0; trip < 20; ++trip) {
        SCOPED_TRACE(trip);
        auto* go = bw::GameObject::CreateInScene("Spot", bw::SceneManager::GetActiveScene());
        // The object stays inactive while the component is added and filled, so the spot has its
        // ID and its target by the time it is switched on.
        go->SetActive(false);
        auto* spot = go->AddComponent<SewerGameplay::UnlockableGroundSpot>();
        spot->AllDetails.emplace_back();
        spot->AllDetails.back().ID = "trip" + std::to_string(trip);
        // The target stays 20 above the number set below, so the spot is still unfinished when the
        // player leaves the hub.
        spot->AllDetails.back().NumberRequired = 30 + trip;
        go->SetActive(true);
        Frames(3);
        spot->AllDetails.back().SetNumberOn(10 + trip);
        ASSERT_TRUE(WalkIntoManhole());
        // Wins level after level until the hub comes round again, checking at every stop in
        // between that the old hub is gone.
        for (std::string scene; (scene = PlayUntilSettled()) != SceneLoadManager::kHubScene;) {
            ASSERT_NE(scene, "(stuck)");
            EXPECT_FALSE(bw::SceneManager::GetSceneByName(SceneLoadManager::kHubScene));
            GameManager* gm = GameManager::Instance();
            gm->SetGameState(GameManager::GameState::InGame);
            gm->WinGame();
            if (gm->CurrentGameState() == GameManager::GameState::WinGame) Continue();
        }
        const std::string stored = bw::Prefs::GetString("SewerSave");
        // The closing quote after the ID keeps trip1 from matching trip10. On the first trip the
        // text sought is "trip0" followed by a ValueOn of 10.
        EXPECT_NE(stored.find("\"trip" + std::to_string(trip) +
                              "\",\"<ValueOn>k__BackingField\":" + std::to_string(10 + trip)),
                  std::string::npos)
            << stored;
    }
}

}  // namespace
}  // namespace Brackwater
