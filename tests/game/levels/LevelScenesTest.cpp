#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/world/zombies/ZombieNavigationController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SceneTree.h"

namespace bw::test {
namespace {

// Every generated scene and the hash of its object tree (names, layers, poses, components and fields after
// template expansion). A scene whose tree changes plays differently: when that is meant, the failure
// writes the new tree next to the build and names the hash to put here.
struct TreeCase {
    const char* scene;
    std::uint64_t tree;
};
const TreeCase kTrees[] = {
#include "tests/game/levels/SceneTrees.inc"
};

constexpr int kFloorLayer = 3;
constexpr int kWallLayer = 16;
// The captured player is placed on this ring round the manhole's hole, and the captive and goblin run it.
constexpr float kCaptureRing = 2.4f;
// The exit hole's rim: the player runs onto it from any side, so nothing may stand over it.
constexpr float kExitRim = 1.3f;
// Nearer than this to the mesh counts as on it: the bake's cells are a sixth of a metre.
constexpr float kOnMesh = 0.25f;

class LevelScenes : public EngineTest {
protected:
    Scene* Build(const std::string& name) {
        Engine::Reset();
        AssetDatabase::Clear();
        Scene* s = SceneManager::CreateScene(name);
        std::string error;
        EXPECT_TRUE(BuildSceneFile(name, s, error)) << error;
        return s;
    }
    static GameObject* Root(Scene* s, const std::string& name) {
        for (GameObject* go : s->RootObjects())
            if (go->Name() == name) return go;
        return nullptr;
    }
    static bool Has(GameObject* go, const std::string& type) {
        for (const auto& c : go->Components())
            if (c->TypeName() == type) return true;
        return false;
    }
    // Wakes the floors, walls and crates only, and bakes the scene's own surface over them.
    static bool Bake(Scene* s) {
        NavMeshSurface* surface = nullptr;
        for (GameObject* go : s->RootObjects()) {
            if ((go->Layer() == kFloorLayer || go->Layer() == kWallLayer) && Has(go, "BoxCollider"))
                go->SetActive(true);
            if (!surface) surface = go->GetComponent<NavMeshSurface>();
        }
        return surface && surface->Bake();
    }
    static bool OnMesh(Vector3 p) {
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(p, hit, 1.0f)) return false;
        float dx = hit.position.x - p.x, dz = hit.position.z - p.z;
        return std::sqrt(dx * dx + dz * dz) <= kOnMesh;
    }
    template <typename F>
    void ForEachLevel(F&& check) {
        int levels = 0;
        for (const TreeCase& c : kTrees) {
            Scene* s = Build(c.scene);
            GameObject* manhole = Root(s, "Manhole Entrance");
            if (!manhole) continue;
            SCOPED_TRACE(c.scene);
            ++levels;
            ASSERT_TRUE(Bake(s));
            Transform* hole = manhole->transform()->Find("Hole Point");
            ASSERT_NE(hole, nullptr);
            check(s, hole->Position());
        }
        EXPECT_GE(levels, 27);  // the tutorial's two scenes, the worlds' 24 and the weapon range
    }
};

TEST_F(LevelScenes, EachSceneBuildsTheSameObjectTreeAsBefore) {
    for (const TreeCase& c : kTrees) {
        SCOPED_TRACE(c.scene);
        std::string text = DescribeTree(*Build(c.scene));
        std::uint64_t hash = TextHash(text);
        if (hash == c.tree) continue;
        std::filesystem::create_directories(BW_BINARY_DIR "/scene-trees");
        std::string out = std::string(BW_BINARY_DIR "/scene-trees/") + c.scene + ".txt";
        std::ofstream(out) << text;
        char shown[32];
        std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(hash));
        ADD_FAILURE() << "the tree changed (now " << shown << "); it is in " << out;
    }
}

TEST_F(LevelScenes, EachLevelHasAPathFromTheManholeToTheExitHole) {
    ForEachLevel([&](Scene* s, Vector3 hole) {
        GameObject* exit = Root(s, "Exit Hole");
        ASSERT_NE(exit, nullptr);
        NavMeshHit start;
        ASSERT_TRUE(NavMesh::SamplePosition(hole, start, 1.0f));
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(start.position, exit->transform()->Position(), path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    });
}

TEST_F(LevelScenes, EnemiesPatrolPointsTheCaptureRingAndTheExitRimStandOnTheMesh) {
    ForEachLevel([&](Scene* s, Vector3 hole) {
        GameObject* exit = Root(s, "Exit Hole");
        ASSERT_NE(exit, nullptr);
        const struct {
            const char* what;
            Vector3 centre;
            float radius;
        } rings[] = {{"capture ring", hole, kCaptureRing},
                     {"exit rim", exit->transform()->Position(), kExitRim}};
        for (const auto& ring : rings)
            for (int i = 0; i < 16; ++i) {
                float a = static_cast<float>(i) * 6.2831853f / 16.0f;
                Vector3 p{ring.centre.x + ring.radius * std::cos(a), ring.centre.y,
                          ring.centre.z + ring.radius * std::sin(a)};
                EXPECT_TRUE(OnMesh(p)) << ring.what << " point " << i << " at " << p.x << ", " << p.z;
            }
        for (GameObject* go : s->RootObjects()) {
            if (!Has(go, "EnemyHealthController")) continue;
            Vector3 at = go->transform()->Position();
            EXPECT_TRUE(OnMesh(at)) << go->Name() << " at " << at.x << ", " << at.z;
            auto* route = go->GetComponent<Brackwater::Zombies::ZombieNavigationController>();
            if (!route) continue;
            for (Vector3 point : route->AllNavigationPoints) {
                // A relative route is walked from wherever the last leg ended.
                Vector3 target = route->RelativeMotion ? at + point : point;
                if (route->RelativeMotion) at = target;
                EXPECT_TRUE(OnMesh(target)) << go->Name() << " patrol point " << target.x << ", " << target.z;
            }
        }
    });
}

}  // namespace
}  // namespace bw::test
