/*
 * Fires the shipped projectiles, laser and trap at the shipped zombie template and checks that
 * they act on its body and not on the wide trigger sphere around it. The set-up gives the zombies
 * ground and a navigation mesh; helpers spawn a zombie, launch a projectile from a height of 1 m,
 * and clear the scene between cases. Tests step twice after spawning before they read full health,
 * then watch health changes to learn when and where a hit fell. The later tests follow what
 * remains after a hit: a stuck model, a pinned body, a beam that goes out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/projectiles/BulletController.h"
#include "game/combat/projectiles/FoamDartController.h"
#include "game/combat/projectiles/HarpoonController.h"
#include "game/combat/projectiles/ProjectilePrototypes.h"
#include "game/combat/weapons/LaserBeamController.h"
#include "game/combat/weapons/ShockTrapController.h"
#include "game/combat/weapons/SimpleLightningController.h"
#include "game/core/GameManager.h"
#include "game/world/zombies/ZombieAnimationController.h"
#include "tests/game/combat/weapons/WeaponFixture.h"

namespace Brackwater::Player::test {
namespace {

// The shipped zombies carry a wide trigger sphere for their sight. Shots fired at them from the
// player's side must pass through it and strike the body.
class ShotsAtZombieTemplates : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // These counters and the run state are static and would carry over from an earlier test,
        // so they are cleared before the new manager appears.
        Managers::GameManager::ResetCachedCounters();
        Managers::GameManager::ResetRunState();
        bw::GameObject::Create("GameManager")->AddComponent<Managers::GameManager>();
        // Ground and a mesh to stand on: a zombie off the mesh removes itself.
        bw::GameObject* ground = bw::GameObject::Create("Ground");
        ground->SetLayer(3);
        // Half of the 0.5 m thickness above a centre at -0.25 puts the top at y = 0, the height at
        // which zombies are placed.
        ground->transform()->SetPosition({0, -0.25f, 0});
        ground->transform()->SetLocalScale({60, 0.5f, 60});
        ground->AddComponent<bw::BoxCollider>();
        auto* surface = bw::GameObject::Create("Navigation")->AddComponent<bw::NavMeshSurface>();
        // Baking is done by hand, after the ground exists, so the mesh is ready before the first
        // zombie and a failed bake stops the set-up.
        surface->bakeOnLoad = false;
        ASSERT_TRUE(surface->Bake());
    }
    // Returns null after recording a failure if the template or its health component is absent, so
    // callers check before going on. The object is remembered for the clean-up.
    Zombies::EnemyHealthController* Zombie(const std::string& kind, bw::Vector3 at) {
        bw::GameObject* go =
            bw::Template::Instantiate("templates/zombies/" + kind + ".json", at, bw::Quaternion::Identity());
        EXPECT_TRUE(go) << kind;
        zombies_.push_back(go);
        auto* health = go ? go->GetComponent<Zombies::EnemyHealthController>() : nullptr;
        EXPECT_TRUE(health) << kind;
        return health;
    }
    void ClearZombies() {
        // A zombie may have removed itself by now; its reference is then empty and is skipped. The
        // closing step lets the destruction take effect before the next spawn.
        for (bw::Ref<bw::GameObject>& z : zombies_)
            if (z) bw::Object::Destroy(z.Get());
        zombies_.clear();
        Step();
    }
    // Where a projectile was when a zombie first lost health, and what it lost in all.
    struct Strike {
        // Stays false if the zombie never loses health, in which case the point means nothing and
        // must not be compared.
        bool hit = false;
        bw::Vector3 point;
        float lost = 0;
    };
    // Fires along +z at a Walker placed at the given distance and waits 90 steps, 1.8 s. The
    // damage should leave the zombie alive, since its health is read at the end.
    Strike Shoot(const std::string& projectile, float distance, float damage) {
        Zombies::EnemyHealthController* zombie = Zombie("Walker", {0, 0, distance});
        if (!zombie) return {};
        Step(2);
        // Read after the two steps, because health is refilled when the enemy registers with the
        // level; an earlier reading could be out of date.
        const float full = zombie->Health();
        Strike strike;
        bw::GameObject* go = ProjectilePrototypes::Spawn(
            *bw::AssetDatabase::Load<bw::Template>("templates/weapons/projectiles/" + projectile + ".json"),
            {0, 1, 0}, bw::Quaternion::Identity());
        // The projectile may be destroyed by its own impact, so the callback tests this reference
        // before asking for a position.
        bw::Ref<bw::GameObject> shot = go;
        bw::Subscription sub = zombie->OnHealthChanged.Subscribe([&](float now) {
            if (now < full && !strike.hit && shot) {
                strike.hit = true;
                // Taken inside the health callback, at the moment of the hit; after the 90 steps
                // the projectile may no longer exist to be asked.
                strike.point = shot->transform()->Position();
            }
        });
        go->GetComponent<BulletController>()->FireThis({0, 1, distance}, 0, damage, false, nullptr, -1, -1);
        Step(90);
        // The total counts every loss during the wait, so a rocket's contact and its later blast
        // are added together.
        strike.lost = full - zombie->Health();
        ClearZombies();
        return strike;
    }
    // Returns with the projectile still in flight, so a caller can take hold of its model or
    // rigidbody before stepping to the impact.
    BulletController* Launch(const std::string& projectile, bw::Vector3 target, float damage,
                             bool penetrate = false) {
        bw::GameObject* go = ProjectilePrototypes::Spawn(
            *bw::AssetDatabase::Load<bw::Template>("templates/weapons/projectiles/" + projectile + ".json"),
            {0, 1, 0}, bw::Quaternion::Identity());
        auto* shot = go->GetComponent<BulletController>();
        shot->PenetrateByDefault = penetrate;
        shot->FireThis(target, 0, damage, false, nullptr, -1, -1);
        return shot;
    }
    // References and not raw pointers, since zombies can disappear on their own between spawning
    // and clearing.
    std::vector<bw::Ref<bw::GameObject>> zombies_;
};

TEST_F(ShotsAtZombieTemplates, BulletsAndRocketsStrikeTheBodyForFullDamageThroughTheSightSphere) {
    struct Case {
        const char* projectile;
        float distance;
    } cases[] = {
        {"Bullet", 6}, {"Bullet", 10}, {"Bullet", 15}, {"Rocket", 6}, {"Rocket", 10}, {"Rocket", 15},
    };
    for (const Case& c : cases) {
        // The distances separate body from sphere. At 15 m a hit on the 7 m sphere would be
        // recorded near z = 8 and at 10 m near z = 3, far outside the tolerance of 0.9. At 6 m the
        // shot starts inside the sphere.
        const Strike s = Shoot(c.projectile, c.distance, 20);
        const std::string name = std::string(c.projectile) + " at " + std::to_string(c.distance) + " m";
        ASSERT_TRUE(s.hit) << name;
        // The body's capsule is 0.4 m wide; the sight sphere's edge is 7 m out.
        EXPECT_NEAR(s.point.z, c.distance, 0.9f) << name;
        EXPECT_NEAR(s.lost, 20, 1e-3) << name << ": a rocket's direct half and its blast's half";
    }
}

// The beam ends on the body, not on the sight sphere, and its damage volume turns with it.
TEST_F(ShotsAtZombieTemplates, TheLaserReachesTheBodyWithinItsRange) {
    bw::GameObject* go =
        bw::AssetDatabase::Load<bw::Template>("templates/weapons/laser_epic.json")->Instantiate();
    auto* laser = go->GetComponent<GunController>();
    ASSERT_TRUE(laser);
    laser->Initialize(1, 0, Record());
    GeneralGameplay::LaserBeamController* beam = laser->laserBeamController.Get();
    ASSERT_TRUE(beam);
    for (float distance : {6.0f, 10.0f}) {
        Zombies::EnemyHealthController* zombie = Zombie("Walker", {0, 0, distance});
        ASSERT_TRUE(zombie);
        Step(2);
        const float full = zombie->Health();
        bool hurt = false;
        float beamEnd = 0;
        bw::Subscription sub = zombie->OnHealthChanged.Subscribe([&](float now) {
            // Keeps the first loss alone: the beam goes on hurting, and later calls would
            // overwrite the end point with newer ones.
            if (now >= full || hurt) return;
            hurt = true;
            if (beam->Line()) beamEnd = beam->Line()->positions.back().z;
        });
        for (int i = 0; i < 40 && !hurt; ++i) {
            // Feeding every second step, 0.04 s apart, keeps the stream alive; the beam needs a
            // moment of steady feeding before it appears. The loop ends as soon as the zombie is
            // hurt.
            if (i % 2 == 0) laser->ShootThis({0, 0.5f, distance});
            Step();
        }
        EXPECT_TRUE(hurt) << distance << " m";
        // The beam should stop at the near side of the body, 0.4 m before its centre: about 5.6
        // for the zombie at 6 m.
        EXPECT_NEAR(beamEnd, distance - 0.4f, 0.3f) << distance << " m";
        // The callback refers to variables of this round, so it is detached before the zombie is
        // cleared and they go out of scope.
        sub.Reset();
        Step(10);  // the stream and its beam stop
        ClearZombies();
    }
}

TEST_F(ShotsAtZombieTemplates, TheShockTrapsLightningFindsBodiesNotSightVolumes) {
    bw::Template* trapTemplate =
        bw::AssetDatabase::Load<bw::Template>("templates/weapons/projectiles/ShockTrap.json").get();
    ASSERT_TRUE(trapTemplate);
    struct Case {
        float distance;
        bool reached;
    } cases[] = {{5, false}, {2, true}};  // the trap's volume is 3 m; the sight sphere 7 m
    // At 5 m the trap stands inside the zombie's 7 m sight sphere but its own 3 m volume falls
    // short of the body, so an overlap with the sphere alone must do nothing. At 2 m the body is
    // within the volume.
    for (const Case& c : cases) {
        Zombies::EnemyHealthController* zombie = Zombie("Walker", {c.distance, 0, 0});
        ASSERT_TRUE(zombie);
        Step(2);
        const float full = zombie->Health();
        bw::GameObject* go =
            ProjectilePrototypes::Spawn(*trapTemplate, {0, 0, 0}, bw::Quaternion::Identity());
        auto* trap = go->GetComponent<ShockTrapController>();
        ASSERT_TRUE(trap);
        trap->SetDamage(5, 0, nullptr);
        Step(20);
        EXPECT_EQ(zombie->Health() < full, c.reached) << c.distance << " m";
        // The count is checked first because a trap that has found nobody may have no beam to ask
        // for.
        const bool lit = trap->BeamCount() > 0 && trap->Beam(0) && trap->Beam(0)->IsActive();
        EXPECT_EQ(lit, c.reached) << c.distance << " m";
        if (lit) {
            // The lightning must end at the zombie's own x, 2 in the row that is reached, and not
            // at a point on the sphere.
            const bw::Vector3 to = trap->Beam(0)->EnforcedDestination;
            EXPECT_NEAR(to.x, c.distance, 1e-3);
        }
        bw::Object::Destroy(go);
        ClearZombies();
    }
}

// The dart's model stays stuck in the zombie it struck, at its body, for 4 s.
TEST_F(ShotsAtZombieTemplates, AFoamDartSticksInTheZombieItStrikes) {
    Zombies::EnemyHealthController* zombie = Zombie("Walker", {0, 0, 8});
    ASSERT_TRUE(zombie);
    Step(2);
    const float full = zombie->Health();
    auto* dart = static_cast<FoamDartController*>(Launch("FoamDart", {0, 1, 8}, 12));
    ASSERT_TRUE(dynamic_cast<FoamDartController*>(dart));
    // The model is followed apart from the dart, because on a hit it changes parent and has to
    // last longer than the flight.
    bw::Ref<bw::Transform> model = dart->dartObjectTransform.Get();
    ASSERT_TRUE(model);
    Step(40);
    EXPECT_NEAR(full - zombie->Health(), 12, 1e-3);
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->IsChildOf(zombie->transform()));
    EXPECT_NEAR(model->Position().z, 8, 0.9f);
    // 4.2 s counted from a moment after the strike, so the 4 s have passed whenever in the 40
    // steps the dart landed.
    Step(static_cast<int>(4.2f / bw::Time::FixedDeltaTime()));
    EXPECT_FALSE(model);
}

// A harpoon passes through what it kills and carries the body off, pinned to itself; in a wall it sticks.
TEST_F(ShotsAtZombieTemplates, AHarpoonPinsTheBodyOfTheZombieItKillsAndSticksInWalls) {
    // The zombie stands at 6 m and the harpoon is aimed at 20 m with penetration on, so it has
    // room to fly on after the kill. The damage of 1e5 is there to make the kill certain.
    Zombies::EnemyHealthController* zombie = Zombie("Walker", {0, 0, 6});
    ASSERT_TRUE(zombie);
    auto* animation = zombie->GetComponent<Zombies::ZombieAnimationController>();
    ASSERT_TRUE(animation);
    // Taken while the zombie is alive, and held by reference so the test can tell whether the body
    // survives the death.
    bw::Ref<bw::Rigidbody> corpse = animation->GetBaseRigidbody();
    ASSERT_TRUE(corpse);
    Step(2);
    auto* harpoon = static_cast<HarpoonController*>(Launch("Harpoon", {0, 1, 20}, 1e5f, true));
    ASSERT_TRUE(dynamic_cast<HarpoonController*>(harpoon));
    bw::Ref<bw::Rigidbody> spear = harpoon->rb.Get();
    Step(20);
    ASSERT_TRUE(corpse);
    // The joint sits on the corpse and names the spear as its other end, which is how the body is
    // carried along.
    auto* joint = corpse->gameObject()->GetComponent<bw::FixedJoint>();
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->ConnectedBody(), spear.Get());

    bw::GameObject* wall = bw::GameObject::Create("Wall");
    wall->SetLayer(16);
    // Placed off to the side at x = 3, out of the line of the first harpoon, which flew straight
    // along z.
    wall->transform()->SetPosition({3, 1, 5});
    wall->transform()->SetLocalScale({1, 3, 0.5f});
    wall->AddComponent<bw::BoxCollider>();
    Step();
    auto* second = static_cast<HarpoonController*>(Launch("Harpoon", {3, 1, 5}, 10));
    // Taken before the impact: as with the dart, the model ends up under what was struck, whatever
    // happens to the projectile.
    bw::Ref<bw::Transform> model = second->gFXTransform.Get();
    Step(30);
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->IsChildOf(wall->transform()));
    // The wall's centre is at z = 5, so the model must have stopped on the side it came from.
    EXPECT_LT(model->Position().z, 5.0f);
}

// A trap whose only enemy dies under it turns its beam off and hurts nothing more.
TEST_F(ShotsAtZombieTemplates, AShockTrapWhoseEnemyDiesUnderItGoesDark) {
    Zombies::EnemyHealthController* zombie = Zombie("Walker", {1, 0, 0});
    ASSERT_TRUE(zombie);
    Step(2);
    bw::GameObject* go = ProjectilePrototypes::Spawn(
        *bw::AssetDatabase::Load<bw::Template>("templates/weapons/projectiles/ShockTrap.json"), {0, 0, 0},
        bw::Quaternion::Identity());
    auto* trap = go->GetComponent<ShockTrapController>();
    ASSERT_TRUE(trap);
    trap->SetDamage(5, 0, nullptr);
    Step(10);
    ASSERT_EQ(trap->BeamCount(), 1u);
    ASSERT_TRUE(trap->Beam(0)->IsActive());
    // Capturing begins before the kill, so errors from the death and from the trap losing its
    // target are both caught.
    bw::LogCapture log;
    // Damage is passed as a negative change. Going 1 beyond the current health makes it fatal:
    // with 100 left the change is -101 and the result -1.
    zombie->HurtThis(-zombie->Health() - 1, zombie->transform()->Position(), {},
                     HealthController::DamageType::Base, true);
    ASSERT_LE(zombie->Health(), 0);
    Step(20);
    // The beam object is still there to be asked; it is switched off, not removed.
    EXPECT_FALSE(trap->Beam(0)->IsActive());
    EXPECT_EQ(log.CountErrors(), 0);
}

}  // namespace
}  // namespace Brackwater::Player::test
