/*
 * Holds triangle data and turns it into a Bullet shape: a convex hull, or a triangle mesh with its
 * own copy of the data. SetMesh keeps new data only if ValidateMesh passes, and BuildShape
 * validates again because ReflectShape fills the same vectors unchecked. Scale is baked into the
 * vertices of a built shape while the members stay unscaled, so ClosestPointLocal applies the
 * scale itself.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace bw {

BW_COMPONENT(MeshCollider);

namespace {

// Bullet's triangle mesh keeps pointers into its arrays: the shape owns them, declared first so they are
// built before the mesh shape that reads them.
struct MeshStorage {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
    MeshStorage(const std::vector<Vector3>& v, const std::vector<int>& i, Vector3 scale) : indices(i) {
        vertices.reserve(v.size() * 3);
        for (Vector3 p : v) {
            Vector3 s = Vector3::Scale(p, scale);
            vertices.insert(vertices.end(), {s.x, s.y, s.z});
        }
        // The data pointers are taken only after both vectors are full, since growth would move
        // their buffers. Strides are in bytes, and addIndexedMesh copies this local descriptor but
        // not the arrays behind it.
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(v.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        mesh.m_vertexStride = 3 * sizeof(btScalar);
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }
};

// Bases are destroyed in reverse order, so the arrays also outlive the mesh shape. Bullet builds
// its tree in the constructor, so they must be filled by then.
class OwningMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    OwningMeshShape(const std::vector<Vector3>& v, const std::vector<int>& i, Vector3 scale)
        : MeshStorage(v, i, scale), btBvhTriangleMeshShape(&array, true) {}
};

// Finds which corner, edge or face region p projects into, from dot products alone. With a =
// (0,0,0), b = (2,0,0), c = (0,2,0) and p = (1,-1,0), d1 = 2, d3 = -2 and vc = -8, so edge ab is
// chosen at 2 / (2 + 2) and the result is (1,0,0).
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    // ValidateMesh reads the members, so the new data is swapped in first and swapped back on
    // failure, which leaves the old mesh in place.
    std::swap(vertices_, vertices);
    std::swap(indices_, indices);
    if (!ValidateMesh()) {
        std::swap(vertices_, vertices);
        std::swap(indices_, indices);
        return;
    }
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

bool MeshCollider::ValidateMesh() const {
    if (vertices_.size() < 3 || indices_.empty() || indices_.size() % 3 != 0) {
        Log::Error(Describe() + ": a mesh needs at least three vertices and whole triangles (" +
                   std::to_string(vertices_.size()) + " vertices, " + std::to_string(indices_.size()) +
                   " indices)");
        return false;
    }
    for (int i : indices_)
        if (i < 0 || i >= static_cast<int>(vertices_.size())) {
            Log::Error(Describe() + ": index " + std::to_string(i) + " is outside the " +
                       std::to_string(vertices_.size()) + " vertices");
            return false;
        }
    // This must come before the size test: a NaN extent compares false with <= 0 and would pass
    // it.
    for (Vector3 v : vertices_)
        if (!IsFinite(v)) {
            Log::Error(Describe() + ": a vertex is not finite");
            return false;
        }
    Bounds b{vertices_[0], {}};
    for (Vector3 v : vertices_) b.Encapsulate(v);
    if (b.extents.SqrMagnitude() <= 0) {
        Log::Error(Describe() + ": the mesh has no size");
        return false;
    }
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) const {
    // No mesh yet is not an error: the collider joins once SetMesh gives it one.
    if (vertices_.empty() && indices_.empty()) return nullptr;
    if (!ValidateMesh()) return nullptr;
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false defers the bounds update, so recalcLocalAabb must run once after the loop.
        for (Vector3 v : vertices_) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    return std::make_unique<OwningMeshShape>(vertices_, indices_, scale);
}

Vector3 MeshCollider::ClosestPointLocal(Vector3 p, Vector3 scale, bool& inside) const {
    inside = false;
    if (vertices_.empty() || indices_.size() < 3) return p;
    Vector3 centroid;
    for (Vector3 v : vertices_) centroid += Vector3::Scale(v, scale);
    centroid /= static_cast<float>(vertices_.size());
    Vector3 best = p;
    float bestDist = std::numeric_limits<float>::infinity();
    bool behindAll = true;
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        Vector3 a = Vector3::Scale(vertices_[indices_[i]], scale);
        Vector3 b = Vector3::Scale(vertices_[indices_[i + 1]], scale);
        Vector3 c = Vector3::Scale(vertices_[indices_[i + 2]], scale);
        Vector3 q = ClosestOnTriangle(p, a, b, c);
        float d = (q - p).SqrMagnitude();
        if (d < bestDist) {
            bestDist = d;
            best = q;
        }
        Vector3 n = Vector3::Cross(b - a, c - a);
        // Winding may go either way, so each normal is turned away from the centroid. For a face
        // at y = 1 and a centroid at the origin, (0,-1,0) becomes (0,1,0), and a point at y = 0.5
        // then counts as behind it.
        if (Vector3::Dot(n, a - centroid) < 0) n = -n;
        if (Vector3::Dot(n, p - a) > 0) behindAll = false;
    }
    // The returned point is the nearest one on the surface even when inside is true; a non-convex
    // mesh never reports inside.
    inside = convex_ && behindAll;
    return best;
}

void MeshCollider::ReflectShape(FieldVisitor& v) {
    Field(v, "vertices", vertices_);
    Field(v, "indices", indices_);
    Field(v, "convex", convex_);
}

}  // namespace bw
