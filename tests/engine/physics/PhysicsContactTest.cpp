#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace bw::test {
namespace {

// Moves its kinematic body by `step` every physics step, the way the game's bullets fly.
class Mover : public Component {
public:
    Vector3 step;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->Position() + step);
    }
};

using Log = std::vector<std::string>;

class PhysicsContactTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        CallRecorder::log.clear();
    }
    // A 1 m wall block at the origin (x -0.5..0.5) and a kinematic trigger bullet of radius 0.25 at x = -3
    // flying +0.5 per step: it overlaps the wall after steps 5, 6 and 7.
    void MakeWallAndBullet() {
        wall = Box("wall", {0, 0, 0}, {1, 1, 1})->gameObject();
        wallCalls = wall->AddComponent<CallRecorder>();
        bullet = Sphere("bullet", {-3, 0, 0}, 0.25f, 0, true)->gameObject();
        bullet->AddComponent<Rigidbody>()->SetIsKinematic(true);
        bullet->AddComponent<Mover>()->step = {0.5f, 0, 0};
        bulletCalls = bullet->AddComponent<CallRecorder>();
    }
    // Steps until the log has an entry (at most `limit` steps); returns the steps taken.
    int StepUntilCalled(int limit = 20) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (!CallRecorder::log.empty()) return i;
        }
        return -1;
    }
    GameObject* wall = nullptr;
    GameObject* bullet = nullptr;
    CallRecorder* wallCalls = nullptr;
    CallRecorder* bulletCalls = nullptr;
};

TEST_F(PhysicsContactTest, KinematicTriggerBulletEntersStaysAndExitsAStaticWall) {
    MakeWallAndBullet();
    EXPECT_EQ(StepUntilCalled(), 5);
    Step(4);
    EXPECT_EQ(CallRecorder::log, (Log{"wall TriggerEnter bullet", "bullet TriggerEnter wall",   // step 5
                                      "wall TriggerStay bullet", "bullet TriggerStay wall",     // 6
                                      "wall TriggerStay bullet", "bullet TriggerStay wall",     // 7
                                      "wall TriggerExit bullet", "bullet TriggerExit wall"}));  // 8
}

TEST_F(PhysicsContactTest, TriggerBulletMeetsKinematicBodiesWhileStaticPairsStaySilent) {
    auto* enemy = Box("enemy", {0, 0, 0}, {1, 1, 1})->gameObject();
    enemy->AddComponent<Rigidbody>()->SetIsKinematic(true);
    enemy->AddComponent<CallRecorder>();
    Box("zone", {0, 0, 3}, {1, 1, 1}, 0, true)->gameObject()->AddComponent<CallRecorder>();
    auto* zoneBullet =
        Sphere("static", {0, 0, 3}, 0.3f)->gameObject();  // static solid inside a static trigger
    zoneBullet->AddComponent<CallRecorder>();
    bullet = Sphere("bullet", {-3, 0, 0}, 0.25f, 0, true)->gameObject();
    bullet->AddComponent<Rigidbody>()->SetIsKinematic(true);
    bullet->AddComponent<Mover>()->step = {0.5f, 0, 0};
    StepUntilCalled();
    EXPECT_EQ(CallRecorder::log, (Log{"enemy TriggerEnter bullet"}));
}

TEST_F(PhysicsContactTest, DisablingInsideACallbackEndsThePairSilently) {
    MakeWallAndBullet();
    wallCalls->onTriggerEnter = [this](Collider&) { bullet->SetActive(false); };
    StepUntilCalled();
    Step(5);
    // The wall's call came first and switched the bullet off: the bullet hears nothing, nobody gets an exit.
    EXPECT_EQ(CallRecorder::log, (Log{"wall TriggerEnter bullet"}));

    // Back on while still inside: a fresh enter on the next step.
    CallRecorder::log.clear();
    wallCalls->onTriggerEnter = nullptr;
    bullet->GetComponent<Mover>()->step = {};
    bullet->transform()->SetPosition({0, 0, 0});
    bullet->SetActive(true);
    EXPECT_TRUE(CallRecorder::log.empty());
    Step();
    EXPECT_EQ(CallRecorder::log, (Log{"wall TriggerEnter bullet", "bullet TriggerEnter wall"}));
}

TEST_F(PhysicsContactTest, DisablingOwnColliderInStayStopsItsCalls) {
    MakeWallAndBullet();
    bulletCalls->onTriggerStay = [this](Collider&) {
        bullet->GetComponent<SphereCollider>()->SetEnabled(false);
    };
    StepUntilCalled();
    Step(4);
    EXPECT_EQ(CallRecorder::log, (Log{"wall TriggerEnter bullet", "bullet TriggerEnter wall",
                                      "wall TriggerStay bullet", "bullet TriggerStay wall"}));
}

TEST_F(PhysicsContactTest, DestroyIsDeferredAndNeverReportsExit) {
    MakeWallAndBullet();
    wallCalls->onTriggerEnter = [this](Collider&) { Object::Destroy(bullet); };
    Ref<GameObject> bulletRef = bullet;
    StepUntilCalled();
    // Destroy waits for the end of the frame: the bullet still gets its own call of this step.
    EXPECT_EQ(CallRecorder::log, (Log{"wall TriggerEnter bullet", "bullet TriggerEnter wall"}));
    EXPECT_FALSE(bulletRef);
    Step(5);
    EXPECT_EQ(CallRecorder::log.size(), 2u);
}

TEST_F(PhysicsContactTest, DestroyingTheWallInsideTheBulletsCallKeepsTheWorldClean) {
    MakeWallAndBullet();
    bulletCalls->onTriggerEnter = [this](Collider&) { Object::DestroyImmediate(wall); };
    StepUntilCalled();
    Step(5);
    EXPECT_EQ(CallRecorder::log, (Log{"wall TriggerEnter bullet", "bullet TriggerEnter wall"}));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.4f, ~0, QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsContactTest, EnablingATriggerAroundARestingBodyReportsEnter) {
    Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
    ball->SetUseGravity(true);
    Step(60);
    ASSERT_TRUE(ball->IsSleeping());
    BoxCollider* zone = Box("zone", {0, 0.5f, 0}, {2, 2, 2}, 0, true);
    zone->SetEnabled(false);
    zone->gameObject()->AddComponent<CallRecorder>();
    Step();
    zone->SetEnabled(true);
    Step();
    EXPECT_EQ(CallRecorder::log, (Log{"zone TriggerEnter ball"}));
    Step(3);
    EXPECT_EQ(CallRecorder::log.back(), "zone TriggerStay ball");
}

// A body's second collider turned into a trigger after it joined the body (as a template's sight volume
// is set up): it must leave the body's solid shape, and the solid and the trigger both keep working.
TEST_F(PhysicsContactTest, SolidTurnedTriggerOnABodyLeavesItsShape) {
    Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ball = Ball("ball", {0, 2, 0});
    ball->SetUseGravity(true);
    auto* sight = ball->gameObject()->AddComponent<SphereCollider>();
    sight->SetRadius(3);
    sight->SetIsTrigger(true);
    Box("crate", {2, 0.5f, 0}, {1, 1, 1})->gameObject()->AddComponent<CallRecorder>();
    Step(120);
    // Resting on its own radius, not on the 3 m sphere that stopped being solid.
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.05f);
    EXPECT_TRUE(Physics::CheckSphere({2, 0.5f, 0}, 0.1f, ~0, QueryTriggerInteraction::Collide));
}

// The body goes first in a teardown and unregisters its colliders keeping their pairs; the trigger's own
// destroy must still drop them, or the next step reads a freed collider.
TEST_F(PhysicsContactTest, DestroyingABodyWithATriggerInsideAZoneEndsItsPairs) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    zone->gameObject()->AddComponent<CallRecorder>();
    Rigidbody* body = Ball("body", {0, 0, 0});
    body->SetIsKinematic(true);
    auto* sight = body->gameObject()->AddComponent<SphereCollider>();
    sight->SetIsTrigger(true);
    Step(2);
    Object::Destroy(body->gameObject());
    Step(3);
    EXPECT_EQ(CallRecorder::log.back(), "zone TriggerStay body");
}

TEST_F(PhysicsContactTest, LayerChangesFilterTouchingPairsAgain) {
    MakeWallAndBullet();
    Object::DestroyImmediate(bullet->GetComponent<Mover>());
    bullet->transform()->SetPosition({0, 0, 0});
    Physics::IgnoreLayerCollision(0, 13);
    Step(2);
    CallRecorder::log.clear();
    // Both objects live on: moving onto an ignored layer is a real leaving.
    bullet->SetLayer(13);
    Step();
    EXPECT_EQ(CallRecorder::log, (Log{"wall TriggerExit bullet", "bullet TriggerExit wall"}));
    Step();
    CallRecorder::log.clear();
    bullet->SetLayer(0);
    Step();
    EXPECT_EQ(CallRecorder::log, (Log{"wall TriggerEnter bullet", "bullet TriggerEnter wall"}));
}

TEST_F(PhysicsContactTest, BodyCollisionsOffAndOnAgainReportEnter) {
    MakeWallAndBullet();
    Object::DestroyImmediate(bullet->GetComponent<Mover>());
    bullet->transform()->SetPosition({0, 0, 0});
    Step(2);
    CallRecorder::log.clear();
    auto* rb = bullet->GetComponent<Rigidbody>();
    rb->SetDetectCollisions(false);
    Step(2);
    EXPECT_TRUE(CallRecorder::log.empty());
    rb->SetDetectCollisions(true);
    Step();
    EXPECT_EQ(CallRecorder::log, (Log{"wall TriggerEnter bullet", "bullet TriggerEnter wall"}));
}

TEST_F(PhysicsContactTest, FallingBallCollidesWithContactsAndRelativeVelocity) {
    Box("ground", {0, -0.5f, 0}, {10, 1, 10})->gameObject()->AddComponent<CallRecorder>();
    Rigidbody* ball = Ball("ball", {0, 2, 0});
    ball->SetUseGravity(true);
    auto* calls = ball->gameObject()->AddComponent<CallRecorder>();
    CallRecorder* groundCalls = GameObject::Find("ground")->GetComponent<CallRecorder>();
    std::vector<Collision> enters;
    calls->onCollisionEnter = [&](const Collision& c) { enters.push_back(c); };
    ASSERT_GT(StepUntilCalled(60), 0);
    ASSERT_EQ(CallRecorder::log, (Log{"ground CollisionEnter ball", "ball CollisionEnter ground"}));
    ASSERT_EQ(enters.size(), 1u);
    const Collision& hit = enters[0];
    EXPECT_EQ(hit.collider->gameObject()->Name(), "ground");
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);  // from the ground into the ball
    EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.05f);
    EXPECT_EQ(hit.contacts[0].thisCollider, ball->GetComponent<Collider>());
    EXPECT_GT(hit.relativeVelocity.y, 4.0f);  // it fell 1.5 m
    EXPECT_NEAR(groundCalls->lastCollision.contacts[0].normal.y, -1, 1e-3f);
    EXPECT_LT(groundCalls->lastCollision.relativeVelocity.y, -4.0f);

    Step(3);
    EXPECT_EQ(CallRecorder::log.back(), "ball CollisionStay ground");
    CallRecorder::log.clear();
    ball->transform()->SetPosition({0, 3, 0});
    Step();
    EXPECT_EQ(CallRecorder::log, (Log{"ground CollisionExit ball", "ball CollisionExit ground"}));
}

TEST_F(PhysicsContactTest, CompoundChildCallsReachTheChildAndTheBody) {
    Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* root = Make("root", {0, 3, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    root->AddComponent<CallRecorder>();
    GameObject* foot = GameObject::Create("foot", root->transform());
    foot->transform()->SetLocalPosition({0, -1, 0});
    auto* footBox = foot->AddComponent<BoxCollider>();
    foot->AddComponent<CallRecorder>();
    Sphere("head", {0, 4, 0}, 0.3f)->transform()->SetParent(root->transform());
    EXPECT_EQ(footBox->AttachedRigidbody(), rb);
    ASSERT_GT(StepUntilCalled(120), 0);
    EXPECT_EQ(CallRecorder::log, (Log{"foot CollisionEnter ground", "root CollisionEnter ground"}));
    CallRecorder* rootCalls = root->GetComponent<CallRecorder>();
    EXPECT_EQ(rootCalls->lastCollision.contacts[0].thisCollider, footBox);
    // The foot lands: the body's origin rests 1.5 m up.
    Step(60);
    EXPECT_NEAR(root->transform()->Position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsContactTest, ChildTriggerRidesItsBodyAndTellsTheBodyObject) {
    Box("post", {5, 0, 0}, {1, 4, 4});
    GameObject* root = Make("root", {0, 0, 0});
    root->AddComponent<CallRecorder>();
    Sphere("ballast", {0, 0, 0}, 0.5f)->transform()->SetParent(root->transform());
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    SphereCollider* sensor = Sphere("sensor", {2, 0, 0}, 0.5f, 0, true);
    sensor->transform()->SetParent(root->transform());
    sensor->gameObject()->AddComponent<CallRecorder>();
    Step();
    ASSERT_EQ(sensor->AttachedRigidbody(), rb);
    rb->SetVelocity({5, 0, 0});
    // The sensor's edge (x 2.5) reaches the post's face (x 4.5) after 0.4 s, well before the ballast does.
    int steps = StepUntilCalled(40);
    EXPECT_NEAR(steps * Time::FixedDeltaTime(), 0.4f, 0.05f);
    EXPECT_EQ(CallRecorder::log, (Log{"sensor TriggerEnter post", "root TriggerEnter post"}));
}

// The player's loot sphere rides on its body; a pick-up in flight sits on a layer the sphere ignores and
// lands on one it meets; a pooled pick-up is switched off and on again.
TEST_F(PhysicsContactTest, LootSphereMeetsPickupsByLayerAndAfterPooling) {
    constexpr int kFlying = 13, kResting = 11;
    Physics::IgnoreLayerCollision(0, kFlying);
    GameObject* player = Make("player", {0, 0, 0});
    player->AddComponent<CapsuleCollider>();
    auto* body = player->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* loot = player->AddComponent<SphereCollider>();
    loot->SetIsTrigger(true);
    loot->SetRadius(3);
    player->AddComponent<CallRecorder>();
    EXPECT_EQ(loot->AttachedRigidbody(), body);

    Rigidbody* coin = Ball("coin", {2, 0, 0}, 0.2f);
    coin->gameObject()->SetLayer(kFlying);
    Step(3);
    EXPECT_TRUE(CallRecorder::log.empty());
    coin->gameObject()->SetLayer(kResting);
    Step();
    EXPECT_EQ(CallRecorder::log, (Log{"player TriggerEnter coin"}));

    CallRecorder::log.clear();
    coin->gameObject()->SetActive(false);
    Step(2);
    EXPECT_TRUE(CallRecorder::log.empty());
    coin->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(CallRecorder::log, (Log{"player TriggerEnter coin"}));

    // The sphere follows the body: the player walks away and the coin leaves it.
    CallRecorder::log.clear();
    body->SetVelocity({-20, 0, 0});
    Step(10);
    EXPECT_EQ(CallRecorder::log.back(), "player TriggerExit coin");
}

TEST_F(PhysicsContactTest, CollidersFollowReparentingAndInstantiate) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider* crate = Box("crate", {0, 4, 0}, {1, 1, 1});
    Step();
    EXPECT_EQ(crate->AttachedRigidbody(), nullptr);
    GameObject* carrier = Make("carrier", {0, 6, 0});
    auto* body = carrier->AddComponent<Rigidbody>();
    crate->transform()->SetParent(carrier->transform());
    Step();
    EXPECT_EQ(crate->AttachedRigidbody(), body);
    Step(150);
    EXPECT_NEAR(crate->transform()->Position().y, 0.5f, 0.05f);  // carried down to the ground

    auto* templ = Make("template", {10, 5, 0});
    templ->AddComponent<Rigidbody>()->SetMass(3);
    auto* sphere = templ->AddComponent<SphereCollider>();
    sphere->SetRadius(2);
    sphere->SetIsTrigger(true);
    GameObject* copy = Instantiate(templ, Vector3{-10, 5, 0}, Quaternion::Identity());
    auto* copySphere = copy->GetComponent<SphereCollider>();
    EXPECT_EQ(copy->GetComponent<Rigidbody>()->Mass(), 3);
    EXPECT_EQ(copySphere->Radius(), 2);
    EXPECT_TRUE(copySphere->IsTrigger());
    EXPECT_EQ(copySphere->AttachedRigidbody(), copy->GetComponent<Rigidbody>());
    std::vector<Collider*> found = Physics::OverlapSphere({-10, 5, 1.9f}, 0.05f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], copySphere);
}

}  // namespace
}  // namespace bw::test
