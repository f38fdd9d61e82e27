/*
 * Drives the base weapon logic through CountingWeapon, which records shots instead of launching
 * projectiles, so magazine, reload, burst, stream, refill, critical and charm rules can be read
 * off as plain numbers. Ready hands out an equipped weapon; a test then acts on it and moves time
 * with Step, in fixed steps of 0.02 s, or with Frames, in frames of 1/60 s. The charm tests work
 * from the other end: a DummyHealth is told which weapon hurt it last, is hurt, and the weapon's
 * charm answers. Where chance is involved, bw::Random is seeded first so that the draws repeat.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "game/combat/projectiles/ExplosionController.h"
#include "tests/game/combat/weapons/WeaponFixture.h"

namespace Brackwater::Player::test {
namespace {

using Perk = GeneralGameplay::PremiumArmorStat::Stat;

class WeaponBehaviour : public WeaponTest {
protected:
    // A shown, initialised counting weapon with a magazine of `ammo`.
    CountingWeapon* Ready(int ammo, float reload = 2, int burst = 1) {
        // The fields are filled in before Initialize and before equipping, so the first frame
        // already works with them. The refill step, for instance, is reload / Ammo: 2 / 4 gives
        // 0.5 s.
        auto* w = Weapon<CountingWeapon>();
        w->Ammo = ammo;
        w->reload = reload;
        w->BurstCount = burst;
        w->DamageValue = 10;
        w->Initialize(1, 0, Record());
        // Checked because TrySetEquippedStatus can refuse, and a weapon that is not in hand would
        // make the tests built on this helper meaningless.
        EXPECT_TRUE(w->TrySetEquippedStatus(true));
        Step();  // first frame: the refill step is fixed
        return w;
    }
};

TEST_F(WeaponBehaviour, MagazineSettersClamp) {
    auto* w = Ready(6);
    struct Case {
        // The total is never below 1 and the current count stays within 0 and the total. First
        // row: a total of 0 becomes 1, and the 5 rounds asked for are then cut to that 1.
        int total, current, expectTotal, expectCurrent;
    } cases[] = {{0, 5, 1, 1}, {6, 99, 6, 6}, {6, -3, 6, 0}, {6, 4, 6, 4}};
    for (const Case& c : cases) {
        // The total goes first because the current count is clamped against it. In the second row
        // 99 has to meet the new total of 6, not the 1 left by the first row.
        w->SetTotalAmmo(c.total);
        w->SetCurrentAmmo(c.current);
        EXPECT_EQ(w->TotalAmmo(), c.expectTotal) << c.total;
        EXPECT_EQ(w->CurrentAmmo(), c.expectCurrent) << c.current;
    }
}

TEST_F(WeaponBehaviour, TakingInHandIsRefusedWhileReloadingOrHeld) {
    auto* w = Ready(1);
    EXPECT_FALSE(w->TrySetEquippedStatus(true)) << "already in hand";
    // The only round is spent, which empties the magazine and starts the reload by itself.
    w->ShootThis({0, 0, 5});
    ASSERT_TRUE(w->IsReloading());
    // Putting a weapon away is allowed during a reload; only taking it up is refused.
    EXPECT_TRUE(w->TrySetEquippedStatus(false));
    EXPECT_FALSE(w->gameObject()->ActiveSelf());
    EXPECT_FALSE(w->TrySetEquippedStatus(true)) << "reloading";
    // 150 steps of 0.02 s are 3 s. The reload runs to its end although the weapon was put away, so
    // it does not depend on the weapon's object being active.
    Step(150);  // 2 s reload done
    EXPECT_FALSE(w->IsReloading());
    EXPECT_EQ(w->CurrentAmmo(), 1);
    EXPECT_TRUE(w->TrySetEquippedStatus(true));
}

TEST_F(WeaponBehaviour, BurstFiresTheRestInPhysicsTimeWhateverTheMagazine) {
    // One round in the magazine, a 2 s reload and a burst of three. The first shot leaves inside
    // ShootThis and the other two follow at 0.05 s intervals while the reload is already running.
    auto* w = Ready(1, 2, 3);
    w->ShootThis({1, 0, 5});
    EXPECT_EQ(w->shots, 1);
    EXPECT_TRUE(w->IsReloading()) << "the first shot emptied the magazine";
    Step(2);  // 0.04 s
    EXPECT_EQ(w->shots, 1);
    Step(1);  // 0.06 s: second shot at 0.05
    EXPECT_EQ(w->shots, 2);
    // Six steps, 0.12 s in total, pass the third shot's time of 0.10 s.
    Step(3);
    EXPECT_EQ(w->shots, 3);
    // Another 0.2 s would have room for four more intervals, so a count still at 3 shows that the
    // burst has ended.
    Step(10);
    EXPECT_EQ(w->shots, 3);
    // The later shots reuse the target given to ShootThis; nothing aims them again.
    EXPECT_EQ(w->targets.back(), bw::Vector3(1, 0, 5));
}

TEST_F(WeaponBehaviour, StreamChargesAmmoByTimeAndStopsAfterItsFeedEnds) {
    auto* w = Weapon<CountingWeapon>();
    w->Ammo = 100;
    w->IsChanneled = true;
    w->Initialize(1, 0, Record());
    w->TrySetEquippedStatus(true);
    Frames(1);
    for (int i = 0; i < 30; ++i) {
        // A stream lives on repeated calls: each frame's ShootThis keeps the feed open, and
        // ammunition is charged for the time it is open rather than per call.
        w->ShootThis({0, 0, 5});
        Frames(1);
    }
    EXPECT_EQ(w->shots, 0) << "a stream fires no shots of its own";
    // 30 frames of 1/60 s: one shot of ammunition per 0.05 s, about every third frame.
    EXPECT_NEAR(w->CurrentAmmo(), 90, 1);
    EXPECT_TRUE(w->IsStreaming());
    // With no further calls the stream lingers for a moment. It is still on 14 frames after the
    // loop and off after 16, about 0.267 s.
    Frames(14);  // 0.233 s
    EXPECT_TRUE(w->IsStreaming());
    Frames(2);
    EXPECT_FALSE(w->IsStreaming());
}

TEST_F(WeaponBehaviour, BackgroundRefillWaitsFiveSecondsThenStepsByReloadShare) {
    auto* w = Ready(4, 2);  // refill step 2 / 4 = 0.5 s
    EXPECT_FLOAT_EQ(w->StepwiseReloadTimerMax(), 0.5f);
    // Two shots with no step between them are both accepted, leaving 2 of 4 rounds.
    w->ShootThis({0, 0, 5});
    w->ShootThis({0, 0, 5});
    ASSERT_EQ(w->CurrentAmmo(), 2);
    auto late = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            // The refill is advanced by hand once after each step, so its wait is measured in step
            // time: 245 x 0.02 s = 4.9 s.
            w->UpdateBackgroundReload();
        }
    };
    late(245);  // 4.9 s
    EXPECT_EQ(w->CurrentAmmo(), 2);
    // Only one round arrives when the 5 s are over. The next is due 0.5 s later, at 5.5 s, and
    // this point is 5.1 s.
    late(10);  // 5.1 s
    EXPECT_EQ(w->CurrentAmmo(), 3);
    w->ShootThis({0, 0, 5});  // a new shot restarts the wait
    late(245);
    EXPECT_EQ(w->CurrentAmmo(), 2);
    late(10);
    EXPECT_EQ(w->CurrentAmmo(), 3);
    late(25);  // +0.5 s
    EXPECT_EQ(w->CurrentAmmo(), 4);
    late(100);
    EXPECT_EQ(w->CurrentAmmo(), 4) << "a full magazine stays full";
}

TEST_F(WeaponBehaviour, ReloadDetailOutlivesItsCompletionForHolders) {
    auto* w = Ready(1, 0.5f);
    std::shared_ptr<Managers::ReloadManager::ReloadDetail> held;
    std::vector<bool> reports;
    auto sub = w->OnReloadDetailChanged.Subscribe([&](const auto& d) {
        reports.push_back(d != nullptr);
        // The report at completion carries null. Skipping it keeps the last real record in held,
        // which is what the checks after the reload read.
        if (d) held = d;
    });
    w->ShootThis({0, 0, 5});
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Weapon(), w);
    EXPECT_FLOAT_EQ(held->ReloadTimerMax(), 0.5f);
    // 30 steps are 0.6 s, enough for the 0.5 s reload.
    Step(30);
    // Exactly two reports are expected: one with a record when the reload starts and one with null
    // when it ends.
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(reloads->ReloadCount(), 0);
    EXPECT_LE(held->ReloadTimer, 0.0f) << "the completed record is still readable";
    EXPECT_EQ(w->CurrentAmmo(), 1);
}

TEST_F(WeaponBehaviour, DisplayCopyWithoutRecordHasNoRefillStepAndCountsNoKills) {
    // Initialize is left out on purpose, so this weapon has no save record behind it.
    auto* w = Weapon<CountingWeapon>();
    w->Ammo = 6;
    w->TrySetEquippedStatus(true);
    Step();
    EXPECT_EQ(w->StepwiseReloadTimerMax(), 0.0f);
    // Without a record there is nowhere to count, so the call has to pass without effect. The
    // second weapon below shows the same call counting when a record is present.
    w->IncrementKillCount();
    auto* live = Ready(6);
    live->IncrementKillCount();
    live->IncrementKillCount();
    EXPECT_EQ(live->Save()->KillCount(), 2);
}

TEST_F(WeaponBehaviour, CriticalRollsFollowTheSeed) {
    auto* w = Ready(6);
    w->damagePerShot = 10;
    struct Case {
        float chance;
    } cases[] = {{0.0f}, {0.3f}, {1.0f}};
    for (const Case& c : cases) {
        w->CritChance01 = c.chance;
        bw::Random::InitState(42);
        // The expected rolls are drawn straight from the generator, then the seed is set again and
        // the weapon must repeat them. This holds only if RollCritical takes one draw per call and
        // compares it with <=; an extra draw would shift the later rolls.
        std::vector<bool> expected;
        for (int i = 0; i < 50; ++i) expected.push_back(bw::Random::Value() <= c.chance);
        bw::Random::InitState(42);
        for (int i = 0; i < 50; ++i) EXPECT_EQ(w->RollCritical(), expected[i]) << c.chance << " roll " << i;
    }
    // No armor: critPower 1, so a critical hit doubles.
    EXPECT_FLOAT_EQ(w->CriticalDamage(true), 20.0f);
    EXPECT_FLOAT_EQ(w->CriticalDamage(false), 10.0f);
}

TEST_F(WeaponBehaviour, SuperCriticalPerkAddsOneToCritPowerByLevel) {
    WearPerk(Perk::SuperCriticalPower, 3);
    auto* w = Ready(6);
    w->damagePerShot = 10;
    // Level 3 always adds: 10 x (1 + 1 + 1).
    EXPECT_FLOAT_EQ(w->CriticalDamage(true), 30.0f);
    EXPECT_FLOAT_EQ(w->CriticalDamage(false), 10.0f);
}

TEST_F(WeaponBehaviour, NukeBarrelRaisesCritOnlyInPlay) {
    // The key is stored before the weapon exists. Initialize alone then leaves the chance at 0.1,
    // and the raise to 0.15 shows only once the weapon is equipped and a frame has run.
    bw::Prefs::SetInt(WeaponController::kNukeBarrelKey, 1);
    auto* w = Weapon<CountingWeapon>();
    w->CritChance01 = 0.1f;
    w->Ammo = 6;
    w->Initialize(1, 0, Record());
    EXPECT_FLOAT_EQ(w->CritChance01, 0.1f);
    w->TrySetEquippedStatus(true);
    Step();
    EXPECT_FLOAT_EQ(w->CritChance01, 0.15f);
}

TEST_F(WeaponBehaviour, AimPoseByPosition) {
    using P = GeneralGameplay::ScriptableWeapon::WeaponPosition;
    // Shotgun and grenade launcher share pose 1. The last row casts a bare 9 to the type and
    // expects pose 0, the same as the pistol.
    const std::pair<P, int> cases[] = {{P::Pistol, 0},          {P::Shotgun, 1},       {P::Thrown, 2},
                                       {P::GrenadeLauncher, 1}, {P::Sniper, 3},        {P::RocketLauncher, 4},
                                       {P::Melee, 5},           {static_cast<P>(9), 0}};
    for (auto [position, pose] : cases)
        EXPECT_EQ(WeaponController::GetAimDetailForWeaponPosition(position), pose)
            << static_cast<int>(position);
}

// The charm's hit and kill effects run through the hurt health.
class CharmEffects : public WeaponBehaviour {
protected:
    DummyHealth* Target(float max) {
        auto* h = bw::GameObject::Create("target")->AddComponent<DummyHealth>();
        // The maximum is the starting health as well, which is why the decay test can subtract its
        // damage from 1000.
        h->Init(max);
        return h;
    }
    CountingWeapon* Charmed(Charm::BulletCharm type) {
        auto* w = Ready(6);
        w->damagePerShot = 10;
        // The temporary pointer from MakeCharm ends with this statement, but the fixture's charms_
        // also owns the charm, so the raw pointer handed over stays valid for the test.
        w->CharmSaveChanged(MakeCharm(type).get());
        return w;
    }
};

TEST_F(CharmEffects, DamageOverTimeCharmsAddHalfAShotOnAHitThatDoesNotKill) {
    for (auto type : {Charm::BulletCharm::Bleed, Charm::BulletCharm::Fire, Charm::BulletCharm::Frost,
                      Charm::BulletCharm::Power, Charm::BulletCharm::Nuke}) {
        auto* w = Charmed(type);
        auto* h = Target(1000);
        // The hurt health finds the charm through its last damager, so this has to be set before
        // HurtThis. Damage is passed as a negative amount: -10 takes 10 health away.
        h->SetLastDamagerWeapon(w);
        h->HurtThis(-10, {}, {}, HealthController::DamageType::Base, false);
        const bool dot = type == Charm::BulletCharm::Bleed || type == Charm::BulletCharm::Fire ||
                         type == Charm::BulletCharm::Frost;
        // Half of damagePerShot: 10 x 0.5 = 5. The other two types leave the value at 0.
        EXPECT_FLOAT_EQ(h->CurrentDOT(), dot ? 5.0f : 0.0f) << static_cast<int>(type);
    }
}

TEST_F(CharmEffects, DamageOverTimeDecaysBecauseItsTicksAddNothing) {
    auto* w = Charmed(Charm::BulletCharm::Fire);
    auto* h = Target(1000);
    h->SetLastDamagerWeapon(w);
    h->HurtThis(-10, {}, {}, HealthController::DamageType::Base, false);
    // 5, 2.5, 1.25 at 0.25 s steps, then the run ends below 1.
    Frames(70);
    EXPECT_FLOAT_EQ(h->Health(), 1000 - 10 - 5 - 2.5f - 1.25f);
    EXPECT_EQ(h->CurrentDOT(), 0.0f);
    // One direct hit and three ticks. If a tick counted as a hit by the weapon it would add
    // another 5, and the damage would never run down.
    EXPECT_EQ(h->hurts, 4);
}

TEST_F(CharmEffects, KillBurstsFrostAlwaysAndNukeOneTimeInFour) {
    struct Case {
        Charm::BulletCharm type;
        const char* key;
        float damage;
        // A negative bursts means the number depends on chance and is checked against a range
        // instead of an exact value.
        int kills, bursts;
    } cases[] = {{Charm::BulletCharm::Frost, "FrostExplode", 2.5f, 8, 8},
                 {Charm::BulletCharm::Nuke, "Nuke Explode", 10.0f, 400, -1}};
    for (const Case& c : cases) {
        bw::Random::InitState(7);
        auto* w = Charmed(c.type);
        // Charmed has just added its charm to the list, so the last entry is the one this weapon
        // carries.
        auto charm = charms_.back();
        AddReference(*charm, c.key,
                     MakeTemplate({{"name", c.key}, {"components", {{{"type", "ExplosionController"}}}}}));
        // The charm is announced again because the keyed object was added after Charmed had first
        // passed it to the weapon.
        w->CharmSaveChanged(charm.get());
        int bursts = 0;
        for (int i = 0; i < c.kills; ++i) {
            // 5 health against 10 damage, so each hit is a kill.
            auto* h = Target(5);
            h->SetLastDamagerWeapon(w);
            h->HurtThis(-10, {}, {}, HealthController::DamageType::Base, false);
            EXPECT_EQ(h->CurrentDOT(), 0.0f) << "a kill adds no damage over time";
            for (auto* e : bw::FindObjectsOfType<ExplosionController>()) {
                // Destruction is only requested at first, so an explosion on its way out can still
                // be found; skipping it avoids counting it twice.
                if (e->IsDestroyRequested()) continue;
                ++bursts;
                // Frost bursts for a quarter of damagePerShot, 2.5 of 10, and nuke for the full
                // 10.
                EXPECT_FLOAT_EQ(e->Damage(), c.damage);
                EXPECT_TRUE(e->IsCrit());
                bw::Object::Destroy(e->gameObject());
            }
            Frames(1);
        }
        EXPECT_EQ(w->Save()->KillCount(), c.kills);
        // For nuke, 400 kills at one in four give about 100 bursts, and 60 to 140 are accepted.
        // The fixed seed makes the actual number the same on each run.
        if (c.bursts >= 0)
            EXPECT_EQ(bursts, c.bursts);
        else
            EXPECT_NEAR(bursts, c.kills / 4, c.kills / 10);
    }
}

}  // namespace
}  // namespace Brackwater::Player::test
