/*
 * Drives the fail screen inside a loaded level and checks which revive it offers, where its reward
 * cards go and what reviving, retrying or continuing does to the game. Some tests call Activate on
 * the screen directly to run through many cases, while others use Lose, which takes the game
 * manager's own path into the FailGame state. The gathered cards, the prefs, the sub-level and the
 * bonus level outlive a single Activate, so the loops reset what the next case depends on. Button
 * tests press several buttons in a row, because only the first press may take effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/combat/player/PlayerMovementController.h"
#include "game/items/WeaponSave.h"
#include "game/screens/OnScreenRewardDisplayCurrency.h"
#include "game/screens/ads/RewardedADButton.h"
#include "game/screens/hud/InGameUICanvasController.h"
#include "game/world/pickups/CollectableCurrency.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "tests/game/screens/EndScreenFixture.h"

namespace Brackwater::UI {
namespace {

using State = Managers::GameManager::GameState;
using BonusType = Managers::SceneLoadManager::BonusLevelType;

class FailScreen : public test::EndScreenTest {
protected:
    void SetUp() override {
        EndScreenTest::SetUp();
        // Written before the managers start and the level loads, so code that reads it while
        // starting already finds it set.
        bw::Prefs::SetInt("DoneTutorial", 1);
        StartManagers();
        LoadLevel("World1_Level1_1");
        // A fatal failure in SetUp keeps the test body from running, which matters because the
        // tests use Fail() without a null check.
        ASSERT_TRUE(Fail());
    }
    // The loss starts from a running level, so InGame is set first. The ASSERT only returns from
    // this helper; the calling test carries on after it fails.
    void Lose() {
        GameManager::Instance()->SetGameState(State::InGame);
        GameManager::Instance()->LoseGame();
        ASSERT_EQ(GameManager::Instance()->CurrentGameState(), State::FailGame);
    }
    static void PlayBonusLevel(BonusType type) {
        SceneLoadManager::SetBonusLevelCurrent(SceneLoadManager::BonusLevel({}, type, -1, "bonus_1"));
    }
    // An unset reference reads as hidden instead of being dereferenced.
    static bool Shown(const bw::Ref<bw::GameObject>& o) { return o && o->ActiveSelf(); }
    static int Players() {
        return static_cast<int>(bw::FindObjectsOfType<Player::PlayerController>().size());
    }
};

// The stored value is the played-level count at the last loss. Against a count of 10, a distance
// of one in either direction (9 or 11) gives the plus revive, while 8 or no stored value gives the
// plain one. Holding a bonus weapon rules the plus revive out even at distance one.
TEST_F(FailScreen, ThePlusReviveIsForARecentLossWithoutABonusWeapon) {
    struct Case {
        const char* name;
        std::optional<int> lastLossShown;
        bool bonusWeapon;
        bool plus;
    };
    const Case cases[] = {
        {"the first loss of an install", std::nullopt, false, false},
        {"lost one level ago", 9, false, true},
        {"the stored value ahead by one", 11, false, true},
        {"lost two levels ago", 8, false, false},
        {"lost one level ago with a bonus weapon", 9, true, false},
    };
    auto* weapons = Managers::WeaponInventoryManager::Instance();
    GameManager::SetRawLevelsPlayed(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Activate overwrites this key, so it is written or deleted afresh for each case;
        // otherwise a case would see the 10 left by the one before.
        if (c.lastLossShown)
            bw::Prefs::SetInt(FailGameCanvas::kLastLossShownKey, *c.lastLossShown);
        else
            bw::Prefs::DeleteKey(FailGameCanvas::kLastLossShownKey);
        if (c.bonusWeapon) weapons->SetBonusWeapon(Weapon("pistol_common"), 1, true);
        Fail()->Activate();
        EXPECT_EQ(Fail()->IsPlusReviveOffered(), c.plus);
        // The two parents exclude each other: whichever revive is offered, the other one's parent
        // has to be hidden.
        EXPECT_EQ(Shown(Fail()->bonusReviveParent), c.plus);
        EXPECT_EQ(Shown(Fail()->baseReviveParent), !c.plus);
        // The count is stored whichever revive was offered, even on the first loss. The default of
        // -1 would expose a key that was not written.
        EXPECT_EQ(bw::Prefs::GetInt(FailGameCanvas::kLastLossShownKey, -1), 10);
        // A bonus weapon left equipped would suppress the plus revive in a case that follows.
        weapons->ClearBonusWeapon();
    }
}

// Offering the revive depends on what is at stake: an Uncommon or better item, even one left
// behind, enough loot, the third sub-level, a mission or a boss fight. Common items alone do not
// bring it up. When there is no offer the exit part shows at once.
TEST_F(FailScreen, TheReviveIsOfferedForWhatWouldBeLost) {
    struct Case {
        const char* name;
        std::function<void(FailGameCanvas*)> gather;
        // Counted from zero, so 2 is the third sub-level.
        int subLevel;
        std::optional<BonusType> bonus;
        bool revive;
        bool bossFight = false;
    };
    // The HUD keeps its boss flag for the rest of the scene, so the boss fight comes last.
    const Case cases[] = {
        {"nothing, on the first sub-levels", [](FailGameCanvas*) {}, 1, std::nullopt, false},
        {"a Common weapon and a Common charm",
         [](FailGameCanvas* f) {
             f->SpawnWeaponElement(Weapon("pistol_common"), 3, false);
             f->SpawnCharmElement(Charm("charm_power"), false);
         },
         0, std::nullopt, false},
        {"an Uncommon weapon",
         [](FailGameCanvas* f) { f->SpawnWeaponElement(Weapon("pistol_uncommon"), 1, false); }, 0,
         std::nullopt, true},
        {"an Uncommon charm", [](FailGameCanvas* f) { f->SpawnCharmElement(Charm("charm_ammo"), false); }, 0,
         std::nullopt, true},
        {"a Rare weapon left behind",
         [](FailGameCanvas* f) { f->SpawnWeaponElement(Weapon("pistol_rare"), 1, true); }, 0, std::nullopt,
         true},
        {"three loot cards worth 250",
         [](FailGameCanvas* f) {
             f->TrySpawnLootElement(Loot("loot_ruby"), false);
             f->TrySpawnLootElement(Loot("loot_crown"), false);
             f->TrySpawnLootElement(Loot("loot_jade"), false);
         },
         0, std::nullopt, true},
        {"one loot card of 110 three times",
         [](FailGameCanvas* f) {
             // Repeats of one loot item share a card. Three crowns come to 330, more than the 250
             // of the row above, yet no revive is offered: copies on one card do not count the way
             // separate cards do.
             for (int i = 0; i < 3; ++i) f->TrySpawnLootElement(Loot("loot_crown"), false);
         },
         0, std::nullopt, false},
        {"the third sub-level", [](FailGameCanvas*) {}, 2, std::nullopt, true},
        {"a mission", [](FailGameCanvas*) {}, 0, BonusType::Mission, true},
        {"a boss fight on the first sub-levels", [](FailGameCanvas*) {}, 1, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cards are static. Without this reset the Uncommon weapon of an earlier row would
        // still earn a revive in the rows after it.
        EndGameCanvas::ResetClassState();
        GameManager::SetSubLevelOnCurrent(c.subLevel);
        // Cleared first so that the mission does not carry over into the boss fight row, which
        // expects the retry button.
        SceneLoadManager::SetBonusLevelCurrent(std::nullopt);
        if (c.bonus) PlayBonusLevel(*c.bonus);
        if (c.bossFight) {
            // An ordinary zombie can stand in for the boss, because the HUD is attached to its
            // health controller by hand.
            auto zombies = bw::FindObjectsOfType<Zombies::TargetableEnemyController>();
            ASSERT_FALSE(zombies.empty());
            UICanvasManager::Instance()->GetCanvasOfType<InGameUICanvasController>()->AttachToBoss(
                *zombies[0]->HealthController());
        }
        // The cards have to exist before Activate, which decides on the offer from them.
        c.gather(Fail());
        Fail()->Activate();
        EXPECT_EQ(Shown(Fail()->reviveParent), c.revive);
        EXPECT_EQ(Shown(Fail()->exitParent), !c.revive);
        // Retry depends on the bonus level alone: it is hidden in the mission and shown in the
        // other rows, with or without a revive.
        EXPECT_EQ(Shown(Fail()->retryButton), !c.bonus);
    }
}

// A location is "Revive", then the kind of bonus level, then "Plus" for the bonus button: a
// mission gives "ReviveMission" and "ReviveMissionPlus". Both buttons get their location on
// Activate, whichever one is on offer.
TEST_F(FailScreen, TheAdButtonsArePlacedByTheKindOfLevel) {
    struct Case {
        std::optional<BonusType> bonus;
        std::string plain, plus;
    };
    for (const Case& c : {Case{std::nullopt, "Revive", "RevivePlus"},
                          Case{BonusType::Challenge, "ReviveChallenge", "ReviveChallengePlus"},
                          Case{BonusType::Mission, "ReviveMission", "ReviveMissionPlus"}}) {
        SceneLoadManager::SetBonusLevelCurrent(std::nullopt);
        if (c.bonus) PlayBonusLevel(*c.bonus);
        Fail()->Activate();
        EXPECT_EQ(Fail()->adButton->ADLocation(), c.plain);
        EXPECT_EQ(Fail()->adButtonBonus->ADLocation(), c.plus);
    }
}

// The last argument marks a card as missed. Of the four cards made here, the missed cash and the
// missed jade are left out, the collected cash stays in the main row and the charm moves to the
// fail row. The missed 7 does not merge into the collected 12, or the final count would be three.
TEST_F(FailScreen, CurrencyStaysInTheMainRowTheRestMovesAndMissedCardsGo) {
    FailGameCanvas* fail = Fail();
    fail->TrySpawnCurrencyElement(Cash(), 12, false);
    fail->TrySpawnCurrencyElement(Cash(), 7, true);
    fail->SpawnCharmElement(Charm("charm_ammo"), false);
    fail->TrySpawnLootElement(Loot("loot_jade"), true);
    Lose();
    Frames(2);
    // Gives the type names in child order. The component is dereferenced unchecked, so a row may
    // hold nothing but cards.
    auto kinds = [](bw::RectTransform* row) {
        std::vector<std::string> out;
        for (bw::Transform* child : row->transform()->Children())
            out.push_back(child->gameObject()->GetComponent<OnScreenReward>()->TypeName());
        return out;
    };
    EXPECT_EQ(kinds(fail->layoutGroupForDisplayElements.Get()),
              std::vector<std::string>{"OnScreenRewardDisplayCurrency"});
    EXPECT_EQ(kinds(fail->failSpawnLayoutTransform.Get()), std::vector<std::string>{"OnScreenRewardCharm"});
    EXPECT_EQ(fail->AllRewardsUsed().size(), 2u);
    // The gathered cards stay for the rest of the level.
    EXPECT_EQ(EndGameCanvas::AllRewards().size(), 4u);
}

TEST_F(FailScreen, ARevivePutsOneNewPlayerAtTheDeathPosition) {
    // With the level's own player gone at once, the single player counted below can only be the
    // revived one.
    bw::Object::DestroyImmediate(Player::PlayerController::Instance()->gameObject());
    // The position is static, so it survives the destroyed player and tells the revive where to
    // put the new one.
    Player::PlayerHealthController::DiePosition = bw::Vector3(2, 0, 5);
    Fail()->SpawnWeaponElement(Weapon("pistol_uncommon"), 1, false);
    Lose();
    std::vector<State> states;
    // Subscribed after Lose, so the list holds only the changes made by the revive and not Lose's
    // own InGame and FailGame.
    bw::Subscription s =
        GameManager::Instance()->OnGameStateChanged.Subscribe([&](State st) { states.push_back(st); });
    // The first call uses up the revive. If a later one also acted, there would be a second InGame
    // in the list, a second player or a bonus weapon.
    Fail()->OnRevive();
    Fail()->OnRevive();
    Fail()->OnReviveBonus();
    EXPECT_EQ(states, std::vector<State>{State::InGame});
    EXPECT_EQ(GameManager::Instance()->CurrentGameState(), State::InGame);
    EXPECT_FALSE(Fail()->gameObject()->ActiveSelf());
    Frames(1);
    ASSERT_EQ(Players(), 1);
    auto* player = Player::PlayerController::Instance();
    ASSERT_TRUE(player);
    const bw::Vector3 at = player->transform()->Position();
    EXPECT_NEAR(at.x, 2, 0.01);
    EXPECT_NEAR(at.z, 5, 0.01);
    // The new player plays its revive, held still until the clip's event lets it go.
    ASSERT_TRUE(player->PlayerMovementController());
    EXPECT_TRUE(player->PlayerMovementController()->IsStopped());
    Frames(150);
    EXPECT_FALSE(player->PlayerMovementController()->IsStopped());
    // The expected number is the base of 100 after armor stats, rounded to a whole number. In the
    // default rounding mode nearbyint sends ties to the even side, so 102.5 would give 102.
    const float health = Managers::ArmorInventoryManager::Instance()->GetStatFromType(
        GeneralGameplay::ArmorStat::Stat::Health, 100.0f);
    EXPECT_EQ(bw::Prefs::GetInt(FailGameCanvas::kHealthOnKey, -1), static_cast<int>(std::nearbyint(health)));
    EXPECT_EQ(Managers::WeaponInventoryManager::Instance()->BonusWeaponEquipped(), nullptr);
    // The gathered cards go on into the rest of the level.
    EXPECT_EQ(EndGameCanvas::AllRewards().size(), 1u);
}

TEST_F(FailScreen, ThePlusReviveAlsoHandsOutTheBonusWeaponOnce) {
    // An odd level shows the rounding: 7 halves to 3.5, goes up to 4, and adding 2 gives weapon
    // level 6. Rounding down would give 5.
    GameManager::SetActualLevelCurrent(7);
    bw::Object::DestroyImmediate(Player::PlayerController::Instance()->gameObject());
    auto* weapons = Managers::WeaponInventoryManager::Instance();
    int changes = 0;
    bw::Subscription s = weapons->OnBonusWeaponChanged.Subscribe([&](auto*) { ++changes; });
    Lose();
    // Here the plus revive comes first, so the repeat and the plain revive after it must add
    // neither a player nor a weapon change.
    Fail()->OnReviveBonus();
    Fail()->OnReviveBonus();
    Fail()->OnRevive();
    Frames(1);
    EXPECT_EQ(Players(), 1);
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(weapons->BonusWeaponEquipped());
    EXPECT_EQ(weapons->BonusWeaponEquipped()->WeaponLevel(), 6);  // ceil(3.5) + 2
    EXPECT_EQ(weapons->BonusWeaponEquipped()->WeaponID(), Fail()->bonusWeapon->ID);
}

// At 60 frames a second the offer is still open after four seconds and closed after six, whether
// the animator or the timer ends it. The exit part then takes its place.
TEST_F(FailScreen, TheReviveOfferEndsEvenWhenItsAnimationSaysNothing) {
    for (bool withAnimator : {true, false}) {
        SCOPED_TRACE(withAnimator ? "the animation's event" : "the timer");
        // The animator stays unset from here on, so the pass that needs it has to run first.
        if (!withAnimator) Fail()->reviveAnimator = nullptr;
        EndGameCanvas::ResetClassState();
        Fail()->SpawnWeaponElement(Weapon("pistol_uncommon"), 1, false);
        Fail()->Activate();
        ASSERT_TRUE(Shown(Fail()->reviveParent));
        Frames(60 * 4);
        EXPECT_TRUE(Shown(Fail()->reviveParent));
        Frames(60 * 2);
        EXPECT_FALSE(Shown(Fail()->reviveParent));
        EXPECT_TRUE(Shown(Fail()->exitParent));
    }
}

// The first press decides. Each ClearSave moves the loot offset by one, so a second close would
// show up as an offset of two.
TEST_F(FailScreen, RetryThenContinueClosesOnceAndRetriesTheLevel) {
    GameManager::SetSubLevelOnCurrent(1);
    Fail()->TrySpawnLootElement(Loot("loot_jade"), false);
    Lose();
    // Read after Lose, so that only what the buttons do is measured.
    const int lootOffset = GameManager::LootOffset();
    Fail()->OnRetryButtonPressed();
    Fail()->OnContinueButtonPressed();
    Fail()->OnRetryButtonPressed();
    EXPECT_EQ(GameManager::LootOffset(), lootOffset + 1);  // one ClearSave
    EXPECT_EQ(GameManager::SubLevelOnCurrent(), 1);        // the same sub-level again
    EXPECT_FALSE(SceneLoadManager::LaunchSewer());
    EXPECT_TRUE(GameManager::IsReloading());
    EXPECT_TRUE(EndGameCanvas::AllRewards().empty());
    EXPECT_EQ(EndGameCanvas::CurrentLayoutGroupDisplay(), nullptr);
}

// The counterpart of the retry test: the save is again cleared once and the sub-level kept, but
// LaunchSewer is now true, and the late retry press must not turn it back.
TEST_F(FailScreen, ContinueLeavesForTheHubKeepingTheSubLevel) {
    GameManager::SetSubLevelOnCurrent(1);
    Lose();
    const int lootOffset = GameManager::LootOffset();
    Fail()->OnContinueButtonPressed();
    Fail()->OnRetryButtonPressed();
    EXPECT_EQ(GameManager::LootOffset(), lootOffset + 1);
    EXPECT_EQ(GameManager::SubLevelOnCurrent(), 1);
    EXPECT_TRUE(SceneLoadManager::LaunchSewer());
    EXPECT_TRUE(GameManager::IsReloading());
}

TEST_F(FailScreen, CoinsPickedUpInTheLevelShowOnItAsOneCardOfWhatWasCredited) {
    GameManager::Instance()->SetGameState(State::InGame);
    auto* player = Player::PlayerController::Instance();
    const float cash = Cash()->Value();
    std::vector<bw::Ref<GeneralGameplay::CollectableCurrency>> coins;
    for (float value : {5.0f, 3.0f}) {
        bw::GameObject* go = bw::Template::Instantiate("templates/pickups/coins/Cash.json");
        auto* coin = go->GetComponent<GeneralGameplay::CollectableCurrency>();
        // Spawning comes before SetValuePer, so the amount chosen here is the last one set.
        coin->OnObjectSpawn();
        coin->SetValuePer(value);
        go->transform()->SetPosition(player->transform()->Position() + bw::Vector3{0, 1, 1});
        // Called by hand, so the pick-up does not depend on the player walking into the zone.
        coin->OnPlayerEnteredZone(*player->PlayerInteractionController());
        coins.emplace_back(coin);
    }
    // A coin may be destroyed once it is collected, so a reference that has become null counts as
    // collected too.
    auto collected = [&] {
        for (auto& c : coins)
            if (c && !c->IsCollected()) return false;
        return true;
    };
    // Waits at most 300 frames, five seconds, and stops as soon as both coins are in.
    for (int i = 0; i < 300 && !collected(); ++i) Frames(1);
    ASSERT_TRUE(collected());
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 8);
    Lose();
    ASSERT_EQ(EndGameCanvas::AllCurrencyDisplays().size(), 1u);
    // The two pick-ups of 5 and 3 share one card, which shows their sum.
    EXPECT_FLOAT_EQ(EndGameCanvas::AllCurrencyDisplays()[0]->Value(), 8);
    ASSERT_EQ(Fail()->AllRewardsUsed().size(), 1u);
    EXPECT_EQ(Fail()->AllRewardsUsed()[0]->transform()->Parent(),
              Fail()->layoutGroupForDisplayElements->transform());
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 8);  // the card only shows it
}

}  // namespace
}  // namespace Brackwater::UI
