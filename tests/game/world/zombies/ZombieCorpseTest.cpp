/*
 * Follows zombies past their death and through behaviour that needs a real body. The first tests
 * drive ZombieDelayDespawn on a bare object through rest, freeze, sinking and removal. The later
 * ones instantiate zombie templates, whose animator, ragdoll, colliders and health bar the simpler
 * fixture zombies don't offer, and check kills, swings, rising, collision layers, bars and the
 * sleeping marker. Timing is counted in frames at 60 a second, with a few frames of slack on
 * either side of each limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/world/zombies/ZombieDelayDespawn.h"
#include "tests/game/world/zombies/ZombieWorldFixture.h"

namespace Brackwater::test {
namespace {

using DamageType = HealthController::DamageType;
using Zombies::ZombieDelayDespawn;

class ZombieCorpses : public ZombieWorldTest {};

TEST_F(ZombieCorpses, ACorpseRestsOneAndAHalfSecondsThenSinksForOneAndIsRemoved) {
    bw::GameObject* corpse = bw::GameObject::Create("Corpse");
    corpse->transform()->SetPosition({0, 5, 0});
    auto* body = corpse->AddComponent<bw::Rigidbody>();
    // Without gravity the corpse moves only by the velocity set here, so the test decides when it
    // is at rest.
    body->SetUseGravity(false);
    auto* box = corpse->AddComponent<bw::BoxCollider>();
    auto* despawn = corpse->AddComponent<ZombieDelayDespawn>();
    despawn->Initialize({bw::Ref<bw::Rigidbody>(body)}, {bw::Ref<bw::Collider>(box)});
    bw::Ref<bw::GameObject> ref = corpse;
    // Sliding: the countdown never starts.
    for (int i = 0; i < 240; ++i) {
        // Set again every frame so that nothing can slow the body to rest during these 4 s.
        body->SetVelocity({1, 0, 0});
        Frames(1);
    }
    // The delay is still whole after 4 s of sliding, so none of it was used up while the body
    // moved.
    EXPECT_FLOAT_EQ(despawn->ragdollDelay, 1.5f);
    body->SetVelocity({});
    Frames(88);  // 1.47 s
    EXPECT_FALSE(despawn->IsFrozen());
    // 91 frames make 1.52 s, just past the delay of 1.5 s.
    Frames(3);
    EXPECT_TRUE(despawn->IsFrozen());
    // Once kinematic, the body no longer answers to physics, so the ground can't hold up the
    // sinking corpse.
    EXPECT_TRUE(body->IsKinematic());
    float frozenAt = corpse->transform()->Position().y;
    Frames(30);
    // Half a second lowers it by half a unit, a rate of one unit a second.
    EXPECT_NEAR(corpse->transform()->Position().y, frozenAt - 0.5f, 0.05f);
    // 58 frames after the freeze check the corpse is still there; four more take it past the full
    // second.
    Frames(28);
    EXPECT_TRUE(ref);
    Frames(4);
    EXPECT_FALSE(ref);
}

TEST_F(ZombieCorpses, ACorpseFallenBelowTheLevelCountsDownWhileFalling) {
    bw::GameObject* corpse = bw::GameObject::Create("Corpse");
    corpse->transform()->SetPosition({0, -20, 0});
    auto* body = corpse->AddComponent<bw::Rigidbody>();
    auto* despawn = corpse->AddComponent<ZombieDelayDespawn>();
    despawn->Initialize({bw::Ref<bw::Rigidbody>(body)}, {});
    // Gravity is left on, so the body never comes to rest, yet 100 frames (1.67 s) are enough to
    // outlast the delay. The empty collider list is accepted as well.
    Frames(100);
    EXPECT_TRUE(despawn->IsFrozen());
}

class TemplateZombies : public ZombieWorldTest {
protected:
    // Gives null when the template can't be instantiated, so a caller can assert on the result
    // before using it.
    Zombie* Walker(bw::Vector3 at) {
        bw::GameObject* go = bw::Template::Instantiate("templates/zombies/Walker.json", at, bw::Quaternion());
        return go ? go->GetComponent<Zombie>() : nullptr;
    }
};

// Killed on solid ground the body falls as one piece, comes to rest, sinks and is gone, whatever its
// ragdoll bodies' sleep settings say.
TEST_F(TemplateZombies, AKilledWalkerFallsComesToRestAndIsRemoved) {
    Bake();
    Zombie* zombie = Walker({0, 0, 0});
    ASSERT_TRUE(zombie);
    MakePlayer({0, 0, -10});
    Frames(2);
    auto* animation = zombie->ZombieAnimationController();
    bw::Rigidbody* body = animation->GetBaseRigidbody();
    ASSERT_TRUE(body);
    EXPECT_EQ(animation->allRagdollColliders[0]->gameObject()->Layer(), 13);
    // The model has to be tracked apart from the zombie: it stays behind as the corpse and carries
    // the despawn component itself.
    bw::Ref<bw::GameObject> model = body->gameObject();
    zombie->HealthController()->HurtThis(-1e6f, zombie->transform()->Position() + bw::Vector3(0, 1.2f, 0),
                                         {0, 2, 6}, DamageType::Base, false);
    Frames(1);
    ASSERT_TRUE(model);
    // The ragdoll is handed over to physics by the first frame after the kill.
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(model->GetComponent<ZombieDelayDespawn>());
    bool removed = false;
    // Allows up to 20 s, since the time a falling body needs to settle isn't fixed, but stops as
    // soon as the model is gone.
    for (int i = 0; i < 60 * 20 && !removed; ++i) {
        Frames(1);
        removed = !model;
    }
    EXPECT_TRUE(removed);
}

TEST_F(TemplateZombies, TheAnimatorsHitMomentHurtsThePlayerEvenWhenAHitReactionPlaysMidSwing) {
    Bake();
    Zombie* zombie = Walker({0, 0, 0});
    auto* player = MakePlayer({0, 0, 1.2f});
    Frames(140);  // past the new player's 2 s of protection
    StartPlay();
    zombie->ZombieStateManager()->SetState(ZState::Chasing);
    Frames(12);  // 0.2 s into the swing
    ASSERT_TRUE(zombie->ZombieCombatController()->IsSwinging());
    // One point of damage is enough to set off the hit reaction while the swing is still under
    // way.
    zombie->HealthController()->HurtThis(-1, {}, {}, DamageType::Base, false);
    Frames(30);
    // Exactly one blow's damage is missing: the reaction neither swallows the hit moment nor makes
    // it count twice.
    EXPECT_FLOAT_EQ(player->PlayerHealthController()->Health(),
                    100 - zombie->ZombieCombatController()->attackDamage);
    Frames(30);
    // Both controllers keep a swinging flag, and both have to be cleared or the zombie would stay
    // stuck in its attack.
    EXPECT_FALSE(zombie->ZombieCombatController()->IsSwinging());
    EXPECT_FALSE(zombie->ZombieStateManager()->IsSwinging());
}

TEST_F(TemplateZombies, ARisingWalkerHoldsStillUntilItsRiseEndsThenChases) {
    Bake();
    Zombie* zombie = Walker({0, 0, 0});
    MakePlayer({0, 0, -12});
    Frames(2);
    StartPlay();
    zombie->ZombieAnimationController()->RiseFromGround(true);
    // Asked for during the rise on purpose: the request has to be remembered and take effect only
    // when the rise ends.
    zombie->ZombieStateManager()->SetState(ZState::Chasing);
    Frames(30);
    EXPECT_TRUE(zombie->ZombieStateManager()->IsStopped());
    EXPECT_LT(zombie->transform()->Position().z, 0.01f);
    EXPECT_GT(zombie->transform()->Position().z, -0.01f);
    Frames(60);
    EXPECT_FALSE(zombie->ZombieStateManager()->IsStopped());
    EXPECT_EQ(zombie->ZombieStateManager()->State(), ZState::Chasing);
    Frames(30);
    // The player is at z -12, so a real chase shows up as movement towards negative z.
    EXPECT_LT(zombie->transform()->Position().z, -0.5f);
}

// Sight volumes and bodies of a clump never pair among themselves: the pairs grow with the clump (each body
// stands on the ground), not with its square.
TEST_F(TemplateZombies, AClumpOfZombiesCostsNoPairsAmongItself) {
    Bake();
    // A grid of 8 columns and 5 rows, 0.9 apart; i / 8 is a whole-number division that picks the
    // row.
    for (int i = 0; i < 40; ++i) Walker({(i % 8) * 0.9f - 3.5f, 0, (i / 8) * 0.9f});
    MakePlayer({0, 0, -20});
    Frames(10);
    // The limit is two pairs for each of the 40 zombies. If all of them paired with one another,
    // that alone would be 780.
    EXPECT_LT(bw::PhysicsWorld::Get().ContactPairCount(), 80u);
}

// Only zombies among themselves are kept apart by their agents alone: a corpse's ragdoll (layer 13)
// lands on a living zombie, and ground and walls still meet the living.
TEST_F(TemplateZombies, ACorpseComesToRestOnALivingZombie) {
    Bake();
    Zombie* living = Walker({0, 0, 0});
    ASSERT_TRUE(living);
    MakePlayer({0, 0, -20});
    Frames(2);
    // Layer 7, the living zombies, ignores only itself; it must still meet the layers listed next.
    EXPECT_TRUE(bw::Physics::GetIgnoreLayerCollision(7, 7));
    for (int other : {3, 13, 16}) EXPECT_FALSE(bw::Physics::GetIgnoreLayerCollision(7, other)) << other;
    bw::GameObject* limb = bw::GameObject::Create("Limb");
    limb->SetLayer(13);
    limb->transform()->SetPosition({0, 3, 0});
    limb->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    limb->AddComponent<bw::BoxCollider>();
    limb->AddComponent<bw::Rigidbody>();
    // Two seconds let the box fall from y 3 and settle. Had it passed through the zombie, it would
    // lie near the ground at about 0.15, half its size.
    Frames(120);
    // The living body's capsule is 1.8 m tall.
    EXPECT_GT(limb->transform()->Position().y, 1.7f);
}

// Bars over zombies read flat on the screen whichever way each zombie faces, as the player's does.
TEST_F(TemplateZombies, EveryKindsHealthBarFacesTheLevelCamera) {
    Bake();
    MakePlayer({0, 0, -20});
    bw::GameObject* cam = bw::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 14, -9});
    cam->transform()->LookAt(bw::Vector3(0, 0, 0));
    cam->AddComponent<bw::Camera>();
    const char* kinds[] = {"Walker", "Runner", "Brute", "Spitter", "Patroller", "Boss"};
    std::vector<bw::Transform*> bars;
    float turn = 0;
    for (const char* kind : kinds) {
        // Gives each kind a different heading, so a bar that merely turned with its zombie would
        // miss the camera's rotation.
        turn += 70;
        bw::GameObject* go =
            bw::Template::Instantiate(std::string("templates/zombies/") + kind + ".json",
                                      {turn / 20.0f, 0, 4}, bw::Quaternion::Euler(0, turn, 0));
        ASSERT_TRUE(go) << kind;
        bw::Transform* bar = go->transform()->Find("HealthBar");
        ASSERT_TRUE(bar) << kind;
        bars.push_back(bar);
    }
    Frames(2);
    const bw::Quaternion want = cam->transform()->Rotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    for (std::size_t i = 0; i < bars.size(); ++i)
        EXPECT_GT(std::fabs(bw::Quaternion::Dot(bars[i]->Rotation(), want)), 0.9999f) << kinds[i];
}

TEST_F(TemplateZombies, ASleepingWalkerShowsItsMarkerUntilItStartsMoving) {
    bw::GameObject* refs = bw::GameObject::Create("References");
    // The marker's path must be set before the manager becomes active, and the manager must exist
    // before the walker is made.
    refs->SetActive(false);
    refs->AddComponent<Managers::GameObjectReferenceManager>()->SleepingPrefab.SetPath(
        "templates/zombies/SleepingMarker.json");
    refs->SetActive(true);
    Bake();
    Zombie* zombie = Walker({0, 0, 0});
    MakePlayer({0, 0, -12});
    Frames(3);
    EXPECT_TRUE(zombie->ZombieAnimationController()->IsSleepingMarkerShown());
    StartPlay();
    zombie->ZombieStateManager()->SetState(ZState::Chasing);
    // No frame is run after SetState, so the marker has to vanish within that call.
    EXPECT_FALSE(zombie->ZombieAnimationController()->IsSleepingMarkerShown());
}

}  // namespace
}  // namespace Brackwater::test
