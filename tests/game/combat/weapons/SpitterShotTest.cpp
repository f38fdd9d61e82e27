/*
 * Puts one ranged zombie through a single spit and follows it from launch to burst. The zombie is
 * set to chasing and its swing-completed handler is called directly, so the shot needs no wait for
 * an animation. The test then finds the projectile in the scene, checks what it carries and, after
 * the flight, compares the health of the player and a nearby enemy.
 */
#include <gtest/gtest.h>

#include "engine/core/Singleton.h"
#include "engine/data/AssetDatabase.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/combat/projectiles/ThrowableBombController.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/world/zombies/ZombieAnimationController.h"
#include "game/world/zombies/ZombieCombatController.h"
#include "tests/game/world/zombies/ZombieWorldFixture.h"

namespace Brackwater::test {
namespace {

using Player::ThrowableBombController;

class SpitterShot : public ZombieWorldTest {};

// The shipped spit and marker: the spitter lobs at where the player stands and marks the spot.
TEST_F(SpitterShot, TheSpitIsLobbedAtThePlayerWithItsMarkAndHurtsOnlyThePlayer) {
    auto* refs = bw::GameObject::Create("Refs")->AddComponent<Managers::GameObjectReferenceManager>();
    refs->GroundIndicatorPrefab = bw::AssetRef<bw::Template>("templates/weapons/GroundIndicator.json");
    ZombieSetup s;
    s.ranged = true;
    s.attackDistance = 8;
    s.attackDamage = 10;
    Bake();
    Zombie* spitter = MakeZombie({0, 0, 0}, s);
    spitter->ZombieCombatController()->rangedObject =
        bw::AssetRef<bw::Template>("templates/weapons/projectiles/SpitGlob.json");
    // Stands half a unit from the player, the spit's target, so its full health at the end is not
    // down to distance.
    EnemyHealth* bystander = MakeEnemy({5, 0, 0.5f})->HealthController();
    Player::PlayerController* player = MakePlayer({5, 0, 0});
    Frames(140);  // past the new player's spawn protection
    StartPlay();
    spitter->ZombieStateManager()->SetState(ZState::Chasing);
    Frames(1);
    spitter->ZombieAnimationController()->OnSwingAnimationCompleted();

    auto bombs = bw::FindObjectsOfType<ThrowableBombController>();
    ASSERT_EQ(bombs.size(), 1u);
    ThrowableBombController* spit = bombs[0];
    EXPECT_TRUE(spit->IsFired);
    EXPECT_FLOAT_EQ(spit->Damage(), 10);
    EXPECT_EQ(spit->Weapon(), nullptr);
    // Held as a Ref because it is tested again after the object is destroyed, when a raw pointer
    // would dangle.
    bw::Ref<bw::GameObject> mark = spit->IndicatorObject();
    ASSERT_TRUE(mark);
    EXPECT_NEAR(mark->transform()->Position().x, 5, 1e-4f);

    Frames(90);
    EXPECT_FALSE(mark) << "the mark goes with the burst";
    EXPECT_FLOAT_EQ(player->PlayerHealthController()->Health(), 90);
    EXPECT_FLOAT_EQ(bystander->Health(), bystander->MaxHealth()) << "an enemy blast spares enemies";
}

}  // namespace
}  // namespace Brackwater::test
