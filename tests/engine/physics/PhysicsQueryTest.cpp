/*
 * Runs ray, sphere-cast, overlap and closest-point queries against one small scene built afresh
 * for each test, and checks what they report against positions worked out by hand. A table of
 * cases covers masks, distances, trigger handling and hit order, all run through one loop that
 * picks the Physics call per row. The other tests change the scene, the global trigger setting or
 * the arguments, then query again. The expected numbers come straight from the sizes and places
 * given in SetUp, so moving or resizing an object there changes results across the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace bw::test {
namespace {

// These are layer numbers, not masks: objects take them as they are, while a query's mask argument
// needs them passed through Bit.
constexpr int kGround = 3, kEnemy = 7, kWall = 16;
// Turns a layer number into a one-bit mask: Bit(3) is 8 and Bit(7) is 128. Inverting it, as in
// ~Bit(kWall), keeps every layer but that one.
constexpr int Bit(int layer) {
    return 1 << layer;
}

// Ground on layer 3 with its top at y = 0; along +z from the origin at y = 1: a wall (front face z = 4.75),
// a trigger sphere (z = 9..11) and a far block (front face z = 14.75); along +x an enemy body on layer 7
// (surface at x = 4.5); along -x a vertical mesh quad at x = -5.
class PhysicsQueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Boxes are given by centre and full size, so a height of 1 centred at -0.5 puts the top
        // at 0. The ground reaches 20 units each way, under everything else here.
        Box("ground", {0, -0.5f, 0}, {40, 1, 40}, kGround);
        // Half of the 0.5 depth is taken off the centre: 5 - 0.25 = 4.75 for the front face, and
        // 15 - 0.25 = 14.75 for the far block.
        Box("wall", {0, 1, 5}, {4, 4, 0.5f}, kWall);
        Sphere("trigger", {0, 1, 10}, 1, 0, true);
        Box("far", {0, 1, 15}, {4, 4, 0.5f}, kWall);
        auto* enemy = Make("enemy", {5, 1, 0}, kEnemy);
        auto* capsule = enemy->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        // The height includes the round ends: centred at y = 1 the capsule spans y = 0 to 2, which
        // the closest-point case from above relies on.
        capsule->SetHeight(2);
        // Kinematic, so neither gravity nor contacts shift it and its distances hold after a Step.
        enemy->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* mesh = Make("mesh", {-5, 0, 0})->AddComponent<MeshCollider>();
        // Two triangles share the diagonal from vertex 0 to vertex 2 and make a quad covering y =
        // 0 to 2 and z = -1 to 1. A ray along -x from the eye meets its middle, right on that
        // diagonal.
        mesh->SetMesh({{0, 0, -1}, {0, 0, 1}, {0, 2, 1}, {0, 2, -1}}, {0, 1, 2, 0, 2, 3});
    }
};

enum class Query { Ray, RayAll, Sphere, SphereAll, Overlap, Check };

// One row of the table. Fields that a query does not take are filled with 0 or {}: the radius for
// rays, the direction and distance for overlaps.
struct QueryCase {
    const char* what;
    Query query;
    Vector3 origin, direction;
    float radius, maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<std::string> hits;  // in distance order for casts, sorted by name for overlaps
    float firstDistance;            // casts only
};

// Keeps the order of the hits, so comparing the result with a list of names also checks which hit
// came first.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject()->Name());
    return out;
}

TEST_F(PhysicsQueryTest, QueriesAgainstAKnownScene) {
    using Q = Query;
    using T = QueryTriggerInteraction;
    // Only inf.x is used. Infinity sits in a vector merely so that it can share this declaration
    // with the other two.
    const Vector3 eye{0, 1, 0}, fwd{0, 0, 1}, inf{Physics::kInfinity, 0, 0};
    const int all = Physics::kAllLayers;
    // Distances for sphere casts are how far the centre travels, so a radius of 0.5 stops at 4.75
    // - 0.5 = 4.25 before the wall and at 4.5 - 0.5 = 4 before the enemy. The overlap at y = 0.5
    // with radius 1 reaches down to y = -0.5, hence the ground beside the wall.
    const QueryCase cases[] = {
        {"ray stops at the wall", Q::Ray, eye, fwd, 0, inf.x, all, T::UseGlobal, {"wall"}, 4.75f},
        {"ray shorter than the wall misses", Q::Ray, eye, fwd, 0, 4.5f, all, T::UseGlobal, {}, 0},
        {"ray without the wall layer reaches the trigger",
         Q::Ray,
         eye,
         fwd,
         0,
         inf.x,
         ~Bit(kWall),
         T::Collide,
         {"trigger"},
         9},
        {"ray ignoring triggers passes it", Q::Ray, eye, fwd, 0, inf.x, ~Bit(kWall), T::Ignore, {}, 0},
        {"ray down meets the ground's top",
         Q::Ray,
         {0, 5, 0},
         {0, -1, 0},
         0,
         inf.x,
         all,
         T::UseGlobal,
         {"ground"},
         5},
        {"ground masked out", Q::Ray, {0, 5, 0}, {0, -1, 0}, 0, inf.x, ~Bit(kGround), T::UseGlobal, {}, 0},
        {"ray meets the enemy's capsule",
         Q::Ray,
         eye,
         {1, 0, 0},
         0,
         inf.x,
         Bit(kEnemy),
         T::UseGlobal,
         {"enemy"},
         4.5f},
        {"ray meets the mesh", Q::Ray, eye, {-1, 0, 0}, 0, inf.x, all, T::UseGlobal, {"mesh"}, 5},
        {"direction need not be unit length",
         Q::Ray,
         eye,
         {0, 0, 7},
         0,
         inf.x,
         all,
         T::UseGlobal,
         {"wall"},
         4.75f},
        {"all hits nearest first",
         Q::RayAll,
         eye,
         fwd,
         0,
         inf.x,
         all,
         T::Collide,
         {"wall", "trigger", "far"},
         4.75f},
        {"all hits without triggers", Q::RayAll, eye, fwd, 0, inf.x, all, T::Ignore, {"wall", "far"}, 4.75f},
        {"all hits within distance", Q::RayAll, eye, fwd, 0, 10, all, T::Collide, {"wall", "trigger"}, 4.75f},
        {"sphere cast stops a radius early",
         Q::Sphere,
         eye,
         fwd,
         0.5f,
         inf.x,
         all,
         T::UseGlobal,
         {"wall"},
         4.25f},
        {"sphere cast meets the enemy",
         Q::Sphere,
         eye,
         {1, 0, 0},
         0.5f,
         inf.x,
         all,
         T::UseGlobal,
         {"enemy"},
         4},
        {"sphere cast all, nearest first",
         Q::SphereAll,
         eye,
         fwd,
         0.5f,
         inf.x,
         ~Bit(kGround),
         T::Collide,
         {"wall", "trigger", "far"},
         4.25f},
        {"sphere cast all without triggers",
         Q::SphereAll,
         eye,
         fwd,
         0.5f,
         inf.x,
         ~Bit(kGround),
         T::Ignore,
         {"wall", "far"},
         4.25f},
        {"overlap touches wall and ground",
         Q::Overlap,
         {0, 0.5f, 5},
         {},
         1,
         0,
         all,
         T::UseGlobal,
         {"ground", "wall"},
         0},
        {"overlap by mask", Q::Overlap, {0, 0.5f, 5}, {}, 1, 0, Bit(kWall), T::UseGlobal, {"wall"}, 0},
        {"overlap counts the trigger", Q::Overlap, {0, 1, 10}, {}, 0.5f, 0, all, T::Collide, {"trigger"}, 0},
        {"overlap ignores the trigger", Q::Overlap, {0, 1, 10}, {}, 0.5f, 0, all, T::Ignore, {}, 0},
        {"overlap in empty air", Q::Overlap, {0, 3, 0}, {}, 0.5f, 0, all, T::UseGlobal, {}, 0},
        {"check finds the enemy", Q::Check, {4, 1, 0}, {}, 0.6f, 0, Bit(kEnemy), T::UseGlobal, {"enemy"}, 0},
        {"check misses in the air", Q::Check, {0, 3, 0}, {}, 0.5f, 0, all, T::UseGlobal, {}, 0},
    };
    for (const QueryCase& c : cases) {
        // Names the row in any failure message, since all rows share the same expectations below.
        SCOPED_TRACE(c.what);
        std::vector<std::string> names;
        std::vector<RaycastHit> hits;
        switch (c.query) {
            // A single hit goes into the list too, so single and all-hits queries share the checks
            // after the switch. A miss leaves the list empty.
            case Q::Ray: {
                RaycastHit h;
                if (Physics::Raycast(c.origin, c.direction, h, c.maxDistance, c.mask, c.triggers))
                    hits.push_back(h);
                break;
            }
            case Q::RayAll:
                hits = Physics::RaycastAll(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
                break;
            case Q::Sphere: {
                RaycastHit h;
                if (Physics::SphereCast(c.origin, c.radius, c.direction, h, c.maxDistance, c.mask,
                                        c.triggers))
                    hits.push_back(h);
                break;
            }
            case Q::SphereAll:
                hits = Physics::SphereCastAll(c.origin, c.radius, c.direction, c.maxDistance, c.mask,
                                              c.triggers);
                break;
            case Q::Overlap:
                for (Collider* col : Physics::OverlapSphere(c.origin, c.radius, c.mask, c.triggers))
                    names.push_back(col->gameObject()->Name());
                // Sorted so that the expected lists need not depend on the order in which
                // colliders are returned.
                std::sort(names.begin(), names.end());
                break;
            case Q::Check:
                if (Physics::CheckSphere(c.origin, c.radius, c.mask, c.triggers)) names = c.hits;
                break;
        }
        // These two queries yield no distances, so the checks on hits below do not apply to them.
        if (c.query == Q::Overlap || c.query == Q::Check) {
            EXPECT_EQ(names, c.hits);
            continue;
        }
        EXPECT_EQ(Names(hits), c.hits);
        // A wrong hit list has already been reported above; the guard keeps hits[0] from being
        // read when there is none.
        if (!hits.empty() && !c.hits.empty()) {
            EXPECT_NEAR(hits[0].distance, c.firstDistance, 0.02f);
        }
        // Compares neighbours, starting at 1, so lists of zero or one hit pass without a
        // comparison.
        for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    }
}

TEST_F(PhysicsQueryTest, HitsDescribeWhereAndWhat) {
    RaycastHit wall;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, wall));
    EXPECT_NEAR(wall.point.z, 4.75f, 0.01f);
    // The normal points back against the ray, which travels along +z.
    EXPECT_NEAR(wall.normal.z, -1, 1e-3f);
    // The wall is a collider without a Rigidbody, so the hit carries null there; code reading it
    // must check first, as the enemy part below does.
    EXPECT_EQ(wall.rigidbody, nullptr);
    EXPECT_EQ(wall.transform(), wall.collider->transform());

    RaycastHit enemy;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, enemy));
    ASSERT_NE(enemy.rigidbody, nullptr);
    EXPECT_EQ(enemy.rigidbody->gameObject()->Name(), "enemy");
    EXPECT_NEAR(enemy.normal.x, -1, 1e-3f);

    RaycastHit ground;
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, ground));
    // The ball's centre starts at 5 and stops at 0.5, its radius above the ground: 4.5 travelled.
    // The contact point itself lies on the surface, at y = 0.
    EXPECT_NEAR(ground.distance, 4.5f, 0.02f);
    EXPECT_NEAR(ground.point.y, 0, 0.02f);
    EXPECT_NEAR(ground.normal.y, 1, 1e-3f);
}

TEST_F(PhysicsQueryTest, ClosestPointOnEachShape) {
    struct Case {
        const char* name;
        Vector3 from, expected;
    };
    // Each answer clamps the point to the shape. For the mesh, {0, 5, 3} lies beyond two edges, so
    // y drops to 2 and z to 1, giving the corner. The enemy seen from y = 10 gives the top of its
    // capsule, 1 + 1 = 2.
    const Case cases[] = {
        {"wall", {0, 1, 0}, {0, 1, 4.75f}}, {"wall", {0, 1, 5}, {0, 1, 5}},  // inside: the point itself
        {"trigger", {0, 1, 0}, {0, 1, 9}},  {"enemy", {0, 1, 0}, {4.5f, 1, 0}},
        {"enemy", {5, 10, 0}, {5, 2, 0}},   {"mesh", {0, 1, 0.5f}, {-5, 1, 0.5f}},
        {"mesh", {0, 5, 3}, {-5, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        auto* col = GameObject::Find(c.name)->GetComponent<Collider>();
        Vector3 p = Physics::ClosestPoint(c.from, *col);
        EXPECT_NEAR(Vector3::Distance(p, c.expected), 0, 1e-3f);
    }
}

// The moved wall's front is at 8 - 0.25 = 7.75. Triggers are ignored because, once the wall is
// gone, the sphere at z = 9 would otherwise come before the far block.
TEST_F(PhysicsQueryTest, QueriesSeeMovedCollidersAfterTheStep) {
    GameObject::Find("wall")->transform()->SetPosition({0, 1, 8});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, Physics::kInfinity, ~0, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 7.75f, 0.01f);
    // No Step follows: switching the object off must take it out of the very next query.
    GameObject::Find("wall")->SetActive(false);
    ASSERT_TRUE(
        Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, Physics::kInfinity, ~0, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "far");
}

TEST_F(PhysicsQueryTest, AKinematicBodyThatDetectsNothingIsOutOfQueriesUntilItDetectsAgain) {
    auto* enemy = GameObject::Find("enemy")->GetComponent<Rigidbody>();
    RaycastHit hit;
    enemy->SetDetectCollisions(false);
    enemy->transform()->SetPosition({8, 1, 0});  // moved while out: nothing of it is left behind
    Step();
    // The ray uses the default mask and nothing else stands along +x, so a hit here could only be
    // the enemy.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({8, 1, 0}, 1, Bit(kEnemy)).empty());
    enemy->SetDetectCollisions(true);
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "enemy");
    // The body comes back at the place it was moved to while out: 8 - 0.5 = 7.5, not the old 4.5.
    EXPECT_NEAR(hit.distance, 7.5f, 0.01f);
}

TEST_F(PhysicsQueryTest, GlobalTriggerSettingAppliesToUseGlobal) {
    // Both the wall and the far block are on this layer, which leaves the trigger as the only
    // thing along +z.
    const int noWalls = ~Bit(kWall);
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, Physics::kInfinity, noWalls));
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, Physics::kInfinity, noWalls));
    // An explicit Collide wins over the global setting, which is still off here.
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, Physics::kInfinity, noWalls,
                                 QueryTriggerInteraction::Collide));
}

TEST_F(PhysicsQueryTest, BadQueriesLogAndFindNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}, hit));
    EXPECT_TRUE(log.HasError("Physics.Raycast: the direction is zero or not finite"));
    EXPECT_TRUE(Physics::RaycastAll({nan, 1, 0}, {0, 0, 1}).empty());
    EXPECT_TRUE(log.HasError("Physics.RaycastAll: the origin is not a finite point"));
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, -1, {0, 0, 1}, hit));
    EXPECT_TRUE(log.HasError("Physics.SphereCast: the radius must not be negative"));
    EXPECT_TRUE(Physics::SphereCastAll({0, 1, 0}, 0.5f, {nan, 0, 0}).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, nan).empty());
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, -1));
    // One error for each of the six bad calls above, so a query neither stays silent nor logs
    // twice.
    EXPECT_EQ(log.CountErrors(), 6);
    // The world is untouched.
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
}

}  // namespace
}  // namespace bw::test
