#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace bw {

// What a triangle contributes to the mesh. NotWalkable triangles are still solid: they block the space
// they fill, but nothing stands on them.
enum class NavArea : std::uint8_t { NotWalkable = 0, Walkable = 1 };

// A triangle soup in world space, gathered from the level before a bake. A triangle faces the side from
// which its corners run clockwise (the left-handed convention of the engine; its normal is
// Cross(b - a, c - a)); only flat enough triangles facing up are ground.
struct NavMeshBuildInput {
    std::vector<Vector3> vertices;
    std::vector<int> indices;    // three per triangle
    std::vector<NavArea> areas;  // one per triangle

    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, NavArea area);
    // A mesh in local space placed by `localToWorld`; `indices` index `localVertices`.
    void AddMesh(const std::vector<Vector3>& localVertices, const std::vector<int>& indices,
                 const Matrix4x4& localToWorld, NavArea area);
    // The twelve triangles of a box of `size` around `center`, in the space of `localToWorld`.
    void AddBox(Vector3 center, Vector3 size, const Matrix4x4& localToWorld, NavArea area);

    std::size_t TriangleCount() const { return areas.size(); }
    bool HasWalkable() const;
    Bounds ComputeBounds() const;
    void Clear();
};

}  // namespace bw
