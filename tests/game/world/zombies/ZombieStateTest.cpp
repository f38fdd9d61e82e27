/*
 * Drives single zombies through their states on a small baked level and checks what wakes them,
 * how fast they move and where they end up. Most tests bake the mesh, make the zombie and the
 * player, run a few frames so that they register, and then start play; a few leave play out or add
 * the zombie afterwards. State and agent speed are often read directly after a call, since
 * SetState and HurtThis act at once, while movement is judged after many frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/game/world/zombies/ZombieWorldFixture.h"

namespace Brackwater::test {
namespace {

// A test class derived from this one cannot reach protected members through a ZombieStates
// reference, which is what the table's actions receive. The helpers they need are therefore made
// public here.
class ZombieStates : public ZombieWorldTest {
public:
    // The table's actions build on the fixture.
    using ZombieWorldTest::MakeZombie;
    using ZombieWorldTest::Wall;
    void Step(int n) { Frames(n); }
};

TEST_F(ZombieStates, WakeConditions) {
    // One way to wake a zombie, or to fail at it. The action runs on an idle zombie at the origin
    // with the player 20 units away; wakes tells whether the zombie must be chasing six frames
    // later.
    struct Case {
        const char* name;
        bool playing;
        std::function<void(ZombieStates&, Zombie&, Player::PlayerController&)> act;
        bool wakes;
    };
    const Case cases[] = {
        {"a hit during play", true,
         [](ZombieStates&, Zombie& z, Player::PlayerController&) {
             z.HealthController()->HurtThis(-5, {}, {}, HealthController::DamageType::Base, false);
         },
         true},
        {"a hit before play", false,
         [](ZombieStates&, Zombie& z, Player::PlayerController&) {
             z.HealthController()->HurtThis(-5, {}, {}, HealthController::DamageType::Base, false);
         },
         false},
        {"a neighbour hit within 3", true,
         [](ZombieStates& t, Zombie&, Player::PlayerController&) {
             // The neighbour gets one frame to join before it is hit. The check at the end looks
             // at the first zombie, not at this one.
             Zombie* other = t.MakeZombie({2.5f, 0, 0});
             t.Step(1);
             other->HealthController()->HurtThis(-5, {}, {}, HealthController::DamageType::Base, false);
         },
         true},
        {"a neighbour hit beyond 3", true,
         [](ZombieStates& t, Zombie&, Player::PlayerController&) {
             Zombie* other = t.MakeZombie({3.5f, 0, 0});
             t.Step(1);
             other->HealthController()->HurtThis(-5, {}, {}, HealthController::DamageType::Base, false);
         },
         false},
        {"the player in sight", true,
         [](ZombieStates&, Zombie&, Player::PlayerController& p) {
             // At 5 units the player is inside the sight radius of 7 with nothing in between.
             p.transform()->SetPosition({0, 0, 5});
         },
         true},
        {"the player behind a wall", true,
         [](ZombieStates& t, Zombie&, Player::PlayerController& p) {
             // The wall covers z from 2.25 to 2.75 and x from -3 to 3, so it cuts the line between
             // the zombie at 0 and the player at 5, although the player is inside the radius.
             t.Wall({0, 1, 2.5f}, {6, 2, 0.5f});
             p.transform()->SetPosition({0, 0, 5});
         },
         false},
        {"the player in sight after a chase ended; its sight volume is off while it chases", true,
         [](ZombieStates&, Zombie& z, Player::PlayerController& p) {
             auto* sight = z.gameObject()->GetComponentInChildren<bw::SphereCollider>(true);
             ASSERT_TRUE(sight && sight->IsTrigger());
             // The order matters: each state is entered from the one before, and the last has to
             // be one that watches, or the player placed afterwards would go unseen. No frame runs
             // in the loop, so SetState must switch the volume itself.
             const std::pair<ZState, bool> watches[] = {
                 {ZState::Pathing, true}, {ZState::Chasing, false}, {ZState::PausedForAttack, false},
                 {ZState::Idle, true},    {ZState::Chasing, false}, {ZState::Pathing, true}};
             for (auto [state, watching] : watches) {
                 z.ZombieStateManager()->SetState(state);
                 ASSERT_EQ(z.ZombieStateManager()->State(), state);
                 EXPECT_EQ(sight->Enabled(), watching) << static_cast<int>(state);
             }
             p.transform()->SetPosition(z.transform()->Position() + bw::Vector3{0, 0, 5});
         },
         true},
        {"the player in sight before play", false,
         [](ZombieStates&, Zombie&, Player::PlayerController& p) {
             p.transform()->SetPosition({0, 0, 5});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp and TearDown once per test, not per row. The level it has
        // already built is taken down first, so that no zombie, wall or game state of an earlier
        // row is left.
        TearDown();
        SetUp();
        Bake();
        ZombieSetup setup;
        setup.sightRadius = 7;
        Zombie* zombie = MakeZombie({0, 0, 0}, setup);
        auto* player = MakePlayer({0, 0, -20});
        Frames(3);
        if (c.playing) StartPlay();
        // Makes sure that the action is what wakes the zombie, and not the setup or the start of
        // play.
        ASSERT_EQ(zombie->ZombieStateManager()->State(), ZState::Idle);
        c.act(*this, *zombie, *player);
        Frames(6);
        EXPECT_EQ(zombie->ZombieStateManager()->State() == ZState::Chasing, c.wakes);
    }
}

TEST_F(ZombieStates, PassingTheZombieTowardTheExitWakesItOnceThreeUnitsAhead) {
    Bake();
    bw::GameObject::Create(Zombies::ExitHoleLocator::kExitHoleName)->transform()->SetPosition({0, 0, 25});
    ZombieSetup setup;
    setup.passByWake = true;
    Zombie* zombie = MakeZombie({0, 0, 5}, setup);  // 20 from the exit along z
    // The zombie is 20 from the exit along z and the player 17, which is 3 ahead and not yet
    // enough; 16.9 is. The x offset of 12 must not count: in a straight line the player is about
    // 20.8 from the exit, farther than the zombie.
    auto* player = MakePlayer({12, 0, 25 - 17.0f});
    Frames(2);
    StartPlay();
    Frames(3);
    EXPECT_EQ(zombie->ZombieStateManager()->State(), ZState::Idle);
    player->transform()->SetPosition({12, 0, 25 - 16.9f});
    Frames(2);
    EXPECT_EQ(zombie->ZombieStateManager()->State(), ZState::Chasing);
}

TEST_F(ZombieStates, ALevelWithoutAnExitLogsOnceAndZombiesStillWakeOtherwise) {
    Bake();
    bw::LogCapture log;
    ZombieSetup setup;
    setup.passByWake = true;
    Zombie* zombie = MakeZombie({0, 0, 5}, setup);
    MakePlayer({0, 0, -10});
    Frames(2);
    StartPlay();
    Frames(5);
    int reports = 0;
    // Several frames of play have passed by now, so a report made on each frame would show up here
    // more than once.
    for (const auto& e : log.Entries())
        if (e.message.find("the level has no \"ExitHole\"") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    zombie->HealthController()->HurtThis(-1, {}, {}, HealthController::DamageType::Base, false);
    EXPECT_EQ(zombie->ZombieStateManager()->State(), ZState::Chasing);
}

TEST_F(ZombieStates, RequestsFollowTheStateRules) {
    Bake();
    Zombie* zombie = MakeZombie({0, 0, 0});
    MakePlayer({0, 0, -20});
    Frames(1);
    StateManager* s = zombie->ZombieStateManager();
    bw::NavMeshAgent* agent = s->Agent();
    struct Step {
        ZState request;
        bool force;
        ZState state;
        float speed;
    };
    StartPlay();
    // Each request starts from the state the row before left behind. Chasing uses the run speed of
    // 4, and the states that stand still set the agent to 0. Fleeing is final: the last row asks
    // for Chasing with force and is still refused.
    const Step steps[] = {
        {ZState::Pathing, false, ZState::Pathing, 1},
        {ZState::Chasing, false, ZState::Chasing, 4},
        {ZState::PausedForAttack, false, ZState::PausedForAttack, 0},
        {ZState::Idle, false, ZState::Idle, 0},
        {ZState::Fleeing, false, ZState::Fleeing, 0},
        {ZState::Chasing, true, ZState::Fleeing, 0},
    };
    for (const auto& st : steps) {
        s->SetState(st.request, st.force);
        EXPECT_EQ(s->State(), st.state);
        EXPECT_FLOAT_EQ(agent->Speed(), st.speed);
    }
}

TEST_F(ZombieStates, AHeldZombieRemembersTheRequestAndMovesWhenReleased) {
    Bake();
    Zombie* zombie = MakeZombie({0, 0, 0});
    MakePlayer({0, 0, -20});
    Frames(1);
    StartPlay();
    StateManager* s = zombie->ZombieStateManager();
    // The address of this variable serves as the blocker's key, so the same pointer has to be
    // passed to release it. Its value is not used.
    int owner = 0;
    s->AddMovementBlocker(&owner);
    s->SetState(ZState::Chasing);
    // The state changes although the zombie is held; the speed alone stays at 0. The release then
    // brings the speed to 4 without a second request.
    EXPECT_EQ(s->State(), ZState::Chasing);
    EXPECT_FLOAT_EQ(s->Agent()->Speed(), 0);
    Frames(30);
    EXPECT_LT((zombie->transform()->Position() - bw::Vector3()).Magnitude(), 0.01f);
    s->RemoveMovementBlocker(&owner);
    EXPECT_FLOAT_EQ(s->Agent()->Speed(), 4);
    Frames(30);
    EXPECT_GT((zombie->transform()->Position() - bw::Vector3()).Magnitude(), 0.5f);
}

TEST_F(ZombieStates, DamageSlowsTheChaseBetweenItsBaseAndMinimumSpeed) {
    Bake();
    ZombieSetup setup;
    setup.runSpeed = 6;
    setup.minSpeed = 2;
    setup.slowDown = true;
    Zombie* zombie = MakeZombie({0, 0, 0}, setup);
    MakePlayer({0, 0, -20});
    Frames(1);
    StartPlay();
    auto* health = zombie->HealthController();
    // Taken from the current maximum, since registration may have set another one than the base
    // health. A quarter of the health is left, so the speed is 2 + (6 - 2) * 0.25 = 3.
    health->HurtThis(-0.75f * health->MaxHealth(), {}, {}, HealthController::DamageType::Base, false);
    EXPECT_EQ(zombie->ZombieStateManager()->State(), ZState::Chasing);
    EXPECT_FLOAT_EQ(zombie->ZombieStateManager()->RunSpeed(), 3);
    EXPECT_FLOAT_EQ(zombie->ZombieStateManager()->Agent()->Speed(), 3);
}

// The state machine takes its speeds before registration, so the world's speed adder reaches both, and a
// zombie registering during play wakes at its health refill.
TEST_F(ZombieStates, TheSpeedAdderRaisesBothSpeedsAndAZombieJoiningDuringPlayChasesAtOnce) {
    // The fixture has stored a power of 0 and made the registry already, so the level is raised
    // through the registry's setter before the zombie joins. The adder gives 5 + 1.4 = 6.4 and 2 +
    // 1.4 = 3.4.
    ZombieManager::SetWorldZombiePowerLevelCurrent(350);  // x = 350: adder 1.4
    Bake();
    MakePlayer({0, 0, -20});
    Frames(1);
    StartPlay();
    ZombieSetup setup;
    setup.runSpeed = 5;
    setup.minSpeed = 2;
    Zombie* zombie = MakeZombie({0, 0, 0}, setup);
    Frames(1);
    EXPECT_FLOAT_EQ(zombie->ZombieStateManager()->BaseRunSpeed(), 6.4f);
    EXPECT_FLOAT_EQ(zombie->ZombieStateManager()->MinSpeed(), 3.4f);
    EXPECT_EQ(zombie->ZombieStateManager()->State(), ZState::Chasing);
}

TEST_F(ZombieStates, AMeleeZombieStopsInReachAndARangedOneHoldsItsDistance) {
    Bake();
    ZombieSetup melee;
    melee.attackDistance = 1.5f;
    ZombieSetup ranged;
    ranged.ranged = true;
    ranged.attackDistance = 6;
    ranged.attackDelay = 100;
    Zombie* a = MakeZombie({-3, 0, 10}, melee);
    Zombie* b = MakeZombie({3, 0, 10}, ranged);
    auto* player = MakePlayer({0, 0, -5});
    Frames(2);
    StartPlay();
    a->ZombieStateManager()->SetState(ZState::Chasing);
    b->ZombieStateManager()->SetState(ZState::Chasing);
    // Both start about 15.3 units from the player, less than 4 seconds at speed 4, so 10 seconds
    // leave time to arrive and settle.
    Frames(600);
    bw::Vector3 p = player->transform()->Position();
    float da = (a->transform()->Position() - p).Magnitude();
    float db = (b->transform()->Position() - p).Magnitude();
    EXPECT_LE(da, 1.6f);
    EXPECT_TRUE(a->ZombieStateManager()->Agent()->IsStopped());
    EXPECT_NEAR(db, 6, 0.6f);
}

TEST_F(ZombieStates, ChasingAMovingPlayerDoesNotSearchAPathEveryFrame) {
    // The wall has to stand before the bake, or the mesh would lead straight through it. It spans
    // x from -6 to 6 between the zombie and the player, which forces a detour.
    Wall({0, 1, 0}, {12, 2, 0.5f});
    Bake();
    Zombie* zombie = MakeZombie({0, 0, 8});
    auto* player = MakePlayer({0, 0, -12});
    Frames(2);
    StartPlay();
    zombie->ZombieStateManager()->SetState(ZState::Chasing);
    // The counter is shared by the whole mesh system, so the test compares it with its value
    // before the chase. One search per frame would add 240; 12 are allowed.
    const auto before = bw::NavMesh::PathRequestCount();
    for (int f = 0; f < 240; ++f) {
        player->transform()->SetPosition(player->transform()->Position() + bw::Vector3(0.03f, 0, 0));
        Frames(1);
    }
    EXPECT_LE(bw::NavMesh::PathRequestCount() - before, 12u);
    EXPECT_LT(zombie->transform()->Position().z, 0);  // it went round the wall
}

TEST_F(ZombieStates, ARouteOfOneRelativePointIsWalkedOnce) {
    Bake();
    Zombie* zombie = MakeZombie({0, 0, 0});
    auto* nav = zombie->ZombieNavigationController();
    // Set after the zombie was made but before its first frame, so the route is in place when it
    // starts to walk.
    nav->AllNavigationPoints = {{0, 0, 4}};
    nav->RelativeMotion = true;
    MakePlayer({0, 0, -25});
    Frames(600);
    EXPECT_EQ(zombie->ZombieStateManager()->State(), ZState::Pathing);
    // A relative point that was taken up again on arrival would lead the zombie on past z = 4 and
    // raise the counter further.
    EXPECT_EQ(nav->PathOn(), 1);
    EXPECT_NEAR(zombie->transform()->Position().z, 4, 0.3f);
}

TEST_F(ZombieStates, ARouteOfSeveralPointsLoops) {
    Bake();
    Zombie* zombie = MakeZombie({0, 0, 0});
    auto* nav = zombie->ZombieNavigationController();
    nav->AllNavigationPoints = {{2, 0, 0}, {-2, 0, 0}};
    MakePlayer({0, 0, -25});
    Frames(900);
    // The counter keeps growing over the loops and does not wrap at the number of points, so 4
    // means that the two points have been gone through twice.
    EXPECT_GE(nav->PathOn(), 4);
}

TEST_F(ZombieStates, AZombieOffTheMeshIsRemovedAndLeavesTheRegistry) {
    Bake();
    bw::LogCapture log;
    Zombie* zombie = MakeZombie({100, 0, 100});
    MakePlayer({0, 0, -20});
    // The reference turns false once the zombie is destroyed, which a plain pointer could not
    // show. The floor ends at 30, so the position at 100 has no mesh under it.
    bw::Ref<Zombie> ref = zombie;
    Frames(4);
    EXPECT_FALSE(ref);
    EXPECT_EQ(registry->RegisteredCount(), 0u);
}

}  // namespace
}  // namespace Brackwater::test
