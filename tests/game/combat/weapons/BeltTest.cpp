/*
 * Writes owned weapons and a loadout into the preferences, builds the inventory, game manager and
 * player from them, and checks which weapon sits in each belt slot and which one is held. Level
 * does the setup for each test and returns the belt; the tests then drive it through game states,
 * taps, blockers, shots and reloads, and read slots through SlotIds. The order in Level matters:
 * stored data comes first, then the inventory, then the bonus weapon, and the player last, so its
 * belt finds them all in place.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerGFXController.h"
#include "game/combat/player/PlayerWeaponManagementController.h"
#include "game/combat/weapons/GunController.h"
#include "game/core/GameManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/items/WeaponLoadout.h"
#include "game/items/WeaponSave.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"
#include "tests/game/combat/weapons/WeaponFixture.h"

namespace Brackwater::Player::test {
namespace {

using Manager = Managers::WeaponInventoryManager;
using GameState = Managers::GameManager::GameState;

// One stored weapon as JSON text. The keys must match the stored field names to the letter; only
// id, level and instance id vary, and the rest keeps fixed values.
std::string StoredRecord(const std::string& id, int instanceID, int level = 1) {
    return R"({"<WeaponID>k__BackingField":")" + id + R"(","<WeaponLevel>k__BackingField":)" +
           std::to_string(level) + R"(,"<UpgradeLevel>k__BackingField":0,"<InstanceID>k__BackingField":)" +
           std::to_string(instanceID) +
           R"(,"<KillCount>k__BackingField":0,"<EvolutionLevel>k__BackingField":0,"<MergeLevel>k__BackingField":0,)"
           R"("<CharmID>k__BackingField":"","<HasClearedNewFlag>k__BackingField":true,)"
           R"("<AdditionalBaselineDamage>k__BackingField":0.0})";
}

// A level with the real player template, the inventory from its template and a stored loadout.
class Belt : public WeaponTest {
protected:
    struct Owned {
        std::string id;
        int level;
    };
    // A weapon's index in the list becomes its instance id, and the loadout text refers to those
    // ids, with -1 for an empty place. "0,1,-1,-1" thus equips the first two weapons.
    PlayerWeaponManagementController* Level(const std::vector<Owned>& owned, const std::string& loadout,
                                            bool bonus = false) {
        std::string records;
        for (std::size_t i = 0; i < owned.size(); ++i)
            records += (i ? "|" : "") + StoredRecord(owned[i].id, static_cast<int>(i), owned[i].level);
        bw::Prefs::SetString(Manager::kWeaponsKey, records);
        bw::Prefs::SetString(Manager::kLoadoutsKey, R"({"weaponInstanceIDs":[)" + loadout + "]}");
        // One past the highest id used above, so a weapon handed out later would not share an id
        // with a stored one.
        bw::Prefs::SetInt(Manager::kInstanceIdKey, static_cast<int>(owned.size()));
        bw::Prefs::SetInt(Manager::kDefaultWeaponKey, 1);
        // These values are static and outlive a test, so they are cleared before anything reads
        // them.
        Managers::GameManager::ResetCachedCounters();
        Managers::GameManager::ResetRunState();
        inventory = bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json")
                        ->GetComponent<Manager>();
        if (bonus) inventory->SetBonusWeapon(inventory->GetWeaponFromID("sniper_common"), 1, false);
        game = bw::GameObject::Create("GameManager")->AddComponent<Managers::GameManager>();
        player = bw::Template::Instantiate("templates/player/Player.json", bw::Vector3(),
                                           bw::Quaternion::Identity())
                     ->GetComponent<PlayerController>();
        EnsurePlayerModel(player);
        Frames(2);
        return player->PlayerWeaponManagementController();
    }
    // Empty slots show as a dash, so a whole belt can be compared in one line, gaps included.
    std::vector<std::string> SlotIds(PlayerWeaponManagementController* belt) {
        std::vector<std::string> ids;
        for (int i = 0; i < PlayerWeaponManagementController::kSlotCount; ++i) {
            WeaponController* w = belt->Weapon(i);
            ids.push_back(w && w->ThisWeapon() ? w->ThisWeapon()->ID : "-");
        }
        return ids;
    }
    Manager* inventory = nullptr;
    Managers::GameManager* game = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(Belt, LoadoutFillsSlotsInOrderSkippingEmptyIds) {
    auto* belt = Level({{"pistol_common", 1}, {"shotgun_common", 1}, {"sniper_common", 1}}, "-1,2,-1,0");
    ASSERT_TRUE(belt);
    ASSERT_TRUE(player->PlayerAnimationController());
    ASSERT_TRUE(player->PlayerAnimationController()->playerGFX());
    ASSERT_TRUE(player->PlayerAnimationController()->playerGFX()->PistolSpawnPosition());
    EXPECT_EQ(inventory->LoadoutEquipped()->WeaponInstanceIDs(), (std::array<int, 4>{-1, 2, -1, 0}));
    WeaponSave* s = nullptr;
    EXPECT_TRUE(inventory->TryGetWeaponFromInstanceID(2, s));
    EXPECT_TRUE(belt->HasStarted());
    // Place 1 holds id 2 and place 3 holds id 0, so they close up into slots 0 and 1. The shotgun,
    // id 1, is owned but not in the loadout and stays out. The stored loadout keeps its gaps.
    ASSERT_EQ(SlotIds(belt), (std::vector<std::string>{"sniper_common", "pistol_common", "-", "-", "-"}));
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(belt->Weapon(i)->gameObject()->ActiveSelf()) << "spawned hidden";
    EXPECT_EQ(belt->CurrentWeapon(), nullptr);
}

TEST_F(Belt, ATapInPreGameStartsTheLevelAndHoldsThatWeapon) {
    auto* belt = Level({{"pistol_common", 1}, {"shotgun_common", 1}}, "0,1,-1,-1");
    ASSERT_EQ(game->CurrentGameState(), GameState::PreGame);
    // In PreGame the call starts the level, and the weapon is in the hand by the time it returns,
    // so its false result does not mean that the choice was ignored.
    EXPECT_FALSE(belt->TrySelectWeapon(belt->Weapon(1))) << "the tap itself reports false";
    EXPECT_EQ(game->CurrentGameState(), GameState::InGame);
    EXPECT_EQ(belt->CurrentWeapon(), belt->Weapon(1));
    EXPECT_TRUE(belt->TrySelectWeapon(belt->Weapon(0)));
    Frames(1);
    EXPECT_EQ(belt->CurrentWeapon(), belt->Weapon(0));
    EXPECT_FALSE(belt->Weapon(1)->gameObject()->ActiveSelf());
    EXPECT_FALSE(belt->TrySelectWeapon(belt->Weapon(0))) << "already held";
    EXPECT_FALSE(belt->TrySelectWeapon(nullptr));
}

TEST_F(Belt, ABonusWeaponTakesSlotFourAndIsTheFirstHeld) {
    auto* belt = Level({{"pistol_common", 1}}, "0,-1,-1,-1", true);
    EXPECT_EQ(SlotIds(belt)[4], "sniper_common");
    // Starting the level picks the bonus weapon over the pistol in slot 0, though no weapon was
    // chosen.
    game->SetGameState(GameState::InGame);
    EXPECT_EQ(belt->CurrentWeapon(), belt->Weapon(4));
}

TEST_F(Belt, TheLoadoutNeverSpillsIntoTheBonusSlot) {
    auto* belt =
        Level({{"pistol_common", 1}, {"shotgun_common", 1}, {"sniper_common", 1}, {"pistol_rare", 1}},
              "0,1,2,3", true);
    WeaponSave* extra = nullptr;
    ASSERT_TRUE(inventory->TryGetWeaponFromInstanceID(0, extra));
    // Slots 0 to 3 are full and slot 4 is the bonus one's, so the spawn has to be refused.
    EXPECT_FALSE(belt->TrySpawnWeapon(extra, false, nullptr));
    EXPECT_EQ(SlotIds(belt)[4], "sniper_common");
}

TEST_F(Belt, BlockersPutEverythingAwayAndTheLastOneBringsTheWeaponBack) {
    auto* belt = Level({{"pistol_common", 1}, {"shotgun_common", 1}}, "0,1,-1,-1");
    game->SetGameState(GameState::InGame);
    belt->TrySelectWeapon(belt->Weapon(1));
    bw::GameObject* a = bw::GameObject::Create("a");
    bw::GameObject* b = bw::GameObject::Create("b");
    belt->AddWeaponBlocker(a);
    // Adding the same blocker twice counts once: a single removal below is enough to clear it.
    belt->AddWeaponBlocker(a);
    belt->AddWeaponBlocker(b);
    Frames(1);
    EXPECT_EQ(belt->CurrentWeapon(), nullptr);
    EXPECT_FALSE(belt->TrySelectWeapon(belt->Weapon(0))) << "blocked";
    belt->RemoveWeaponBlocker(a);
    bw::GameObject* never = bw::GameObject::Create("never");
    // Removing an object that never blocked must not use up the block that b still holds.
    belt->RemoveWeaponBlocker(never);
    EXPECT_EQ(belt->CurrentWeapon(), nullptr);
    belt->RemoveWeaponBlocker(b);
    EXPECT_EQ(belt->CurrentWeapon(), belt->Weapon(1));
}

TEST_F(Belt, AReloadSwitchesToTheStrongestReadyWeaponAndACompletionNeverTakesOneFromTheHand) {
    // Higher level: more power.
    auto* belt = Level({{"pistol_common", 1}, {"pistol_common", 5}, {"pistol_common", 3}}, "0,1,2,-1");
    game->SetGameState(GameState::InGame);
    belt->TrySelectWeapon(belt->Weapon(0));
    Frames(1);
    WeaponController* held = belt->CurrentWeapon();
    ASSERT_EQ(held, belt->Weapon(0));
    while (!held->IsReloading()) held->ShootThis({0, 1, 10});
    // One frame gives the belt time to react. Slot 1 at level 5 then beats slot 2 at level 3.
    Frames(1);
    EXPECT_EQ(belt->CurrentWeapon(), belt->Weapon(1)) << "the strongest ready one";
    Frames(200);
    EXPECT_FALSE(belt->Weapon(0)->IsReloading());
    EXPECT_EQ(belt->CurrentWeapon(), belt->Weapon(1)) << "a completed reload leaves the hand alone";
}

TEST_F(Belt, WhenEveryWeaponReloadsTheCompletionTakesOneUp) {
    auto* belt = Level({{"pistol_common", 1}}, "0,-1,-1,-1");
    game->SetGameState(GameState::InGame);
    WeaponController* only = belt->Weapon(0);
    ASSERT_EQ(belt->CurrentWeapon(), only);
    while (!only->IsReloading()) only->ShootThis({0, 1, 10});
    Frames(1);
    // The only weapon is reloading, so nothing can be held until it is done; the belt then takes
    // it up without a tap.
    EXPECT_EQ(belt->CurrentWeapon(), nullptr);
    EXPECT_TRUE(belt->IsReloadingAllWeapons());
    Frames(200);
    EXPECT_EQ(belt->CurrentWeapon(), only);
    EXPECT_FALSE(belt->IsReloadingAllWeapons());
}

TEST_F(Belt, AForcedResetRespawnsTheLoadout) {
    auto* belt = Level({{"pistol_common", 1}, {"shotgun_common", 1}}, "0,1,-1,-1");
    game->SetGameState(GameState::InGame);
    int added = 0;
    // Subscribed after Level, so the two weapons of the first loadout are not counted and one new
    // spawn gives exactly 1.
    auto sub = belt->WeaponAdded.Subscribe([&](WeaponController*) { ++added; });
    const int ids[] = {1, -1, -1, -1};
    inventory->LoadoutEquipped()->ReplaceLoadout(ids);
    belt->ResetLoadoutWeapons();
    Frames(1);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(SlotIds(belt), (std::vector<std::string>{"shotgun_common", "-", "-", "-", "-"}));
    EXPECT_EQ(belt->CurrentWeapon(), belt->Weapon(0));
}

}  // namespace
}  // namespace Brackwater::Player::test
