/*
 * Places enemy and player bodies around explosions, damage streams, a shock trap and laser beams,
 * advances physics, and checks the health lost or the shape of the beams. Weapons are usually
 * built inactive and switched on once their colliders and settings are in place, so the components
 * start with the finished setup. Step runs ticks of one fixed step, which lets the tests state
 * time limits as step counts, and Lost turns an enemy's health into damage taken. ChannelTest adds
 * a stream and a player to the shared helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/combat/projectiles/ExplosionController.h"
#include "game/combat/weapons/ChanneledDamager.h"
#include "game/combat/weapons/LaserBeamController.h"
#include "game/combat/weapons/ShockTrapController.h"
#include "game/combat/weapons/SimpleLightningController.h"
#include "game/world/zombies/ZombieController.h"
#include "tests/game/world/zombies/ZombiesFixture.h"

namespace {

using Brackwater::GeneralGameplay::ChanneledDamager;
using Brackwater::GeneralGameplay::LaserBeamController;
using Brackwater::Zombies::EnemyHealthController;
using Brackwater::Zombies::TargetableEnemyController;

constexpr int kEnemyLayer = 7;
constexpr int kWallLayer = 16;

class AreaDamageTest : public Brackwater::test::ZombiesTest {
protected:
    // The base fixture comes first because the helpers build on it. Physics settings are global,
    // so they are put back before each test and a change made by another test cannot leak in.
    void SetUp() override {
        ZombiesTest::SetUp();
        bw::Physics::ResetSettings();
        MakeGameManager();
        MakeRegistry();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) bw::Engine::Tick(bw::Time::FixedDeltaTime());
    }
    // An enemy body on the enemy layer: kinematic capsule, plus a trigger like its sight volume.
    TargetableEnemyController* Body(bw::Vector3 at, float maxHealth = 1000, bool withSightTrigger = true) {
        TargetableEnemyController* e = MakeEnemy(at, maxHealth);
        bw::GameObject* go = e->gameObject();
        go->SetLayer(kEnemyLayer);
        go->AddComponent<bw::CapsuleCollider>();
        auto* rb = go->AddComponent<bw::Rigidbody>();
        rb->SetIsKinematic(true);
        if (withSightTrigger) {
            auto* sight = go->AddComponent<bw::SphereCollider>();
            sight->SetRadius(3);
            sight->SetIsTrigger(true);
        }
        return e;
    }
    // The object stays inactive until its position and trigger sphere are set, so the blast does
    // not begin at the origin or without a radius. Initialize follows activation and hands over
    // the damage for the coming steps.
    ExplosionController* Blast(bw::Vector3 at, float radius, float damage, bool crit = false) {
        bw::GameObject* go = bw::GameObject::Create("Explosion");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* sphere = go->AddComponent<bw::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(true);
        auto* ex = go->AddComponent<ExplosionController>();
        go->SetActive(true);
        ex->Initialize(damage, crit, nullptr);
        return ex;
    }
    static float Lost(TargetableEnemyController* e) {
        return e->HealthController()->MaxHealth() - e->HealthController()->Health();
    }
};

TEST_F(AreaDamageTest, ExplosionHurtsEachBodyOnceWithFullDamageAtAnyDistance) {
    // Both stand inside the radius of 3. A falloff with distance would give the far one less than
    // 40, and a second hit through the trigger would give 80.
    TargetableEnemyController* near = Body({1, 0, 0});
    TargetableEnemyController* far = Body({0, 0, 2.5f});
    Frames(1);
    Blast({0, 0, 0}, 3, 40);
    Step(6);
    // Full damage at any distance; the sight trigger on the same body does not count twice.
    EXPECT_FLOAT_EQ(Lost(near), 40);
    EXPECT_FLOAT_EQ(Lost(far), 40);
}

// Only bodies inside the blast are hurt: a body just outside whose sight trigger reaches into the blast
// is spared.
TEST_F(AreaDamageTest, ABodyOutsideTheBlastIsSparedThoughItsSightTriggerReachesIn) {
    TargetableEnemyController* outside = Body({4.5f, 0, 0});  // sight radius 3 reaches 1.5 into the blast
    TargetableEnemyController* inside = Body({0, 0, 2});
    Frames(1);
    Blast({0, 0, 0}, 3, 40);
    Step(6);
    EXPECT_FLOAT_EQ(Lost(outside), 0);
    EXPECT_FLOAT_EQ(Lost(inside), 40);
}

TEST_F(AreaDamageTest, ExplosionStopsHurtingAfterThreeStepsAndGoesAfterItsLinger) {
    ExplosionController* ex = Blast({0, 0, 0}, 3, 40);
    // The reference turns null when the object is destroyed, so it can still be asked after the
    // explosion has gone; a plain pointer could not.
    bw::Ref<bw::GameObject> go = ex->gameObject();
    Step(4);
    EXPECT_FALSE(ex->IsDamaging());
    // Placed well inside the radius but after the damage window has closed, so five more steps
    // must leave it unhurt.
    TargetableEnemyController* late = Body({1, 0, 0});
    Step(5);
    EXPECT_FLOAT_EQ(Lost(late), 0);
    Step(static_cast<int>(std::ceil(ExplosionController::kLingerSeconds / bw::Time::FixedDeltaTime())) + 2);
    EXPECT_EQ(go.Get(), nullptr);
}

TEST_F(AreaDamageTest, ExplosionOptions) {
    struct Case {
        const char* name;
        bool unlimited;
        bool targetBosses;
        bool boss;
        float expectLost;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c :
         {Case{"plain", false, true, false, 40}, Case{"unlimited", true, true, false, inf},
          Case{"boss hurt by default", false, true, true, 40}, Case{"boss spared", false, false, true, 0}}) {
        SCOPED_TRACE(c.name);
        bw::GameObject* go = nullptr;
        TargetableEnemyController* e = nullptr;
        // The boss is put together by hand so that baseHealth and isBoss are set while the object
        // is inactive, before its components start.
        if (c.boss) {
            go = bw::GameObject::Create("Boss");
            go->SetActive(false);
            go->AddComponent<EnemyHealthController>()->baseHealth = 1000;
            auto* z = go->AddComponent<Brackwater::Zombies::ZombieController>();
            z->isBoss = true;
            go->SetLayer(kEnemyLayer);
            go->AddComponent<bw::CapsuleCollider>();
            go->AddComponent<bw::Rigidbody>()->SetIsKinematic(true);
            go->SetActive(true);
            e = z;
        } else {
            e = Body({0.5f, 0, 0});
            go = e->gameObject();
        }
        go->transform()->SetPosition({0.5f, 0, 0});
        Frames(1);
        // Blast is not used here because it activates the object itself, leaving no moment to set
        // the two options first.
        bw::GameObject* exGo = bw::GameObject::Create("Explosion");
        exGo->SetActive(false);
        auto* sphere = exGo->AddComponent<bw::SphereCollider>();
        sphere->SetRadius(3);
        sphere->SetIsTrigger(true);
        auto* ex = exGo->AddComponent<ExplosionController>();
        ex->unlimitedDamage = c.unlimited;
        ex->targetBosses = c.targetBosses;
        exGo->SetActive(true);
        ex->Initialize(40, false, nullptr);
        // The unlimited case may destroy the enemy, and the explosion may go by itself, so both
        // are held by references that can be tested for null.
        bw::Ref<TargetableEnemyController> alive = e;
        bw::Ref<bw::GameObject> blast = exGo;
        Step(4);
        if (std::isinf(c.expectLost)) {
            // Infinite damage kills whatever its maximum health.
            EXPECT_TRUE(!alive || alive->HealthController()->Health() <= 0);
        } else {
            EXPECT_FLOAT_EQ(Lost(alive.Get()), c.expectLost);
        }
        // Removed at once, not at the end of the frame, so nothing from this case stands in the
        // next one's blast.
        if (alive) bw::Object::DestroyImmediate(alive->gameObject());
        if (blast) bw::Object::DestroyImmediate(blast.Get());
    }
}

class ChannelTest : public AreaDamageTest {
protected:
    // The box reaches 2 units from the origin on each side, so bodies at x = -1, 0 and 1 are
    // inside it. Type, push and damage are set before activation, and contacts begin with the next
    // step.
    ChanneledDamager* Stream(ChanneledDamager::TargetType type, float damage, float pushMultiplier = 1) {
        bw::GameObject* go = bw::GameObject::Create("Stream");
        go->SetActive(false);
        auto* box = go->AddComponent<bw::BoxCollider>();
        box->SetSize({4, 4, 4});
        box->SetIsTrigger(true);
        auto* d = go->AddComponent<ChanneledDamager>();
        d->targetType = type;
        d->pushMultiplier = pushMultiplier;
        d->SetDamage(damage, 0, nullptr);
        go->SetActive(true);
        return d;
    }
    // Kinematic, so the body stays where it is put. The maximum health is set after activation
    // because the health component is reached through the controller, and 100 makes a loss
    // readable as a percentage.
    Brackwater::Player::PlayerController* Player(bw::Vector3 at) {
        bw::GameObject* go = bw::GameObject::Create("Player");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        go->AddComponent<bw::CapsuleCollider>();
        go->AddComponent<bw::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<Brackwater::Player::PlayerHealthController>();
        auto* p = go->AddComponent<Brackwater::Player::PlayerController>();
        go->SetActive(true);
        p->PlayerHealthController()->SetMaxHealth(100);
        return p;
    }
};

TEST_F(ChannelTest, StreamTicksAtMostEveryTenthOfASecondCappedAtAFifthOfMaxHealth) {
    TargetableEnemyController* small = Body({0, 0, 0}, 100, false);
    TargetableEnemyController* large = Body({1, 0, 0}, 1000, false);
    Frames(1);
    Stream(ChanneledDamager::TargetType::Enemy, 50);
    Step(2);  // enter, then the first stay hurts at once
    // The cap is a fifth of maximum health: 100 / 5 = 20 cuts the 50, while 1000 / 5 = 200 leaves
    // it whole.
    EXPECT_FLOAT_EQ(Lost(small), 20);
    EXPECT_FLOAT_EQ(Lost(large), 50);
    Step(3);  // 0.06 s later: still inside the tick
    EXPECT_FLOAT_EQ(Lost(large), 50);
    Step(11);  // 0.3 s in all: three or four ticks, never one per step
    // Each tick takes 50, so the loss divided by 50 counts them. A hit on each of the 15 steps
    // with contact would give 15.
    const float ticks = Lost(large) / 50;
    EXPECT_FLOAT_EQ(ticks, std::round(ticks));
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 4);
}

TEST_F(ChannelTest, TargetTypeChoosesWhoIsHurtAndThePlayerTakesPlayerDamage) {
    struct Case {
        ChanneledDamager::TargetType type;
        bool enemyHurt;
        bool playerHurt;
    };
    for (Case c : {Case{ChanneledDamager::TargetType::Enemy, true, false},
                   Case{ChanneledDamager::TargetType::Player, false, true},
                   Case{ChanneledDamager::TargetType::Both, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TargetableEnemyController* e = Body({1, 0, 0}, 1000, false);
        Brackwater::Player::PlayerController* p = Player({-1, 0, 0});
        Step(110);  // past the player's spawn protection
        ChanneledDamager* d = Stream(c.type, 30);
        Step(2);
        EXPECT_EQ(Lost(e) > 0, c.enemyHurt);
        HealthController* ph = p->PlayerHealthController();
        // The player loses 2, not the stream's 30, so enemy damage and player damage are separate
        // amounts.
        EXPECT_FLOAT_EQ(ph->MaxHealth() - ph->Health(), c.playerHurt ? 2.0f : 0.0f);
        // The player is never credited to the stream's weapon.
        EXPECT_EQ(ph->LastDamagerWeapon(), nullptr);
        bw::Object::DestroyImmediate(e->gameObject());
        bw::Object::DestroyImmediate(p->gameObject());
        bw::Object::DestroyImmediate(d->gameObject());
    }
}

TEST_F(ChannelTest, ShockTrapGrowsOneBeamAFrameAndAimsAboveEachHurtEnemy) {
    for (float x : {-1.0f, 0.0f, 1.0f}) Body({x, 0, 0}, 1000, false);
    Frames(1);
    bw::GameObject* beamTemplate = bw::GameObject::Create("Lightning");
    beamTemplate->SetActive(false);
    beamTemplate->AddComponent<SimpleLightningController>();

    bw::GameObject* go = bw::GameObject::Create("Trap");
    go->SetActive(false);
    auto* box = go->AddComponent<bw::BoxCollider>();
    box->SetSize({6, 4, 6});
    box->SetIsTrigger(true);
    auto* trap = go->AddComponent<ShockTrapController>();
    trap->lightningControllerReference = beamTemplate;
    trap->lifetime = 0;  // never ends by itself
    go->SetActive(true);
    trap->SetDamage(1, 0, nullptr);

    Step(1);  // all three recorded in one step
    std::size_t counts[3];
    for (std::size_t& c : counts) {
        // Half a step per frame, so some frames pass without a physics step; the beam count must
        // still grow with each frame.
        Frames(1, bw::Time::FixedDeltaTime() * 0.5f);
        c = trap->BeamCount();
    }
    // Together with the final count of 3 this pins the sequence to 1, 2, 3.
    EXPECT_EQ(counts[0] + 1, counts[1]);
    EXPECT_EQ(counts[1] + 1, counts[2]);
    EXPECT_EQ(trap->BeamCount(), 3u);
    for (std::size_t i = 0; i < trap->BeamCount(); ++i) {
        EXPECT_TRUE(trap->Beam(i)->IsActive());
        EXPECT_FLOAT_EQ(trap->Beam(i)->EnforcedDestination.y, 2.0f);
    }
    // Six seconds of ticks show that a lifetime of 0 means no limit, not an immediate end.
    Step(300);
    EXPECT_NE(trap->gameObject(), nullptr);
    EXPECT_FALSE(trap->IsDestroyRequested());
}

TEST_F(AreaDamageTest, LaserEndsBeforeAWallOrAtItsFullLengthInTheOpen) {
    struct Case {
        bool wall;
        float expectEndZ;
    };
    // The wall is 1 deep around z = 10, so its face is at 9.5 and the beam stops 0.25 before it,
    // at 9.25. With no wall it runs 100 units.
    for (Case c : {Case{true, 9.5f - 0.25f}, Case{false, 100.0f}}) {
        SCOPED_TRACE(c.wall);
        bw::GameObject* wall = nullptr;
        if (c.wall) {
            wall = bw::GameObject::Create("Wall");
            wall->SetLayer(kWallLayer);
            wall->transform()->SetPosition({0, 0, 10});
            wall->AddComponent<bw::BoxCollider>()->SetSize({10, 10, 1});
        }
        bw::GameObject* linePrefab = bw::GameObject::Create("Line");
        linePrefab->SetActive(false);
        linePrefab->AddComponent<bw::LineRenderer>();
        bw::GameObject* go = bw::GameObject::Create("Laser");
        go->SetActive(false);
        auto* laser = go->AddComponent<LaserBeamController>();
        laser->beamLineRendererPrefab = linePrefab;
        laser->beamEndOffset = 0.25f;
        go->SetActive(true);
        Step(1);
        laser->SetActive(true);
        bw::Collider* hit = laser->OnFixedUpdate();
        EXPECT_EQ(hit != nullptr, c.wall);
        const auto& points = laser->Line()->positions;
        // Eight points, yet the loop below divides by 6: point 3 lies at 9.25 × 3 / 6 = 4.625, and
        // point 6 already has the end's z, which the last one repeats.
        ASSERT_EQ(points.size(), 8u);
        EXPECT_NEAR(points.back().z, c.expectEndZ, 0.06f);
        // Pointing along world forward: no wobble along z, so the inner points stay on the line's z.
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            EXPECT_NEAR(points[i].z, c.expectEndZ * static_cast<float>(i) / 6.0f, 0.06f);
        bw::Object::DestroyImmediate(go);
        // The wall must go, or it would stop the beam of the open case as well.
        if (wall) bw::Object::DestroyImmediate(wall);
        bw::Object::DestroyImmediate(linePrefab);
    }
}

TEST_F(AreaDamageTest, LaserWithoutItsPartsDoesNothing) {
    bw::GameObject* go = bw::GameObject::Create("Laser");
    auto* laser = go->AddComponent<LaserBeamController>();  // no line template
    Step(1);
    laser->SetActive(true);
    // With no template there is no line to draw, so the beam reports no hit and creates no line
    // even though it was switched on.
    EXPECT_EQ(laser->OnFixedUpdate(), nullptr);
    EXPECT_EQ(laser->Line(), nullptr);
}

}  // namespace
