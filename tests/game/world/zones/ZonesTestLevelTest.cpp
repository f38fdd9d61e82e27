/*
 * Loads the ZonesTest level from the assets and plays the ground ad circle through once with the
 * real player, level manager and ad manager. The player is placed on the circle, frames run until
 * the circle's object is gone, and the test then checks the pause, the single reward and the
 * stored count. The fixture adds the asset root and deterministic scene loading to what AdsTest
 * sets up.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetDatabase.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/hub/SewerCurrencyGroundRV.h"
#include "game/screens/ads/RewardedADButton.h"
#include "tests/game/screens/ads/AdsFixture.h"

namespace Brackwater::test {
namespace {

// The level scene made for the zones: the player template walks (is placed) into the ground ad circle.
class ZonesTestLevel : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        bw::AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
        bw::SceneManager::SetDeterministicLoads(true);
    }
    // Undoes the load setting before the base tears down: it is held by SceneManager as a whole,
    // not by this fixture.
    void TearDown() override {
        bw::SceneManager::SetDeterministicLoads(false);
        AdsTest::TearDown();
    }
};

TEST_F(ZonesTestLevel, TheCircleRunsOneVideoThatPausesTheLevelAndPaysOnce) {
    settings.displaySeconds = 1.0;
    StartKits();
    Advertising::ADManager* ads = MakeAdManager();
    int completed = 0;
    auto s = ads->RewardedVideoCompleted.Subscribe([&](bool earned) {
        EXPECT_TRUE(earned);
        ++completed;
    });
    bw::SceneManager::LoadSceneAsync("ZonesTest", bw::LoadSceneMode::Single);
    // The load is asynchronous, so the level's objects can only be looked up after some frames
    // have run.
    Seconds(0.5, 0.02);
    auto* circle = bw::FindObjectOfType<SewerGameplay::SewerCurrencyGroundRV>();
    auto* level = Managers::GameManager::Instance();
    Player::PlayerController* player = Player::PlayerController::Instance();
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(player, nullptr);
    // Tested in the loop and after it instead of `circle`, because it turns false once the object
    // is destroyed.
    const bw::Ref<bw::GameObject> circleObject = circle->gameObject();
    EXPECT_EQ(circle->adButton->ADLocation(), "SewerCurrencyGroundRV");

    player->transform()->SetPosition(circle->transform()->Position());
    bool pausedDuringVideo = false;
    // At most 300 frames of 0.02 s, which is 6 s for a video shown for 1 s; a circle that never
    // goes away fails the check below instead of hanging the test.
    for (int i = 0; i < 300 && circleObject; ++i) {
        Frames(1, 0.02);
        if (ads->RewardedShowing()) pausedDuringVideo = pausedDuringVideo || level->IsPaused();
    }
    EXPECT_TRUE(pausedDuringVideo);
    EXPECT_FALSE(circleObject);  // paid, and gone
    // Two more seconds give a second video or payment time to show up before the counts are
    // compared.
    Seconds(2.0, 0.02);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(level->IsPaused());
    EXPECT_EQ(bw::Prefs::GetInt("NumRV", 0), 1);
}

}  // namespace
}  // namespace Brackwater::test
