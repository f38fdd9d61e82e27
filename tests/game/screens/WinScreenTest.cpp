/*
 * Drives the win screen of a loaded level from gathering to leaving and checks what it shows,
 * grants and pays. Cards are made through the Spawn and TrySpawn calls before the screen opens,
 * because the opening splits them into collected and missed, settles the collected ones and picks
 * an offer. The cards sit in static lists of EndGameCanvas that outlive a single call, so a test
 * that opens the screen repeatedly has to reset them. Payouts run over frames, so cash is compared
 * after enough frames have been stepped, and against a value read beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/combat/player/PlayerController.h"
#include "game/screens/OnScreenRewardArmor.h"
#include "game/screens/OnScreenRewardCharm.h"
#include "game/screens/OnScreenRewardDisplayCurrency.h"
#include "game/screens/OnScreenRewardLoot.h"
#include "game/screens/OnScreenRewardWeapon.h"
#include "game/screens/ads/RewardedADButton.h"
#include "game/screens/hud/CurrencyCanvas.h"
#include "game/world/pickups/CollectableArmor.h"
#include "game/world/pickups/CollectableCharm.h"
#include "game/world/pickups/CollectableCurrency.h"
#include "game/world/pickups/CollectableLoot.h"
#include "game/world/pickups/CollectableWeapon.h"
#include "tests/game/screens/EndScreenFixture.h"

namespace Brackwater::UI {
namespace {

using State = Managers::GameManager::GameState;

// One won level: its screens from the game's data, after the level's counters moved on.
class WinScreen : public test::EndScreenTest {
protected:
    // The counter value 3 matters: at 2 the bonus offer stays hidden, so the tests that expect a
    // bonus rely on it.
    void SetUp() override {
        EndScreenTest::SetUp();
        bw::Prefs::SetInt("DoneTutorial", 1);
        bw::Prefs::SetInt("ActualLevelCurrent", 3);
        StartManagers();
        LoadLevel("World1_Level1_1");
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use Win()
        // without checking it again.
        ASSERT_TRUE(Win());
    }
    // The level is won: the screen opens and settles the gathered cards.
    void WinLevel() {
        // The state is put to InGame first so that WinGame always starts from play. The assert
        // below leaves only this helper, not the calling test, so a failed win shows up as a
        // failure here and the test runs on.
        GameManager::Instance()->SetGameState(State::InGame);
        GameManager::Instance()->WinGame();
        ASSERT_EQ(GameManager::Instance()->CurrentGameState(), State::WinGame);
    }
    // A null reference counts as not shown, so a false result does not prove that the object
    // exists.
    static bool Shown(const bw::Ref<bw::GameObject>& o) { return o && o->ActiveSelf(); }
    // The placeholder makes an unset text fail the comparison with a readable value instead of
    // being dereferenced.
    static std::string TextOf(const bw::Ref<bw::Text>& t) { return t ? t->GetText() : "(none)"; }
};

// Nine lines of gathering end as 8 cards: 2 for cash, 1 for loot, 3 for weapons, 1 charm and 1
// armor. Opening then moves the missing cash card away, which leaves the 7 in the expected order.
TEST_F(WinScreen, GatheredCardsStackByKindAndShowSortedOnTheScreen) {
    UI::WinGameCanvas* win = Win();
    // 5 and 3 merge into one card of 8 because the item and the missing flag both match.
    win->TrySpawnCurrencyElement(Cash(), 5, false);
    win->TrySpawnCurrencyElement(Cash(), 3, false);
    win->TrySpawnCurrencyElement(Cash(), 4, true);  // left behind: a card of its own
    for (int i = 0; i < 3; ++i) win->TrySpawnLootElement(Loot("loot_ruby"), false);  // Epic
    win->SpawnWeaponElement(Weapon("pistol_common"), 2, false);
    win->SpawnWeaponElement(Weapon("pistol_common"), 2, false);   // weapons never stack
    win->SpawnCharmElement(Charm("charm_fire"), false);           // Epic
    // Mind the argument order: armor takes the missing flag second and the evolution last, while
    // weapons take the level second and the flag last.
    win->SpawnArmorElement(Armor("armor_helm_plain"), false, 3);  // Epic
    win->SpawnWeaponElement(Weapon("shotgun_epic"), 1, false);

    // The sizes are asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(EndGameCanvas::AllCurrencyDisplays().size(), 2u);
    EXPECT_FLOAT_EQ(EndGameCanvas::AllCurrencyDisplays()[0]->Value(), 8);
    ASSERT_EQ(EndGameCanvas::AllLootDisplays().size(), 1u);
    EXPECT_EQ(EndGameCanvas::AllLootDisplays()[0]->NumberOn(), 3);
    EXPECT_EQ(EndGameCanvas::AllWeaponDisplays().size(), 3u);
    EXPECT_EQ(EndGameCanvas::AllRewards().size(), 8u);

    WinLevel();
    Frames(3);  // two frames of the reveal's wait, then the sort
    std::vector<std::string> order;
    for (bw::Transform* child : win->layoutGroupForDisplayElements->transform()->Children())
        order.push_back(child->gameObject()->GetComponent<OnScreenReward>()->TypeName());
    // The Epics by kind (the charm was made before the armor), then the Commons by kind.
    const std::vector<std::string> expected = {
        "OnScreenRewardWeapon", "OnScreenRewardCharm",  "OnScreenRewardArmor",          "OnScreenRewardLoot",
        "OnScreenRewardWeapon", "OnScreenRewardWeapon", "OnScreenRewardDisplayCurrency"};
    // The shotgun was spawned last but comes first, so rarity outranks both kind and order of
    // spawning.
    EXPECT_EQ(order, expected);
    // The missing cash card went to the missed row.
    ASSERT_EQ(win->MissingItems().size(), 1u);
    // The card is moved to another parent, which is why the loop over the layout group found 7
    // children and not 8.
    EXPECT_EQ(win->MissingItems()[0]->transform()->Parent(), win->youMissedSpawnTransform->transform());
}

// Each inventory must grow by exactly one. The missing sniper and jade are there to show that
// items left behind are neither granted nor sold by the opening.
TEST_F(WinScreen, OpeningSettlesCollectedItemsOnceAndSellsCollectedLootOnce) {
    UI::WinGameCanvas* win = Win();
    // The starting counts are read before anything is gathered, and later checks are differences,
    // so the test does not depend on what the inventories hold at the start.
    const std::size_t weapons = OwnedWeapons(), armor = OwnedArmor(), charms = OwnedCharms();
    const float cash = Cash()->Value();
    win->SpawnWeaponElement(Weapon("pistol_rare"), 3, false);
    win->SpawnWeaponElement(Weapon("sniper_epic"), 3, true);
    win->SpawnArmorElement(Armor("armor_chest_plain"), false, 1);
    win->SpawnCharmElement(Charm("charm_ammo"), false);
    win->TrySpawnLootElement(Loot("loot_crown"), false);
    win->TrySpawnLootElement(Loot("loot_jade"), true);
    WinLevel();
    // The items are granted within the opening itself; no frame has been stepped yet.
    EXPECT_EQ(OwnedWeapons(), weapons + 1);
    EXPECT_EQ(OwnedArmor(), armor + 1);
    EXPECT_EQ(OwnedCharms(), charms + 1);

    // Hidden and shown again (another screen over it): nothing is granted or paid twice.
    auto* screens = UICanvasManager::Instance();
    screens->HideAllCanvas(nullptr);
    screens->RevertCanvasHide(nullptr);
    EXPECT_EQ(OwnedWeapons(), weapons + 1);
    EXPECT_EQ(OwnedArmor(), armor + 1);
    EXPECT_EQ(OwnedCharms(), charms + 1);

    Frames(240);                                   // reveals, entrances, sales
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 110);  // the crown; the jade was left behind
    // Leaving after the sale has finished must not pay the crown a second time.
    win->OnContinueButtonPressed();
    Frames(120);
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 110);
}

// Leaving early must still pay loot whose card has not been sold yet, and a repeated press must
// not pay it again.
TEST_F(WinScreen, ContinueDuringTheSalePaysTheLootOnceAndClearsTheGatheredCards) {
    UI::WinGameCanvas* win = Win();
    const float cash = Cash()->Value();
    win->TrySpawnLootElement(Loot("loot_starshard"), false);  // 500
    WinLevel();
    // Few enough frames that the loot card is still unsold when the button is pressed.
    Frames(5);
    win->OnContinueButtonPressed();
    win->OnContinueButtonPressed();  // a second press before the reload does nothing
    // The row and the lists are dropped by the press itself, before the reload has run, so no card
    // carries over into the next level.
    EXPECT_EQ(EndGameCanvas::CurrentLayoutGroupDisplay(), nullptr);
    EXPECT_TRUE(EndGameCanvas::AllRewards().empty());
    EXPECT_TRUE(SceneLoadManager::LaunchSewer());
    EXPECT_TRUE(GameManager::IsReloading());
    Frames(240);  // the reload unloads the level with the unsold card
    // The starshard's 500 arrives once although the button was pressed twice and the card went
    // with the level.
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 500);
}

// With the level counter above 2 the screen makes one of two offers: claiming the missed items, or
// a bonus. Each row gathers cards, opens the screen and checks the missed total, the offer and the
// bonus figures.
TEST_F(WinScreen, MissedValueDecidesBetweenTheClaimAndTheBonus) {
    struct Case {
        const char* name;
        // Runs before the screen opens, since the opening is what adds up the cards.
        std::function<void(UI::WinGameCanvas*)> gather;
        std::string missedText;
        // True when the missed items are offered; false means the bonus takes their place.
        bool claim;
        // Compared only in rows where claim is false, so the zeros of the claim rows are
        // placeholders.
        float bonusCash, bonusSkulls;
        std::string bonusCashText;
    };
    // The bonus cash fits three times the collected cash plus the missed value, with a floor of
    // 800, and the skulls fit three times the collected ones with a floor of 25. Missed loot and
    // cash worth 190 still give the bonus while 210 gives the claim, yet a single Common charm
    // worth 50 is enough for the claim.
    const Case cases[] = {
        {"nothing gathered", [](UI::WinGameCanvas*) {}, "0", false, 800, 25, "800"},
        {"a missing Common charm",
         [](UI::WinGameCanvas* w) { w->SpawnCharmElement(Charm("charm_power"), true); }, "50", true, 0, 0,
         ""},
        {"missing loot of 150 and 40 Common cash",
         [](UI::WinGameCanvas* w) {
             // Three jades at 50 each make 150, and 40 cash brings the total to 190, just short of
             // the claim. Three times 190 is 570, so the bonus stays at its floor of 800.
             for (int i = 0; i < 3; ++i) w->TrySpawnLootElement(Loot("loot_jade"), true);
             w->TrySpawnCurrencyElement(Cash(), 40, true);
         },
         "190", false, 800, 25, "800"},
        {"missing loot of 150 and 60 Common cash",
         [](UI::WinGameCanvas* w) {
             // The same loot with 20 more cash reaches 210 and tips the offer over to the claim.
             for (int i = 0; i < 3; ++i) w->TrySpawnLootElement(Loot("loot_jade"), true);
             w->TrySpawnCurrencyElement(Cash(), 60, true);
         },
         "210", true, 0, 0, ""},
        {"a missing Astral armor piece",
         [](UI::WinGameCanvas* w) { w->SpawnArmorElement(Armor("armor_helm_plain"), true, 5); }, "0", false,
         800, 25, "800"},
        {"collected 500 cash and 20 skulls",
         [](UI::WinGameCanvas* w) {
             // 500 cash times 3 gives 1500, shown as 1.50K, and 20 skulls times 3 give 60. Both
             // are above their floors.
             w->TrySpawnCurrencyElement(Cash(), 500, false);
             w->TrySpawnCurrencyElement(Skulls(), 20, false);
         },
         "0", false, 1500, 60, "1.50K"},
        {"collected 200 cash and missing loot of 150",
         [](UI::WinGameCanvas* w) {
             // 200 collected and 150 missed make 350, and three times that is 1050, so missed
             // value raises the bonus when it is too small for a claim.
             w->TrySpawnCurrencyElement(Cash(), 200, false);
             for (int i = 0; i < 3; ++i) w->TrySpawnLootElement(Loot("loot_jade"), true);
         },
         "150", false, 1050, 25, "1.05K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the cards of the previous row would still be in the static lists and count
        // towards this row's totals.
        EndGameCanvas::ResetClassState();
        UI::WinGameCanvas* win = Win();
        c.gather(win);
        // Opens the canvas directly, without the game's win transition, so the same level can
        // serve one row after another.
        win->Activate();
        EXPECT_EQ(TextOf(win->missingMoneyText), c.missedText);
        EXPECT_EQ(Shown(win->youMissedObjects[0]), c.claim);
        EXPECT_EQ(Shown(win->bonusRewardObject), !c.claim);  // ActualLevelCurrent is above 2
        if (!c.claim) {
            EXPECT_FLOAT_EQ(win->BonusCash(), c.bonusCash);
            EXPECT_FLOAT_EQ(win->BonusSkulls(), c.bonusSkulls);
            EXPECT_EQ(TextOf(win->bonusCashText), c.bonusCashText);
        }
    }
}

// SetUp stored 3, so the counter is lowered here. Nothing was missed either, which is why the
// claim is absent along with the bonus.
TEST_F(WinScreen, TheBonusIsHiddenUpToTheThirdLevel) {
    GameManager::SetActualLevelCurrent(2);
    Win()->Activate();
    EXPECT_FALSE(Shown(Win()->bonusRewardObject));
    EXPECT_FALSE(Shown(Win()->youMissedObjects[0]));
}

// The claim has to pay five kinds of missed card. Weapon, armor, charm and skulls arrive during
// the call, while the loot is sold over the following frames, so its cash is checked only at the
// end.
TEST_F(WinScreen, TheClaimGrantsEveryMissedItemAtOnceAndOnlyOnce) {
    UI::WinGameCanvas* win = Win();
    const std::size_t weapons = OwnedWeapons(), armor = OwnedArmor(), charms = OwnedCharms();
    const float cash = Cash()->Value(), skulls = Skulls()->Value();
    win->SpawnWeaponElement(Weapon("pistol_rare"), 2, true);
    // The last argument is the evolution; 0 is accepted, as opposed to the -1 that is refused in
    // the test of bad calls.
    win->SpawnArmorElement(Armor("armor_helm_plain"), true, 0);
    win->SpawnCharmElement(Charm("charm_fire"), true);
    win->TrySpawnCurrencyElement(Skulls(), 30, true);
    win->TrySpawnLootElement(Loot("loot_crown"), true);
    WinLevel();
    ASSERT_TRUE(Shown(win->youMissedObjects[0]));
    ASSERT_EQ(win->MissingItems().size(), 5u);
    EXPECT_EQ(OwnedWeapons(), weapons);  // left behind: nothing yet

    win->OnRVCompletedForMissing();
    // Checked before any frame is stepped: these grants must not wait for an animation that
    // leaving the screen could cut off.
    EXPECT_EQ(OwnedWeapons(), weapons + 1);
    EXPECT_EQ(OwnedArmor(), armor + 1);
    EXPECT_EQ(OwnedCharms(), charms + 1);
    EXPECT_FLOAT_EQ(Skulls()->Value(), skulls + 30);
    // The offer's parent disappears with the first completion, so the player cannot start another
    // video for the same items.
    EXPECT_FALSE(Shown(win->rewardedADParent));
    win->OnRVCompletedForMissing();  // a second completion pays nothing
    win->OnContinueButtonPressed();  // and leaving during the loot's sale loses nothing
    Frames(240);
    EXPECT_EQ(OwnedWeapons(), weapons + 1);
    EXPECT_EQ(OwnedArmor(), armor + 1);
    EXPECT_EQ(OwnedCharms(), charms + 1);
    EXPECT_FLOAT_EQ(Skulls()->Value(), skulls + 30);
    // The crown's 110 is paid once, in spite of the second completion and the early exit.
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 110);
}

// The amounts follow from three times what was gathered: 500 cash gives 1500 and 20 skulls give
// 60.
TEST_F(WinScreen, TheBonusPaysOnceAnOpening) {
    UI::WinGameCanvas* win = Win();
    win->TrySpawnCurrencyElement(Cash(), 500, false);
    win->TrySpawnCurrencyElement(Skulls(), 20, false);
    // Read after the cards were made and before the opening. The end value is 1500 higher and not
    // 2000, so the opening does not credit the collected 500 itself.
    const float cash = Cash()->Value(), skulls = Skulls()->Value();
    WinLevel();
    win->OnBonusRVCompleted();
    win->OnBonusRVCompleted();
    // Skulls are credited in the call, unlike the cash, which needs the frames below to reach the
    // counter.
    EXPECT_FLOAT_EQ(Skulls()->Value(), skulls + 60);
    EXPECT_FALSE(Shown(win->bonusRewardObject));
    Frames(240);  // the bonus cash lands in the counter
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 1500);
}

// The ad layer and analytics hear which offer a video was for.
TEST_F(WinScreen, ItsTwoAdButtonsCarryTheirPlacements) {
    UI::WinGameCanvas* win = Win();
    // Both references are asserted because the lines below dereference them.
    ASSERT_TRUE(win->missingADButton);
    ASSERT_TRUE(win->bonusADButton);
    EXPECT_EQ(win->missingADButton->ADLocation(), "WinMissedItems");
    EXPECT_EQ(win->bonusADButton->ADLocation(), "WinBonus");
}

// Sold loot and the bonus fly as cash into the counter, which credits them as the coins land.
TEST_F(WinScreen, TheLootSaleAndTheBonusFlyTheirCashIntoTheCounter) {
    auto* counters = UICanvasManager::Instance()->CurrencyCanvas();
    ASSERT_NE(counters, nullptr);
    // The named accessor and the lookup by type must lead to one and the same canvas, or the
    // payout would be watched on the wrong counter.
    EXPECT_EQ(counters, UICanvasManager::Instance()->GetCanvasOfType<CurrencyCanvas>());
    bw::UIParticleBurst* coins = counters->CashPayoutParticle.Get();
    ASSERT_NE(coins, nullptr);
    UI::WinGameCanvas* win = Win();
    win->TrySpawnLootElement(Loot("loot_crown"), false);  // 110
    const float cash = Cash()->Value();
    WinLevel();
    // The amount in flight falls as coins land, so it is sampled after each frame and its peak is
    // kept. A single look at the end would find it back at zero.
    float mostInFlight = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        mostInFlight = std::max(mostInFlight, counters->Outstanding(CurrencyCanvas::kCash));
    }
    // The peak equals the crown's full price, so the whole sum is registered before the first coin
    // is credited.
    EXPECT_FLOAT_EQ(mostInFlight, 110);
    ASSERT_TRUE(Shown(win->bonusRewardObject));
    win->OnBonusRVCompleted();
    // In flight plus already credited must add up to the 910 owed, however the coins are split at
    // this moment. The bonus is at its floor of 800 because no cash was gathered.
    EXPECT_FLOAT_EQ(counters->Outstanding(CurrencyCanvas::kCash) + Cash()->Value() - cash, 110 + 800);
    EXPECT_GT(coins->AliveCount(), 0);
    EXPECT_LT(Cash()->Value(), cash + 110 + 800);  // still flying
    Frames(240);
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 110 + 800);
    // Nothing may stay outstanding once the coins have landed, or the counter would still owe cash
    // that was already paid.
    EXPECT_FLOAT_EQ(counters->Outstanding(CurrencyCanvas::kCash), 0);
}

// Five bad calls must give five errors and no card. Evolutions 6 and -1 are refused, while 0 and 5
// are used as valid ones in other tests.
TEST_F(WinScreen, BadCardCallsAreLoggedAndMakeNoCard) {
    UI::WinGameCanvas* win = Win();
    // The capture has to exist before the calls, since it is what collects their errors.
    bw::LogCapture log;
    win->SpawnArmorElement(Armor("armor_helm_plain"), false, 6);
    win->SpawnArmorElement(Armor("armor_helm_plain"), false, -1);
    win->SpawnWeaponElement(nullptr, 1, false);
    win->TrySpawnLootElement(nullptr, false);
    win->TrySpawnCurrencyElement(nullptr, 5, false);
    EXPECT_TRUE(log.HasError(
        "OnScreenRewardArmor: armor armor_helm_plain has no detail for evolution 6; the card is skipped"));
    EXPECT_TRUE(log.HasError("EndGameCanvas.SpawnWeaponElement: no weapon"));
    // An exact count, so that a call that fails silently or logs twice is noticed too.
    EXPECT_EQ(log.CountErrors(), 5);
    EXPECT_TRUE(EndGameCanvas::AllRewards().empty());
}

// The row holds the cards, so destroying it leaves the static lists pointing at cards that are
// gone. The next spawn has to build a new row and start the lists over.
TEST_F(WinScreen, AHeldRowThatWasDestroyedIsMadeAgainWithFreshLists) {
    UI::WinGameCanvas* win = Win();
    win->SpawnCharmElement(Charm("charm_fire"), false);
    bw::Object::DestroyImmediate(EndGameCanvas::CurrentLayoutGroupDisplay());
    win->SpawnCharmElement(Charm("charm_ammo"), false);
    // One card, not two: charm_fire went with the old row and must not linger in the list.
    ASSERT_EQ(EndGameCanvas::AllCharmDisplays().size(), 1u);
    EXPECT_EQ(EndGameCanvas::AllCharmDisplays()[0]->Charm()->ID, "charm_ammo");
    EXPECT_EQ(EndGameCanvas::AllRewards().size(), 1u);
    // A child of the row without a card is left out of the copies.
    bw::GameObject::Create("NotACard", EndGameCanvas::CurrentLayoutGroupDisplay()->transform());
    WinLevel();
    // Only the charm card is copied; the plain child added above has no reward on it.
    EXPECT_EQ(win->AllRewardsUsed().size(), 1u);
}

// What still lies in the level at the exit's capture becomes missing cards, by the pick-up's exact kind.
TEST_F(WinScreen, PickupsLeftLyingBecomeMissingCardsByTheirExactKind) {
    using namespace GeneralGameplay;
    // Well out of the player's reach, so that the frames stepped below do not collect the pick-ups
    // before the capture.
    const bw::Vector3 far =
        Player::PlayerController::Instance()->transform()->Position() + bw::Vector3{8, 1, 8};
    // The item is filled in before OnObjectSpawn, and the position is set after it so that the
    // spawn cannot override it. The lambda returns the exact pick-up type of fill, which lets
    // callers chain calls such as SetValuePer.
    auto spawn = [&](const char* path, auto fill) {
        bw::GameObject* go = bw::Template::Instantiate(path);
        auto* pickup = fill(go);
        pickup->OnObjectSpawn();
        go->transform()->SetPosition(far);
        return pickup;
    };
    spawn("templates/pickups/CharmPickup.json", [&](bw::GameObject* go) {
        auto* p = go->GetComponent<CollectableCharm>();
        p->Initialize(Charm("charm_fire"));
        return p;
    });
    spawn("templates/pickups/WeaponPickup.json", [&](bw::GameObject* go) {
        auto* p = go->GetComponent<CollectableWeapon>();
        // The 2 is the level and comes back from the card's Level() below.
        p->Initialize(Weapon("pistol_uncommon"), 0, 2, 0);
        return p;
    });
    spawn("templates/pickups/WeaponPickup.json", [&](bw::GameObject* go) {  // the level's power weapon
        auto* p = go->GetComponent<CollectableWeapon>();
        p->Initialize(Weapon("pistol_rare"), 0, 2, 0);
        // This flag alone keeps the weapon out of the capture, so the level's power weapon is not
        // offered as something missed.
        p->IsPowerWeapon = true;
        return p;
    });
    spawn("templates/pickups/ArmorPickup.json", [&](bw::GameObject* go) {
        auto* p = go->GetComponent<CollectableArmor>();
        p->Initialize(Armor("armor_helm_plain"), 1);
        return p;
    });
    // Two of the same loot, to show that the capture stacks them into one card with a count of 2.
    for (int i = 0; i < 2; ++i)
        spawn("templates/pickups/LootPickup.json", [&](bw::GameObject* go) {
            auto* p = go->GetComponent<CollectableLoot>();
            p->Initialize(Loot("loot_jade"));
            return p;
        });
    spawn("templates/pickups/LootPickup.json", [&](bw::GameObject* go) {
        auto* p = go->GetComponent<CollectableLoot>();
        p->Initialize(Loot("loot_crown"));
        return p;
    })->SetCollectOnDrop(true);  // already on its way to the player
    spawn("templates/pickups/coins/Cash.json", [&](bw::GameObject* go) {
        return go->GetComponent<CollectableCurrency>();
    })->SetValuePer(7);
    spawn("templates/pickups/Skull.json",
          [&](bw::GameObject* go) { return go->GetComponent<CollectableCurrency>(); });
    Frames(30);  // collectable: 0.25 s after the launch

    // Called directly, without winning the level, so the lists hold what the capture made and
    // nothing else.
    Win()->FindAndAddAllMissingLootItems();
    ASSERT_EQ(EndGameCanvas::AllCharmDisplays().size(), 1u);
    ASSERT_EQ(EndGameCanvas::AllWeaponDisplays().size(), 1u);
    EXPECT_EQ(EndGameCanvas::AllWeaponDisplays()[0]->Weapon(), Weapon("pistol_uncommon"));
    EXPECT_EQ(EndGameCanvas::AllWeaponDisplays()[0]->Level(), 2);
    // The armor piece lies there like the rest, but the capture makes no card for it.
    EXPECT_TRUE(EndGameCanvas::AllArmorDisplays().empty());
    ASSERT_EQ(EndGameCanvas::AllLootDisplays().size(), 1u);
    EXPECT_EQ(EndGameCanvas::AllLootDisplays()[0]->Loot(), Loot("loot_jade"));
    EXPECT_EQ(EndGameCanvas::AllLootDisplays()[0]->NumberOn(), 2);
    ASSERT_EQ(EndGameCanvas::AllCurrencyDisplays().size(), 1u);  // the cash coin, not the skull
    EXPECT_FLOAT_EQ(EndGameCanvas::AllCurrencyDisplays()[0]->Value(), 7);
    // The capture must mark its cards as missing, otherwise the opening would grant or sell them
    // as collected.
    for (auto& card : EndGameCanvas::AllRewards()) EXPECT_TRUE(card->IsMissing());
}

// Where a collected item goes: a card while the level is played, the inventory once it has ended (or when
// the next weapon must be equipped); a charm is a card whenever the level has a win screen.
TEST_F(WinScreen, ACollectedItemIsACardDuringPlayAndGoesStraightToTheInventoryAfter) {
    using namespace GeneralGameplay;
    enum class Kind { Weapon, Charm, Armor };
    struct Case {
        const char* name;
        Kind kind;
        // True for items collected after the win. The level is won once, on reaching the first
        // such row.
        bool levelOver;
        // Sets the inventory manager's flag that the next weapon added is to be equipped at once.
        bool forceEquip;
        // True when a card is expected; false when the inventory must grow instead. The two checks
        // at the end of the loop use it in opposite ways.
        bool card;
    };
    // The order matters: no row returns the game to play once the level is won, so the rows with
    // levelOver have to come last.
    const Case cases[] = {
        {"weapon during play", Kind::Weapon, false, false, true},
        {"weapon with a forced equip pending", Kind::Weapon, false, true, false},
        {"charm during play", Kind::Charm, false, false, true},
        {"armor during play", Kind::Armor, false, false, true},
        {"weapon after the win", Kind::Weapon, true, false, false},
        {"armor after the win", Kind::Armor, true, false, false},
        {"charm after the win", Kind::Charm, true, false, true},
    };
    auto* weapons = Managers::WeaponInventoryManager::Instance();
    GameManager::Instance()->SetGameState(State::InGame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.levelOver && GameManager::Instance()->CurrentGameState() == State::InGame) WinLevel();
        // Set in each round, so that the forced equip of one row does not leak into the next.
        weapons->SetForceEquipNextWeaponAdded(c.forceEquip);
        // Both counts are taken after the possible win above, because opening the screen moves the
        // gathered items into the inventories.
        const std::size_t cards = EndGameCanvas::AllRewards().size();
        // One sum for the three inventories is enough, because each round collects a single item.
        const std::size_t owned = OwnedWeapons() + OwnedCharms() + OwnedArmor();
        // The branches below differ only in type and setup; from here on the pick-up is handled
        // through the common base.
        GroundCollectable* pickup = nullptr;
        if (c.kind == Kind::Weapon) {
            auto* p = bw::Template::Instantiate("templates/pickups/WeaponPickup.json")
                          ->GetComponent<CollectableWeapon>();
            p->Initialize(Weapon("pistol_uncommon"), 0, 2, 0);
            pickup = p;
        } else if (c.kind == Kind::Charm) {
            auto* p = bw::Template::Instantiate("templates/pickups/CharmPickup.json")
                          ->GetComponent<CollectableCharm>();
            p->Initialize(Charm("charm_fire"));
            pickup = p;
        } else {
            auto* p = bw::Template::Instantiate("templates/pickups/ArmorPickup.json")
                          ->GetComponent<CollectableArmor>();
            p->Initialize(Armor("armor_helm_plain"), 1);
            pickup = p;
        }
        pickup->OnObjectSpawn();
        auto* player = Player::PlayerController::Instance();
        ASSERT_TRUE(player);
        pickup->transform()->SetPosition(player->transform()->Position() + bw::Vector3{0, 1, 1});
        // The zone entry is reported by hand, so the test does not depend on collision detection
        // noticing the player.
        pickup->OnPlayerEnteredZone(*player->PlayerInteractionController());
        // The reference turns false once the pick-up is destroyed, which marks the end of the
        // collection. The raw pointer must not be used after that.
        bw::Ref<GroundCollectable> alive = pickup;
        // The limit turns a pick-up that is never collected into a failed assert instead of an
        // endless loop.
        for (int i = 0; i < 300 && alive; ++i) Frames(1);
        ASSERT_FALSE(alive);
        EXPECT_EQ(EndGameCanvas::AllRewards().size(), cards + (c.card ? 1 : 0));
        // The item ends up in exactly one place: either a new card or one more owned item, never
        // both.
        EXPECT_EQ(OwnedWeapons() + OwnedCharms() + OwnedArmor(), owned + (c.card ? 0 : 1));
    }
    weapons->SetForceEquipNextWeaponAdded(false);
}

}  // namespace
}  // namespace Brackwater::UI
