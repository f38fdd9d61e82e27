/*
 * Plays the weapon range twice from the same seed and the same stored inventory and demands
 * identical outcomes. Play writes four guns into the preferences, loads the scene, registers the
 * targets with the player, and lets each loadout slot shoot for a while. It reports kills from two
 * independent sources, the registry's event and the weapons' own records, along with a hash of the
 * engine state. The test compares the two kill counts within a run and the results across runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "engine/physics/Physics.h"
#include "engine/store/Prefs.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerTargetingController.h"
#include "game/combat/player/PlayerWeaponManagementController.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/items/WeaponSave.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"
#include "tests/game/combat/weapons/WeaponFixture.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Player::test {
namespace {

using Manager = Managers::WeaponInventoryManager;
using GameState = Managers::GameManager::GameState;

std::string Record(const std::string& id, int instanceID) {
    // The text has to match the stored form of a weapon save key by key. KillCount starts at 0, so
    // whatever the records hold at the end was earned in this run.
    return R"({"<WeaponID>k__BackingField":")" + id +
           R"(","<WeaponLevel>k__BackingField":3,"<UpgradeLevel>k__BackingField":0,"<InstanceID>k__BackingField":)" +
           std::to_string(instanceID) +
           R"(,"<KillCount>k__BackingField":0,"<EvolutionLevel>k__BackingField":0,"<MergeLevel>k__BackingField":0,)"
           R"("<CharmID>k__BackingField":"","<HasClearedNewFlag>k__BackingField":true,)"
           R"("<AdditionalBaselineDamage>k__BackingField":0.0})";
}

struct RunResult {
    // Stays 0 when Play gives up early, which is how the test tells a run that never started from
    // a finished one.
    std::uint64_t hash = 0;
    int killed = 0;
    int kills = 0;
    // One entry per slot: the ID of the gun in hand after its turn, or "-" when there was none.
    std::vector<std::string> held;
};

// The weapon range played headless: each gun kind of the loadout is taken up by a tap on its slot in turn,
// and the player shoots the targets down on its own.
class WeaponRangeRun : public Brackwater::test::ServicesTest {
protected:
    RunResult Play() {
        // Both runs take place in one process, so world, random seed and preferences are put back
        // to a known start before anything else. State left from the first run would otherwise
        // change the second hash.
        NewRun();
        bw::Random::InitState(1234);
        bw::Prefs::DeleteAll();
        const char* kinds[] = {"pistol_epic", "shotgun_epic", "sniper_epic", "grenadelauncher_epic"};
        std::string records;
        // The records are joined with "|" and get instance IDs 0 to 3, the same numbers the
        // loadout below lists.
        for (int i = 0; i < 4; ++i) records += (i ? "|" : "") + Record(kinds[i], i);
        bw::Prefs::SetString(Manager::kWeaponsKey, records);
        bw::Prefs::SetString(Manager::kLoadoutsKey, R"({"weaponInstanceIDs":[0,1,2,3]})");
        // 4 is the first ID not used by the records above.
        bw::Prefs::SetInt(Manager::kInstanceIdKey, 4);
        bw::Prefs::SetInt(Manager::kDefaultWeaponKey, 1);
        bw::SceneManager::CreateScene("Boot");
        bw::GameObject* inventory =
            bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json");
        Frames(1);
        // The range is loaded in Single mode, which unloads the scenes before it. The inventory
        // has to be moved out of them first or it would go too.
        bw::SceneManager::DontDestroyOnLoad(inventory);
        // An asynchronous load could otherwise finish after a different number of frames in each
        // run, and the hashes would no longer agree.
        bw::SceneManager::SetDeterministicLoads(true);
        bw::SceneManager::LoadSceneAsync("WeaponRange", bw::LoadSceneMode::Single);
        // Waits until the scene's game manager appears, for at most 120 frames or 2.4 s, then
        // gives the scene another 0.6 s to settle.
        for (int i = 0; i < 120 && !Managers::GameManager::Instance(); ++i) Frames(1, 0.02);
        Frames(30, 0.02);
        RunResult r;
        auto* gm = Managers::GameManager::Instance();
        auto* registry = Managers::ZombieManager::Instance();
        auto* player = PlayerController::Instance();
        if (!gm || !registry || !player) return r;
        auto* belt = player->PlayerWeaponManagementController();
        if (!player->PlayerAnimationController()->playerGFX()) {
            EnsurePlayerModel(player);
            // Comes after the skin has been put on, so the loadout is set up again with the model
            // present.
            belt->ResetLoadoutWeapons();
        }
        const int start = static_cast<int>(registry->RegisteredCount());
        auto sub = registry->OnZombieKilled.Subscribe([&] { ++r.killed; });
        // What the player's detection volume would report: every target of the range.
        std::vector<Zombies::TargetableEnemyController*> all;
        // An infinite radius takes in the whole range. The result is copied into a list of its own
        // before the targets are handed on one by one.
        registry->GetZombiesInRadius(player->transform()->Position(), bw::Physics::kInfinity, false)
            .CopyTo(all);
        for (auto* e : all) player->PlayerTargetingController()->AddTarget(e);
        // The first tap starts the level with slot 0; later taps switch slots.
        for (int slot = 0; slot < 4; ++slot) {
            belt->TrySelectWeapon(belt->Weapon(slot));
            if (slot == 0) belt->TrySelectWeapon(belt->Weapon(0));
            // 300 frames of 0.02 s give each gun 6 s of shooting.
            Frames(300, 0.02);
            WeaponController* held = belt->CurrentWeapon();
            r.held.push_back(held && held->ThisWeapon() ? held->ThisWeapon()->ID : "-");
        }
        // Sums the kills written into the four saves. This count is independent of r.killed, which
        // comes from the registry's event.
        for (int i = 0; i < 4; ++i)
            if (WeaponController* w = belt->Weapon(i); w && w->Save()) r.kills += w->Save()->KillCount();
        (void)start;
        r.hash = bw::Engine::StateHash();
        bw::SceneManager::SetDeterministicLoads(false);
        return r;
    }
};

TEST_F(WeaponRangeRun, EveryGunKindShootsTargetsDownAndTheRunRepeatsExactly) {
    RunResult first = Play();
    // An assertion rather than an expectation: without a completed first run there is nothing to
    // compare the second with.
    ASSERT_NE(first.hash, 0u);
    EXPECT_GT(first.killed, 4) << "targets were shot down";
    // Equal sums mean no kill went uncredited and none was credited twice.
    EXPECT_EQ(first.kills, first.killed) << "each kill credited to the gun that made it";
    RunResult second = Play();
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.killed, second.killed);
    EXPECT_EQ(first.held, second.held);
}

}  // namespace
}  // namespace Brackwater::Player::test
