#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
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
    body->SetUseGravity(false);
    auto* box = corpse->AddComponent<bw::BoxCollider>();
    auto* despawn = corpse->AddComponent<ZombieDelayDespawn>();
    despawn->Initialize({bw::Ref<bw::Rigidbody>(body)}, {bw::Ref<bw::Collider>(box)});
    bw::Ref<bw::GameObject> ref = corpse;
    // Sliding: the countdown never starts.
    for (int i = 0; i < 240; ++i) {
        body->SetVelocity({1, 0, 0});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(despawn->ragdollDelay, 1.5f);
    body->SetVelocity({});
    Frames(88);  // 1.47 s
    EXPECT_FALSE(despawn->IsFrozen());
    Frames(3);
    EXPECT_TRUE(despawn->IsFrozen());
    EXPECT_TRUE(body->IsKinematic());
    float frozenAt = corpse->transform()->Position().y;
    Frames(30);
    EXPECT_NEAR(corpse->transform()->Position().y, frozenAt - 0.5f, 0.05f);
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
    Frames(100);
    EXPECT_TRUE(despawn->IsFrozen());
}

class TemplateZombies : public ZombieWorldTest {
protected:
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
    bw::Ref<bw::GameObject> model = body->gameObject();
    zombie->HealthController()->HurtThis(-1e6f, zombie->transform()->Position() + bw::Vector3(0, 1.2f, 0),
                                         {0, 2, 6}, DamageType::Base, false);
    Frames(1);
    ASSERT_TRUE(model);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(model->GetComponent<ZombieDelayDespawn>());
    bool removed = false;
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
    Frames(2);
    StartPlay();
    zombie->ZombieStateManager()->SetState(ZState::Chasing);
    Frames(12);  // 0.2 s into the swing
    ASSERT_TRUE(zombie->ZombieCombatController()->IsSwinging());
    zombie->HealthController()->HurtThis(-1, {}, {}, DamageType::Base, false);
    Frames(30);
    EXPECT_FLOAT_EQ(player->PlayerHealthController()->Health(),
                    100 - zombie->ZombieCombatController()->attackDamage);
    Frames(30);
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
    zombie->ZombieStateManager()->SetState(ZState::Chasing);
    Frames(30);
    EXPECT_TRUE(zombie->ZombieStateManager()->IsStopped());
    EXPECT_LT(zombie->transform()->Position().z, 0.01f);
    EXPECT_GT(zombie->transform()->Position().z, -0.01f);
    Frames(60);
    EXPECT_FALSE(zombie->ZombieStateManager()->IsStopped());
    EXPECT_EQ(zombie->ZombieStateManager()->State(), ZState::Chasing);
    Frames(30);
    EXPECT_LT(zombie->transform()->Position().z, -0.5f);
}

TEST_F(TemplateZombies, ASleepingWalkerShowsItsMarkerUntilItStartsMoving) {
    bw::GameObject* refs = bw::GameObject::Create("References");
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
    EXPECT_FALSE(zombie->ZombieAnimationController()->IsSleepingMarkerShown());
}

}  // namespace
}  // namespace Brackwater::test
