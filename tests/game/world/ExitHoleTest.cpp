/*
 * Checks the exit hole from its bare capture rule up to the level win it leads to. The rule is run
 * from a table with no scene; the other tests build a hole, mostly with a physics-driven runner
 * and a GameManager, and step frames to see what follows a capture. The helpers leave their
 * results in fixture fields, so MakeHole and MakeRunner must both have run before RunIn, which
 * uses the hole and the runner's movement controller. Timing is counted in frames from the moment
 * RunIn returns, so an extra frame in between shifts the windows the tests look at.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerMovementController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/TimerManager.h"
#include "game/items/GiftManager.h"
#include "game/world/ExitHole.h"
#include "game/world/ExitHoleBonusPackageController.h"
#include "tests/game/world/pickups/PickupFixture.h"

namespace Brackwater::test {
namespace {

using GeneralGameplay::ExitHole;
using GeneralGameplay::ExitHoleBonusPackageController;
using Managers::GameManager;
using Managers::SceneLoadManager;
using State = GameManager::GameState;

// One row of the rule's table. The hole sits at the origin in the loop below, so player is also
// the offset from the hole. The length of movement matters as well as its direction: 0.49 straight
// in is refused, 0.5 is taken.
struct CaptureCase {
    const char* what;
    bw::Vector3 player;
    bw::Vector3 movement;
    bool captured;
};

TEST(ExitHoleRule, CapturesOnlyARunIntoTheHole) {
    // The two angles straddle the widest heading still accepted. From {0, 0, -2} the way in is +z,
    // so 45 degrees gives about {0.707, 0, 0.707} and is captured, while 46 degrees gives about
    // {0.719, 0, 0.695} and is not.
    const float a45 = 45.0f * 3.14159265f / 180.0f, a46 = 46.0f * 3.14159265f / 180.0f;
    const std::vector<CaptureCase> cases = {
        {"straight in", {0, 0, -2}, {0, 0, 1}, true},
        {"too slow", {0, 0, -2}, {0, 0, 0.49f}, false},
        {"just fast enough", {0, 0, -2}, {0, 0, 0.5f}, true},
        {"standing", {0, 0, -1}, {0, 0, 0}, false},
        {"sideways past it", {0, 0, -2}, {1, 0, 0}, false},
        {"45 degrees off", {0, 0, -2}, {std::sin(a45), 0, std::cos(a45)}, true},
        {"46 degrees off", {0, 0, -2}, {std::sin(a46), 0, std::cos(a46)}, false},
        {"from the side, higher up", {2, 1.5f, 0}, {-2, 0, 0}, true},
        {"away from it", {0, 0, -2}, {0, 0, -1}, false},
    };
    for (const CaptureCase& c : cases)
        EXPECT_EQ(ExitHole::RunsInto(c.player, {0, 0, 0}, c.movement), c.captured) << c.what;
}

class ExitHoleTest : public PickupTest {
protected:
    // The asset root and the load mode are static settings, so they are changed after the base
    // set-up and TearDown has to put them back, or later tests in the same process would load from
    // the test data.
    void SetUp() override {
        PickupTest::SetUp();
        bw::AssetDatabase::SetRoot(std::string(BW_SOURCE_DIR) + "/tests/data/loader");
        bw::SceneManager::SetDeterministicLoads(true);
    }
    void TearDown() override {
        bw::AssetDatabase::SetRoot(std::string(BW_SOURCE_DIR) + "/assets");
        bw::SceneManager::SetDeterministicLoads(false);
        PickupTest::TearDown();
    }

    // Builds the hole inactive and activates it once the package and its root are wired, so no
    // component becomes active with packageController still unset. A second call overwrites hole
    // and package; a test that needs the first hole must keep its own pointer.
    ExitHole* MakeHole() {
        bw::GameObject* go = bw::GameObject::Create("Exit Hole");
        go->SetActive(false);
        hole = go->AddComponent<ExitHole>();
        bw::GameObject* pkg = bw::GameObject::Create("Package", go->transform());
        bw::GameObject* root = bw::GameObject::Create("Root", pkg->transform());
        package = pkg->AddComponent<ExitHoleBonusPackageController>();
        package->rootTransform = root;
        hole->packageController = package;
        go->SetActive(true);
        return hole;
    }

    // A player that runs on its own body, with no input: the test steers it.
    Player::PlayerController* MakeRunner(bw::Vector3 at) {
        bw::GameObject* go = bw::GameObject::Create("Player");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        go->AddComponent<bw::SphereCollider>()->SetRadius(0.4f);
        auto* body = go->AddComponent<bw::Rigidbody>();
        // Without frozen rotation the sphere could roll along the ground and turn the player with
        // it.
        body->SetConstraints(bw::RigidbodyConstraints::FreezeRotation);
        go->AddComponent<Player::PlayerInteractionController>();
        movement = go->AddComponent<Player::PlayerMovementController>();
        auto* player = go->AddComponent<Player::PlayerController>();
        go->SetActive(true);
        return player;
    }

    // subLevel counts from zero and scenes is the total, so StartLevel(2, 3) is the last of three
    // and StartLevel(0, 1) is first and last at once. The prefs are written before the cached
    // counters are reset, so that a value cached by earlier code does not hide them.
    GameManager* StartLevel(int subLevel, int scenes) {
        bw::Prefs::SetInt("DoneTutorial", 1);
        bw::Prefs::SetInt("SubLevelOnCurrent", subLevel);
        GameManager::ResetCachedCounters();
        GameManager::ResetRunState();
        SceneLoadManager::ResetRunState();
        SceneLoadManager::GameLevel level;
        for (int i = 0; i < scenes; ++i) level.AllScenes.push_back({"W1L1S" + std::to_string(i)});
        SceneLoadManager::SetGameLevelOn(level);
        auto* m = bw::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Subscribed before the first frame runs, so a win raised as early as that frame would be
        // counted too.
        wins = m->OnLevelWin.Subscribe([this] { ++levelWins; });
        Frames(1);
        return m;
    }

    // Makes five gifts, g0 to g4, with rarity values 0 to 4, so there is one for each of those
    // rarities. The list is filled before the first frame of the manager, and gifts holds a shared
    // pointer to each for the length of the test.
    void GrantGifts() {
        bw::Prefs::SetInt("ActualLevelCurrent", 8);
        bw::Prefs::SetInt("TutorialGift", 1);
        GameManager::ResetCachedCounters();
        bw::GameObject::Create("TimerManager")->AddComponent<Managers::TimerManager>();
        auto* m = bw::GameObject::Create("GiftManager")->AddComponent<Managers::GiftManager>();
        for (int i = 0; i < 5; ++i) {
            auto gift = std::make_shared<GeneralGameplay::ScriptableGift>();
            gift->ID = "g" + std::to_string(i);
            gift->Rarity = static_cast<GeneralGameplay::ScriptableWeapon::ItemRarity>(i);
            gifts.push_back(gift);
            bw::AssetRef<GeneralGameplay::ScriptableGift> ref;
            ref.SetRaw(gift);
            m->allGifts.push_back(ref);
        }
        Frames(1);
    }

    // Runs the player toward the hole until it is captured; false when it never is.
    bool RunIn(bw::Vector3 heading) {
        // The heading is given anew before each frame. The limit of 300 frames, five seconds at 60
        // frames per second, turns a missed capture into a false result instead of an endless
        // loop.
        for (int i = 0; i < 300 && !hole->IsCompleted(); ++i) {
            movement->ChangeHeading(heading, 1);
            Frames(1);
        }
        return hole->IsCompleted();
    }

    // The three raw pointers do not own their components and stay null until the matching helper
    // has run.
    ExitHole* hole = nullptr;
    ExitHoleBonusPackageController* package = nullptr;
    Player::PlayerMovementController* movement = nullptr;
    std::vector<std::shared_ptr<GeneralGameplay::ScriptableGift>> gifts;
    bw::Subscription wins;
    int levelWins = 0;
};

TEST_F(ExitHoleTest, BlockersHoldItShutUntilTheLevelIsFinishedAndTheLastLetsGo) {
    MakeHole();
    // The blockers are told apart by address alone; the values of a and b play no part.
    int a = 0, b = 0;
    hole->AddBlocker(&a);
    hole->AddBlocker(&a);
    hole->RemoveBlocker(&a);       // one removal releases an owner added twice
    EXPECT_FALSE(hole->IsOpen());  // not finished yet
    hole->AddBlocker(&b);
    hole->LevelFinished();
    EXPECT_FALSE(hole->IsOpen());
    hole->RemoveBlocker(&a);  // not holding: nothing
    EXPECT_FALSE(hole->IsOpen());
    hole->RemoveBlocker(&b);
    EXPECT_TRUE(hole->IsOpen());

    // Subscribed after the first opening, so the count starts at zero for the shutting that
    // follows.
    int closes = 0;
    bw::Subscription s =
        hole->OnTutorialCompleted.Subscribe([&](Player::Tutorial::ITutorialTarget*) { ++closes; });
    hole->AddBlocker(&a);  // a horde that starts after the hole opened shuts it
    EXPECT_FALSE(hole->IsOpen());
    EXPECT_EQ(closes, 1);
    hole->RemoveBlocker(&a);
    EXPECT_TRUE(hole->IsOpen());
}

TEST_F(ExitHoleTest, AStandingPlayerIsLeftAloneAndARunningOneIsCapturedOnTheRing) {
    MakeGround();
    GameManager* manager = StartLevel(0, 1);
    MakeHole();
    // The start is one unit from the centre, well inside the ring. A capture therefore has to push
    // the player outward, from about z = -1 to z = -2.4, which the position checks below tell
    // apart from a player left where it stood.
    Player::PlayerController* player = MakeRunner({0, 0.5f, -1.0f});
    hole->LevelFinished();
    Frames(30);
    EXPECT_FALSE(hole->IsCompleted());  // inside 2.4 units but not moving

    ASSERT_TRUE(RunIn({0, 0, 1}));
    const bw::Vector3 p = player->transform()->Position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 2.4f, 0.01f);  // moved out to the ring
    EXPECT_LT(p.z, 0.0f);                                        // on the bearing it came from
    EXPECT_TRUE(player->gameObject()->GetComponent<bw::Rigidbody>()->IsKinematic());

    // The win follows the capture by about a second: still PreGame after 55 frames, WinGame by
    // frame 65. The two checks bracket the delay without tying the test to one exact frame.
    Frames(55);
    EXPECT_EQ(manager->CurrentGameState(), State::PreGame);
    Frames(10);
    EXPECT_EQ(manager->CurrentGameState(), State::WinGame);
    EXPECT_EQ(levelWins, 1);
}

TEST_F(ExitHoleTest, AMiddleSubLevelNeverShowsTheGift) {
    MakeGround();
    // Gifts are on offer here as well, so an unopened package comes from the sub-level being index
    // 1 of 3 and not from an empty gift list.
    GrantGifts();
    StartLevel(1, 3);
    MakeHole();
    MakeRunner({0, 0.5f, -4});
    hole->LevelFinished();
    ASSERT_TRUE(RunIn({0, 0, 1}));
    Frames(65);
    EXPECT_EQ(levelWins, 1);
    EXPECT_FALSE(package->rootTransform->ActiveSelf());
    EXPECT_EQ(Managers::GiftManager::Instance()->NumberOwnedGift(), 0);
}

TEST_F(ExitHoleTest, TheLastSubLevelPlaysTheGiftBeforeTheWin) {
    MakeGround();
    GrantGifts();
    GameManager* manager = StartLevel(2, 3);
    MakeHole();
    MakeRunner({0, 0.5f, -4});
    hole->LevelFinished();
    ASSERT_TRUE(RunIn({0, 0, 1}));
    // The same 65 frames that bring the win on a middle sub-level. Here the package is running by
    // then and the win is still held back.
    Frames(65);
    EXPECT_TRUE(package->rootTransform->ActiveSelf());
    EXPECT_TRUE(package->IsRunning());
    EXPECT_EQ(levelWins, 0);
    // The package's clips never send their events here: their lengths end it.
    FramesUntil([&] { return levelWins > 0; }, 400);
    EXPECT_EQ(levelWins, 1);
    EXPECT_EQ(manager->CurrentGameState(), State::WinGame);
    EXPECT_EQ(Managers::GiftManager::Instance()->NumberOwnedGift(), 1);
}

TEST_F(ExitHoleTest, ASecondHoleDestroysItself) {
    MakeHole();
    ExitHole* first = hole;
    // The capture has to exist before the second hole is made, since the error is expected from
    // that hole's activation or the frame after it.
    bw::LogCapture log;
    MakeHole();
    Frames(1);
    EXPECT_EQ(ExitHole::Instance(), first);
    EXPECT_TRUE(
        log.HasError("Instance of this singleton already exists! New: Exit Hole | Existing: Exit Hole"));
}

}  // namespace
}  // namespace Brackwater::test
