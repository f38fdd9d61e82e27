#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace bw {

// Bakes the navigation mesh from the level's static geometry: every active, enabled NavMeshGeometrySource
// in its scene (or under its object) on a layer of `layerMask`.
//
// The mesh is baked when the scene starts rather than shipped as a baked asset: a 100 x 100 m level bakes
// in a few tens of milliseconds on worker threads, so there is no asset to rebuild, version or let go stale
// when a designer moves a wall, and runtime re-bakes use the same path. Obstacles that appear later (doors,
// breakable platforms) carve the baked tiles through NavMeshObstacle instead of re-baking.
//
// With bakeOnLoad it bakes when its scene has finished loading (before the scene's first Start calls, so
// agents starting up find the mesh), or at its own Start for scenes built in code.
//
// One surface provides the live mesh at a time; it is dropped when the surface is disabled or destroyed.
class NavMeshSurface final : public Component {
public:
    enum class CollectObjects { Scene, Children };

    NavMeshBuildSettings settings;
    CollectObjects collectObjects = CollectObjects::Scene;
    int layerMask = -1;
    bool bakeOnLoad = true;

    // Gathers the geometry and replaces the live mesh with a new bake. On failure (nothing walkable, bad
    // settings, another surface's mesh live) it logs why and the current mesh stays.
    bool Bake();
    void CollectGeometry(NavMeshBuildInput& input) const;
    // Whether this surface's bake is the live mesh.
    bool IsBaked() const;
    double LastBakeMilliseconds() const { return lastBakeMs_; }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Subscription sceneLoaded_;
    double lastBakeMs_ = 0.0;
    bool bakedOnce_ = false;
};

}  // namespace bw
