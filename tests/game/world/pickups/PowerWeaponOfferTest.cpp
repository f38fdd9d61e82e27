#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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
    for (const Case& c : cases) {
        ASSERT_NE(BootLevel(c.actualLevel, c.counter), nullptr) << c.actualLevel;
        PowerWeaponPickup* zone = Offer();
        const bool shown = zone && zone->gameObject()->ActiveInHierarchy();
        EXPECT_EQ(shown ? Offered(zone) : "-", c.offered) << c.actualLevel << "/" << c.counter;
        if (shown) {
            EXPECT_TRUE(zone->groundWeapon->IsPowerWeapon);
        }
        EXPECT_EQ(bw::Prefs::GetInt(PowerWeaponPickup::kOfferCounterKey), c.counterAfter) << c.counter;
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace Brackwater::test
