/*
 * Bakes boxes into a navigation mesh and probes points to see what became walkable, then covers
 * when a bake runs, what it refuses and what happens to a mesh that is already live. Most tests
 * build geometry first and call the fixture's Bake, which leaves its surface in `surface`. Tests
 * that need special settings add a surface of their own and turn bakeOnLoad off, so that the
 * explicit Bake call is the one being judged. Agents and NavSystem::Instance() show whether the
 * live mesh survived.
 */
#include <functional>

#include "engine/nav/NavSystem.h"
#include "tests/engine/nav/NavTestScene.h"

namespace bw::test {
namespace {

class NavBakeTest : public NavTest {
protected:
    // The small default reach makes a probe speak for its own spot rather than for nearby mesh.
    // Callers widen it where the surface height is less exact, or to show that a larger area is
    // empty.
    bool OnMesh(Vector3 p, float within = 0.15f) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, within);
    }
};

// With a radius of 0.5 the mesh should end at x = -1.5 beside the wall and at x = 9.5 near the
// floor's edge. The probes at -1.7, -1.3 and 9.7 each lie 0.2 m from those lines, more than the
// 0.15 m reach, so they cannot pick up mesh from the other side.
TEST_F(NavBakeTest, FloorIsWalkableAndWallsAreCutOutWithTheAgentRadius) {
    Ground(20, 20);
    Wall({0, 1, 0}, {2, 2, 8});
    Bake();
    EXPECT_TRUE(OnMesh({-5, 0, 0}));
    EXPECT_TRUE(OnMesh({-1.7f, 0, 0}));   // beside the wall, clear of the radius
    EXPECT_FALSE(OnMesh({-1.3f, 0, 0}));  // within one radius of the wall
    EXPECT_FALSE(OnMesh({0, 0, 0}));      // under it
    EXPECT_FALSE(OnMesh({0, 2, 0}));      // on top: walls are not ground
    EXPECT_FALSE(OnMesh({9.7f, 0, 0}));   // within one radius of the floor's edge
}

TEST_F(NavBakeTest, OnlyFlatUpwardFacesAreGround) {
    // A thick block: its top is ground, its underside is no floor inside it.
    Floor({0, 2, 0}, {10, 4, 10});
    // Ramps: a gentle one is walked on, a steep one is not.
    Box("Gentle", {20, 0, 0}, {6, 0.2f, 6}, NavArea::Walkable)
        ->transform()
        ->SetRotation(Quaternion::Euler(0, 0, 20));
    Box("Steep", {40, 0, 0}, {6, 0.2f, 6}, NavArea::Walkable)
        ->transform()
        ->SetRotation(Quaternion::Euler(0, 0, 60));
    Bake();
    EXPECT_TRUE(OnMesh({0, 4, 0}));
    // The block spans y = 0 to 4, so a reach of 1 m around its underside cannot touch the valid
    // top.
    EXPECT_FALSE(OnMesh({0, 0, 0}, 1.0f));
    EXPECT_TRUE(OnMesh({20, 0.1f, 0}, 0.3f));
    EXPECT_FALSE(OnMesh({40, 0.1f, 0}, 1.0f));
}

TEST_F(NavBakeTest, MirroredBoxesStillFaceOut) {
    // A negative scale on one axis reverses the winding of the triangles. Unless the bake allows
    // for that, the top face would count as facing down and be dropped.
    Floor({0, -0.25f, 0}, {10, 0.5f, 10})->transform()->SetLocalScale({-1, 1, 1});
    Bake();
    EXPECT_TRUE(OnMesh({0, 0, 0}));
}

TEST_F(NavBakeTest, SurfaceHeightIsWithinHalfACellOfTheGeometry) {
    // Apart from 0 and 1 the heights are uneven values, so the rounding to height cells is
    // exercised and not just heights likely to fall on a cell boundary.
    for (float top : {0.0f, 0.03f, 0.07f, 1.0f, 2.33f}) {
        SCOPED_TRACE(top);
        Engine::Reset();
        scene = SceneManager::CreateScene("Level");
        // The box is placed by its centre and is 0.5 thick, so a centre at top - 0.25 puts its
        // upper face exactly at `top`.
        Floor({0, top - 0.25f, 0}, {10, 0.5f, 10});
        Bake();
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition({0, top, 0}, hit, 0.5f));
        EXPECT_NEAR(hit.position.y, top, surface->settings.cellHeight * 0.5f + 1e-3f);
    }
}

TEST_F(NavBakeTest, CollectsItsSubtreeOrItsSceneOnTheMaskedLayers) {
    GameObject* root = GameObject::Create("Level");
    Ground(10, 10)->transform()->SetParent(root->transform());
    Ground(10, 10, {30, 0, 0});  // outside the subtree
    NavMeshBox* hidden = Ground(10, 10, {60, 0, 0});
    hidden->gameObject()->SetLayer(5);
    NavMeshBox* disabled = Ground(10, 10, {90, 0, 0});
    disabled->SetEnabled(false);

    // This local hides the fixture's `surface`; the fixture's Bake is not used here, because the
    // surface has to sit on the root whose children it collects.
    auto* surface = root->AddComponent<NavMeshSurface>();
    surface->bakeOnLoad = false;
    surface->collectObjects = NavMeshSurface::CollectObjects::Children;
    ASSERT_TRUE(surface->Bake());
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    EXPECT_FALSE(OnMesh({30, 0, 0}));

    surface->collectObjects = NavMeshSurface::CollectObjects::Scene;
    // Clears bit 5 and keeps the rest, so the hidden floor on layer 5 is left out while the others
    // stay eligible.
    surface->layerMask = ~(1 << 5);
    // The same surface may bake again and replace its own mesh; a different surface would be
    // refused.
    ASSERT_TRUE(surface->Bake());
    EXPECT_TRUE(OnMesh({30, 0, 0}));
    EXPECT_FALSE(OnMesh({60, 0, 0}));
    EXPECT_FALSE(OnMesh({90, 0, 0}));
}

TEST_F(NavBakeTest, BadInputIsRefusedAndNothingIsBaked) {
    struct Case {
        const char* name;
        std::function<void(NavMeshSurface&)> setup;
        const char* error;
    };
    // The last floor passes the settings checks but is 0.6 m wide. Taking the 0.5 m radius off
    // each side leaves nothing, so that failure appears late, after filtering.
    const Case cases[] = {
        {"empty level", [](NavMeshSurface&) {}, "there is no walkable geometry to bake"},
        {"only walls",
         [this](NavMeshSurface&) {
             Wall({0, 1, 0}, {4, 2, 4});
         },
         "there is no walkable geometry to bake"},
        {"too steep to stand",
         [this](NavMeshSurface& s) {
             Ground(10, 10);
             s.settings.agentSlope = 95;
         },
         "agentSlope must be within [0, 90) degrees"},
        {"no cell size",
         [this](NavMeshSurface& s) {
             Ground(10, 10);
             s.settings.cellSize = 0;
         },
         "cellSize must be > 0"},
        {"tiny tiles",
         [this](NavMeshSurface& s) {
             Ground(10, 10);
             s.settings.tileSize = 4;
         },
         "tileSize must be at least 8 cells"},
        {"floor too small for the agent", [this](NavMeshSurface&) { Ground(0.6f, 0.6f); },
         "no walkable surface is left after filtering"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        scene = SceneManager::CreateScene("Level");
        auto* s = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
        s->bakeOnLoad = false;
        // Runs after the reset, so geometry and settings belong to the new scene, and before the
        // capture, so just the bake's own errors are looked at.
        c.setup(*s);
        LogCapture log;
        EXPECT_FALSE(s->Bake());
        EXPECT_TRUE(log.HasError(std::string("NavMeshSurface 'Surface': bake failed: ") + c.error));
        EXPECT_FALSE(NavMesh::IsBaked());
        // A failed first bake must not leave an empty navigation system behind.
        EXPECT_EQ(NavSystem::Instance(), nullptr);
    }
}

TEST_F(NavBakeTest, AFailedRebakeKeepsTheLiveMesh) {
    Ground(20, 20);
    Bake();
    NavMeshAgent* agent = Agent({0, 0, 0});
    // The bad setting is refused before the live mesh is replaced, so the agent stays on it and
    // can still be given a destination.
    surface->settings.cellSize = -1;
    LogCapture log;
    EXPECT_FALSE(surface->Bake());
    EXPECT_TRUE(log.HasErrorContaining("cellSize must be > 0"));
    EXPECT_TRUE(surface->IsBaked());
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
}

TEST_F(NavBakeTest, ASecondSurfaceCannotReplaceTheLiveMesh) {
    Ground(20, 20);
    Bake();
    auto* other = GameObject::Create("Other")->AddComponent<NavMeshSurface>();
    other->bakeOnLoad = false;
    LogCapture log;
    EXPECT_FALSE(other->Bake());
    EXPECT_TRUE(log.HasError(
        "NavMeshSurface 'Other': bake failed: the navigation mesh of 'Surface' is already live"));
    EXPECT_TRUE(surface->IsBaked());
}

TEST_F(NavBakeTest, BakesWhenItsSceneHasLoadedOrAtStartAndPicksUpAgentsMadeBefore) {
    Ground(20, 20);
    NavMeshAgent* early = Agent({2, 0, 2});
    EXPECT_FALSE(early->IsOnNavMesh());
    auto* s = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
    EXPECT_FALSE(s->IsBaked());
    // The event for another scene must be ignored: a surface answers to the loading of its own
    // scene.
    SceneManager::SceneLoaded().Raise(SceneManager::CreateScene("Other"));
    EXPECT_FALSE(s->IsBaked());
    SceneManager::SceneLoaded().Raise(scene);  // as the scene loader does once the objects exist
    EXPECT_TRUE(s->IsBaked());
    EXPECT_TRUE(early->IsOnNavMesh());

    Engine::Reset();
    scene = SceneManager::CreateScene("Built in code");
    Ground(20, 20);
    s = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
    // No load event is raised for this scene, so the bake has to come from the surface starting in
    // its first frame.
    Frames(1);
    EXPECT_TRUE(s->IsBaked());
}

TEST_F(NavBakeTest, ALevelOfAHundredMetresBakesIntoManyTilesWithPathsAcross) {
    Ground(100, 100);
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j) Wall({i * 10.0f + 2.5f, 1, j * 10.0f + 2.5f}, {1.5f, 2, 1.5f});
    Bake();
    NavSystem* sys = NavSystem::Instance();
    EXPECT_GT(sys->Data()->TileCount(), 100);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-48, 0, -48}, {48, 0, 48}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.Length(), std::sqrt(2.0f) * 96.0f, 3.0f);
}

TEST_F(NavBakeTest, DroppingTheSurfaceTakesAgentsOffUntilTheNextBake) {
    Ground(20, 20);
    Bake();
    NavMeshAgent* agent = Agent({0, 0, 0});
    ASSERT_TRUE(agent->IsOnNavMesh());
    Object::DestroyImmediate(surface->gameObject());
    EXPECT_FALSE(NavMesh::IsBaked());
    EXPECT_FALSE(agent->IsOnNavMesh());
    Frames(2);
    Bake();
    // The agent outlives the mesh and joins the new one during the bake, with no frame stepped in
    // between.
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavBakeTest, ResetLeavesNoNavigationBehind) {
    Ground(20, 20);
    Bake();
    // Leaves an agent under way and an obstacle in place, so the reset has to tear down a system
    // in use.
    Agent({0, 0, 0})->SetDestination({5, 0, 5});
    Obstacle({3, 1, 3}, {1, 2, 1});
    Frames(3);
    Engine::Reset();
    EXPECT_EQ(NavSystem::Instance(), nullptr);
    EXPECT_FALSE(NavMesh::IsBaked());
    scene = SceneManager::CreateScene("Again");
    Frames(2);
}

}  // namespace
}  // namespace bw::test
