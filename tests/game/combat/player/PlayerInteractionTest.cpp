/*
 * Moves one dummy enemy in and out of the player's reach, once with solid colliders and once with
 * triggers, and compares the targeting controller's candidate count at each stop.
 */
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "tests/game/combat/player/PlayerHealthFixture.h"

namespace Brackwater::Player::test {
namespace {

// Enemy bodies in the loot sphere become targeting candidates; only their solid colliders count.
TEST_F(PlayerHealthTest, EnemyBodiesInTheLootSphereBecomeCandidatesOnlyBySolidColliders) {
    StartLevel();
    Spawn();
    Frames(2);
    auto* targeting = player->GetComponent<PlayerTargetingController>();
    ASSERT_NE(targeting, nullptr);
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        bw::GameObject* dummy = bw::Template::Instantiate("templates/zombies/TargetDummy.json", {20, 0, 0},
                                                          bw::Quaternion::Identity());
        ASSERT_NE(dummy, nullptr);
        // Set while the dummy is still 20 units away, so it enters the sphere with its final
        // collider kind.
        for (bw::Collider* c : dummy->GetComponentsInChildren<bw::Collider>()) c->SetIsTrigger(trigger);
        Frames(2);
        ASSERT_EQ(targeting->CandidateCount(), 0);
        dummy->transform()->SetPosition({2, 0, 0});
        Frames(3);
        EXPECT_EQ(targeting->CandidateCount(), trigger ? 0 : 1);
        // Leaving must drop the candidate too, or the second pass would not start from zero.
        dummy->transform()->SetPosition({20, 0, 0});
        Frames(3);
        EXPECT_EQ(targeting->CandidateCount(), 0);
        bw::Object::Destroy(dummy);
        Frames(1);
    }
}

}  // namespace
}  // namespace Brackwater::Player::test
