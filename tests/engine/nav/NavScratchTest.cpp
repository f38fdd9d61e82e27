/*
 * Drives the baked mesh, agents, obstacles and point queries through small levels and prints what
 * they report, so the numbers can be read by eye. Only the first test also asserts, on the path,
 * the agent's place on the mesh and its destination; the others pass whatever they print, apart
 * from the check inside Bake(). Each test lays its floors, bakes, then queries or runs frames.
 */
#include "tests/engine/nav/NavTestScene.h"

namespace bw::test {
// Adds nothing to NavTest; it gives these tests a suite name of their own to filter on.
class NavScratch : public NavTest {};

TEST_F(NavScratch, Walks) {
    Ground(20, 20);
    Wall({0, 1, 0}, {2, 2, 8});
    Bake();
    std::printf("tiles %d polys %d ms %.2f\n", 0, 0, surface->LastBakeMilliseconds());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    for (auto c : path.corners) std::printf("corner %.2f %.2f %.2f\n", c.x, c.y, c.z);
    auto* a = Agent({-5, 0, 0});
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_TRUE(a->SetDestination({5, 0, 0}));
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        // Every 20th of the 300 frames is printed, which makes 15 lines, f0 to f280.
        if (i % 20 == 0) {
            Vector3 p = a->transform()->Position();
            std::printf("f%d pos %.2f %.2f %.2f v %.2f rem %.2f pend %d has %d\n", i, p.x, p.y, p.z,
                        a->Velocity().Magnitude(), a->RemainingDistance(), a->PathPending(), a->HasPath());
        }
    }
}
}  // namespace bw::test
namespace bw::test {
TEST_F(NavScratch, Heights) {
    for (float top : {0.0f, 0.03f, 0.05f, 0.07f, 1.0f, 2.33f}) {
        // Each height gets a fresh engine and scene, so the bake sees just the two floors placed
        // below.
        Engine::Reset();
        scene = SceneManager::CreateScene("T");
        // The box is 0.5 m thick, so its centre sits 0.25 m under the wanted top: a top of 1.0
        // puts it at 0.75.
        Floor({0, top - 0.25f, 0}, {10, 0.5f, 10});
        Floor({20, -0.25f, 0}, {10, 0.5f, 10});
        Bake();
        NavMeshHit hit;
        NavMesh::SamplePosition({0, top, 0}, hit, 1);
        NavMeshHit hit2;
        NavMesh::SamplePosition({20, 0, 0}, hit2, 1);
        std::printf("top %.2f mesh %.3f   %.3f\n", top, hit.position.y, hit2.position.y);
    }
}
}  // namespace bw::test
namespace bw::test {
TEST_F(NavScratch, Heights2) {
    Floor({0, 0.03f - 0.25f, 0}, {10, 0.5f, 10});
    Floor({20, -0.25f, 0}, {10, 0.5f, 10});
    Bake();
    // Heights on both sides of the floor's top at 0.03, each with a reach of 0.15 m. Measured from
    // that top, 0.1 is 0.07 m away and within reach, while 0.2 is 0.17 m away and beyond it.
    for (float y : {-0.6f, -0.4f, -0.2f, 0.0f, 0.1f, 0.2f, 0.4f}) {
        NavMeshHit hit;
        bool ok = NavMesh::SamplePosition({0, y, 0}, hit, 0.15f);
        NavMeshHit hit3;
        bool ok3 = NavMesh::SamplePosition({3, y, 3}, hit3, 0.15f);
        std::printf("y %.2f ok %d mesh %.3f | %d %.3f\n", y, ok, hit.position.y, ok3, hit3.position.y);
    }
}
}  // namespace bw::test
namespace bw::test {
TEST_F(NavScratch, Rotated) {
    Ground(20, 20);
    Bake();
    auto* o = Obstacle({0, 1, 0}, {8, 2, 0.5f});
    o->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    // The obstacle came after the bake, so a frame runs before its carving is read.
    Frames(1);
    std::printf("carving %d\n", o->IsCarving());
    // Both probes turn with the obstacle: 3 m along its 4 m half length is inside it, 3 m across
    // its 0.25 m half width is well outside. Each ends up about 2.12 m from the centre in both x
    // and z, so a carve that ignored the rotation would miss both.
    Vector3 along = Quaternion::Euler(0, 45, 0) * Vector3{3, 0, 0};
    Vector3 across = Quaternion::Euler(0, 45, 0) * Vector3{0, 0, 3};
    NavMeshHit h;
    std::printf("along %.2f %.2f -> %d\n", along.x, along.z, NavMesh::SamplePosition(along, h, 0.1f));
    std::printf("across %.2f %.2f -> %d\n", across.x, across.z, NavMesh::SamplePosition(across, h, 0.1f));
}
TEST_F(NavScratch, Chase) {
    Ground(40, 40);
    Wall({0, 1, 0}, {2, 2, 8});
    Bake();
    auto* a = Agent({-10, 0, 0});
    Vector3 target{10, 0, -10};
    for (int i = 0; i < 600; ++i) {
        // The target slides from z = -10 to about 13.96, still on the 40 m floor, and is set anew
        // every frame; the printed request count shows what that costs.
        target.z = -10 + i * 0.04f;
        a->SetDestination(target);
        Frames(1);
        if (i % 60 == 0) {
            Vector3 p = a->transform()->Position();
            std::printf("f%d pos %.2f %.2f req %llu rem %.2f\n", i, p.x, p.z, (unsigned long long)NavMesh::PathRequestCount(), a->RemainingDistance());
        }
    }
}
TEST_F(NavScratch, Cross) {
    Ground(20, 20);
    Bake();
    auto* a = Agent({-5, 0, 0});
    auto* b = Agent({5, 0, 0.0f});
    a->SetDestination({5, 0, 0});
    b->SetDestination({-5, 0, 0});
    // Starts above the agents' first distance of 10 m, so the first frame already replaces it.
    float minD = 100;
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        minD = std::min(minD, Flat(a->transform()->Position(), b->transform()->Position()));
    }
    std::printf("min %.3f a %.2f b %.2f\n", minD, a->transform()->Position().x, b->transform()->Position().x);
}
}  // namespace bw::test
