#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/hub/LevelStartArea.h"
#include "game/hub/SewerBuilderWorldManager.h"
#include "tests/game/hub/HubFixture.h"
#include "tests/game/screens/ads/AdsFixture.h"
#include "tests/game/world/zones/ZoneFixture.h"

namespace Brackwater::test {
namespace {

using SewerGameplay::LevelStartArea;
using SewerGameplay::SewerBuilderWorldManager;
using BonusLevelType = Managers::SceneLoadManager::BonusLevelType;

// The manhole (a 4 x 4 trigger, its centre marked at the middle) with the hub's manager in a scene of its
// own, the player's stand-in waiting off to the side. No loader scene can be found, so a reload only
// unloads the manager's scene. Frames are one fixed step long.
class Manhole : public AdsTest {
protected:
    static constexpr double kDt = 0.02;

    void SetUp() override {
        AdsTest::SetUp();
        // The root is a static setting that would carry over into later tests, so the old one is
        // kept for TearDown to put back.
        previousRoot_ = bw::AssetDatabase::Root();
        bw::AssetDatabase::SetRoot(folder_.string());
    }
    void TearDown() override {
        bw::AssetDatabase::SetRoot(previousRoot_);
        AdsTest::TearDown();
    }
    // The manager goes only with its scene, which only a reload unloads.
    bool Reloading() const {
        const SewerBuilderWorldManager* m = manager.Get();
        return !m || m->IsReloading();
    }

    // An empty map leaves the file name empty and writes no remote file. Otherwise the file must
    // be complete before StartKits gets its path, which holds because the temporary stream closes
    // at the end of its statement.
    void Begin(const std::map<std::string, int>& remote = {}) {
        std::string remoteFile;
        if (!remote.empty()) {
            remoteFile = (folder_ / "remote.json").string();
            std::ofstream(remoteFile) << nlohmann::json{{"ints", nlohmann::json(remote)}}.dump();
        }
        StartKits(remoteFile);
        ads = MakeAdManager();
        manager =
            bw::GameObject::Create("SewerBuilderWorldManager")->AddComponent<SewerBuilderWorldManager>();
        zone = MakeTriggerZone<LevelStartArea>({0, 0, 0}, {4, 2, 4});
        auto* centre = bw::GameObject::Create("Centre", zone->transform());
        zone->autoStartTransformPosition = centre->transform();
        // CurrentFill counts in seconds, so with this value a full circle reads 1.
        zone->fillTime = 1.0f;
        // The trigger reaches 2 units from its centre, so at x = 10 the player is well outside and
        // the half second that follows leaves the circle empty.
        player = MakeStandInPlayer({10, 0, 0});
        Step(0.5);
    }
    // The added 0.5 rounds to the nearest frame. Without it a quotient such as 0.44 / 0.02 could
    // come out just under 22 and lose a frame.
    void Step(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5), kDt); }
    void Place(bw::Vector3 at) { player->transform()->SetPosition(at); }
    // Seconds of standing from the first filled frame until the departure starts.
    double SecondsToDepart(bw::Vector3 at) {
        Place(at);
        // The trigger may need some frames to notice the player, and these are not counted. The
        // limit keeps the test from hanging if it never does.
        for (int i = 0; i < 100 && zone->CurrentFill() <= 0; ++i) Frames(1, kDt);
        // Starts at 1 because the frame that brought the first fill has already run. For a manhole
        // that never leaves, the loop stops at 200 frames, 4 s, which is ample time to fill the
        // circle.
        int frames = 1;
        for (; frames < 200 && !zone->IsLeaving(); ++frames) Frames(1, kDt);
        return frames * kDt;
    }

    Advertising::ADManager* ads = nullptr;
    bw::Ref<SewerBuilderWorldManager> manager;
    LevelStartArea* zone = nullptr;
    bw::GameObject* player = nullptr;
    std::string previousRoot_;
};

TEST_F(Manhole, TheCircleFillsInItsFillTimeAndThreeTimesAsFastNearTheCentre) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    // 1.8 is just inside the edge at 2, where the plain rate applies. The point (0.5, 0.5) below
    // is about 0.71 from the centre, close enough for the triple rate. The tolerance is three
    // frames, 0.06 s.
    EXPECT_NEAR(SecondsToDepart({1.8f, 0, 0}), 1.0, 3 * kDt);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Begin());
    EXPECT_NEAR(SecondsToDepart({0.5f, 0, 0.5f}), 1.0 / 3.0, 3 * kDt);
}

TEST_F(Manhole, SteppingOutDrainsTheCircleAtTheRateItFillsAndSteppingBackResumes) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    Place({1.8f, 0, 0});
    for (int i = 0; i < 200 && zone->CurrentFill() < 0.5f; ++i) Frames(1, kDt);
    Place({10, 0, 0});
    // 0.2 s of draining at the plain rate takes the circle from 0.5 to about 0.3.
    Step(0.2);
    EXPECT_NEAR(zone->CurrentFill(), 0.3f, 0.03f);
    Place({1.8f, 0, 0});
    const float resumed = zone->CurrentFill();
    Step(0.7);
    // A loose lower bound, as a few frames may go by before the trigger notices the return. The
    // triple rate would have added up to 2.1 in this time and started the departure.
    EXPECT_GT(zone->CurrentFill(), resumed + 0.2f);
    EXPECT_FALSE(zone->IsLeaving());
}

TEST_F(Manhole, AFullCircleLeavesHalfASecondLaterOnceAndAClosedManholeNever) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "closed");
        ASSERT_NO_FATAL_FAILURE(Begin());
        zone->SetOpenStatus(open);
        // Called to fill the circle; the time it returns does not matter here. With the manhole
        // closed it runs to its frame limit.
        SecondsToDepart({0.5f, 0, 0});
        EXPECT_EQ(zone->IsLeaving(), open);
        // Standing on asks again every frame; the wait is not restarted.
        Step(0.44);
        EXPECT_FALSE(Reloading());
        // 0.44 + 0.1 = 0.54 s, just past the half second. Had standing on restarted the wait, no
        // reload would have begun yet.
        Step(0.1);
        EXPECT_EQ(Reloading(), open);
        if (!open) {
            EXPECT_LE(zone->CurrentFill(), zone->fillTime + 0.1f);  // full, and no fuller
            Place({10, 0, 0});
            // The circle holds at most 1.1 s of fill, so 1.5 s outside must empty it, and it stops
            // at zero.
            Step(1.5);
            EXPECT_FLOAT_EQ(zone->CurrentFill(), 0.0f);
            EXPECT_FALSE(Reloading());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Manhole, TheRemotePlacementDecidesWhetherAnInterstitialShowsFirst) {
    for (int placement : {1, 2}) {
        SCOPED_TRACE(placement);
        Managers::GameManager::SetActualLevelCurrent(3);
        // Every other gate open: only the placement decides.
        ASSERT_NO_FATAL_FAILURE(Begin({{"I_INTERSTITIAL_PLACEMENT", placement},
                                       {"I_FIRST_IS_LEVEL", 1},
                                       {"I_FIRST_IS_TIMER", 0},
                                       {"I_IS_INTERVAL", 0},
                                       {"I_IS_SESSION_COOLDOWN", 0}}));
        SecondsToDepart({0.5f, 0, 0});
        // Just past the half second between the full circle and the departure, so the ad, if there
        // is one, is up and has not closed yet.
        Step(0.55);
        EXPECT_EQ(ads->InterstitialShowing(), placement == 1);
        // While the ad shows, the reload has to wait; with placement 2 it starts straight away.
        EXPECT_EQ(Reloading(), placement != 1);
        Step(1.5);  // the ad closes
        EXPECT_TRUE(Reloading());
        // The stored count goes up by one for the ad shown and stays at zero when there was none.
        EXPECT_EQ(bw::Prefs::GetInt("NumIS", 0), placement == 1 ? 1 : 0);
        TearDown();
        SetUp();
    }
}

// The real player returning to the hub: placed by the kind of bonus level it comes back from, animated,
// and held for a second.
class ReturningPlayer : public ServicesTest {};

TEST_F(ReturningPlayer, IsPlacedByTheBonusLevelItReturnsFromAndHeldForASecond) {
    struct Case {
        BonusLevelType from;
        bw::Vector3 at;
        const char* state;
    };
    // The spots lie at least 6 units apart, so a tolerance of 0.05 cannot mistake one for another.
    // With None the player is expected where it was spawned.
    const bw::Vector3 start{0, 0, -6}, mission{6, 0, 0}, challenge{-6, 0, 0};
    for (const Case& c :
         {Case{BonusLevelType::Challenge, challenge, "SewerExit"},
          Case{BonusLevelType::Mission, mission, "Revive"}, Case{BonusLevelType::None, start, "SewerExit"}}) {
        SCOPED_TRACE(c.state);
        // Set before the zone exists, because the zone takes it up as it starts and then resets
        // it.
        LevelStartArea::SetLastMissionType(c.from);
        bw::GameObject* player = SpawnHubPlayer(start);
        ASSERT_TRUE(player);
        auto* zone = MakeTriggerZone<LevelStartArea>({0, 0, 0}, {4, 2, 4});
        // The spots are filled in after the component is made, so they must be set before the
        // first frames run, in which the player is placed.
        zone->playerSpawnPositionForMission = bw::GameObject::Create("Mission Start")->transform();
        zone->playerSpawnPositionForMission->SetPosition(mission);
        zone->playerSpawnPositionForChallenge = bw::GameObject::Create("Challenge Start")->transform();
        zone->playerSpawnPositionForChallenge->SetPosition(challenge);
        Frames(3);
        auto* controller = player->GetComponent<Player::PlayerController>();
        const bw::Vector3 p = player->transform()->Position();
        EXPECT_NEAR(p.x, c.at.x, 0.05f);
        EXPECT_NEAR(p.z, c.at.z, 0.05f);
        auto* model = player->GetComponentInChildren<bw::Animator>();
        ASSERT_TRUE(model);
        // The animator may still be blending into the state, in which case it is the next one and
        // not the current one. Either counts as entered.
        const bool entered = model->GetCurrentAnimatorStateInfo(0).IsName(c.state) ||
                             model->GetNextAnimatorStateInfo(0).IsName(c.state);
        EXPECT_TRUE(entered);
        // The kind of level is used up by one return, so the next visit to the hub does not repeat
        // the placement.
        EXPECT_EQ(LevelStartArea::LastMissionType(), BonusLevelType::None);
        EXPECT_FALSE(controller->PlayerMovementController()->CanMove());
        EXPECT_FALSE(controller->PlayerHealthController());  // the hub's player has no health part
        Frames(50);                                          // 0.88 s
        EXPECT_FALSE(controller->PlayerMovementController()->CanMove());
        // 3 + 50 + 10 = 63 frames, about 1.05 s, which is just past the second of holding.
        Frames(10);
        EXPECT_TRUE(controller->PlayerMovementController()->CanMove());
        Restart();
    }
}

}  // namespace
}  // namespace Brackwater::test
