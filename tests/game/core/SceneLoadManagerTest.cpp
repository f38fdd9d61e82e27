/*
 * Starts SceneLoadManager in a loader scene over small test scenes and checks which scene it picks
 * from the stored progress, what it reports while loading, how it hands over to the level and
 * where a failed load leads. The fixture opens a store file for each test, and StartLoader builds
 * a manager with two worlds of two levels. Tests write the stored counters first, then start the
 * loader and step frames until the result shows. Part of the loader's state is static and outlives
 * a manager, so it is reset before each test and, in two of the tables, before each row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LoadErrorPanel.h"
#include "game/core/LoadScreenControl.h"
#include "game/core/SceneLoadManager.h"
#include "tests/support/EngineFixture.h"

namespace Brackwater::Managers {
namespace {

using Level = SceneLoadManager::GameLevel;
using World = SceneLoadManager::GameWorld;

Level MakeLevel(std::initializer_list<const char*> scenes) {
    Level l;
    for (const char* s : scenes) l.AllScenes.push_back({s});
    return l;
}

class Loader : public bw::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The asset root and the deterministic switch are set for the whole process, so TearDown
        // has to put both back for the tests that follow.
        bw::AssetDatabase::SetRoot(std::string(BW_SOURCE_DIR) + "/tests/data/loader");
        bw::SceneManager::SetDeterministicLoads(true);  // frame counts below must not race the parser
        // The process id and the test name keep runs in parallel processes off each other's store.
        // A file left under the same name is removed before opening.
        path_ = std::filesystem::temp_directory_path() /
                ("bw-loader-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(path_);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without an
        // open store.
        ASSERT_TRUE(bw::Prefs::Open(path_.string()));
        // Counters cached by an earlier test in this process would otherwise stand in for what
        // this test's store holds.
        GameManager::ResetCachedCounters();
        SceneLoadManager::ResetRunState();
    }
    void TearDown() override {
        bw::Prefs::Close();
        // Removed only after the store is closed. Removing a file that does not exist is no error,
        // so side files that were not written need no check.
        for (auto suffix : {"", "-wal", "-shm", ".bak"}) std::filesystem::remove(path_.string() + suffix);
        bw::AssetDatabase::SetRoot(std::string(BW_SOURCE_DIR) + "/assets");
        bw::SceneManager::SetDeterministicLoads(false);
        EngineTest::TearDown();
    }

    // A loader scene with its manager, as the game starts.
    SceneLoadManager* StartLoader(const char* firstLevelScene = "W0L0S0",
                                  const char* tutorialScene = "Tutorial0") {
        bw::Scene* loaderScene = bw::SceneManager::CreateScene(SceneLoadManager::kLoaderScene);
        bw::SceneManager::SetActiveScene(loaderScene);
        auto* go = bw::GameObject::CreateInScene("Loader", loaderScene);
        // Kept inactive while the tutorial and the worlds are filled in, so the manager first
        // becomes active with its data in place.
        go->SetActive(false);
        auto* m = go->AddComponent<SceneLoadManager>();
        m->tutorialLevel = MakeLevel({tutorialScene, "Tutorial1"});
        // The scene counts differ, 2 and 1 in Sewer, 1 and 3 in Canal, and the default scene names
        // carry world, level and sub-level, so a wrong index shows up as a wrong name.
        World w0{"Sewer", "", {MakeLevel({firstLevelScene, "W0L0S1"}), MakeLevel({"W0L1S0"})}};
        World w1{"Canal", "", {MakeLevel({"W1L0S0"}), MakeLevel({"W1L1S0", "W1L1S1", "W1L1S2"})}};
        m->allGameWorlds = {w0, w1};
        go->SetActive(true);
        return m;
    }

    // A new app run on an emptied store: nothing of the previous case stays.
    void NewAppRun(int doneTutorial) {
        bw::Engine::Reset();
        bw::Prefs::DeleteAll();
        GameManager::ResetCachedCounters();
        SceneLoadManager::ResetRunState();
        bw::Prefs::SetInt("DoneTutorial", doneTutorial);
    }

    std::filesystem::path path_;
};

// Each row is one app start: stored counters go in, the chosen scene comes out. With two worlds of
// two levels, world 3 wraps to 3 % 2 = 1, and level 3 wraps to level 1. Sub-level 9 in a level of
// three scenes picks index 2, yet the counter still reads 9 afterwards; a negative sub-level, by
// contrast, reads back as 0.
TEST_F(Loader, TableOfStoredProgressAgainstTheChosenScene) {
    struct Case {
        const char* name;
        int doneTutorial, actualLevel, worldOn, levelOn, subLevel, isBonus;
        bool launchSewer, bonus;
        const char* want;
        // What the launch flag must read after the choice. Five rows start with it true, and only
        // the one that opens the hub may keep it; the tutorial and the first levels must clear it.
        bool wantLaunchSewer;
        int wantSubLevel;
    } cases[] = {
        {"fresh save plays the tutorial", 0, 0, 0, 0, 0, 0, true, false, "Tutorial0", false, 0},
        {"tutorial resumes its sub-level", 0, 0, 0, 0, 1, 0, true, false, "Tutorial1", false, 1},
        {"first levels skip the hub", 1, 1, 0, 1, 0, 0, true, false, "W0L1S0", false, 0},
        {"level 2 still skips the hub", 1, 2, 0, 0, 1, 0, true, false, "W0L0S1", false, 1},
        {"from level 3 the hub", 1, 3, 0, 0, 0, 0, true, false, "SewerBuilder", true, 0},
        {"world past the count wraps", 1, 5, 3, 1, 1, 0, false, false, "W1L1S1", false, 1},
        {"level past the world's count wraps", 1, 5, 0, 3, 0, 0, false, false, "W0L1S0", false, 0},
        {"sub-level past the last scene clamps", 1, 5, 1, 1, 9, 0, false, false, "W1L1S2", false, 9},
        {"negative counters read as the start", 1, 5, -1, -3, -2, 0, false, false, "W0L0S0", false, 0},
        {"a bonus level closed with the app restarts normally", 1, 5, 0, 0, 1, 1, false, false, "W0L0S0",
         false, 0},
        {"a bonus level set plays its scenes", 1, 5, 0, 0, 0, 0, false, true, "Bonus0", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the counters are written, because it empties the store and would wipe
        // this row's values.
        NewAppRun(c.doneTutorial);
        bw::Prefs::SetInt("ActualLevelCurrent", c.actualLevel);
        bw::Prefs::SetInt("WorldOnCurrent", c.worldOn);
        bw::Prefs::SetInt("LevelOnCurrent", c.levelOn);
        bw::Prefs::SetInt("SubLevelOnCurrent", c.subLevel);
        bw::Prefs::SetInt("IsBonus", c.isBonus);
        SceneLoadManager::SetLaunchSewer(c.launchSewer);
        // The bonus level itself is static state, while IsBonus is only a stored flag. A row with
        // the flag but no level set stands for a restart in the middle of a bonus level: it falls
        // back to the ordinary scene and to sub-level 0, although 1 was stored.
        if (c.bonus)
            SceneLoadManager::SetBonusLevelCurrent(SceneLoadManager::BonusLevel(
                MakeLevel({"Bonus0"}), SceneLoadManager::BonusLevelType::Mission, -1, "m1"));
        SceneLoadManager* m = StartLoader();
        Frames(1);
        EXPECT_EQ(m->CurrentEnvironmentScene(), c.want);
        EXPECT_EQ(SceneLoadManager::LaunchSewer(), c.wantLaunchSewer);
        EXPECT_EQ(GameManager::SubLevelOnCurrent(), c.wantSubLevel);
        EXPECT_EQ(bw::Prefs::GetInt("IsBonus"), 0);
        EXPECT_TRUE(SceneLoadManager::HasExisted());
        // The tutorial belongs to no world, so its two rows must leave this empty. The bonus row
        // still has a current world.
        EXPECT_EQ(SceneLoadManager::GameWorldOn().has_value(), c.doneTutorial != 0);
    }
}

// The stored world counter keeps rising past the number of worlds. With two worlds, 5 means 5 / 2
// = 2 whole rounds, and the remainder 1 selects the second world.
TEST_F(Loader, PlaythroughCountsWholeWorldRounds) {
    bw::Prefs::SetInt("DoneTutorial", 1);
    bw::Prefs::SetInt("ActualLevelCurrent", 9);
    bw::Prefs::SetInt("WorldOnCurrent", 5);
    SceneLoadManager::SetLaunchSewer(false);
    StartLoader();
    Frames(1);
    EXPECT_EQ(SceneLoadManager::PlaythroughOn(), 2);
    EXPECT_EQ(SceneLoadManager::GameWorldOn()->WorldName, "Canal");
}

TEST_F(Loader, LoadsHandsOverAndUnloadsItselfWithTheCombinedProgress) {
    bw::LogCapture log;
    SceneLoadManager* m = StartLoader();
    // The manager goes away with its scene during the loop below, so it is reached through a
    // reference that tests false once the object is gone; the raw pointer would dangle.
    bw::Ref<SceneLoadManager> ref = m;
    int finished = 0;
    bw::Subscription s = m->OnFinishedLoading.Subscribe([&] { ++finished; });
    std::vector<float> shown;
    // The limit of 600 frames turns a load that never ends into failed checks instead of a hanging
    // test.
    for (int i = 0; i < 600 && bw::SceneManager::GetSceneByName(SceneLoadManager::kLoaderScene); ++i) {
        Frames(1);
        if (ref) shown.push_back(ref->CurrentTotalLoadProgress());
    }
    ASSERT_FALSE(shown.empty());
    // (2 + p) / 3 while loading, never past the ready point's 2.9 / 3.
    for (float p : shown) {
        // With p from 0 to 0.9 the range is 0.6667 to 0.9667. The small margin allows for float
        // rounding.
        EXPECT_GE(p, 2.0f / 3.0f - 1e-6f);
        EXPECT_LE(p, 2.9f / 3.0f + 1e-6f);
    }
    EXPECT_EQ(finished, 1);
    // These two are static, so they can still be asked after the manager is gone.
    EXPECT_TRUE(SceneLoadManager::IsEnvironmentLoaded());
    EXPECT_TRUE(UI::LoadScreenControl::GameLoaded());
    EXPECT_EQ(bw::SceneManager::GetSceneByName(SceneLoadManager::kLoaderScene), nullptr);
    EXPECT_FALSE(ref);  // the manager ended with its scene
    Frames(2);
    ASSERT_NE(bw::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(bw::SceneManager::GetActiveScene()->Name(), "Tutorial0");
    EXPECT_TRUE(bw::Prefs::HasKey("FirstBuild"));
    EXPECT_EQ(log.CountErrors(), 0);
}

// The level is already running and the loader scene has gone, so the static call has to work
// without a manager. It takes its target from the sub-level counter, which is therefore set before
// each of the three calls.
TEST_F(Loader, NextSubLevelLoadsInPlaceAndNamesTheSceneItLoads) {
    bw::Prefs::SetInt("DoneTutorial", 1);
    bw::Prefs::SetInt("ActualLevelCurrent", 1);
    SceneLoadManager::SetLaunchSewer(false);
    StartLoader();
    for (int i = 0; i < 200 && bw::SceneManager::GetSceneByName(SceneLoadManager::kLoaderScene); ++i)
        Frames(1);
    Frames(2);
    ASSERT_EQ(bw::SceneManager::GetActiveScene()->Name(), "W0L0S0");

    // Empty means the coroutine has not finished. The loops wait for an answer of either kind, so
    // a refusal is not mistaken for a load still running.
    std::optional<bool> answer;
    // A lambda coroutine reaches its captures through the lambda object, so `run` has to be a
    // named variable that outlives each call. A temporary would be gone when the coroutine
    // resumes.
    auto run = [&]() -> bw::Task<> { answer = co_await SceneLoadManager::TryActivateNextSubLevel(); };
    GameManager::SetSubLevelOnCurrent(1);
    bw::Coroutines::StartGlobal(run());
    for (int i = 0; i < 200 && !answer; ++i) Frames(1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    EXPECT_EQ(bw::SceneManager::GetActiveScene()->Name(), "W0L0S1");
    EXPECT_EQ(bw::SceneManager::GetSceneByName("W0L0S0"), nullptr);
    EXPECT_EQ(SceneLoadManager::GameSceneOn()->SceneName, "W0L0S1");

    answer.reset();
    // Index 2 is one past the last scene. The loader's own choice would clamp it to the last one,
    // but this call answers false and leaves the active scene as it is.
    GameManager::SetSubLevelOnCurrent(2);  // the level has two scenes
    bw::Coroutines::StartGlobal(run());
    for (int i = 0; i < 5 && !answer; ++i) Frames(1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_EQ(bw::SceneManager::GetActiveScene()->Name(), "W0L0S1");

    // A damaged, negative sub-level reads as the first scene, as the loader's choice does.
    answer.reset();
    GameManager::SetSubLevelOnCurrent(-3);
    bw::Coroutines::StartGlobal(run());
    for (int i = 0; i < 200 && !answer; ++i) Frames(1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    EXPECT_EQ(bw::SceneManager::GetActiveScene()->Name(), "W0L0S0");
    EXPECT_EQ(SceneLoadManager::GameSceneOn()->SceneName, "W0L0S0");
    EXPECT_EQ(bw::SceneManager::GetSceneByName("W0L0S1"), nullptr);
}

// The refusal is seen from outside: an error is logged and Instance() still names the first
// manager.
TEST_F(Loader, ASecondManagerDestroysItself) {
    bw::LogCapture log;
    SceneLoadManager* first = StartLoader();
    auto* go = bw::GameObject::Create("Other");
    go->AddComponent<SceneLoadManager>();
    EXPECT_TRUE(log.HasError("Tried to create a second instance of this singleton!"));
    EXPECT_EQ(SceneLoadManager::Instance(), first);
}

// A level scene that cannot load ends on the error panel, whose button leads to the hub; before the hub
// is open (the tutorial) it starts the loader again.
TEST_F(Loader, ALevelThatCannotLoadEndsOnTheErrorPanelWithAWayBack) {
    struct Case {
        const char* name;
        int doneTutorial;
        const char* button;
        const char* after;  // the scene the button leads to
    };
    const Case cases[] = {
        {"a level goes back to the hub", 1, "返回基地", "SewerBuilder"},
        {"the tutorial starts over", 0, "重试", "SceneInitialization"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewAppRun(c.doneTutorial);
        bw::Prefs::SetInt("ActualLevelCurrent", 5);
        SceneLoadManager::SetLaunchSewer(false);
        bw::LogCapture log;
        // Both names are missing scenes, so one setup fails in either row, whether the loader
        // picks the tutorial or the first level.
        SceneLoadManager* m = StartLoader("NoSuchScene", "NoSuchScene");
        // Restarting the tutorial leads to a loader scene again, so a name alone could match the
        // old one that is still open. Comparing handles makes sure that a new scene has arrived.
        const int loaderHandle = m->gameObject()->GetScene()->Handle();
        UI::LoadErrorPanel* panel = nullptr;
        for (int i = 0; i < 20 && !panel; ++i) {
            Frames(1);
            panel = m->gameObject()->GetComponentInChildren<UI::LoadErrorPanel>();
        }
        ASSERT_NE(panel, nullptr) << "the loader waits for good";
        // Compared as one list, so the number and order of the texts count too: title, message,
        // then the row's button label.
        std::vector<std::string> texts;
        for (bw::Text* t : panel->gameObject()->GetComponentsInChildren<bw::Text>())
            texts.push_back(t->GetText());
        EXPECT_EQ(texts, (std::vector<std::string>{UI::LoadErrorPanel::kTitle, UI::LoadErrorPanel::kMessage,
                                                   c.button}));

        panel->BackButton()->OnClick.Raise();
        panel->BackButton()->OnClick.Raise();  // pressed twice: one way back
        auto arrived = [&] {
            bw::Scene* scene = bw::SceneManager::GetSceneByName(c.after);
            return scene && scene->Handle() != loaderHandle;
        };
        for (int i = 0; i < 300 && !arrived(); ++i) Frames(1);
        EXPECT_TRUE(arrived());
        EXPECT_TRUE(log.HasErrorContaining("cannot load scene 'NoSuchScene'"));
    }
}

}  // namespace
}  // namespace Brackwater::Managers
