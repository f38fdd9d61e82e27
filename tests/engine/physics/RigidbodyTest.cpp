/*
 * Steps a small world and checks that Rigidbody and its colliders, materials, joints and layers
 * move as simple formulas predict. Most tests make bodies with the fixture's helpers, set them up,
 * call Step and compare velocity or position with a value worked out from the 0.02 s step. Forces
 * and moves are requested first and show up in the Step that follows, so the order of those calls
 * matters. Some tests also look into the Bullet world itself, to count the objects, pairs and
 * constraints it holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include "engine/core/Log.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace bw::test {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    // Mass 2, one step of 0.02 s, a push of 10 along x.
    struct Case {
        ForceMode mode;
        float expected;
    };
    // For a push of 10 these come to 0.1, 0.2, 5 and 10: Force and Impulse are divided by the
    // mass, Force and Acceleration are scaled by the step, and VelocityChange is taken as it is.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Radius 0.5 and mass 2. Ball leaves gravity off, so the push is the only thing acting on
        // the body.
        Rigidbody* rb = Ball("ball", {0, 0, 0}, 0.5f, 2.0f);
        rb->AddForce({10, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-4f);
        // A force lasts one step only; velocity keeps.
        Step();
        EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-4f);
        // Removed at once, because the next case puts its ball on the same spot and would collide
        // with this one.
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(RigidbodyTest, TorqueModesChangeSpinAsDocumented) {
    // A solid sphere of mass 2 and radius 0.5 has inertia 0.4 * 2 * 0.25 = 0.2.
    struct Case {
        ForceMode mode;
        float expected;
    };
    // With torque 1 and inertia 0.2 these are 0.1, 0.02, 5 and 1, following the same pattern as
    // the linear modes, with inertia in place of mass.
    const Case cases[] = {
        {ForceMode::Force, 1.0f / 0.2f * 0.02f},
        {ForceMode::Acceleration, 1.0f * 0.02f},
        {ForceMode::Impulse, 1.0f / 0.2f},
        {ForceMode::VelocityChange, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Ball("ball", {0, 0, 0}, 0.5f, 2.0f);
        rb->AddTorque({0, 1, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->AngularVelocity().y, c.expected, 1e-4f);
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(RigidbodyTest, ForceAtPositionAndExplosion) {
    Rigidbody* rb = Ball("ball", {0, 0, 0});
    // An impulse of 1 on a mass of 1 gives speed 1 wherever it is applied. The arm of 0.5 along x
    // adds a turn about y, in the negative direction, which is why the spin is compared by size.
    rb->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(rb->Velocity().z, 1, 1e-4f);
    EXPECT_GT(std::fabs(rb->AngularVelocity().y), 1.0f);  // off-centre: it spins

    Rigidbody* near = Ball("near", {2, 0, 10});
    Rigidbody* far = Ball("far", {0, 0, 14});
    // The blast acts only on the body it is called on. Near is 2 from the centre with a reach of
    // 4, so it gets half of 10; far is 4 away with a reach of 3.5 and gets nothing.
    near->AddExplosionForce(10, {0, 0, 10}, 4, 0, ForceMode::VelocityChange);
    far->AddExplosionForce(10, {0, 0, 10}, 3.5f, 0, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(near->Velocity().x, 10 * (1 - 2.0f / 4), 1e-3f);  // linear falloff
    EXPECT_EQ(far->Velocity(), Vector3::Zero());                  // outside the radius
}

TEST_F(RigidbodyTest, GravityDragFreezesAndTimeScale) {
    Rigidbody* falling = Ball("falling", {0, 10, 0});
    falling->SetUseGravity(true);
    Rigidbody* floating = Ball("floating", {5, 10, 0});
    Rigidbody* frozen = Ball("frozen", {10, 10, 0});
    frozen->SetUseGravity(true);
    // Freezing y has to cancel both gravity and the upward part of the push below, while x stays
    // free: 10 + 3 * 1 s = 13.
    frozen->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    frozen->AddForce({3, 5, 0}, ForceMode::VelocityChange);
    // Fifty steps of 0.02 s make one second, so the falling speed equals g. The drop is about 4.9,
    // which takes it from 10 to below 6.
    Step(50);
    EXPECT_NEAR(falling->Velocity().y, -9.81f, 0.01f);
    EXPECT_LT(falling->transform()->Position().y, 6);
    // Exact equality holds because nothing acts on this body: its gravity was never switched on.
    EXPECT_EQ(floating->transform()->Position(), Vector3(5, 10, 0));
    EXPECT_NEAR(frozen->transform()->Position().y, 10, 1e-4f);
    EXPECT_NEAR(frozen->transform()->Position().x, 13, 0.01f);

    falling->SetDrag(2);
    // Four seconds, long enough at drag 2 for the speed to settle near 9.81 / 2 = 4.9, with a wide
    // tolerance for what is left.
    Step(200);
    EXPECT_NEAR(falling->Velocity().y, -9.81f / 2, 0.3f);  // terminal speed g / drag

    Time::SetTimeScale(0);
    Vector3 before = falling->transform()->Position();
    // Frames go by at time scale 0, yet the position must stay exactly the same.
    Frames(10);
    EXPECT_EQ(falling->transform()->Position(), before);
    // The scale is global state, so it is put back before the test ends.
    Time::SetTimeScale(1);
}

TEST_F(RigidbodyTest, KinematicSwitching) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* rb = Ball("ball", {0, 5, 0});
    rb->SetUseGravity(true);
    // 0.4 s of falling covers about 0.8, from 5 to roughly 4.2. This makes sure the body has real
    // speed for the switch to cancel.
    Step(20);
    float y = rb->transform()->Position().y;
    ASSERT_LT(y, 4.5f);

    rb->SetIsKinematic(true);
    // Checked before any Step: the switch itself clears the velocity.
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    Step(20);
    EXPECT_EQ(rb->transform()->Position().y, y);  // held in place
    rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_EQ(rb->transform()->Position().y, y);  // forces do not move a kinematic body

    rb->MovePosition({1, 3, 0});
    // MovePosition is only a request until this Step, after which the body is exactly at the
    // target.
    Step();
    EXPECT_EQ(rb->transform()->Position(), Vector3(1, 3, 0));
    // The other direction: a change made on the transform reaches the body in the next Step.
    rb->transform()->SetPosition({2, 3, 0});
    Step();
    EXPECT_EQ(rb->Position(), Vector3(2, 3, 0));

    // A kinematic body pushes a dynamic one out of its way.
    Rigidbody* pushed = Ball("pushed", {3.2f, 3, 0});
    for (int i = 0; i < 10; ++i) {
        rb->MovePosition(rb->Position() + Vector3{0.1f, 0, 0});
        Step();
    }
    EXPECT_GT(pushed->transform()->Position().x, 3.5f);

    // Let go: it falls from rest and lands on the ground.
    rb->SetIsKinematic(false);
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    // Three seconds, far more than the 0.7 s or so that the drop of 2.5 takes, so the ball has
    // come to rest one radius above the ground.
    Step(150);
    EXPECT_NEAR(rb->transform()->Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, BodiesAtRestSleepPromptlyPerBody) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* quick = Ball("quick", {0, 0.5f, 0});
    Rigidbody* slow = Ball("slow", {3, 0.5f, 0});
    for (Rigidbody* rb : {quick, slow}) rb->SetUseGravity(true);
    // Sleep time belongs to each body: after the half second below, only the one left at the
    // default has been still long enough.
    slow->SetSleepTime(3);
    Step(25);  // half a second
    EXPECT_TRUE(quick->IsSleeping());
    EXPECT_FALSE(slow->IsSleeping());
    quick->WakeUp();
    EXPECT_FALSE(quick->IsSleeping());
    quick->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    // A body that was just pushed must not fall back asleep on the next step because of its
    // earlier rest.
    Step();
    EXPECT_FALSE(quick->IsSleeping());
    // Sleep acts at once, although the 3 s this body would have to wait are not up.
    slow->Sleep();
    EXPECT_TRUE(slow->IsSleeping());
}

TEST_F(RigidbodyTest, MaterialsAverageBouncinessAndFriction) {
    BoxCollider* ground = Box("ground", {0, -0.5f, 0}, {100, 1, 100});
    // A material is friction first, then bounciness. With no friction the balls simply go up and
    // down.
    ground->SetMaterial({0.0f, 1.0f});
    // Bounciness 1 on both: the ball comes back up; 0 against 1 averages to half.
    struct Bounce {
        float bounciness, minPeak, maxPeak;
    };
    // The ball's underside starts 2 above the ground. An average bounciness of 1 brings it back to
    // about 2; 0.5 halves the speed and so quarters the height, to about 0.5. The limits leave
    // room for step error.
    const Bounce bounces[] = {{1.0f, 1.6f, 2.1f}, {0.0f, 0.2f, 0.9f}};
    float x = 0;
    for (const Bounce& b : bounces) {
        SCOPED_TRACE(b.bounciness);
        Rigidbody* ball = Ball("ball", {x, 2.5f, 0});
        // The first ball stays in the world, so the next one is dropped 5 further along.
        x += 5;
        ball->SetUseGravity(true);
        ball->GetComponent<Collider>()->SetMaterial({0.0f, b.bounciness});
        float peak = 0;
        bool landed = false;
        for (int i = 0; i < 100; ++i) {
            Step();
            float y = ball->Position().y - 0.5f;
            // Upward speed is the sign of a bounce. Without this flag the starting height of 2
            // would count as the peak.
            if (ball->Velocity().y > 0) landed = true;
            if (landed) peak = std::max(peak, y);
        }
        EXPECT_GT(peak, b.minPeak);
        EXPECT_LT(peak, b.maxPeak);
    }

    // A sliding block keeps going on ice and stops on a rough floor.
    ground->SetMaterial({0.0f, 0.0f});
    const float frictions[] = {0.0f, 1.0f};
    // On a ground with friction 0, the rough block gets the average, 0.5. It loses about 4.9 of
    // speed per second and stops from 4 in some 0.8 s, within the one second stepped. Multiplying
    // the two frictions would give 0 and let it slide on.
    for (float friction : frictions) {
        SCOPED_TRACE(friction);
        BoxCollider* block = Box("block", {x, 0.5f, 20}, {1, 1, 1});
        x += 20;
        block->SetMaterial({friction, 0});
        auto* rb = block->gameObject()->AddComponent<Rigidbody>();
        rb->SetVelocity({4, 0, 0});
        Step(50);
        if (friction == 0)
            EXPECT_NEAR(rb->Velocity().x, 4, 0.05f);
        else
            EXPECT_NEAR(rb->Velocity().x, 0, 0.05f);
    }
}

TEST_F(RigidbodyTest, FixedJointHoldsTwoBodiesTogether) {
    Rigidbody* a = Ball("a", {0, 5, 0});
    Rigidbody* b = Ball("b", {1.5f, 5, 0});
    a->SetUseGravity(true);
    b->SetUseGravity(true);
    auto* joint = b->gameObject()->AddComponent<FixedJoint>();
    // The joint sits on b and ties it to a, keeping the offset of 1.5 along x that they have now.
    joint->SetConnectedBody(a);
    Step();
    EXPECT_TRUE(joint->Active());
    a->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    Step(30);
    // The off-centre push turns the pair, but b keeps its place in a's frame...
    Vector3 offset = Quaternion::Inverse(a->Rotation()) * (b->Position() - a->Position());
    EXPECT_NEAR(Vector3::Distance(offset, {1.5f, 0, 0}), 0, 0.02f);
    // ...and the pair shares the momentum: its middle moves at half the push.
    float middle = 0.5f * (a->Position().z + b->Position().z);
    EXPECT_NEAR(middle, 2.5f * 0.6f, 0.05f);
    // Gravity acts on both, so the joint must not hold the pair up.
    EXPECT_LT(b->Position().y, 4.5f);  // falling together

    // Without a connected body the joint holds its body to the world.
    Rigidbody* pinned = Ball("pinned", {10, 5, 0});
    pinned->SetUseGravity(true);
    // The joint is left without a connected body, so gravity pulls at this ball for 0.6 s and must
    // not move it.
    pinned->gameObject()->AddComponent<FixedJoint>();
    Step(30);
    EXPECT_NEAR(pinned->transform()->Position().y, 5, 0.02f);

    joint->SetEnabled(false);
    EXPECT_FALSE(joint->Active());
}

TEST_F(RigidbodyTest, LayerMatrixAndRunTimeLayerChanges) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20}, 3);
    Physics::IgnoreLayerCollision(13, 3);
    // Set as (13, 3) and read as (3, 13): the order of the two layers makes no difference, and
    // another pair with layer 3 is unaffected.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 13));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 11));
    Rigidbody* resting = Ball("resting", {0, 0.5f, 0});
    Rigidbody* ghost = Ball("ghost", {3, 0.5f, 0});
    for (Rigidbody* rb : {resting, ghost}) rb->SetUseGravity(true);
    ghost->gameObject()->SetLayer(13);
    // 0.6 s of free fall is about 1.8, which takes the ghost from 0.5 to well below the ground's
    // top.
    Step(30);
    EXPECT_NEAR(resting->transform()->Position().y, 0.5f, 0.05f);
    EXPECT_LT(ghost->transform()->Position().y, 0);  // falls through
    // A resting body moved onto the ignored layer drops at once, even from sleep.
    resting->gameObject()->SetLayer(13);
    Step(30);
    EXPECT_LT(resting->transform()->Position().y, 0);
}

// Pick-ups are built like templates: inactive, collider before body, then activated at one spot and placed.
TEST_F(RigidbodyTest, ABodyEntersTheBroadphaseOnceWhereTheNextSyncFindsIt) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Step(1);
    btDiscreteDynamicsWorld* bullet = PhysicsWorld::Get().Bullet();  // the run's world, made by the ground
    // Taken after the step, so the ground is already counted and later differences come from new
    // objects alone.
    const int objectsBefore = bullet->getNumCollisionObjects();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = Make("pickup", {});
        go->SetActive(false);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(0.5f);
        auto* rb = go->AddComponent<Rigidbody>();
        go->SetActive(true);
        // If the collider went in as a static first, it would have to be taken out again for the
        // body.
        EXPECT_EQ(sphere->AttachedRigidbody(), rb) << "claimed by its body at once, never a static first";
        EXPECT_TRUE(sphere->InWorld());
        rb->SetVelocity({0, 1, 0});  // usable before it is in the broadphase
        // The three end up at x = -4, 0 and 4, at y = 3. They were activated at the origin, where
        // they would have overlapped each other and the ground.
        go->transform()->SetPosition({static_cast<float>(i) * 4.0f - 4.0f, 3, 0});
        bodies.push_back(rb);
    }
    EXPECT_EQ(bullet->getNumCollisionObjects(), objectsBefore) << "nothing enters before the next sync";
    // This is the moment the waiting bodies enter Bullet, at the positions they have now.
    Physics::SyncTransforms();
    EXPECT_EQ(bullet->getNumCollisionObjects(), objectsBefore + 3);
    // Seen only where they were placed: no pair from the spot they were activated at.
    EXPECT_EQ(bullet->getPairCache()->getNumOverlappingPairs(), 0);
    Step(1);
    for (Rigidbody* rb : bodies) EXPECT_GT(rb->transform()->Position().y, 3.0f) << "kept its velocity";

    // A query before any sync already sees a collider enabled this frame.
    Sphere("late", {8, 1, 0}, 0.5f);
    // The sphere was made after the last step, so the query itself has to let it in first.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({8, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "late");

    // Disabled before it ever went in: it never does.
    Rigidbody* gone = Ball("gone", {-8, 1, 0});
    gone->gameObject()->SetActive(false);
    Step(1);
    // The four extra objects are the three pick-ups and the late sphere; the ball that was
    // switched off early is not among them.
    EXPECT_EQ(bullet->getNumCollisionObjects(), objectsBefore + 4);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    Box("wall", {0, 0, 10}, {4, 4, 0.1f});
    Rigidbody* discrete = Ball("discrete", {0, 0, 0}, 0.2f);
    Rigidbody* continuous = Ball("continuous", {0, 0, 0}, 0.2f);
    continuous->gameObject()->SetLayer(1);
    discrete->gameObject()->SetLayer(2);
    // Both balls start on the same spot, so their layers ignore each other. Each still collides
    // with the wall.
    Physics::IgnoreLayerCollision(1, 2);
    continuous->SetDetectionMode(CollisionDetectionMode::Continuous);
    // At 150 a ball covers 3 per step, far more than the wall's 0.1. The discrete one is at z = 9
    // after one step and at 12 after the next, so it never touches the wall at the end of a step.
    for (Rigidbody* rb : {discrete, continuous}) rb->SetVelocity({0, 0, 150});
    Step(10);
    EXPECT_GT(discrete->transform()->Position().z, 11);
    EXPECT_LT(continuous->transform()->Position().z, 10);
}

TEST_F(RigidbodyTest, BadInputIsRefusedAndLeavesTheWorldWorking) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Rigidbody* rb = Ball("ball", {0, 0, 0});
    LogCapture log;
    rb->SetMass(-1);
    EXPECT_TRUE(log.HasError("Rigidbody on 'ball': mass -1.000000 must be positive; ignored"));
    EXPECT_EQ(rb->Mass(), 1);
    rb->AddForce({nan, 0, 0}, ForceMode::Impulse);
    EXPECT_TRUE(log.HasError("Rigidbody on 'ball': force is not a finite vector; ignored"));
    rb->MovePosition({0, nan, 0});
    rb->SetVelocity({0, 0, nan});
    rb->SetDrag(-2);
    BoxCollider* flat = Box("flat", {5, 0, 0}, {1, 1, 1});
    flat->SetSize({1, 0, 1});
    EXPECT_TRUE(log.HasError("BoxCollider on 'flat': box size must be positive on every axis; ignored"));
    EXPECT_EQ(flat->Size(), Vector3(1, 1, 1));
    auto* squashed = Make("squashed", {8, 0, 0});
    squashed->transform()->SetLocalScale({1, 0, 1});
    // Unlike a bad SetSize, which keeps the old size, a zero scale leaves no usable shape, so the
    // collider stays out of the world.
    EXPECT_FALSE(squashed->AddComponent<BoxCollider>()->InWorld());
    EXPECT_TRUE(log.HasError(
        "BoxCollider on 'squashed': box size must be positive on every axis; the collider is left out"));
    auto* mesh = Make("mesh", {})->AddComponent<MeshCollider>();
    // Three vertices allow indices 0 to 2, so the 5 makes the whole mesh unusable.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 5});
    EXPECT_TRUE(log.HasError("MeshCollider on 'mesh': index 5 is outside the 3 vertices"));
    EXPECT_FALSE(mesh->InWorld());
    Physics::SetGravity({nan, 0, 0});
    // One error per refused call so far: mass, force, move, velocity, drag, box size, squashed
    // box, mesh and gravity.
    EXPECT_EQ(log.CountErrors(), 9);
    Rigidbody* lost = Ball("lost", {0, 10, 0});
    lost->transform()->SetPosition({nan, 0, 0});
    Step();
    // The NaN went in through the transform, which takes it without a check here; the body must
    // keep its last good position.
    EXPECT_EQ(lost->Position(), Vector3(0, 10, 0));

    // Nothing was poisoned.
    rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    Step();
    // A speed of exactly the push shows that mass and drag kept their old values and that no NaN
    // reached the velocity.
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-5f);
    EXPECT_TRUE(std::isfinite(rb->transform()->Position().x));
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
}

TEST_F(RigidbodyTest, CallsNeedTheBodyInTheWorld) {
    Rigidbody* rb = Ball("ball", {0, 0, 0});
    rb->gameObject()->SetActive(false);
    LogCapture log;
    // The call is refused with an error, not kept for later, and the velocity stays zero.
    rb->AddForce({1, 0, 0});
    EXPECT_TRUE(
        log.HasError("Rigidbody on 'ball': AddForce needs the body in the world (its object is inactive or "
                     "it is disabled)"));
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
}

TEST_F(RigidbodyTest, EngineResetLeavesTheWorldEmpty) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20})->gameObject()->AddComponent<CallRecorder>();
    Rigidbody* rb = Ball("ball", {0, 0.5f, 0});
    rb->SetUseGravity(true);
    // Ties the ball to the world, so the reset also has a Bullet constraint to clear away.
    rb->gameObject()->AddComponent<FixedJoint>();
    Step(5);
    // Makes sure there is a contact to lose; otherwise the zero after the reset would prove
    // nothing.
    EXPECT_GT(PhysicsWorld::Get().ContactPairCount(), 0u);
    Engine::Reset();
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 0u);
    EXPECT_EQ(PhysicsWorld::Get().ContactPairCount(), 0u);
    EXPECT_EQ(PhysicsWorld::Get().Bullet()->getNumCollisionObjects(), 0);
    EXPECT_EQ(PhysicsWorld::Get().Bullet()->getNumConstraints(), 0);
    // And it works for the next scene.
    scene = SceneManager::CreateScene("Again");
    Rigidbody* again = Ball("again", {0, 0, 0});
    again->SetUseGravity(true);
    Step(10);
    EXPECT_LT(again->transform()->Position().y, 0);
}

}  // namespace
}  // namespace bw::test
