/*
 * Drives the player by direct controller calls or scripted touches, runs a set number of frames,
 * and compares speed, push, facing and position with values worked out in the test. Frames and
 * physics steps run at different rates, so expectations about forces count real steps through
 * StepCounter, while those about easing and drawing count frames. Touch tests press first, run a
 * frame, then move, so the drag has a start point to be measured from.
 */
#include <cmath>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/physics/Physics.h"
#include "tests/game/combat/player/PlayerFixture.h"

namespace Brackwater::Player::test {
namespace {

using bw::Vector2;
using bw::Vector3;

// Counts the physics steps so the expected values can be stepped by the same rule.
class StepCounter : public bw::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class PlayerMovementTest : public PlayerTest {
protected:
    StepCounter* Counter() { return player->AddComponent<StepCounter>(); }
    // Signed degrees still to turn: zero when facing the heading, and of the opposite sign once
    // the player has turned past it.
    float YawTo(Vector3 heading) const {
        return Vector3::SignedAngle(player->transform()->Forward(), heading, Vector3::Up());
    }
};

TEST_F(PlayerMovementTest, SpeedEasesTowardTheTargetEachFrame) {
    movement->ChangeHeading({0, 0, 1}, 1.0f);
    float expected = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // Each frame closes 8/60 of the gap to 8: 0, then 1.067, then 1.991.
        expected += (8.0f - expected) * (8.0f / 60.0f);
        ASSERT_NEAR(movement->CurrentMovementSpeed(), expected, 1e-4f) << "frame " << i;
    }
    movement->ChangeHeading({0, 0, 1}, 0.0f);
    Frames(1);
    EXPECT_NEAR(movement->CurrentMovementSpeed(), expected * (1 - 8.0f / 60.0f), 1e-4f);
}

TEST_F(PlayerMovementTest, KnockBackDecaysByTheStepRule) {
    StepCounter* counter = Counter();
    movement->PushThis({15, 0, 0});
    Frames(1);
    // With no step in the frame, the loop below would compare the untouched push with itself.
    ASSERT_GT(counter->steps, 0);
    Vector3 p(15, 0, 0);
    auto decay = [](Vector3 q) {
        // One step takes off 16% and then a flat 0.04, so 15 becomes 12.6 and then 12.56. The flat
        // part is what lets the push reach exactly zero; the percentage alone would only approach
        // it.
        q = q + (Vector3() - q) * 0.16f;
        return Vector3::MoveTowards(q, Vector3(), 0.04f);
    };
    for (int i = 0; i < counter->steps; ++i) p = decay(p);
    EXPECT_NEAR(movement->CurrentPush().x, p.x, 1e-4f);
    // It fades to nothing within a second and the player is left standing.
    Frames(60);
    EXPECT_EQ(movement->CurrentPush().SqrMagnitude(), 0.0f);
    EXPECT_GT(player->transform()->Position().x, 1.0f);
    EXPECT_NEAR(HorizontalVelocity().Magnitude(), 0.0f, 0.02f);
}

TEST_F(PlayerMovementTest, SpeedBonusAddsOnceAndExpires) {
    const float now = static_cast<float>(bw::Time::TimeSinceStart());
    movement->AddMovementMultiplier(0.3f, now + 10, 42);
    // The same id 42 replaces the end time instead of stacking; two bonuses of 0.3 would give 8 ×
    // 1.6 = 12.8.
    movement->AddMovementMultiplier(0.3f, now + 20, 42);
    movement->AddMovementMultiplier(0.2f, now + 0.1f, 7);
    ASSERT_EQ(movement->Multipliers().size(), 2u);
    EXPECT_EQ(movement->Multipliers()[0].EndTime, now + 20);
    movement->ChangeHeading({0, 0, 1}, 1.0f);
    Frames(120);
    EXPECT_EQ(movement->Multipliers().size(), 1u);
    // The ceiling applies before the bonus: 8 × 1.3.
    EXPECT_NEAR(movement->CurrentMovement().z, 10.4f, 1e-3f);
    EXPECT_NEAR(HorizontalVelocity().z, 10.4f, 0.12f);
}

TEST_F(PlayerMovementTest, QuarterTurnSettlesWithoutSwingingPast) {
    Down({300, 300});
    Frames(1);
    Move({410, 300});
    // Keeps the most negative angle only: the approach from the positive side leaves it at zero,
    // an overshoot pulls it down.
    float worst = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        worst = std::fmin(worst, YawTo({1, 0, 0}));
    }
    EXPECT_NEAR(YawTo({1, 0, 0}), 0.0f, 2.0f);
    EXPECT_GT(worst, -0.5f);
    Frames(60);
    EXPECT_NEAR(YawTo({1, 0, 0}), 0.0f, 0.1f);
    EXPECT_NEAR(player->GetComponent<bw::Rigidbody>()->AngularVelocity().y, 0.0f, 0.05f);
}

TEST_F(PlayerMovementTest, RunIntoAWallStops) {
    bw::GameObject* wall = bw::GameObject::Create("Wall");
    wall->SetLayer(16);
    wall->transform()->SetPosition({0, 1, 5});
    wall->transform()->SetLocalScale({20, 3, 1});
    wall->AddComponent<bw::BoxCollider>();
    Down({300, 300});
    Frames(1);
    Move({300, 600});
    Frames(180);
    // The wall's near face is at 5 - 0.5 = 4.5; the player's centre stays 0.4 short of it, with
    // 0.05 of slack.
    EXPECT_LT(player->transform()->Position().z, 4.5f - 0.4f + 0.05f);
    EXPECT_GT(player->transform()->Position().z, 3.5f);
    EXPECT_NEAR(player->transform()->Position().y, 0.0f, 0.05f);
}

TEST_F(PlayerMovementTest, FollowPointLeadsTheRunAtMostOneUnit) {
    bw::Transform* follow = movement->CameraTargetTransform();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->Parent(), nullptr);
    Down({300, 300});
    Frames(1);
    Move({300, 600});
    Frames(120);
    Vector3 lead = follow->Position() - movement->DrawnPosition();
    EXPECT_NEAR(lead.z, 1.0f, 0.05f);
    EXPECT_LE(lead.Magnitude(), 1.0f + 1e-4f);
}

// 60 frames a second over 50 physics steps: the body advances 0, 1 or 2 steps a frame, the drawn
// player the same distance every frame.
TEST_F(PlayerMovementTest, DrawnPlayerAdvancesEvenlyEveryFrame) {
    Down({300, 300});
    Frames(1);
    Move({300, 600});
    Frames(120);
    float drawnMin = 1e9f, drawnMax = 0, bodyMin = 1e9f, bodyMax = 0;
    float drawn = movement->DrawnPosition().z, body = player->transform()->Position().z;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        float d = movement->DrawnPosition().z - drawn, b = player->transform()->Position().z - body;
        drawn += d;
        body += b;
        drawnMin = std::fmin(drawnMin, d);
        drawnMax = std::fmax(drawnMax, d);
        bodyMin = std::fmin(bodyMin, b);
        bodyMax = std::fmax(bodyMax, b);
    }
    // One step at speed 8 covers 8 × 0.02 = 0.16, so frames with different step counts differ by
    // more than 0.1.
    EXPECT_GT(bodyMax - bodyMin, 0.1f);
    EXPECT_NEAR(drawnMin, 8.0f / 60, 0.01f);
    EXPECT_NEAR(drawnMax, 8.0f / 60, 0.01f);
}

// A moving platform carries the player by its own displacement each step, on top of the player's run.
TEST_F(PlayerMovementTest, MovingGroundCarriesThePlayer) {
    StepCounter* counter = Counter();
    struct Platform : bw::Component {
        PlayerMovementController* rider = nullptr;
        void FixedUpdate() override { rider->AddMovement({0.05f, 0, 0}); }
    };
    auto* platform = bw::GameObject::Create("Platform")->AddComponent<Platform>();
    platform->rider = movement;
    Frames(30);
    // About 25 steps in 30 frames, so near 1.25; the tolerance allows for one step's 0.05 more or
    // less.
    EXPECT_NEAR(player->transform()->Position().x, 0.05f * static_cast<float>(counter->steps), 0.06f);
    EXPECT_NEAR(player->transform()->Position().z, 0.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, JumpLeavesWithExactlyTheUpForce) {
    StepCounter* counter = Counter();
    Frames(5);
    int before = counter->steps;
    movement->AddJump(6);
    auto* rb = player->GetComponent<bw::Rigidbody>();
    // Read before any frame runs, since gravity would already have lowered it after one step.
    EXPECT_NEAR(rb->Velocity().y, 6.0f, 1e-4f);
    Frames(1);
    EXPECT_GT(counter->steps, before);
    EXPECT_GT(player->transform()->Position().y, 0.05f);
}

// A scripted drag replays into the same frames every run, so the player ends on the same spot.
TEST_F(PlayerMovementTest, ScriptedDragReplaysOnTheSamePath) {
    const std::string script =
        "0.10 down 0 300 300\n"
        "0.20 move 0 410 300\n"
        "1.00 move 0 300 410\n"
        "1.60 move 0 220 300\n"
        "2.20 up 0 220 300\n";
    auto run = [&] {
        bw::InputScript input;
        std::string error;
        EXPECT_TRUE(input.Parse(script, error)) << error;
        // The subscription is destroyed before the script it draws on, as locals go in reverse
        // order.
        bw::Subscription s = input.AttachToFrame();
        Frames(180);
        return player->transform()->Position();
    };
    Vector3 first = run();
    // Rebuilds the whole level in the middle of the test, so the second run starts fresh; the
    // lambda captures by reference and so picks up the new player.
    TearDown();
    SetUp();
    Vector3 second = run();
    EXPECT_EQ(first.x, second.x);
    EXPECT_EQ(first.z, second.z);
    // Right for 0.8 s, up for 0.6 s, left for 0.6 s: ahead, and a little right of where it began.
    EXPECT_GT(first.z, 2.0f);
    EXPECT_GT(first.x, 0.5f);
}

}  // namespace
}  // namespace Brackwater::Player::test
