/*
 * Fires bullets built from a template through the fixture's stepped physics and reads back the
 * damage they deal, the bullets they leave behind and the headings they take. The fixture class
 * holds the two shared moves, launching one bullet and listing the bullets still alive, while a
 * log subscribed to the enemies' health records hits in order. The tests follow one pattern: place
 * targets, step so they settle into the level, fire, step until impact, then compare. Steps last
 * 1/50 s, so step counts stand for flight time. Spread is checked apart from flight, as plain
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/projectiles/BulletController.h"
#include "game/combat/projectiles/ExplosionController.h"
#include "game/combat/projectiles/ProjectilePrototypes.h"
#include "tests/game/combat/weapons/WeaponFixture.h"

namespace Brackwater::Player::test {
namespace {

using BulletCharm = BulletController::BulletCharm;

// Damage each target took, in the order of the hits.
struct HitLog {
    std::vector<float> damage;
    std::vector<bw::Subscription> subs;
    // The callback captures this log by address, so the log must not be moved or copied while its
    // subscriptions live. Several targets may be watched by one log; their losses then interleave
    // in the order they happen.
    void Watch(HealthController* h) {
        // Each target gets its own last-known health, shared with the callback so that it outlives
        // this call. An enemy going from 1000 to 900 logs 100, and a refill moves the baseline
        // without logging.
        auto last = std::make_shared<float>(h->Health());
        // Only losses count: registering with the level refills the health first.
        subs.push_back(h->OnHealthChanged.Subscribe([this, last](float now) {
            if (*last - now > 0) damage.push_back(*last - now);
            *last = now;
        }));
    }
};

class Bullets : public WeaponTest {
protected:
    // Charm and penetration are set between spawning and launching, so the bullet has them before
    // its first step. The target gives a direction to fly in as much as a place: tests aim 20 m
    // out to make a bullet cross nearer enemies.
    BulletController* Fire(bw::Vector3 from, bw::Vector3 target, float damage,
                           BulletCharm charm = BulletCharm::None, bool penetrate = false,
                           const nlohmann::json& fields = nlohmann::json::object()) {
        bw::GameObject* go =
            ProjectilePrototypes::Spawn(*BulletTemplate(fields), from, bw::Quaternion::Identity());
        auto* b = go->GetComponent<BulletController>();
        b->currentCharm = charm;
        b->PenetrateByDefault = penetrate;
        b->FireThis(target, 0, damage, false, nullptr, -1, -1);
        return b;
    }
    std::vector<BulletController*> Live() {
        std::vector<BulletController*> out;
        // A bullet that has asked to be destroyed can still turn up in the search, so it is left
        // out here; otherwise a spent bullet would count beside its successors.
        for (auto* b : bw::FindObjectsOfType<BulletController>())
            if (!b->IsDestroyRequested()) out.push_back(b);
        return out;
    }
};

TEST_F(Bullets, PenetrationAndChargesThroughThreeEnemiesInARow) {
    struct Case {
        const char* name;
        BulletCharm charm;
        bool penetrate;
        // The length matters as much as the values: it is the number of enemies the bullet must
        // reach.
        std::vector<float> hurts;
    } cases[] = {
        {"plain bullet stops at the first", BulletCharm::None, false, {100}},
        {"default penetration loses a quarter", BulletCharm::None, true, {100, 75, 56.25f}},
        {"penetration charm halves", BulletCharm::Penetration, false, {100, 50, 25}},
        {"both: 0.75 then 1.15", BulletCharm::Penetration, true, {100, 86.25f, 74.390625f}},
        {"a stat charm does nothing to a bullet", BulletCharm::Power, false, {100}},
    };
    for (const Case& c : cases) {
        HitLog log;
        std::vector<HealthController*> enemies;
        for (float z : {3.0f, 6.0f, 9.0f}) {
            enemies.push_back(Enemy({0, 1, z}));
            log.Watch(enemies.back());
        }
        Step();
        Fire({0, 1, 0}, {0, 1, 20}, 100, c.charm, c.penetrate);
        Step(25);
        ASSERT_EQ(log.damage.size(), c.hurts.size()) << c.name;
        for (std::size_t i = 0; i < c.hurts.size(); ++i)
            EXPECT_NEAR(log.damage[i], c.hurts[i], 1e-3) << c.name;
        // A penetrating bullet is still flying after the third enemy, and the next row reuses the
        // same three spots, so both enemies and bullets go before it starts.
        for (auto* e : enemies) bw::Object::Destroy(e->gameObject());
        for (auto* b : Live()) bw::Object::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(Bullets, ABulletBeingDestroyedHurtsNoOneElse) {
    // Two bodies on the same spot enter in the same step: a plain bullet hurts exactly one.
    HitLog log;
    log.Watch(Enemy({0, 1, 3}));
    log.Watch(Enemy({0, 1, 3}));
    Step();
    Fire({0, 1, 0}, {0, 1, 20}, 40);
    Step(10);
    EXPECT_EQ(log.damage, std::vector<float>{40});
}

TEST_F(Bullets, SplitterMakesTwoThirdsAtThirtyDegreesOnce) {
    auto* first = Enemy({0, 1, 3});
    Step();
    Fire({0, 1, 0}, {0, 1, 20}, 90, BulletCharm::Splitter);
    // Polling stops at the first step that shows two bullets, so the pieces are measured right
    // after the split. The spent parent is not counted, as the list skips bullets awaiting
    // destruction.
    for (int i = 0; i < 8 && Live().size() < 2; ++i) Step();
    auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_FLOAT_EQ(first->Health(), 910);
    for (auto* b : live) {
        // Each piece carries 0.33 of the parent's 90, that is 29.7; the two thirds are the sum of
        // both.
        EXPECT_NEAR(b->Damage(), 90 * 0.33f, 1e-3);
        EXPECT_EQ(b->currentCharm, BulletCharm::None) << "a split happens once";
        const bw::Vector3 f = b->ForwardVector();
        // Heading measured from +z, the parent's direction, with +x positive; a piece going left
        // therefore gives about -30.
        const float angle = std::atan2(f.x, f.z) * bw::Mathf::Rad2Deg;
        EXPECT_NEAR(std::fabs(angle), 30.0f, 0.5f);
        // The pieces start at the enemy that was just struck, so they have to ignore it or it
        // could be hurt a second time.
        EXPECT_TRUE(b->Avoids(first));
    }
    // The product is negative only when the sideways parts have opposite signs; two pieces on the
    // same side would pass the angle check above.
    EXPECT_LT(live[0]->ForwardVector().x * live[1]->ForwardVector().x, 0) << "one each side";
}

TEST_F(Bullets, WallsStopBulletsAndAnExplodingOneBurstsWithHalfItsFirstDamage) {
    bw::GameObject* wall = bw::GameObject::Create("wall");
    wall->SetLayer(16);
    wall->transform()->SetPosition({0, 1, 4});
    wall->AddComponent<bw::BoxCollider>();
    Step();
    auto* blast = MakeTemplate({{"name", "Blast"}, {"components", {{{"type", "ExplosionController"}}}}});
    auto* plain = Fire({0, 1, 0}, {0, 1, 20}, 30);
    // The reference turns empty once the bullet is destroyed, whereas the raw pointer would be
    // left dangling.
    bw::Ref<BulletController> plainRef = plain;
    Step(8);
    EXPECT_FALSE(plainRef.Get()) << "the wall destroyed it";
    // The exploding bullet names its blast through the template the test made.
    auto* exploding = Fire({0, 1, 0}, {0, 1, 20}, 30, BulletCharm::None, false, {{"explodeOnImpact", true}});
    // The prefab field takes the owning handle, while the template helper returns a raw pointer,
    // so the handle is looked up by address. Setting it after launch is early enough, because
    // impact needs a step.
    for (auto& t : templates_)
        if (t.get() == blast) exploding->explodePrefab.SetRaw(t);
    exploding->explodeRadius = 2;
    Step(8);
    auto explosions = bw::FindObjectsOfType<ExplosionController>();
    // Exactly one: the plain bullet that struck the same wall earlier must not have left an
    // explosion.
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_FLOAT_EQ(explosions[0]->Damage(), 15);
    EXPECT_EQ(explosions[0]->transform()->LocalScale(), bw::Vector3(2, 2, 2));
}

// For r = 0.2 the fan is 18 degrees wide and starts at -9, with pellets 18 / 5 = 3.6 apart. The
// last one therefore sits at 5.4 and not at +9. The final argument is the random part, from -1 to
// 1, worth up to 5r = 1 degree here.
TEST_F(Bullets, SpreadFansFromMinusNineToFivePointFourForFivePellets) {
    const float r = 0.2f;
    const float expected[] = {-9.0f, -5.4f, -1.8f, 1.8f, 5.4f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(BulletController::SpreadAngle(r, i, 5, 0), expected[i]);
        EXPECT_FLOAT_EQ(BulletController::SpreadAngle(r, i, 5, 1), expected[i] + 1.0f) << "jitter up to 5r";
    }
    // A lone shot, given as -1 of -1 or as 0 of 1, has no slot in a fan: the random part alone
    // swings it across the whole -9 to 9.
    EXPECT_FLOAT_EQ(BulletController::SpreadAngle(r, -1, -1, 1), 9.0f);
    EXPECT_FLOAT_EQ(BulletController::SpreadAngle(r, 0, 1, -1), -9.0f);
    EXPECT_FLOAT_EQ(BulletController::SpreadAngle(0, 3, 5, 1), 0.0f);
}

TEST_F(Bullets, ATargetBehindTheMuzzleIsReplacedByAPointTenMetresOut) {
    bw::GameObject* p = bw::GameObject::Create("player");
    p->AddComponent<PlayerController>();
    Step();
    ASSERT_TRUE(PlayerController::Instance());
    // The muzzle is at z = 1 and the target at z = 0.5, so a straight line to it would send the
    // bullet backwards, toward -z.
    auto* b = Fire({0, 1, 1}, {0, 1, 0.5f}, 10);
    EXPECT_GT(b->ForwardVector().z, 0.99f);
    // A target in front keeps its exact direction, here (3, 0, 7) normalised, so the replacement
    // does not touch ordinary shots.
    auto* ahead = Fire({0, 1, 1}, {3, 1, 8}, 10);
    const bw::Vector3 want = (bw::Vector3(3, 1, 8) - bw::Vector3(0, 1, 1)).Normalized();
    EXPECT_NEAR(bw::Vector3::Dot(ahead->ForwardVector(), want), 1.0f, 1e-4);
}

TEST_F(Bullets, ABulletLivesFiveSeconds) {
    auto* b = Fire({0, 1, 0}, {0, 1, 20}, 10);
    bw::Ref<BulletController> ref = b;
    // 245 steps are 4.9 s and the ten after them reach 5.1 s, which brackets the limit without
    // depending on the exact step.
    Step(245);
    EXPECT_TRUE(ref.Get());
    Step(10);
    EXPECT_FALSE(ref.Get());
}

}  // namespace
}  // namespace Brackwater::Player::test
