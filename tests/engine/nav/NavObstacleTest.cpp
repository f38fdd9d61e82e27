/*
 * Checks how NavMeshObstacle cuts holes in a live mesh and how paths and agents respond. An
 * obstacle created after the bake is cut in the next frame's navigation step, so a test places or
 * changes it, steps a frame and then probes points or path status. Holes are grown by the agent
 * radius, which is why the probes sit further out than the obstacle's own edge.
 */
#include "tests/engine/nav/NavTestScene.h"

namespace bw::test {
namespace {

class NavObstacleTest : public NavTest {
protected:
    bool OnMesh(Vector3 p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 0.15f);
    }
    // The result of CalculatePath is ignored on purpose: a blocked route still yields a status,
    // Partial, and that is what callers compare.
    NavMeshPathStatus PathStatus(Vector3 from, Vector3 to) {
        NavMeshPath path;
        NavMesh::CalculatePath(from, to, path);
        return path.status;
    }
};

TEST_F(NavObstacleTest, CarvingClosesACorridorAndRemovingItReopensIt) {
    Ground(20, 4);  // a corridor along x
    Bake();
    ASSERT_EQ(PathStatus({-8, 0, 0}, {8, 0, 0}), NavMeshPathStatus::Complete);

    // As deep as the corridor is wide, so no gap remains on either side. Its half width of 0.25
    // plus the 0.5 radius closes the mesh to x = ±0.75, between the probes at -0.6 and -1.0.
    NavMeshObstacle* door = Obstacle({0, 1, 0}, {0.5f, 2, 4});
    EXPECT_FALSE(door->IsCarving());  // cut in the frame's navigation step
    Frames(1);
    EXPECT_TRUE(door->IsCarving());
    EXPECT_FALSE(OnMesh({0, 0, 0}));
    EXPECT_FALSE(OnMesh({-0.6f, 0, 0}));  // grown by the agent radius
    EXPECT_TRUE(OnMesh({-1.0f, 0, 0}));
    EXPECT_EQ(PathStatus({-8, 0, 0}, {8, 0, 0}), NavMeshPathStatus::Partial);

    door->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    EXPECT_EQ(PathStatus({-8, 0, 0}, {8, 0, 0}), NavMeshPathStatus::Complete);

    door->gameObject()->SetActive(true);
    Frames(1);
    Object::Destroy(door->gameObject());
    Frames(2);
    EXPECT_EQ(PathStatus({-8, 0, 0}, {8, 0, 0}), NavMeshPathStatus::Complete);
}

TEST_F(NavObstacleTest, AnAgentWalkingIntoANewObstacleGoesAroundIt) {
    Ground(20, 20);
    Bake();
    NavMeshAgent* a = Agent({-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    Frames(30);
    Obstacle({0, 1, 0}, {2, 2, 6});
    // Read once the obstacle exists but before a frame has cut it, so any request caused by the
    // cut would raise the count.
    const std::uint64_t before = NavMesh::PathRequestCount();
    bool clipped = false;
    const bool arrived = RunUntil([&] {
        const Vector3 p = a->transform()->Position();
        // The grown hole reaches 1.5 by 3.5 m from the centre; testing 1.3 by 3.3 leaves 0.2 m of
        // slack for rounding along its edge.
        clipped |= std::fabs(p.x) < 1.3f && std::fabs(p.z) < 3.3f;
        return Flat(p, {8, 0, 0}) < 0.15f;
    });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(clipped);
    EXPECT_EQ(NavMesh::PathRequestCount(), before);  // the crowd repairs the path on its own
}

TEST_F(NavObstacleTest, ATurnedBoxCarvesAlongItsTurnedAxis) {
    Ground(20, 20);
    Bake();
    NavMeshObstacle* o = Obstacle({0, 1, 0}, {8, 2, 0.5f});
    const Quaternion turn = Quaternion::Euler(0, 45, 0);
    o->transform()->SetRotation(turn);
    Frames(1);
    // The probes are turned with the box: 3 m along its length is inside the 4 m half length, 3 m
    // across it is free. The unturned point (3, 0, 0) is 2.1 m from the turned axis, so a carve
    // that ignored rotation would fail there.
    EXPECT_FALSE(OnMesh(turn * Vector3{3, 0, 0}));
    EXPECT_TRUE(OnMesh(turn * Vector3{0, 0, 3}));
    EXPECT_TRUE(OnMesh({3, 0, 0}));
}

TEST_F(NavObstacleTest, ACylinderCarvesARoundHole) {
    Ground(20, 20);
    Bake();
    NavMeshObstacle* o = Obstacle({2, 1, 2}, {});
    // Shape and sizes can still change here because nothing is cut until the frame below.
    o->shape = NavMeshObstacle::Shape::Cylinder;
    o->radius = 1.0f;
    o->height = 2.0f;
    Frames(1);
    EXPECT_FALSE(OnMesh({2, 0, 2}));
    // The hole's radius is 1 + 0.5 = 1.5. This point is 1.3 m from the centre; the next is 2.12 m
    // away, though 1.5 on each axis.
    EXPECT_FALSE(OnMesh({3.3f, 0, 2}));    // within radius + agent radius
    EXPECT_TRUE(OnMesh({3.5f, 0, 3.5f}));  // outside the circle, inside its square
}

TEST_F(NavObstacleTest, AMovedObstacleCarvesWhereItIsNow) {
    Ground(20, 20);
    Bake();
    NavMeshObstacle* o = Obstacle({-4, 1, 0}, {1, 2, 1});
    Frames(1);
    EXPECT_FALSE(OnMesh({-4, 0, 0}));
    o->transform()->SetPosition({-4.05f, 1, 0});  // below the move threshold
    Frames(1);
    EXPECT_FALSE(OnMesh({-4, 0, 0}));
    // One frame must both fill the old hole and cut the new one.
    o->transform()->SetPosition({4, 1, 0});
    Frames(1);
    EXPECT_TRUE(OnMesh({-4, 0, 0}));
    EXPECT_FALSE(OnMesh({4, 0, 0}));
}

TEST_F(NavObstacleTest, ObstaclesMadeBeforeTheBakeCarveIt) {
    Ground(20, 20);
    NavMeshObstacle* o = Obstacle({0, 1, 0}, {2, 2, 2});
    // Obstacles already present are cut as part of the bake, so no frame is needed before probing.
    Bake();
    EXPECT_TRUE(o->IsCarving());
    EXPECT_FALSE(OnMesh({0, 0, 0}));
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

TEST_F(NavObstacleTest, ManyObstaclesWaitForRoomAndThoseOverTheLimitSaySo) {
    Ground(100, 100);
    Bake();
    std::vector<NavMeshObstacle*> all;
    // Lays out 20 columns and 13 rows, 4.5 m and 6 m apart, so the grown holes of about 1.5 m stay
    // separate and inside the floor.
    for (int i = 0; i < 260; ++i)
        all.push_back(Obstacle(
            {-45.0f + static_cast<float>(i % 20) * 4.5f, 1, -45.0f + static_cast<float>(i / 20) * 6.0f},
            {0.5f, 2, 0.5f}));
    LogCapture log;
    Frames(10);  // the tile cache takes a limited number of requests per frame
    int carving = 0;
    for (NavMeshObstacle* o : all) carving += o->IsCarving() ? 1 : 0;
    // The mesh holds 256 obstacles, so 4 of the 260 are turned away, each with one error.
    EXPECT_EQ(carving, 256);
    EXPECT_EQ(log.CountErrors(), 4);
    EXPECT_TRUE(log.HasErrorContaining("the navigation mesh cannot take more obstacles; it does not carve"));
    Frames(5);
    EXPECT_EQ(log.CountErrors(), 4);  // said once per obstacle

    // A slot freed by one leaving goes to the first that was turned away.
    EXPECT_FALSE(all[256]->IsCarving());
    // Frees one slot. Index 256 is the first obstacle that was refused and takes it; 257 keeps
    // waiting, and neither logs again.
    Object::Destroy(all.front()->gameObject());
    Frames(3);
    EXPECT_TRUE(all[256]->IsCarving());
    EXPECT_FALSE(all[257]->IsCarving());
    EXPECT_EQ(log.CountErrors(), 4);
}

}  // namespace
}  // namespace bw::test
