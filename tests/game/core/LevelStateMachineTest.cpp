/*
 * Drives GameManager through wins, losses, revives, pauses and reloads, then checks what each
 * leaves in the static counters, the saved Prefs, the analytics events and the loaded scenes. The
 * state under test is mostly static or saved, so it outlives any one GameManager. Tests that need
 * saved progress therefore write Prefs first and then call StartLevel, which clears the cached
 * state and brings up a fresh manager. A bonus level is set after StartLevel, because that call
 * resets the loader's run state. Tables repeat this whole sequence for each row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/store/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/hub/LevelStartArea.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Managers {
namespace {

using State = GameManager::GameState;
using Level = SceneLoadManager::GameLevel;

// Turns each name into one entry of AllScenes, in the order given. That order matters: the saved
// sub-level number is the index into it, so sub-level 1 of {"W0L0S0", "W0L0S1"} is the second and
// last scene.
Level MakeLevel(std::initializer_list<const char*> scenes) {
    Level l;
    for (const char* s : scenes) l.AllScenes.push_back({s});
    return l;
}

// Points the process-wide asset root at the loader's test data and turns on deterministic loads,
// after the base fixture is up. TearDown puts both back before the base is torn down, so later
// tests in the same process see the normal assets.
class LevelFlow : public Brackwater::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        bw::AssetDatabase::SetRoot(std::string(BW_SOURCE_DIR) + "/tests/data/loader");
        bw::SceneManager::SetDeterministicLoads(true);
    }
    void TearDown() override {
        bw::AssetDatabase::SetRoot(std::string(BW_SOURCE_DIR) + "/assets");
        bw::SceneManager::SetDeterministicLoads(false);
        ServicesTest::TearDown();
    }
    // A level scene with its manager, as the loader leaves it.
    GameManager* StartLevel(Level level, std::optional<SceneLoadManager::GameWorld> world) {
        // The resets come before the level and world are set, so they cannot wipe what the caller
        // passed in. Prefs written before this call count as the saved game; the counters have to
        // be read from them afresh.
        GameManager::ResetCachedCounters();
        GameManager::ResetRunState();
        SceneLoadManager::ResetRunState();
        SceneLoadManager::SetGameLevelOn(level);
        SceneLoadManager::SetGameWorldOn(std::move(world));
        auto* m = bw::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // One frame lets the new component start. It also advances the playtime by 1/60 s, which
        // the playtime test includes in its expected value.
        Frames(1);
        return m;
    }
    // Ids come back in the order they were logged, so the comparisons check the order of events as
    // well as their number.
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> out;
        for (auto& line : Analytics("design")) out.push_back(line["id"].get<std::string>());
        return out;
    }
};

// Two levels, the first with two sub-levels and the second with one. Level index 1 is therefore
// the last, and winning it moves on to the next world.
SceneLoadManager::GameWorld TwoLevelWorld() {
    return {"Sewer", "", {MakeLevel({"W0L0S0", "W0L0S1"}), MakeLevel({"W0L1S0"})}};
}

// The saved sub-level 1 is the last of two scenes, so the win finishes level 0. The world has a
// second level, so the level counter goes from 0 to 1 and the world stays the same.
TEST_F(LevelFlow, WinningTheLastSubLevelCompletesTheLevel) {
    bw::Prefs::SetInt("DoneTutorial", 1);
    bw::Prefs::SetInt("SubLevelOnCurrent", 1);
    bw::Prefs::SetInt("HealthOn", 40);
    GameManager* m = StartLevel(MakeLevel({"W0L0S0", "W0L0S1"}), TwoLevelWorld());
    std::vector<State> states;
    bw::Subscription s = m->OnGameStateChanged.Subscribe([&](State st) { states.push_back(st); });
    m->WinGame();
    EXPECT_EQ(m->CurrentGameState(), State::WinGame);
    EXPECT_EQ(states, (std::vector<State>{State::WinGame}));
    EXPECT_EQ(GameManager::SubLevelOnCurrent(), 0);  // ClearSave(true)
    EXPECT_EQ(GameManager::WorldLevelOn(), 1);
    EXPECT_EQ(GameManager::ActualLevelCurrent(), 1);
    EXPECT_EQ(GameManager::AnalyticsTrackingLevelCurrent(), 1);
    EXPECT_EQ(GameManager::RawLevelsPlayed(), 1);
    EXPECT_EQ(GameManager::LootOffset(), 2);  // completion and ClearSave
    EXPECT_FALSE(bw::Prefs::HasKey("HealthOn"));
    EXPECT_EQ(bw::Prefs::GetInt("LastLevelResult"), 1);
    EXPECT_TRUE(SceneLoadManager::LaunchSewer());
    // Both ids carry level 0, and the first also sub-level 1: the values the win was played at,
    // although the counters have already moved on by the time of this check.
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Win:0:1", "Win:0:"}));
    EXPECT_EQ(Analytics("level_completed").size(), 1u);
}

// With three scenes and sub-level 0, a win raises OnLevelWin and counts as a level played, but the
// state stays PreGame and the level counter stays 0. What moves is the sub-level, from 0 to 1.
TEST_F(LevelFlow, WinningAMiddleSubLevelLoadsTheNextSceneWithoutAWinState) {
    bw::Prefs::SetInt("DoneTutorial", 1);
    bw::Scene* first = bw::SceneManager::CreateScene("W1L1S0");
    bw::SceneManager::SetActiveScene(first);
    GameManager* m = StartLevel(MakeLevel({"W1L1S0", "W1L1S1", "W1L1S2"}), TwoLevelWorld());
    int wins = 0;
    bw::Subscription s = m->OnLevelWin.Subscribe([&] { ++wins; });
    m->WinGame();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(GameManager::SubLevelOnCurrent(), 1);
    EXPECT_EQ(GameManager::RawLevelsPlayed(), 1);
    EXPECT_EQ(m->CurrentGameState(), State::PreGame);
    // The load takes several frames, so this polls for at most 120 and stops as soon as the scene
    // exists. The assert below catches a load that never finished.
    for (int i = 0; i < 120 && !bw::SceneManager::GetSceneByName("W1L1S1"); ++i) Frames(1);
    ASSERT_NE(bw::SceneManager::GetSceneByName("W1L1S1"), nullptr);
    EXPECT_EQ(bw::SceneManager::GetSceneByName("W1L1S0"), nullptr);  // replaced in single mode
    EXPECT_EQ(SceneLoadManager::GameSceneOn()->SceneName, "W1L1S1");
    EXPECT_EQ(GameManager::WorldLevelOn(), 0);
}

TEST_F(LevelFlow, TableOfLevelEnds) {
    // levelOn counts from 0 and the label from 1, so levelOn 1 in the first world reads "1-2".
    // With two levels in the world, levelOn 1 and the out-of-range 5 both end at world 1, level 0.
    // The tutorial row moves just the tracking counter and sets DoneTutorial.
    struct Case {
        const char* name;
        int doneTutorial, levelOn;
        std::optional<SceneLoadManager::BonusLevelType> bonus;
        int wantWorld, wantLevel, wantActual, wantTracking, wantDoneTutorial;
        bool wantChallengeKey;
        const char* wantLabel;
    } cases[] = {
        {"the tutorial", 0, 0, std::nullopt, 0, 0, 0, 1, 1, false, "教程"},
        {"a world's last level", 1, 1, std::nullopt, 1, 0, 1, 1, 1, false, "世界 1-2"},
        {"a level past the count still completes the world", 1, 5, std::nullopt, 1, 0, 1, 1, 1, false,
         "世界 1-6"},
        {"a challenge moves no counters", 1, 0, SceneLoadManager::BonusLevelType::Challenge, 0, 0, 0, 0, 1,
         true, "世界 1-1"},
        {"a mission moves no counters", 1, 0, SceneLoadManager::BonusLevelType::Mission, 0, 0, 0, 0, 1, false,
         "世界 1-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from empty Prefs; otherwise the counters and the Challenge_b7 key of an
        // earlier row would show up in later ones.
        bw::Prefs::DeleteAll();
        bw::Prefs::SetInt("DoneTutorial", c.doneTutorial);
        bw::Prefs::SetInt("LevelOnCurrent", c.levelOn);
        GameManager* m = StartLevel(MakeLevel({"W0L1S0"}), TwoLevelWorld());
        // The id "b7" becomes part of the saved key Challenge_b7, which is expected for a
        // challenge and not for a mission.
        if (c.bonus)
            SceneLoadManager::SetBonusLevelCurrent(
                SceneLoadManager::BonusLevel(MakeLevel({"Bonus0"}), *c.bonus, -1, "b7"));
        m->WinGame();
        EXPECT_EQ(GameManager::WorldOnCurrent(), c.wantWorld);
        // A bonus level must leave the normal level where it was, so those rows compare with the
        // seeded value.
        EXPECT_EQ(GameManager::WorldLevelOn(), c.bonus ? c.levelOn : c.wantLevel);
        EXPECT_EQ(GameManager::ActualLevelCurrent(), c.wantActual);
        EXPECT_EQ(GameManager::AnalyticsTrackingLevelCurrent(), c.wantTracking);
        EXPECT_EQ(bw::Prefs::GetInt("DoneTutorial"), c.wantDoneTutorial);
        EXPECT_EQ(bw::Prefs::HasKey("Challenge_b7"), c.wantChallengeKey);
        EXPECT_FALSE(SceneLoadManager::BonusLevelCurrent().has_value());
        EXPECT_EQ(GameManager::GetWorldDisplayString(-1), c.wantLabel);  // the win screen names the level won
        // The hub places the returning player by the bonus level that just ended.
        EXPECT_EQ(SewerGameplay::LevelStartArea::LastMissionType(),
                  c.bonus ? *c.bonus : SceneLoadManager::BonusLevelType::None);
        // This value is static and survives the manager, so it is put back by hand before the next
        // row. The manager is destroyed at once so that two never exist side by side.
        SewerGameplay::LevelStartArea::SetLastMissionType(SceneLoadManager::BonusLevelType::None);
        bw::Object::DestroyImmediate(m->gameObject());
    }
}

// Continue or Retry after a loss: the run's transient state goes, and a bonus level's sub-level does not
// leak into the next normal level, while a normal level keeps the sub-level it was lost on.
TEST_F(LevelFlow, ClearingAfterALossForgetsTheRunAndTheBonusLevel) {
    // Every row starts on sub-level 1. The normal level keeps it, and the bonus rows must drop to
    // 0.
    struct Case {
        const char* name;
        std::optional<SceneLoadManager::BonusLevelType> bonus;
        int wantSubLevel;
    } cases[] = {
        {"a normal level", std::nullopt, 1},
        {"a mission", SceneLoadManager::BonusLevelType::Mission, 0},
        {"a challenge", SceneLoadManager::BonusLevelType::Challenge, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bw::Prefs::DeleteAll();
        bw::Prefs::SetInt("SubLevelOnCurrent", 1);
        GameManager* m = StartLevel(MakeLevel({"W0L0S0", "W0L0S1"}), TwoLevelWorld());
        // The bonus level has two scenes, so the seeded sub-level 1 is a valid index in it too.
        if (c.bonus)
            SceneLoadManager::SetBonusLevelCurrent(
                SceneLoadManager::BonusLevel(MakeLevel({"Bonus0", "Bonus0"}), *c.bonus, -1, "b3"));
        for (const char* key : {"StartLevelOn", "IsBonus", "Saves", "HealthOn"}) bw::Prefs::SetInt(key, 1);
        // Set to false first, so that the true expected below can come only from ClearSave.
        SceneLoadManager::SetLaunchSewer(false);
        const int lootOffset = GameManager::LootOffset();
        m->ClearSave(false);
        EXPECT_EQ(GameManager::SubLevelOnCurrent(), c.wantSubLevel);
        EXPECT_FALSE(SceneLoadManager::BonusLevelCurrent().has_value());
        EXPECT_EQ(SewerGameplay::LevelStartArea::LastMissionType(),
                  c.bonus ? *c.bonus : SceneLoadManager::BonusLevelType::None);
        EXPECT_EQ(GameManager::LootOffset(), lootOffset + 1);
        for (const char* key : {"StartLevelOn", "IsBonus", "Saves", "HealthOn"})
            EXPECT_FALSE(bw::Prefs::HasKey(key)) << key;
        EXPECT_TRUE(SceneLoadManager::LaunchSewer());
        SewerGameplay::LevelStartArea::SetLastMissionType(SceneLoadManager::BonusLevelType::None);
        bw::Object::DestroyImmediate(m->gameObject());
    }
}

TEST_F(LevelFlow, LosingShowsFailAndAReviveReentersInGame) {
    GameManager* m = StartLevel(MakeLevel({"W0L0S0"}), TwoLevelWorld());
    m->SetGameState(State::InGame);
    m->LoseGame();
    EXPECT_EQ(m->CurrentGameState(), State::FailGame);
    // The default of 1 is the value a win stores, so a key that was never written fails here
    // instead of passing as a loss.
    EXPECT_EQ(bw::Prefs::GetInt("LastLevelResult", 1), 0);
    m->SetGameState(State::InGame);
    EXPECT_EQ(m->CurrentGameState(), State::InGame);
}

TEST_F(LevelFlow, StartEventsGoOutOncePerLevelAndSubLevel) {
    GameManager* m = StartLevel(MakeLevel({"W0L0S0"}), TwoLevelWorld());
    m->SetGameState(State::InGame);
    m->SetGameState(State::InGame);  // a revive: the pair's start events went out already
    EXPECT_EQ(bw::Prefs::GetString("StartLevelOn_Sub"), "0_0");
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Start:0:0", "Start:0:"}));
    bw::Prefs::SetString("StartLevelOn_Sub", "marker");
    m->SetGameState(State::InGame);  // a revive: same pair, written again only when it differs
    EXPECT_EQ(bw::Prefs::GetString("StartLevelOn_Sub"), "0_0");

    // The three entries above were in a normal level and did not count towards MissionNum. The two
    // mission entries below take it from 1 to 3.
    SceneLoadManager::SetBonusLevelCurrent(SceneLoadManager::BonusLevel(
        MakeLevel({"Bonus0"}), SceneLoadManager::BonusLevelType::Mission, -1, "m1"));
    m->SetGameState(State::InGame);
    m->SetGameState(State::InGame);
    EXPECT_EQ(bw::Prefs::GetInt("MissionNum"), 3);  // default 1, + 1 at every entry
}

// A pause owner is identified by its address; the value of a is never used. Two adds need two
// removes, so the time scale stays 0 after the first and returns to 1 after the second.
TEST_F(LevelFlow, PauseOwnersAreCountedAsOftenAsTheyWereAdded) {
    GameManager* m = StartLevel(MakeLevel({"W0L0S0"}), TwoLevelWorld());
    int a = 0;
    m->AddPause(&a);
    m->AddPause(&a);
    EXPECT_EQ(bw::Time::TimeScale(), 0.0f);
    m->RemovePause(&a);
    EXPECT_EQ(bw::Time::TimeScale(), 0.0f);
    m->RemovePause(&a);
    EXPECT_EQ(bw::Time::TimeScale(), 1.0f);
    m->RemovePause(&m);  // never added: an empty list still restores the scale
    EXPECT_EQ(bw::Time::TimeScale(), 1.0f);
}

// 150 s is two and a half minutes, so counting resumes at 120 s, plus the one frame that
// StartLevel runs.
TEST_F(LevelFlow, PlaytimeResumesFromTheLastWholeMinute) {
    bw::Prefs::SetFloat("Playtime", 150);
    StartLevel(MakeLevel({"W0L0S0"}), TwoLevelWorld());
    EXPECT_NEAR(GameManager::CurrentPlaytime(), 120.0f + 1.0f / 60.0f, 1e-3f);
}

}  // namespace
}  // namespace Brackwater::Managers

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "game/core/AudioManager.h"

namespace Brackwater::Managers {
namespace {

TEST_F(LevelFlow, ReloadSilencesWhatTheLevelLeftPlaying) {
    bw::LogCapture log;
    // The backend and the event list have to be in place before an instance can be created from an
    // event path. The log capture starts earlier still, so errors from this setup count too.
    bw::AudioSystem::Initialize(std::make_unique<bw::SilentAudioBackend>());
    ASSERT_TRUE(bw::AudioSystem::LoadEvents(std::string(BW_SOURCE_DIR) + "/assets/audio/events.json"));
    auto* audio = bw::GameObject::Create("Audio")->AddComponent<AudioManager>();
    bw::EventInstance loop = audio->CreateInstance("event:/SFX/Weapons/ChargeLoop");
    loop.Start();
    GameManager* m = StartLevel(MakeLevel({"W0L0S0"}), TwoLevelWorld());
    m->ReloadGame();
    // No frame has passed since the reload was asked for, so the loop must be silenced within the
    // call itself. Any state other than Playing is accepted.
    EXPECT_NE(loop.State(), bw::PlaybackState::Playing);
    EXPECT_TRUE(GameManager::IsReloading());
    m->ReloadGame();  // a second request during the reload does nothing
    for (int i = 0; i < 200 && bw::SceneManager::GetSceneByName("Test"); ++i) Frames(1);
    EXPECT_EQ(bw::SceneManager::GetSceneByName("Test"), nullptr);  // the level left through the loader
    EXPECT_NE(bw::SceneManager::GetSceneByName("SceneInitialization"), nullptr);
    EXPECT_EQ(log.CountErrors(), 0);
    bw::AudioSystem::Shutdown();
}

}  // namespace
}  // namespace Brackwater::Managers
