/*
 * Builds small navigation levels out of box objects and steps them frame by frame. Geometry goes
 * in first, because Bake() builds the mesh at once; boxes added later need another bake through
 * the surface it stored. Agents and obstacles are placed on the result, and RunUntil() advances
 * frames until a condition holds.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBox.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/support/EngineFixture.h"

namespace bw::test {

// A headless level built from nav boxes: floors, walls and agents placed in a few lines.
class NavTest : public EngineTest {
protected:
    NavMeshBox* Floor(Vector3 center, Vector3 size) { return Box("Floor", center, size, NavArea::Walkable); }
    NavMeshBox* Wall(Vector3 center, Vector3 size) { return Box("Wall", center, size, NavArea::NotWalkable); }

    NavMeshBox* Box(const char* name, Vector3 center, Vector3 size, NavArea area) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(center);
        auto* box = go->AddComponent<NavMeshBox>();
        box->size = size;
        box->area = area;
        return box;
    }

    // A floor whose top is at y = 0.
    NavMeshBox* Ground(float sizeX, float sizeZ, Vector3 center = {}) {
        // Lowers the centre by half the 0.5 m thickness, so center.y is the height of the walkable
        // top.
        return Floor(center + Vector3{0, -0.25f, 0}, {sizeX, 0.5f, sizeZ});
    }

    NavMeshSurface* Bake() {
        surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
        surface->bakeOnLoad = false;
        // A failed bake marks the test as failed but does not stop it; the surface is still
        // returned.
        EXPECT_TRUE(surface->Bake());
        return surface;
    }

    NavMeshAgent* Agent(Vector3 at, const char* name = "Agent") {
        GameObject* go = GameObject::Create(name);
        // Positioned before the component is added, so the agent never exists at the default
        // position.
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }

    NavMeshObstacle* Obstacle(Vector3 at, Vector3 size) {
        GameObject* go = GameObject::Create("Obstacle");
        go->transform()->SetPosition(at);
        auto* o = go->AddComponent<NavMeshObstacle>();
        o->size = size;
        return o;
    }

    // Runs frames until `done` or `maxFrames`; returns whether `done` held.
    template <typename F>
    bool RunUntil(F done, int maxFrames = 1200) {
        // The frame runs before the check: a condition that already holds still costs one frame,
        // and with maxFrames at 0 it is never asked.
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }

    // Distance on the ground plane; height is ignored, so (0, 5, 0) and (3, 0, 4) are 5 m apart.
    static float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

    // Null until Bake() runs; a second Bake() creates another surface and points here to that one.
    NavMeshSurface* surface = nullptr;
};

}  // namespace bw::test
