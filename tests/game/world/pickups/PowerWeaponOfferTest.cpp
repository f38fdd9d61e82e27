/*
 * Checks the power weapon offer, first its choice rule alone and then in a booted level. The rule
 * tests feed ChooseEntry a counter and a list of allowed entries. The level tests store the
 * counter in the prefs, boot, and read back which weapon is shown, how the counter moved and what
 * it takes to get the weapon. The prefs have to be written before the boot, which is what
 * BootLevel is for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/items/WeaponSave.h"
#include "game/world/ManholeEntranceController.h"
#include "game/world/pickups/CollectableWeapon.h"
#include "game/world/pickups/PowerWeaponPickup.h"
#include "tests/game/core/LevelBootFixture.h"

namespace Brackwater::test {
namespace {

using GeneralGameplay::PowerWeaponPickup;
using Managers::GameManager;
using Managers::WeaponInventoryManager;

// The rotation through the offers from the stored counter, as the shipped list of three is walked.
TEST(PowerWeaponOfferRule, TheCounterPicksTheFirstAllowedEntryFromItsPlace) {
    // The start is the counter modulo the count, and the walk goes on from there with wrapping
    // until an allowed entry turns up. Counter 8 of three starts at entry 2; if that is not
    // allowed, entry 0 is next. A counter of -1 has to give 2, where a plain C++ remainder would
    // give -1.
    struct Case {
        const char* what;
        int counter, count;
        std::vector<bool> allowed;
        int offered;
    } cases[] = {
        {"7 of three starts at entry 1", 7, 3, {true, true, true}, 1},
        {"entry 1 not allowed: entry 2", 7, 3, {true, false, true}, 2},
        {"wraps round to entry 0", 8, 3, {true, true, false}, 0},
        {"none allowed", 4, 3, {false, false, false}, -1},
        {"an empty list", 0, 0, {}, -1},
        {"a stored counter below zero still names an entry", -1, 3, {true, true, true}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PowerWeaponPickup::ChooseEntry(
                      c.counter, c.count, [&](int i) { return c.allowed[static_cast<std::size_t>(i)]; }),
                  c.offered)
            << c.what;
}

// A returning player's level, booted through the loader with the shipped items and scenes.
class PowerWeaponOffer : public LevelBootTest {
protected:
    GameManager* BootLevel(int actualLevel, int counter) {
        bw::Prefs::SetInt("DoneTutorial", 1);
        bw::Prefs::SetInt("ActualLevelCurrent", actualLevel);
        // WorldLevelOn is stored one below the actual level, so level 4 is written as 3.
        bw::Prefs::SetInt("WorldLevelOn", actualLevel - 1);
        bw::Prefs::SetInt(PowerWeaponPickup::kOfferCounterKey, counter);
        GameManager::ResetCachedCounters();
        Managers::SceneLoadManager::SetLaunchSewer(false);
        GameManager* gm = BootIntoLevel();
        Frames(5);
        return gm;
    }
    static PowerWeaponPickup* Offer() {
        auto zones = bw::FindObjectsOfType<PowerWeaponPickup>();
        return zones.empty() ? nullptr : zones[0];
    }
    // Gives "-" when there is no zone, no ground weapon or no weapon data on it, so the table can
    // compare strings without null checks.
    static std::string Offered(PowerWeaponPickup* zone) {
        auto* weapon = zone ? zone->groundWeapon.Get() : nullptr;
        return weapon && weapon->Weapon() ? weapon->Weapon()->ID : "-";
    }
};

TEST_F(PowerWeaponOffer, TheManholesOfferRotatesWithTheCounterOnLevelsAfterTheThird) {
    struct Case {
        int actualLevel, counter;
        std::string offered;  // "-" for no offer shown
        int counterAfter;
    } cases[] = {
        {4, 7, "sniper_epic", 8},
        // Entry 2 wants level 6 at least: the walk goes on to entry 0.
        {4, 8, "rocketlauncher_epic", 9},
        {3, 7, "-", 7},
    };
    // The counter moves on by one when an offer is shown, even if the walk skipped an entry: 8
    // becomes 9 although entry 0 was shown. On level 3 nothing is shown and 7 stays 7.
    for (const Case& c : cases) {
        ASSERT_NE(BootLevel(c.actualLevel, c.counter), nullptr) << c.actualLevel;
        PowerWeaponPickup* zone = Offer();
        const bool shown = zone && zone->gameObject()->ActiveInHierarchy();
        EXPECT_EQ(shown ? Offered(zone) : "-", c.offered) << c.actualLevel << "/" << c.counter;
        if (shown) {
            EXPECT_TRUE(zone->groundWeapon->IsPowerWeapon);
        }
        EXPECT_EQ(bw::Prefs::GetInt(PowerWeaponPickup::kOfferCounterKey), c.counterAfter) << c.counter;
        // Rebuilds the fixture by hand so the next row boots afresh. The last SetUp is matched by
        // the TearDown that the test framework calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(PowerWeaponOffer, TheWeaponIsTakenAlongOnlyAfterItsVideoAndOnce) {
    // The ads kit has a video to give and steps with the frames, as the app runs it.
    bw::AdsSettings quick;
    quick.loadDelaySeconds = 0.1;
    quick.displaySeconds = 1.0;
    bw::Platform::Ads().ApplySettings(quick);
    bw::Platform::Ads().Initialize();
    // Driven by unscaled time, so the video keeps going even if the game's time scale is zero. The
    // subscription is a local and lasts for the whole test.
    bw::Subscription ads = bw::Engine::AddHook(
        bw::FramePhase::FrameStart, -100, [] { bw::Platform::Ads().Advance(bw::Time::UnscaledDeltaTime()); });
    ASSERT_NE(BootLevel(4, 7), nullptr);
    PowerWeaponPickup* zone = Offer();
    ASSERT_TRUE(zone);
    // Both the zone and its weapon can be destroyed during the test, so they are held by Ref,
    // which then reads as null.
    bw::Ref<bw::GameObject> zoneObject = zone->gameObject();
    bw::Ref<GeneralGameplay::CollectableWeapon> weapon = zone->groundWeapon.Get();
    auto* player = Player::PlayerController::Instance();
    auto* inventory = WeaponInventoryManager::Instance();
    ASSERT_TRUE(player && inventory && weapon);
    // Brushing past the offer with the loot sphere takes nothing.
    const bw::Vector3 at = zone->transform()->Position();
    player->transform()->SetPosition(at + bw::Vector3(1.8f, 0, 0));
    Frames(30);
    ASSERT_TRUE(weapon);
    EXPECT_FALSE(weapon->IsCollected());
    EXPECT_EQ(inventory->BonusWeaponEquipped(), nullptr);
    // Standing in the circle runs the video; once it is watched the weapon flies over.
    for (int i = 0; i < 900 && !inventory->BonusWeaponEquipped(); ++i) {
        // The position is set again before each frame so that nothing moves the player out of the
        // circle while the video runs. The 900 frames leave ample room for 0.1 s of loading and 1
        // s of display.
        player->transform()->SetPosition(at);
        Frames(1);
    }
    ASSERT_NE(inventory->BonusWeaponEquipped(), nullptr);
    EXPECT_EQ(inventory->BonusWeaponEquipped()->WeaponID(), "sniper_epic");
    EXPECT_FALSE(zoneObject);
    // Another second of frames gives a repeated grant or report the chance to show up in the two
    // checks below.
    Frames(60);
    // One step from 7, made for showing the offer; taking the weapon adds no second one.
    EXPECT_EQ(bw::Prefs::GetInt(PowerWeaponPickup::kOfferCounterKey), 8);
    int powerEvents = 0;
    // Each comparison adds 0 or 1, so the total is the number of design events with exactly this
    // id.
    for (auto& line : Analytics("design"))
        powerEvents += line["id"] == "Power_" + std::string("残暴的狙击枪");
    EXPECT_EQ(powerEvents, 1);
}

}  // namespace
}  // namespace Brackwater::test
