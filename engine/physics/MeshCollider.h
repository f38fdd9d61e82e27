#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace bw {

// A triangle mesh from vertex and index data. A non-convex mesh is static only (level geometry); on a
// Rigidbody, or as a trigger, the mesh must be convex and its convex hull is used.
class MeshCollider final : public Collider {
public:
    // Indices are triangles, three per face, into `vertices`.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 ClosestPointLocal(Vector3 p, Vector3 scale, bool& inside) const override;
    void ReflectShape(FieldVisitor& v) override;

private:
    bool ValidateMesh() const;
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    bool convex_ = false;
};

}  // namespace bw
