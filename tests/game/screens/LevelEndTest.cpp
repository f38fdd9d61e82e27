#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/items/ScriptableLootTable.h"
#include "game/screens/OnScreenRewardArmor.h"
#include "game/screens/OnScreenRewardCharm.h"
#include "game/screens/OnScreenRewardDisplayCurrency.h"
#include "game/screens/OnScreenRewardLoot.h"
#include "game/screens/OnScreenRewardWeapon.h"
#include "game/world/pickups/CollectableWeapon.h"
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
    Frames(300);  // the sale, then its coins landing in the counter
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

// The same level played by its pick-ups: each scene drops items that fly to the player, one weapon is left
// lying, and the level is won; then the screen stays open, Continue is pressed during the sale, or the app
// quits during it. Every item reaches its inventory once and the valuables pay once.
enum class Ending { ScreenStaysOpen, ContinueDuringTheSale, QuitDuringTheSale };

class LevelEndByPickups : public LevelEnd, public ::testing::WithParamInterface<Ending> {
protected:
    using Drop = GeneralGameplay::ScriptableLootTable::DropRarity;

    // Drops `drop` beside the player, auto-collected as a boss chest's would be, and plays until it is in.
    void DropAndCollect(Drop drop) {
        auto* player = Player::PlayerController::Instance();
        ASSERT_TRUE(player);
        const bw::Vector3 at = player->transform()->Position() + bw::Vector3{0, 1, 2};
        GeneralGameplay::ScriptableLootTable::DoDrop(drop, at, "Gameplay", "Drop",
                                                     bw::AnalyticsReason::Progression, true, 2, 0);
        for (int i = 0; i < 600 && Flying() > 0; ++i) Frames(1);
        ASSERT_EQ(Flying(), 0);
    }
    static int Flying() {
        int n = 0;
        for (auto* p : bw::FindObjectsOfType<GeneralGameplay::GroundCollectable>())
            n += p->CollectOnDrop() ? 1 : 0;
        return n;
    }
    static Drop Items(std::vector<std::string> weapons, std::vector<std::string> charms,
                      std::vector<std::string> armor, int cash) {
        Drop d;
        for (auto& w : weapons) d.WeaponDrops.emplace_back("data/weapons/" + w + ".json");
        for (auto& c : charms) d.CharmDrops.emplace_back("data/charms/" + c + ".json");
        for (auto& a : armor)
            d.ArmorDrops.emplace_back(
                bw::AssetRef<GeneralGameplay::ScriptableArmor>("data/armor/" + a + ".json"), 1);
        d.LootDrops.emplace_back("data/loot/loot_jade.json");
        if (cash > 0) d.CurrencyDrops.emplace_back(Managers::CurrencyManager::Instance()->Cash(), cash);
        return d;
    }
    // A weapon lying out of the player's reach when the level ends.
    static void LeaveWeaponBehind(const std::string& id) {
        Drop d;
        d.WeaponDrops.emplace_back("data/weapons/" + id + ".json");
        GeneralGameplay::ScriptableLootTable::DoDrop(d, {40, 1, 40}, "Gameplay", "Drop",
                                                     bw::AnalyticsReason::Progression, false, 3, 0);
    }
};

TEST_P(LevelEndByPickups, ItemsPickedUpOverThreeScenesAreGrantedOnceByTheWinScreen) {
    ASSERT_EQ(PlayUntilSettled(), "SewerBuilder");
    ASSERT_EQ(LeaveHub(), "World1_Level5_1");
    const std::size_t weapons = OwnedWeapons(), charms = OwnedCharms(), armor = OwnedArmor();
    const std::shared_ptr<ScriptableCurrency> cash = Managers::CurrencyManager::Instance()->Cash();
    const float cashBefore = cash->Value();
    const std::vector<std::string> scenes = {"World1_Level5_1", "World1_Level5_2", "World1_Level5_3"};
    const int shield = 0;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i]);
        GameManager* gm = GameManager::Instance();
        gm->SetGameState(State::InGame);
        Player::PlayerController::Instance()->PlayerHealthController()->AddInvincibilityBlocker(&shield,
                                                                                                false);
        if (i == 0) DropAndCollect(Items({"pistol_uncommon"}, {}, {}, 12));
        if (i == 1) DropAndCollect(Items({}, {"charm_fire"}, {}, 0));
        if (i == 2) {
            DropAndCollect(Items({}, {}, {"armor_helm_plain"}, 0));
            LeaveWeaponBehind("pistol_rare");
            Frames(60);
            Win()->FindAndAddAllMissingLootItems();  // what the exit does at its capture
        }
        EXPECT_EQ(OwnedWeapons(), weapons);  // nothing is granted before the level is won
        EXPECT_EQ(OwnedCharms(), charms);
        EXPECT_EQ(OwnedArmor(), armor);
        EXPECT_FLOAT_EQ(cash->Value(), cashBefore + 12);  // coins are credited as they land
        gm->WinGame();
        if (i + 1 < scenes.size()) {
            ASSERT_EQ(PlayUntilSettled(), scenes[i + 1]);
        }
    }
    WinGameCanvas* win = Win();
    ASSERT_TRUE(win && win->gameObject()->ActiveSelf());
    Frames(3);  // the reveal sorts after two frames
    std::vector<std::string> shown;
    for (bw::Transform* child : win->layoutGroupForDisplayElements->transform()->Children()) {
        auto* card = child->gameObject()->GetComponent<OnScreenReward>();
        if (dynamic_cast<OnScreenRewardCharm*>(card)) shown.push_back("charm");
        if (dynamic_cast<OnScreenRewardLoot*>(card)) shown.push_back("loot");
        if (dynamic_cast<OnScreenRewardWeapon*>(card)) shown.push_back("weapon");
        if (dynamic_cast<OnScreenRewardArmor*>(card)) shown.push_back("armor");
        if (dynamic_cast<OnScreenRewardDisplayCurrency*>(card)) shown.push_back("cash");
    }
    // Epic charm, Rare valuable, the Uncommon weapon before the Uncommon armor piece, then the Common coins.
    EXPECT_EQ(shown, (std::vector<std::string>{"charm", "loot", "weapon", "armor", "cash"}));
    ASSERT_EQ(win->MissingItems().size(), 1u);
    EXPECT_TRUE(dynamic_cast<OnScreenRewardWeapon*>(win->MissingItems()[0].Get()));
    ASSERT_EQ(EndGameCanvas::AllLootDisplays().size(), 1u);
    EXPECT_EQ(EndGameCanvas::AllLootDisplays()[0]->NumberOn(), 3);
    EXPECT_EQ(OwnedWeapons(), weapons + 1);
    EXPECT_EQ(OwnedCharms(), charms + 1);
    EXPECT_EQ(OwnedArmor(), armor + 1);

    Frames(5);
    switch (GetParam()) {
        case Ending::ScreenStaysOpen:
            Frames(360);
            break;
        case Ending::ContinueDuringTheSale:
            win->OnContinueButtonPressed();
            ASSERT_EQ(PlayUntilSettled(), "SewerBuilder");
            Frames(120);
            break;
        case Ending::QuitDuringTheSale:
            bw::Engine::Quit();
            EXPECT_FLOAT_EQ(cash->Value(), cashBefore + 12 + 3 * 50);
            return;
    }
    EXPECT_FLOAT_EQ(cash->Value(), cashBefore + 12 + 3 * 50);
    EXPECT_EQ(OwnedWeapons(), weapons + 1);
    EXPECT_EQ(OwnedCharms(), charms + 1);
    EXPECT_EQ(OwnedArmor(), armor + 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, LevelEndByPickups,
                         ::testing::Values(Ending::ScreenStaysOpen, Ending::ContinueDuringTheSale,
                                           Ending::QuitDuringTheSale));

}  // namespace
}  // namespace Brackwater::UI
