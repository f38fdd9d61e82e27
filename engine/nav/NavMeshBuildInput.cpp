#include "engine/nav/NavMeshBuildInput.h"

#include <algorithm>

namespace bw {

void NavMeshBuildInput::AddTriangle(Vector3 a, Vector3 b, Vector3 c, NavArea area) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

void NavMeshBuildInput::AddMesh(const std::vector<Vector3>& localVertices,
                                const std::vector<int>& meshIndices, const Matrix4x4& localToWorld,
                                NavArea area) {
    const int base = static_cast<int>(vertices.size());
    for (const Vector3& v : localVertices) vertices.push_back(localToWorld.MultiplyPoint3x4(v));
    const int count = static_cast<int>(localVertices.size());
    // A mirroring transform turns every triangle inside out: swap two corners to keep the faces facing out.
    const Vector3 c0{localToWorld.m[0][0], localToWorld.m[0][1], localToWorld.m[0][2]};
    const Vector3 c1{localToWorld.m[1][0], localToWorld.m[1][1], localToWorld.m[1][2]};
    const Vector3 c2{localToWorld.m[2][0], localToWorld.m[2][1], localToWorld.m[2][2]};
    const bool mirrored = Vector3::Dot(c0, Vector3::Cross(c1, c2)) < 0.0f;
    for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        const int a = meshIndices[i], b = meshIndices[mirrored ? i + 2 : i + 1],
                  c = meshIndices[mirrored ? i + 1 : i + 2];
        // A bad index would read outside the vertex list during the bake: drop that triangle here.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices.insert(indices.end(), {base + a, base + b, base + c});
        areas.push_back(area);
    }
}

void NavMeshBuildInput::AddBox(Vector3 center, Vector3 size, const Matrix4x4& localToWorld, NavArea area) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> corners;
    corners.reserve(8);
    for (int i = 0; i < 8; ++i)
        corners.push_back(center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2. Each face runs clockwise seen from
    // outside, so its normal points out of the box.
    static const std::vector<int> kFaces = {
        2, 6, 7, 2, 7, 3,  // top (+y)
        0, 1, 5, 0, 5, 4,  // bottom (-y)
        0, 2, 3, 0, 3, 1,  // front (-z)
        4, 5, 7, 4, 7, 6,  // back (+z)
        0, 4, 6, 0, 6, 2,  // left (-x)
        1, 3, 7, 1, 7, 5,  // right (+x)
    };
    AddMesh(corners, kFaces, localToWorld, area);
}

bool NavMeshBuildInput::HasWalkable() const {
    return std::find(areas.begin(), areas.end(), NavArea::Walkable) != areas.end();
}

Bounds NavMeshBuildInput::ComputeBounds() const {
    if (vertices.empty()) return {};
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void NavMeshBuildInput::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
}

}  // namespace bw
