/*
 * Checks where the combat controller aims at a chasing zombie, by comparing its answer with the
 * zombie's real position, velocity and aim point. Both cases bake a floor, place a player at the
 * origin and a zombie on the z axis, and let the chase run for some frames before asking. Far off,
 * the answer must lie ahead on the zombie's path; close by, it must be the aim point itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "game/combat/player/PlayerCombatController.h"
#include "tests/game/world/zombies/ZombieWorldFixture.h"

namespace Brackwater::test {
namespace {

// The fire loop's lead against zombies that chase the player over the baked floor.
class LeadTarget : public ZombieWorldTest {
protected:
    Player::PlayerCombatController* Shooter() {
        Player::PlayerController* player = MakePlayer({0, 0, 0});
        return player->gameObject()->AddComponent<Player::PlayerCombatController>();
    }
    // Distance on the ground: the lead's height is set by the caller and would distort a
    // comparison in three dimensions.
    static float Flat(bw::Vector3 a, bw::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(LeadTarget, AChasingZombieFarOffIsLedAlongItsPathAndOneCloseByIsShotWhereItStands) {
    struct Case {
        const char* what;
        float distance;
        bool led;
    } cases[] = {{"10 m off, running in", 10, true}, {"1.9 m off", 1.9f, false}};
    for (const Case& c : cases) {
        Bake();
        auto* combat = Shooter();
        ZombieSetup s;
        s.runSpeed = 4;
        s.attackDistance = 1.0f;
        Zombie* zombie = MakeZombie({0, 0, c.distance}, s);
        Frames(2);
        StartPlay();
        zombie->ZombieStateManager()->SetState(ZState::Chasing);
        Frames(c.led ? 20 : 2);  // under way: it has a path and its speed
        bw::NavMeshAgent* agent = zombie->ZombieStateManager()->Agent();
        const bw::Vector3 root = zombie->transform()->Position();
        const bw::Vector3 aim = zombie->bulletTargetTransform->Position();
        const float speed = agent->Velocity().Magnitude();
        // Asks for a point at height 0.7, half a second ahead. At the full run speed of 4 that is
        // 2 m nearer the player.
        const bw::Vector3 lead = combat->LeadTarget(zombie, 0.7f, 0.5f);
        EXPECT_FLOAT_EQ(lead.y, 0.7f) << c.what;
        if (c.led) {
            // The zombie must still be well outside close range after its run-up, or the lead
            // could rightly be absent.
            ASSERT_GT(Flat(root, {}), 6.0f) << c.what;
            ASSERT_GT(speed, 1.0f) << c.what;
            // Half a second of its run toward the player, on the straight open floor.
            EXPECT_NEAR(Flat(lead, root), speed * 0.5f, 0.15f) << c.what;
            EXPECT_LT(Flat(lead, {}), Flat(root, {})) << c.what;
            EXPECT_NEAR(lead.x, 0, 0.15f) << c.what;
        } else {
            EXPECT_NEAR(lead.x, aim.x, 1e-4f) << c.what;
            EXPECT_NEAR(lead.z, aim.z, 1e-4f) << c.what;
        }
        // The world is torn down and rebuilt by hand so the second case starts without the first
        // player and zombie. Ending on a set-up leaves the framework's own tear-down something to
        // undo.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace Brackwater::test
