#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/Prefs.h"
#include "game/screens/OnScreenRewardLoot.h"
#include "tests/game/screens/EndScreenFixture.h"

namespace Brackwater::UI {
namespace {

using State = Managers::GameManager::GameState;

// The game from its loader: the hub, then a level of three scenes whose pick-ups make cards in each scene.
class LevelEnd : public test::EndScreenTest {
protected:
    void SetUp() override {
        EndScreenTest::SetUp();
        bw::Prefs::SetInt("DoneTutorial", 1);
        bw::Prefs::SetInt("ActualLevelCurrent", 4);
        bw::Prefs::SetInt("AnalyticsTrackingLevelCurrent", 5);
        bw::Prefs::SetInt("LevelOnCurrent", 4);  // the fifth level of the first world has three scenes
        bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Single);
    }
    // Frames until a new level manager or the hub runs; the scene's name.
    std::string PlayUntilSettled() {
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            bw::Scene* active = bw::SceneManager::GetActiveScene();
            if (!active || active == previous_ ||
                bw::SceneManager::GetSceneByName(SceneLoadManager::kLoaderScene))
                continue;
            GameManager* gm = GameManager::Instance();
            if ((gm && gm->HasStarted() && gm->gameObject()->GetScene() == active) ||
                active->Name() == SceneLoadManager::kHubScene) {
                previous_ = active;
                return active->Name();
            }
        }
        return "(stuck)";
    }
    // The hub's way into the next level.
    std::string LeaveHub() {
        SceneLoadManager::SetLaunchSewer(false);
        bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Additive);
        return PlayUntilSettled();
    }
    bw::Scene* previous_ = nullptr;
};

TEST_F(LevelEnd, CardsGatheredOverThreeScenesMeetOnTheWinScreenAndContinueStartsAfresh) {
    ASSERT_EQ(PlayUntilSettled(), "SewerBuilder");
    ASSERT_EQ(LeaveHub(), "World1_Level5_1");
    const std::size_t weapons = OwnedWeapons(), charms = OwnedCharms();
    const float cash = Cash()->Value();
    const std::vector<std::string> scenes = {"World1_Level5_1", "World1_Level5_2", "World1_Level5_3"};
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i]);
        GameManager* gm = GameManager::Instance();
        gm->SetGameState(State::InGame);
        WinGameCanvas* win = Win();
        ASSERT_TRUE(win);
        win->TrySpawnLootElement(Loot("loot_jade"), false);  // one card, counted up over the scenes
        if (i == 0) win->SpawnWeaponElement(Weapon("pistol_uncommon"), 2, false);
        if (i == 1) win->SpawnCharmElement(Charm("charm_fire"), false);
        if (i == 2) win->SpawnArmorElement(Armor("armor_helm_plain"), true, 1);
        gm->WinGame();
        if (i + 1 < scenes.size()) {
            ASSERT_EQ(PlayUntilSettled(), scenes[i + 1]);
            EXPECT_EQ(OwnedWeapons(), weapons);  // nothing settles before the level's end
        }
    }
    ASSERT_EQ(GameManager::Instance()->CurrentGameState(), State::WinGame);
    WinGameCanvas* win = Win();
    EXPECT_TRUE(win->gameObject()->ActiveSelf());
    EXPECT_EQ(win->AllRewardsUsed().size(), 4u);  // weapon, charm, loot x3, the missing armor
    ASSERT_EQ(EndGameCanvas::AllLootDisplays().size(), 1u);
    EXPECT_EQ(EndGameCanvas::AllLootDisplays()[0]->NumberOn(), 3);
    EXPECT_EQ(OwnedWeapons(), weapons + 1);
    EXPECT_EQ(OwnedCharms(), charms + 1);
    Frames(180);
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 150);

    win->OnContinueButtonPressed();
    ASSERT_EQ(PlayUntilSettled(), "SewerBuilder");
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 150);
    EXPECT_TRUE(EndGameCanvas::AllRewards().empty());

    // The next level's screen shows only that level's cards.
    ASSERT_EQ(LeaveHub(), "World1_Level6_1");
    GameManager::Instance()->SetGameState(State::InGame);
    Win()->SpawnCharmElement(Charm("charm_ammo"), false);
    GameManager::Instance()->WinGame();
    ASSERT_EQ(Win()->AllRewardsUsed().size(), 1u);
    EXPECT_EQ(EndGameCanvas::AllRewards().size(), 1u);
}

}  // namespace
}  // namespace Brackwater::UI
