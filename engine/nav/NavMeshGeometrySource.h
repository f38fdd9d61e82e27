#pragma once
#include "engine/nav/NavMeshBuildInput.h"

namespace bw {

// Implemented by components that put level geometry into a navigation bake (static colliders, walkable
// meshes). NavMeshSurface asks every active and enabled one in its scene or subtree.
class NavMeshGeometrySource {
public:
    virtual ~NavMeshGeometrySource() = default;
    // Appends this component's triangles, in world space.
    virtual void CollectNavGeometry(NavMeshBuildInput& input) const = 0;
};

}  // namespace bw
