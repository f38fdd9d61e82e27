/*
 * Throws bombs and steps the simulation until they burst, checking the arc, rolling, fuse display,
 * ground marker and damage credit. BombTemplate builds a bomb in memory and links it to a blast,
 * Throw spawns and fires it, and Blasts finds the explosions it leaves. Blasts searches the whole
 * scene, so tests that throw repeatedly clear old explosions before they count new ones. The last
 * two tests use a held weapon and a shipped bomb instead of a plain in-memory throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/projectiles/ExplosionController.h"
#include "game/combat/projectiles/ProjectilePrototypes.h"
#include "game/combat/projectiles/ThrowableBombController.h"
#include "game/combat/weapons/HeldBombController.h"
#include "game/combat/weapons/ShockTrapController.h"
#include "game/combat/weapons/SimpleLightningController.h"
#include "game/core/GameObjectReferenceManager.h"
#include "tests/game/combat/weapons/WeaponFixture.h"

namespace Brackwater::Player::test {
namespace {

class ThrownBombs : public WeaponTest {
protected:
    // The collider is a trigger, so the blast detects what it overlaps without pushing it away.
    bw::Template* ExplosionTemplate() {
        return MakeTemplate(
            {{"name", "Blast"},
             {"components",
              {{{"type", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 0.5}}}},
               {{"type", "ExplosionController"}}}}});
    }
    // A bomb template in memory: a body, a solid ball, the controller with `fields` and a blast.
    bw::Template* BombTemplate(nlohmann::json fields) {
        bw::Template* blast = ExplosionTemplate();
        blasts_.push_back(blast);
        // Reference 1 points at the Rigidbody given id 1 below, and the two numbers must stay
        // equal. The fields were passed by value, so the caller's JSON is not changed.
        fields["rigidbody"] = {{"ref", 1}};
        auto* t = MakeTemplate({{"name", "Bomb"},
                                {"components",
                                 {{{"type", "Rigidbody"}, {"id", 1}, {"fields", {{"useGravity", true}}}},
                                  {{"type", "SphereCollider"}, {"fields", {{"radius", 0.15}}}},
                                  {{"type", "ThrowableBombController"}, {"fields", fields}}}}});
        // The blast is a template made here, so it is set by hand rather than by path.
        auto* proto = ProjectilePrototypes::Get(*t)->GetComponent<ThrowableBombController>();
        // SetRaw is given the handle kept in templates_, so the list is searched for the entry
        // that wraps this blast. The link is made on the prototype before the template is
        // returned, so it is in place by the first Throw.
        for (auto& held : templates_)
            if (held.get() == blast) proto->explosionPrefab.SetRaw(held);
        return t;
    }
    ThrowableBombController* Throw(bw::Template* bomb, bw::Vector3 from, bw::Vector3 to, float damage = 30,
                                   WeaponController* weapon = nullptr) {
        bw::GameObject* go = ProjectilePrototypes::Spawn(*bomb, from, bw::Quaternion::Identity());
        auto* b = go->GetComponent<ThrowableBombController>();
        b->FireThis(to, 0, damage, false, weapon, -1, -1);
        return b;
    }
    // Live blasts, so a case can wait for the one its bomb makes.
    static std::vector<ExplosionController*> Blasts() {
        // An object already marked for destruction can still turn up in the search. It is left out
        // here, or a finished blast would be counted as a live one.
        std::vector<ExplosionController*> live;
        for (auto* e : bw::FindObjectsOfType<ExplosionController>())
            if (!e->IsDestroyRequested()) live.push_back(e);
        return live;
    }
    // Destroys at once instead of at the end of a frame, so the next throw starts with no blasts.
    // The loop runs over the list Blasts() returned, which the destruction does not alter.
    static void ClearBlasts() {
        for (auto* e : Blasts()) bw::Object::DestroyImmediate(e->gameObject());
    }
    // A box 1 unit thick centred at y = -0.5 puts the surface at y = 0. A bomb's ball of radius
    // 0.15 therefore rests with its centre at 0.15, the height the rolling test aims for.
    void Ground() {
        bw::GameObject* g = bw::GameObject::Create("Ground");
        g->SetLayer(3);
        g->transform()->SetPosition({0, -0.5f, 0});
        g->transform()->SetLocalScale({60, 1, 60});
        g->AddComponent<bw::BoxCollider>();
    }
    std::vector<bw::Template*> blasts_;
};

TEST_F(ThrownBombs, FlightTimeLandingPointAndPeak) {
    struct Case {
        const char* name;
        // Here speed is the flight time in seconds, not a rate: a bomb with 0.5 bursts after about
        // half a second, however far away its target is.
        float speed, height;
        bw::Vector3 target;
    };
    const bw::Vector3 start{0, 1, 0};
    const float dt = bw::Time::FixedDeltaTime();
    for (const Case& c :
         {Case{"half a second, sideways", 0.5f, 3, {4, 0, 0}}, Case{"a player's lob", 0.8f, 2, {0, 0, 6}},
          Case{"the default three seconds", 3, 3, {-5, 0, 5}}, Case{"no flight at all", 0, 3, {2, 0, 2}}}) {
        SCOPED_TRACE(c.name);
        bw::Template* bomb =
            BombTemplate({{"speed", c.speed}, {"projectileHeight", c.height}, {"explodeRadius", 2.5}});
        ThrowableBombController* b = Throw(bomb, start, c.target);
        EXPECT_FLOAT_EQ(b->TotalTimer(), c.speed);
        bw::Ref<bw::GameObject> go = b->gameObject();
        // A bomb that is gone after its first step is never sampled and leaves peak at -1e9, so
        // the peak is compared just for flights longer than zero.
        float peak = -1e9f, elapsed = 0;
        // The extra second is a limit: a bomb that never bursts fails the assertion below instead
        // of looping forever.
        while (go && elapsed < c.speed + 1) {
            Step();
            elapsed += dt;
            // The Ref is tested again because the step just taken may have destroyed the bomb.
            if (go) peak = std::max(peak, go->transform()->Position().y);
        }
        ASSERT_FALSE(go) << "the bomb bursts at the end of its arc";
        // The burst falls on a whole step, so the measured time may miss the exact one by up to
        // two steps.
        EXPECT_NEAR(elapsed, c.speed, 2 * dt + 1e-4f);
        std::vector<ExplosionController*> made = Blasts();
        ASSERT_EQ(made.size(), 1u);
        const bw::Vector3 at = made[0]->transform()->Position();
        EXPECT_NEAR(bw::Vector3::Distance(at, c.target), 0, 1e-3f);
        EXPECT_FLOAT_EQ(made[0]->transform()->LocalScale().x, 2.5f);
        EXPECT_FLOAT_EQ(made[0]->Damage(), 30);
        // The peak stands `height` above the straight path's midpoint (sampled once a step).
        if (c.speed > 0) {
            // For the first case the midpoint is (1 + 0) / 2 = 0.5, and a height of 3 puts the
            // peak at 3.5. The lob with height 2 peaks at 2.5.
            EXPECT_NEAR(peak, (start.y + c.target.y) / 2 + c.height, 0.05f);
        }
        ClearBlasts();
    }
}

TEST_F(ThrownBombs, ARollingBombRollsOnForItsFuseAndItsDisplayStaysWithinZeroToOne) {
    Ground();
    bw::Template* bomb = BombTemplate(
        {{"speed", 0.5}, {"projectileHeight", 1}, {"doRollOnLanding", true}, {"timerAfterLanding", 1.0}});
    ThrowableBombController* b = Throw(bomb, {0, 0.2f, 0}, {4, 0.15f, 0});
    bw::Ref<bw::GameObject> go = b->gameObject();
    float last = 0, elapsed = 0;
    bool flat = true;
    while (go && elapsed < 3) {
        // Read before the step, while the loop condition has just shown that the bomb still
        // exists.
        const float before = b->FuseEvaluation();
        // One flag gathers the result over the whole run. The 1e-6 allows for rounding when the
        // value holds steady.
        flat = flat && before >= last - 1e-6f && before <= 1.0f;
        last = before;
        Step();
        elapsed += bw::Time::FixedDeltaTime();
    }
    EXPECT_TRUE(flat) << "the display rises from 0 and never passes 1";
    // 0.5 s of flight plus the 1.0 s fuse after landing.
    EXPECT_NEAR(elapsed, 1.5f, 0.1f);
    std::vector<ExplosionController*> made = Blasts();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_GT(made[0]->transform()->Position().x, 4.2f) << "it rolled on past the landing point";
}

TEST_F(ThrownBombs, FuseDisplayAndFacingEdgeCases) {
    // Neither flight nor fuse: nothing to count down, so the display shows 0, not a division by zero.
    bw::Template* instant = BombTemplate({{"speed", 0}, {"timerAfterLanding", 0}, {"doFaceDirection", true}});
    ThrowableBombController* b = Throw(instant, {1, 0, 1}, {1, 0, 1});
    EXPECT_TRUE(b->Thrown());
    EXPECT_FLOAT_EQ(b->FuseEvaluation(), 0);
    bw::Ref<bw::GameObject> go = b->gameObject();
    Step();
    EXPECT_FALSE(go);
    ClearBlasts();

    // A throw straight up and down keeps its facing: no turn toward a zero or vertical-only move is NaN.
    bw::Template* facing = BombTemplate({{"speed", 0.4}, {"doFaceDirection", true}});
    ThrowableBombController* still = Throw(facing, {0, 0, 0}, {0, 0, 0});
    // The steps must end within the 0.4 s flight, because the bomb is read through a raw pointer
    // afterwards.
    Step(5);
    const bw::Quaternion q = still->transform()->Rotation();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    ClearBlasts();

    // Thrown ahead, it turns along its flight.
    ThrowableBombController* ahead = Throw(facing, {0, 0, 0}, {6, 0, 0});
    Step(5);
    EXPECT_GT(ahead->transform()->Forward().x, 0.5f);
}

TEST_F(ThrownBombs, TheIndicatorGrowsToTheRadiusAndEndsWithTheBomb) {
    auto* refs = bw::GameObject::Create("Refs")->AddComponent<Managers::GameObjectReferenceManager>();
    bw::Template* marker = MakeTemplate({{"name", "Marker"}});
    for (auto& held : templates_)
        if (held.get() == marker) refs->GroundIndicatorPrefab.SetRaw(held);
    bw::Template* bomb = BombTemplate({{"speed", 0.6}, {"explodeRadius", 3}});

    // It bursts: the marker goes with it.
    ThrowableBombController* b = Throw(bomb, {0, 1, 0}, {5, 0, 0});
    b->SpawnIndicator({5, 0, 0});
    bw::Ref<bw::GameObject> shown = b->IndicatorObject();
    ASSERT_TRUE(shown);
    // The target lies at y = 0, so the marker sits 0.01 above it.
    EXPECT_FLOAT_EQ(shown->transform()->Position().y, 0.01f);
    EXPECT_FLOAT_EQ(shown->transform()->LocalScale().x, 0);
    Step(15);
    // The marker reaches its full size of 3 while the bomb is still in the air.
    EXPECT_NEAR(shown->transform()->LocalScale().x, 3, 1e-4f);
    Step(20);
    EXPECT_FALSE(shown);

    // Its bomb is removed in flight (its scene went): the marker goes too and nothing bursts.
    ClearBlasts();
    ThrowableBombController* lost = Throw(bomb, {0, 1, 0}, {5, 0, 0});
    lost->SpawnIndicator({5, 0, 0});
    shown = lost->IndicatorObject();
    bw::Object::Destroy(lost->gameObject());
    // The same bomb burst within 35 steps above, so 40 are enough for a blast to have appeared if
    // the removed one still made any.
    Step(40);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(Blasts().empty());
}

TEST_F(ThrownBombs, AHeldBombThrowsAtTheTargetAndCreditsItselfEvenIfGoneBeforeTheBurst) {
    bw::Template* bomb = BombTemplate({{"speed", 2}});
    auto* held = Weapon<HeldBombController>("grenade");
    held->Ammo = 3;
    held->DamageValue = 40;
    for (auto& t : templates_)
        if (t.get() == bomb) held->projectilePrefab.SetRaw(t);
    // The ammo, damage and projectile are set first, so Initialize works with the values of this
    // test.
    held->Initialize(1, 0, Record());
    Step();
    EXPECT_FLOAT_EQ(held->BulletSpeed(), 0.5f);

    Zombies::EnemyHealthController* enemy = Enemy({6, 0, 0});
    Step();
    held->ShootThis({6, 0, 0});
    EXPECT_EQ(held->CurrentAmmo(), 2);
    Step(20);
    ASSERT_EQ(Blasts().size(), 0u) << "still in flight";
    Step(90);
    // The loss is compared with damagePerShot and not with the 40 set above, so the test does not
    // depend on how Initialize derives one from the other.
    EXPECT_FLOAT_EQ(enemy->MaxHealth() - enemy->Health(), held->damagePerShot);
    EXPECT_EQ(enemy->LastDamagerWeapon(), held);

    // The weapon is gone before its second bomb lands: the blast credits nobody and still hurts.
    ClearBlasts();
    // Copied now because the weapon is destroyed before the second blast is checked.
    const float damage = held->damagePerShot;
    held->ShootThis({6, 0, 0});
    bw::Object::Destroy(held->gameObject());
    // As many steps as the first throw was given, 20 + 90, so the second bomb has landed too.
    Step(110);
    // The enemy was not healed in between, so its loss is the sum of both blasts.
    EXPECT_FLOAT_EQ(enemy->MaxHealth() - enemy->Health(), 2 * damage);
    EXPECT_EQ(enemy->LastDamagerWeapon(), nullptr);
}

TEST_F(ThrownBombs, TheShippedShockBombLeavesATrapThatStunsWithLightningForTwoSeconds) {
    bw::Template* bomb =
        bw::AssetDatabase::Load<bw::Template>("templates/weapons/projectiles/ShockBomb.json").get();
    ASSERT_TRUE(bomb);
    Zombies::EnemyHealthController* enemy = Enemy({4, 0, 0});
    Step();
    Throw(bomb, {0, 1, 0}, {4, 0, 0}, 5);
    Step(45);
    auto traps = bw::FindObjectsOfType<ShockTrapController>();
    ASSERT_EQ(traps.size(), 1u);
    // The Ref outlives the trap and turns false once it is destroyed. The raw pointers in traps
    // are not used after that point.
    bw::Ref<bw::GameObject> trap = traps[0]->gameObject();
    Step(20);
    // The bomb was thrown with damage 5, so a loss above 5 takes more than one hit of that size.
    EXPECT_GT(enemy->MaxHealth() - enemy->Health(), 5) << "hurt tick after tick";
    // There is one enemy in reach, and the trap holds one beam for it.
    ASSERT_EQ(traps[0]->BeamCount(), 1u);
    EXPECT_TRUE(traps[0]->Beam(0)->IsActive());
    Step(100);
    EXPECT_FALSE(trap) << "gone after its 2 s";
}

}  // namespace
}  // namespace Brackwater::Player::test
