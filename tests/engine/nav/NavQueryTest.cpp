#include "tests/engine/nav/NavTestScene.h"

namespace bw::test {
namespace {

// A 20 x 20 m floor with a wall across the middle: x in [-1, 1], z in [-4, 4]. With the agent radius of
// 0.5 the mesh keeps clear of it up to x = +-1.5, z = +-4.5.
class NavQueryTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        Ground(20, 20);
        Wall({0, 1, 0}, {2, 2, 8});
        Bake();
    }
};

TEST_F(NavQueryTest, APathAroundTheWallTurnsAtItsGrownCorners) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 4u);
    EXPECT_LT(Flat(path.corners.front(), {-5, 0, 0}), 0.01f);
    EXPECT_LT(Flat(path.corners.back(), {5, 0, 0}), 0.01f);
    // Around one end or the other; the voxel grid cuts each grown corner into one or two corners.
    const float side = path.corners[1].z > 0 ? 1.0f : -1.0f;
    const Vector3 nearCorner{-1.5f, 0, 4.5f * side}, farCorner{1.5f, 0, 4.5f * side};
    bool passedNear = false, passedFar = false;
    for (std::size_t i = 1; i + 1 < path.corners.size(); ++i) {
        const Vector3 c = path.corners[i];
        const bool near = Flat(c, nearCorner) < 0.4f, far = Flat(c, farCorner) < 0.4f;
        EXPECT_TRUE(near || far) << "corner " << i << " at " << c.x << ", " << c.z;
        passedNear |= near;
        passedFar |= far;
    }
    EXPECT_TRUE(passedNear && passedFar);
    // Straight to the first grown corner, along the wall's end, straight to the goal.
    const float ideal = 2.0f * std::hypot(3.5f, 4.5f) + 3.0f;
    EXPECT_NEAR(path.Length(), ideal, 0.4f);
}

TEST_F(NavQueryTest, PathStatusTellsCompletePartialAndInvalid) {
    Ground(4, 4, {30, 0, 0});  // an island nobody can reach
    ASSERT_TRUE(surface->Bake());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -6}, {5, 0, -6}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_EQ(path.corners.size(), 2u);

    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {30, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_NEAR(path.corners.back().x, 9.5f, 0.2f);  // the main floor's edge nearest the island

    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 40}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavQueryTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    struct Case {
        Vector3 from;
        float maxDistance;
        bool found;
        Vector3 expected;
    };
    const Case cases[] = {
        {{-5, 0.6f, 3}, 1.0f, true, {-5, 0, 3}},     // above the floor
        {{-5, 0.6f, 3}, 0.4f, false, {}},            // too far above
        {{-1.2f, 0, 0}, 0.5f, true, {-1.5f, 0, 0}},  // beside the wall: pushed to the mesh edge
        {{12, 0, 0}, 3.0f, true, {9.5f, 0, 0}},      // off the floor's side
        {{12, 0, 0}, 2.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.x << ", " << c.from.y << ", " << c.from.z << " within " << c.maxDistance);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.maxDistance), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_LT(Vector3::Distance(hit.position, c.expected), 0.2f);
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.from, hit.position), 1e-4f);
    }
}

TEST_F(NavQueryTest, RaycastStopsAtTheMeshEdgeInFrontOfTheWall) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -1.5f, 0.2f);
    EXPECT_NEAR(hit.position.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 3.5f, 0.2f);
    EXPECT_LT(Vector3::Distance(hit.normal, {-1, 0, 0}), 0.05f);

    EXPECT_FALSE(NavMesh::Raycast({-5, 0, -6}, {5, 0, -6}, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_LT(Vector3::Distance(hit.position, {5, 0, -6}), 0.1f);
}

TEST_F(NavQueryTest, QueriesFailWithAnErrorForBadPointsOrWithoutAMesh) {
    NavMeshHit hit;
    NavMeshPath path;
    {
        LogCapture log;
        EXPECT_FALSE(NavMesh::SamplePosition({std::nanf(""), 0, 0}, hit, 1));
        EXPECT_TRUE(log.HasError("NavMesh.SamplePosition: the point is not finite"));
        EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, -1));
        EXPECT_TRUE(log.HasError("NavMesh.SamplePosition: maxDistance must be a number >= 0"));
    }
    Object::DestroyImmediate(surface->gameObject());
    LogCapture log;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1));
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_FALSE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    EXPECT_TRUE(log.HasError("NavMesh.SamplePosition: no navigation mesh is baked"));
    EXPECT_TRUE(log.HasError("NavMesh.CalculatePath: no navigation mesh is baked"));
    EXPECT_TRUE(log.HasError("NavMesh.Raycast: no navigation mesh is baked"));
}

}  // namespace
}  // namespace bw::test
