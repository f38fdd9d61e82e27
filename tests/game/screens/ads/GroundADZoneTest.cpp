/*
 * Tests ground circles that start a rewarded video once the player has stood in them long enough.
 * The player object is placed inside or outside the circle, frames are stepped, and the circle's
 * gauge, its button and the ad manager are watched for the start, the end and the grant. A circle
 * takes two seconds to fill, and the kit's settings decide how long a video runs and whether it
 * earns its reward.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"

#include "game/hub/SewerCurrencyGroundRV.h"
#include "game/screens/ads/Ground3DRVInteractionZone.h"
#include "game/screens/ads/RewardedADButton.h"
#include "tests/game/screens/ads/AdsFixture.h"
#include "tests/game/world/zones/ZoneFixture.h"

namespace Brackwater::test {
namespace {

using Advertising::Ground3DRVInteractionZone;
using Advertising::RewardedADButton;

// Replaces the circle's payout with a counter, so the tests can tell how often it was granted
// without any reward data.
class CountingADZone : public Ground3DRVInteractionZone {
public:
    int grants = 0;

protected:
    void OnADCompleted() override { ++grants; }
};

// A ground circle with its button in a hub-like scene (no level manager, so nothing pauses while a video
// plays), the player standing off to the side.
class GroundADZone : public AdsTest {
protected:
    // Small steps, so that a fill of two seconds spans about a hundred frames and the gauge can be
    // checked close to its limits.
    static constexpr double kDt = 0.02;

    // Settings have to be changed before this call, because StartKits hands them to the kit once.
    // The manager is created next, since the completions are subscribed on it.
    void Begin() {
        StartKits();
        ads = MakeAdManager();
        zone = MakeTriggerZone<CountingADZone>({0, 0, 0});
        button = bw::GameObject::Create("Circle Button", zone->transform())->AddComponent<RewardedADButton>();
        button->SetADLocation("Circle");
        zone->adButton = button;
        // The subscription is kept in a member so that it lasts for the whole test; the flag it
        // records says whether the reward was earned.
        completions =
            ads->RewardedVideoCompleted.Subscribe([this](bool earned) { completed.push_back(earned); });
        player = MakeStandInPlayer({6, 0, 0});
        Step(0.5);  // the first video loads
    }
    // Adding one half rounds to the nearest frame count, so a quotient just under a whole number
    // does not lose a frame.
    void Step(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5), kDt); }
    void Place(bw::Vector3 at) { player->transform()->SetPosition(at); }

    Advertising::ADManager* ads = nullptr;
    CountingADZone* zone = nullptr;
    RewardedADButton* button = nullptr;
    bw::GameObject* player = nullptr;
    std::vector<bool> completed;
    bw::Subscription completions;
};

TEST_F(GroundADZone, TwoSecondsInTheCircleRunItsButtonOnce) {
    settings.displaySeconds = 1.0;
    Begin();
    Place({0, 0, 0});
    // After 1.9 of the 2 seconds the gauge is near 0.95 and no video may run; the next 0.2 s carry
    // it past full.
    Step(1.9);
    EXPECT_GT(zone->PlayerTimer(), 0.85f);
    EXPECT_FALSE(ads->RewardedShowing());
    Step(0.2);
    EXPECT_TRUE(ads->RewardedShowing());
    EXPECT_TRUE(button->IsWaitingForVideo());
    // Starting the video empties the gauge, so the same filling cannot start another one.
    EXPECT_FLOAT_EQ(zone->PlayerTimer(), 0.0f);
    Place({6, 0, 0});
    Step(1.5);
    EXPECT_EQ(zone->grants, 1);
    EXPECT_EQ(completed, std::vector<bool>{true});
}

// 1.5 of 2 seconds fill the gauge to about 0.75. Half a second outside drains part of it, and
// stepping back in continues from the rest instead of from zero.
TEST_F(GroundADZone, SteppingOutDrainsTheGaugeAndSteppingBackResumes) {
    Begin();
    Place({0, 0, 0});
    Step(1.5);
    const float filled = zone->PlayerTimer();
    EXPECT_NEAR(filled, 0.75f, 0.05f);
    Place({6, 0, 0});
    Step(0.5);
    const float drained = zone->PlayerTimer();
    EXPECT_LT(drained, filled - 0.15f);
    EXPECT_GT(drained, 0.0f);
    Place({0, 0, 0});
    Step(0.3);
    EXPECT_GT(zone->PlayerTimer(), drained);
    EXPECT_FALSE(ads->RewardedShowing());
}

// Switching off freezes the gauge in both directions, whether the player stands inside or has
// left.
TEST_F(GroundADZone, ASwitchedOffCircleNeitherFillsNorDrains) {
    Begin();
    Place({0, 0, 0});
    Step(1.0);
    const float filled = zone->PlayerTimer();
    zone->CanBeActivated = false;
    Step(2.0);
    EXPECT_FLOAT_EQ(zone->PlayerTimer(), filled);
    Place({6, 0, 0});
    Step(1.0);
    EXPECT_FLOAT_EQ(zone->PlayerTimer(), filled);
    EXPECT_FALSE(ads->RewardedShowing());
}

// Nothing pauses in the hub: a player who keeps standing in the circle must not refill it into a second
// video, nor into a second grant, while one plays.
TEST_F(GroundADZone, StandingOnThroughTheVideoGrantsOncePerVideo) {
    // Filling takes 2 s and the video 1.5 s, so a cycle is about 3.5 s. Two fit into the 9 s
    // stepped here, and a third could not finish before 10.5 s.
    settings.displaySeconds = 1.5;
    Begin();
    Place({0, 0, 0});
    bool filledDuringVideo = false;
    for (int i = 0; i < static_cast<int>(9.0 / kDt); ++i) {
        Step(kDt);
        // Checked after each single frame, since a gauge that filled only briefly during a video
        // would be missed by a look at the end.
        if ((ads->FullScreenADShowing() || button->IsWaitingForVideo()) && zone->PlayerTimer() > 0.0f)
            filledDuringVideo = true;
    }
    EXPECT_FALSE(filledDuringVideo);
    ASSERT_EQ(completed, (std::vector<bool>{true, true}));
    EXPECT_EQ(zone->grants, 2);
    EXPECT_EQ(bw::Prefs::GetInt("NumRV", 0), 2);
}

TEST_F(GroundADZone, AnUnearnedVideoPaysNothingAndTheCircleFillsAgain) {
    settings.displaySeconds = 1.0;
    settings.rewardEarned = false;
    Begin();
    Place({0, 0, 0});
    // About 2 s to fill and 1 s of video leave roughly half a second, in which the gauge must
    // already be rising again.
    Step(3.5);
    EXPECT_EQ(completed, std::vector<bool>{false});
    EXPECT_EQ(zone->grants, 0);
    EXPECT_FALSE(button->IsWaitingForVideo());
    EXPECT_GT(zone->PlayerTimer(), 0.0f);
}

class HubADCircle : public GroundADZone {
protected:
    // With a null path the circle is left without a loot table, which is the case the last test
    // needs.
    SewerGameplay::SewerCurrencyGroundRV* MakeCircle(const char* lootTable) {
        auto* circle = MakeTriggerZone<SewerGameplay::SewerCurrencyGroundRV>({0, 0, 0});
        if (lootTable) circle->lootTable = bw::AssetRef<GeneralGameplay::ScriptableLootTable>(lootTable);
        circle->adButton =
            bw::GameObject::Create("Circle Button", circle->transform())->AddComponent<RewardedADButton>();
        return circle;
    }
};

TEST_F(HubADCircle, PaysOnceAndGoes) {
    settings.displaySeconds = 1.0;
    // The asset root is process-wide: later tests load the shipped assets.
    struct RestoreRoot {
        std::string root;
        // Runs when the test scope is left, so the shared root is put back even if the test
        // returns early.
        ~RestoreRoot() { bw::AssetDatabase::SetRoot(root); }
    } restore{bw::AssetDatabase::Root()};
    bw::AssetDatabase::SetRoot(folder_.string());
    std::filesystem::create_directories(folder_ / "data");
    // A bundle without coins or items: what is paid is the loot table's business; the circle's is to go.
    std::ofstream(folder_ / "data" / "circle.json")
        << R"({"type": "ScriptableLootTable", "fields": {"allDrops": [{"Probability01": 1}]}})";
    StartKits();
    ads = MakeAdManager();
    // The reference goes false when the object is destroyed, so it can be checked safely after the
    // circle has gone.
    const bw::Ref<bw::GameObject> circle = MakeCircle("data/circle.json")->gameObject();
    player = MakeStandInPlayer({0, 0, 0});
    // The player stands in the circle from the start, so 5 s cover loading, filling and the one
    // second of video.
    Step(5.0);
    EXPECT_FALSE(circle);
    EXPECT_EQ(bw::Prefs::GetInt("NumRV", 0), 1);
    EXPECT_EQ(Analytics("ad").size(), 1u);
}

TEST_F(HubADCircle, WithoutALootTableSaysSoAndStays) {
    settings.displaySeconds = 1.0;
    StartKits();
    ads = MakeAdManager();
    const bw::Ref<bw::GameObject> circle = MakeCircle(nullptr)->gameObject();
    player = MakeStandInPlayer({0, 0, 0});
    bw::LogCapture log;
    Step(3.5);
    EXPECT_TRUE(log.HasError("SewerCurrencyGroundRV 'Zone': no lootTable to pay from"));
    // The circle has to survive here: it goes after a payout, and nothing could be paid.
    EXPECT_TRUE(circle);
}

}  // namespace
}  // namespace Brackwater::test
