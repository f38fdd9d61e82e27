/*
 * Drives a gun through its public calls and checks the bullets it puts into the scene, its
 * magazine and its events. A helper builds the gun in a fixed order: fields, projectile template,
 * initialisation, equipping, then one step for its first frame. Tests then shoot, inspect the live
 * bullets and clear them, so that the next search finds new shots alone. Damage figures rest on
 * one base value: 10 plus 2 for one weapon level, 12 per shot. Charm, perk and charge tests all
 * measure their change against that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "game/combat/projectiles/BulletController.h"
#include "tests/game/combat/weapons/WeaponFixture.h"

namespace Brackwater::Player::test {
namespace {

using Kind = GeneralGameplay::ScriptableCharm::BulletCharm;
using Perk = GeneralGameplay::PremiumArmorStat::Stat;

class Guns : public WeaponTest {
protected:
    // The fields have to be filled before initialisation, which works out the damage per shot and
    // the magazine from them. The closing step gives the gun its first frame, where it picks up
    // the bullet speed.
    GunController* Gun(int ammo, int pellets = 1, float accuracy = 1, bool charge = false) {
        auto* g = Weapon<GunController>("gun");
        g->DamageValue = 10;
        g->AdditionalDamagePerWeaponLevel = 2;
        g->Ammo = ammo;
        g->NumberBulletsPerShot = pellets;
        g->Accuracy01 = accuracy;
        g->IsChargeWeapon = charge;
        g->casingString = "";
        g->SetReloadTimer(2);
        bw::Template* bullet = BulletTemplate({{"travelSpeed", 25}});
        for (auto& t : templates_)
            if (t.get() == bullet) g->projectilePrefab.SetRaw(t);
        g->Initialize(1, 0, Record());
        g->TrySetEquippedStatus(true);
        Step();
        return g;
    }
    std::vector<BulletController*> Shots() {
        std::vector<BulletController*> out;
        for (auto* b : bw::FindObjectsOfType<BulletController>())
            if (!b->IsDestroyRequested()) out.push_back(b);
        return out;
    }
    // Needed between shots in a loop: bullets still in flight would otherwise be counted with the
    // next shot.
    void ClearShots() {
        for (auto* b : Shots()) bw::Object::Destroy(b->gameObject());
        Step();
    }
};

TEST_F(Guns, FirstFrameTakesTheBulletSpeed) {
    EXPECT_FLOAT_EQ(Gun(6)->BulletSpeed(), 25);
}

TEST_F(Guns, FivePelletsFanOutWithOneCriticalRoll) {
    auto* g = Gun(6, 5, 0.8f);
    // Chances of 0 and 1 make the roll certain, so five pellets must agree on the critical flag. A
    // critical doubles the damage, 12 to 24.
    for (float crit : {0.0f, 1.0f}) {
        g->CritChance01 = crit;
        g->ShootThis({0, 0, 30});
        auto shots = Shots();
        ASSERT_EQ(shots.size(), 5u);
        std::vector<float> angles;
        for (auto* b : shots) {
            angles.push_back(std::atan2(b->ForwardVector().x, b->ForwardVector().z) * bw::Mathf::Rad2Deg);
            EXPECT_EQ(b->IsCrit, crit > 0);
            EXPECT_FLOAT_EQ(b->Damage(), crit > 0 ? 24.0f : 12.0f);
        }
        // The scene search promises no order, so the angles are sorted before being matched to
        // their slots. Slots are 3.6 degrees apart and jitter is at most 1, so neighbours cannot
        // swap places: -9 + 1 is still left of -5.4 - 1.
        std::sort(angles.begin(), angles.end());
        const float centre[] = {-9.0f, -5.4f, -1.8f, 1.8f, 5.4f};
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(angles[i], centre[i], 1.0f + 1e-3f);
        ClearShots();
    }
}

TEST_F(Guns, StatCharmsAddAndUndoExactly) {
    auto* g = Gun(7);
    g->DamageRange = 8;
    const float baseCrit = g->CritChance01;
    const float baseDamage = g->damagePerShot;
    // Inside this test the name means a table row and hides the fixture's stepping method. Rows
    // run on one gun without a reset, so each also proves that the charm before it was undone; the
    // repeated Critical row proves that the same charm does not stack.
    struct Step {
        Kind charm;
        int total;
        int current;
        float range, crit, damagePerShot;
    } steps[] = {
        {Kind::Ammo, 11, 11, 8, baseCrit, baseDamage},
        {Kind::Range, 7, 7, 10, baseCrit, baseDamage},
        {Kind::Critical, 7, 7, 8, baseCrit + 0.25f, baseDamage},
        {Kind::Critical, 7, 7, 8, baseCrit + 0.25f, baseDamage},
        // 12.5 base: (12.5) + 2 x 1 level
        {Kind::Power, 7, 7, 8, baseCrit, 14.5f},
        {Kind::Fire, 7, 7, 8, baseCrit, baseDamage},
    };
    for (const Step& s : steps) {
        g->CharmSaveChanged(MakeCharm(s.charm).get());
        EXPECT_EQ(g->TotalAmmo(), s.total) << static_cast<int>(s.charm);
        EXPECT_EQ(g->CurrentAmmo(), s.current) << static_cast<int>(s.charm);
        EXPECT_FLOAT_EQ(g->DamageRange, s.range) << static_cast<int>(s.charm);
        EXPECT_FLOAT_EQ(g->CritChance01, s.crit) << static_cast<int>(s.charm);
        EXPECT_FLOAT_EQ(g->damagePerShot, s.damagePerShot) << static_cast<int>(s.charm);
    }
    // Ammo charm on a nearly empty magazine: taking it off does not go below 0.
    g->CharmSaveChanged(MakeCharm(Kind::Ammo).get());
    // The charm had added 4 rounds, 7 to 11. Removing them from the 2 left would give -2, which is
    // held at 0.
    g->SetCurrentAmmo(2);
    g->CharmSaveChanged(nullptr);
    EXPECT_EQ(g->TotalAmmo(), 7);
    EXPECT_EQ(g->CurrentAmmo(), 0);
}

TEST_F(Guns, GunDamagePerkRaisesTheDamagePerShotByLevel) {
    for (int level : {1, 2, 3}) {
        // The managers are rebuilt after the new run and the fixture's pointers are set to the new
        // ones. The perk is put on before the gun exists, so that the gun's initialisation sees
        // it; level 3 gives 12 x 1.3 = 15.6.
        NewRun();
        scene = bw::SceneManager::CreateScene("Test");
        reloads = bw::GameObject::Create("ReloadManager")->AddComponent<Managers::ReloadManager>();
        registry = bw::GameObject::Create("ZombieManager")->AddComponent<Managers::ZombieManager>();
        WearPerk(Perk::GunDamage, level);
        EXPECT_FLOAT_EQ(Gun(6)->damagePerShot, 12.0f * (1.0f + 0.1f * level)) << level;
    }
}

TEST_F(Guns, ChargeGunChargesThenDischargesAFullMagazine) {
    auto* g = Gun(10, 1, 1, true);
    // Without criticals the damage shows the charge factor alone: 0.25 on the first shot and 0.55
    // on the fifth.
    g->CritChance01 = 0;
    std::vector<bool> discharging;
    auto sub = g->OnDischarging.Subscribe([&](bool d) { discharging.push_back(d); });
    std::vector<float> damage;
    for (int i = 0; i < 10; ++i) {
        g->ShootThis({0, 0, 30});
        auto shots = Shots();
        ASSERT_EQ(shots.size(), 1u);
        damage.push_back(shots[0]->Damage());
        ClearShots();
    }
    EXPECT_FLOAT_EQ(damage[0], 12 * 0.25f);
    EXPECT_FLOAT_EQ(damage[4], 12 * 0.55f);
    // One event in ten shots: the nine before the emptying shot must not announce anything.
    EXPECT_EQ(discharging, std::vector<bool>{true}) << "the emptying shot starts the discharge";
    EXPECT_TRUE(g->IsDischarging());
    EXPECT_EQ(g->CurrentAmmo(), 10) << "full again in the same call";
    g->ShootThis({0, 0, 30});
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_FLOAT_EQ(Shots()[0]->Damage(), 12) << "full strength while discharging";
    ClearShots();
    // Drain: one shot of ammunition per 0.2 s (2 s / 10), not while full.
    g->SetCurrentAmmo(10);
    for (int i = 0; i < 20; ++i) g->UpdateBackgroundReload();
    EXPECT_EQ(g->CurrentAmmo(), 10);
    // Starting from 3 keeps the drain short: 3 x 0.2 s is 0.6 s or 30 steps, inside the cap of 40.
    // The cap ends the loop if the reload never starts.
    g->SetCurrentAmmo(3);
    for (int i = 0; i < 40 && !g->IsReloading(); ++i) {
        Step();
        g->UpdateBackgroundReload();
    }
    EXPECT_TRUE(g->IsReloading());
    EXPECT_FALSE(g->IsDischarging());
    // The end of the discharge is announced once, when the drained magazine hands over to an
    // ordinary reload.
    EXPECT_EQ(discharging, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Brackwater::Player::test
