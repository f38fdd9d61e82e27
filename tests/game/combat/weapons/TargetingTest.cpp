/*
 * Checks which reported enemy the player's targeting picks, and how the combat controller follows
 * that pick with its delay and fire loop. SetUp builds the stored inventory, game manager, layer
 * rules, camera and player in turn, then switches the game to InGame. The tests report dummies by
 * hand through AddTarget and RemoveTarget and read the result from CurrentTarget. Frames are run
 * in between where a start, a destruction, a delay or a shot needs time to happen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerCombatController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerTargetingController.h"
#include "game/combat/player/PlayerWeaponManagementController.h"
#include "game/combat/projectiles/ProjectileLayers.h"
#include "game/core/GameManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"
#include "tests/game/combat/weapons/WeaponFixture.h"

namespace Brackwater::Player::test {
namespace {

using Manager = Managers::WeaponInventoryManager;
using GameState = Managers::GameManager::GameState;
using Targetable = Zombies::TargetableEnemyController;

// A level with the player holding a pistol under a camera that looks down on the yard in front of it.
class Targeting : public WeaponTest {
protected:
    // The prefs are written before the inventory manager is instantiated, so the stored pistol and
    // the loadout are already there when it starts. The player comes after the manager, the layer
    // rules and the camera, and its controllers are fetched once it has run a few frames.
    void SetUp() override {
        WeaponTest::SetUp();
        bw::Prefs::SetString(
            Manager::kWeaponsKey,
            R"({"<WeaponID>k__BackingField":"pistol_common","<WeaponLevel>k__BackingField":1,)"
            R"("<UpgradeLevel>k__BackingField":0,"<InstanceID>k__BackingField":0,)"
            R"("<KillCount>k__BackingField":0,"<EvolutionLevel>k__BackingField":0,)"
            R"("<MergeLevel>k__BackingField":0,"<CharmID>k__BackingField":"",)"
            R"("<HasClearedNewFlag>k__BackingField":true,"<AdditionalBaselineDamage>k__BackingField":0.0})");
        // Slot 0 names instance 0, the InstanceID in the weapon record above. The other three
        // slots hold -1, which matches no stored weapon.
        bw::Prefs::SetString(Manager::kLoadoutsKey, R"({"weaponInstanceIDs":[0,-1,-1,-1]})");
        bw::Prefs::SetInt(Manager::kInstanceIdKey, 1);
        bw::Prefs::SetInt(Manager::kDefaultWeaponKey, 1);
        bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json");
        Frames(1);
        game = bw::GameObject::Create("GameManager")->AddComponent<Managers::GameManager>();
        // The level's bullet layers: player bullets meet only the ground, enemies and walls.
        bw::GameObject* layers = bw::GameObject::Create("ProjectileLayers");
        // Kept inactive while the pairs are filled in, so the component is switched on with a
        // complete list.
        layers->SetActive(false);
        auto* setup = layers->AddComponent<ProjectileLayers>();
        // Of the 32 layers, 29 are paired with layer 8, itself included. Layers 3, 7 and 16 are
        // left out so bullets still meet them; 16 is the layer Wall() uses.
        for (int l = 0; l < 32; ++l)
            if (l != 3 && l != 7 && l != 16) setup->ignoredPairs.push_back({8, l});
        layers->SetActive(true);
        bw::GameObject* cam = bw::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 25, -5});
        // The view centres on z = 6 ahead of the player. Dummies a few units from that line count
        // as on screen, while the ones placed at x = 60 do not.
        cam->transform()->LookAt(bw::Vector3(0, 0, 6));
        cam->AddComponent<bw::Camera>();
        player = bw::Template::Instantiate("templates/player/Player.json", bw::Vector3(),
                                           bw::Quaternion::Identity())
                     ->GetComponent<PlayerController>();
        EnsurePlayerModel(player);
        Frames(2);
        game->SetGameState(GameState::InGame);
        Frames(1);
        targeting = player->PlayerTargetingController();
        combat = player->PlayerCombatController();
        belt = player->PlayerWeaponManagementController();
    }
    // The off-screen flag is written on the new dummy either way, so a case does not depend on the
    // value in the template.
    Targetable* Dummy(bw::Vector3 at, bool offScreenOk = false) {
        bw::GameObject* go =
            bw::Template::Instantiate("templates/zombies/TargetDummy.json", at, bw::Quaternion());
        auto* e = go->GetComponent<Targetable>();
        e->allowShootingWhenOffScreen = offScreenOk;
        return e;
    }
    void Wall(bw::Vector3 at) {
        bw::GameObject* w = bw::GameObject::Create("wall");
        w->SetLayer(16);
        w->transform()->SetPosition(at);
        w->transform()->SetLocalScale({1.5f, 4, 0.5f});
        w->AddComponent<bw::BoxCollider>();
    }
    Managers::GameManager* game = nullptr;
    PlayerController* player = nullptr;
    PlayerTargetingController* targeting = nullptr;
    PlayerCombatController* combat = nullptr;
    PlayerWeaponManagementController* belt = nullptr;
};

TEST_F(Targeting, TheNearestValidCandidateIsChosen) {
    ASSERT_TRUE(belt->CurrentWeapon());
    struct Case {
        const char* name;
        bool wall, overWalls, immune, offScreenOk;
        int expected;  // index of the chosen candidate, -1 for none
    } cases[] = {
        {"nearest wins", false, false, false, false, 0},
        {"behind a wall: the far one", true, false, false, false, 1},
        {"a weapon firing over walls takes the near one", true, true, false, false, 0},
        {"an immune near one is skipped", false, false, true, false, 1},
    };
    for (const Case& c : cases) {
        // From the player at the origin, the near dummy is 4 units away and the far one about 9.4,
        // the root of 25 + 64.
        Targetable* nearEnemy = Dummy({0, 0, 4});
        Targetable* farEnemy = Dummy({5, 0, 8});
        Targetable* offScreen = Dummy({60, 0, 2});
        // The wall covers x from -0.75 to 0.75 around z = 2, so it cuts the straight line to the
        // near dummy. The line to the far dummy at (5, 0, 8) passes z = 2 at x = 1.25, clear of
        // the wall's edge.
        if (c.wall) Wall({0, 1, 2});
        belt->CurrentWeapon()->CanFireOverWalls = c.overWalls;
        bw::GameObject* owner = bw::GameObject::Create("owner");
        if (c.immune) nearEnemy->HealthController()->AddInvincibilityBlocker(owner, false);
        Frames(1);
        // The off-screen dummy is reported first, so being first in the list is not enough to be
        // picked.
        targeting->AddTarget(offScreen);
        targeting->AddTarget(nearEnemy);
        targeting->AddTarget(farEnemy);
        Targetable* want = c.expected == 0 ? nearEnemy : c.expected == 1 ? farEnemy : nullptr;
        EXPECT_EQ(targeting->CurrentTarget(), want) << c.name;
        EXPECT_EQ(combat->CurrentTarget(), want) << c.name;
        if (want) {
            EXPECT_TRUE(want->DoAdjustTargeter()) << c.name;
        }
        // Candidates are withdrawn before they are destroyed, so the next case starts without
        // entries from this one.
        for (Targetable* e : std::initializer_list<Targetable*>{nearEnemy, farEnemy, offScreen}) {
            targeting->RemoveTarget(e);
            bw::Object::DestroyImmediate(e->gameObject());
        }
        // Wall() returns no handle, so the walls are found again by name. One left standing would
        // block the near dummy in later cases.
        for (auto* w : bw::FindObjectsOfType<bw::BoxCollider>())
            if (w->gameObject()->Name() == "wall") bw::Object::DestroyImmediate(w->gameObject());
        belt->CurrentWeapon()->CanFireOverWalls = false;
        Frames(1);
    }
}

TEST_F(Targeting, OffScreenOnlyWhenAllowedAndTiesKeepTheFirstReported) {
    Targetable* off = Dummy({60, 0, 2});
    targeting->AddTarget(off);
    EXPECT_EQ(targeting->CurrentTarget(), nullptr);
    off->allowShootingWhenOffScreen = true;
    // The flag changed after the target was reported, so the candidates have to be evaluated again
    // before the pick can change.
    targeting->RefreshTargets();
    EXPECT_EQ(targeting->CurrentTarget(), off);
    targeting->RemoveTarget(off);
    Targetable* left = Dummy({-2, 0, 5});
    Targetable* right = Dummy({2, 0, 5});
    // Both dummies are the same distance away, about 5.39. The right one is reported first, and
    // the left one, being no nearer, does not replace it.
    targeting->AddTarget(right);
    targeting->AddTarget(left);
    EXPECT_EQ(targeting->CurrentTarget(), right);
    EXPECT_FALSE(off->DoAdjustTargeter()) << "the target left is released";
}

TEST_F(Targeting, ADestroyedTargetCountsAsNone) {
    Targetable* e = Dummy({0, 0, 5});
    targeting->AddTarget(e);
    ASSERT_EQ(targeting->CurrentTarget(), e);
    // RemoveTarget is deliberately not called: the candidate count must fall to 0 through the
    // destruction itself. The frames that follow give the deferred Destroy time to take effect.
    bw::Object::Destroy(e->gameObject());
    Frames(2);
    EXPECT_EQ(targeting->CurrentTarget(), nullptr);
    EXPECT_EQ(targeting->CandidateCount(), 0);
}

TEST_F(Targeting, WithoutATargetALongDelayDecaysToTheBaseAndAShortOneStays) {
    ASSERT_EQ(combat->CurrentTarget(), nullptr);
    struct Case {
        float delay, after;
    } cases[] = {{2.0f, PlayerCombatController::BaseDelay}, {0.1f, 0.1f}};
    for (const Case& c : cases) {
        combat->WeaponChanged(belt->CurrentWeapon());
        // WeaponChanged sets 0.1; a long wait is set through the weapon's own delay and a shot.
        if (c.delay > 1) {
            belt->CurrentWeapon()->FireRateDelayBeforeFiring = c.delay;
            combat->WeaponChanged(belt->CurrentWeapon());
            Targetable* e = Dummy({0, 0, 5});
            targeting->AddTarget(e);
            // Stops as soon as a shot has raised the delay to 1 or more. The 120-frame cap keeps
            // the test from hanging if no shot comes.
            for (int i = 0; i < 120 && combat->CurrentDelay() < 1; ++i) Frames(1);
            targeting->RemoveTarget(e);
            bw::Object::DestroyImmediate(e->gameObject());
        }
        // With no target left, the 2 s case has time to come down to BaseDelay. The 0.1 case must
        // still read 0.1, which shows that the decay does not pull a short delay up to the base.
        Frames(200);
        EXPECT_FLOAT_EQ(combat->CurrentDelay(), c.after) << c.delay;
    }
}

TEST_F(Targeting, TheFireLoopShootsTheHeldGunAtTheTargetOnceAimed) {
    Targetable* e = Dummy({0, 0, 6});
    auto* health = e->HealthController();
    const float full = health->Health();
    targeting->AddTarget(e);
    // Waits for the first drop in health instead of a fixed number of frames, since aiming takes a
    // while. The ammo check afterwards ties the damage to the gun on the belt.
    for (int i = 0; i < 120 && health->Health() == full; ++i) Frames(1);
    EXPECT_LT(health->Health(), full);
    EXPECT_LT(belt->CurrentWeapon()->CurrentAmmo(), belt->CurrentWeapon()->TotalAmmo());
}

}  // namespace
}  // namespace Brackwater::Player::test
