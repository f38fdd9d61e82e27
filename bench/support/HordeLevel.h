#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

namespace bw::bench {

// 100 x 100 m of ground with pillars and long walls with gaps, baked for navigation: where the horde
// benchmarks chase.
struct LevelBox {
    Vector3 center, size;
    int layer;
};

inline std::vector<LevelBox> HordeLevelBoxes() {
    std::vector<LevelBox> boxes{{{0, -0.5f, 0}, {100, 1, 100}, 3}};
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            if ((i + j) % 2 == 0 && !(i == 0 && j == 0))
                boxes.push_back({{i * 10.0f + 2.5f, 1, j * 10.0f + 2.5f}, {1.5f, 2, 1.5f}, 16});
    boxes.push_back({{-20, 1, 15}, {30, 2, 1}, 16});
    boxes.push_back({{25, 1, -15}, {30, 2, 1}, 16});
    boxes.push_back({{15, 1, 32}, {1, 2, 20}, 16});
    return boxes;
}

// Builds the boxes as level objects on their layers and bakes the navigation mesh over them.
inline NavMeshSurface* BuildHordeLevel(const std::vector<LevelBox>& boxes) {
    for (const LevelBox& b : boxes) {
        GameObject* go = GameObject::Create("Level");
        go->SetLayer(b.layer);
        go->transform()->SetPosition(b.center);
        go->transform()->SetLocalScale(b.size);
        go->AddComponent<BoxCollider>();
    }
    auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    surface->bakeOnLoad = false;
    surface->Bake();
    return surface;
}

// Up to `count` points on the mesh on a 3 m grid, at least 12 m from the middle.
inline std::vector<Vector3> HordeSpawnPoints(int count) {
    std::vector<Vector3> points;
    for (int i = 0; static_cast<int>(points.size()) < count && i < 4000; ++i) {
        const Vector3 p{-46.0f + static_cast<float>(i % 31) * 3.0f, 0.0f,
                        -46.0f + static_cast<float>(i / 31) * 3.0f};
        NavMeshHit hit;
        if (p.Magnitude() > 12 && NavMesh::SamplePosition(p, hit, 0.5f)) points.push_back(hit.position);
    }
    return points;
}

}  // namespace bw::bench
