#pragma once
#include "engine/core/Component.h"
#include "engine/nav/NavMeshGeometrySource.h"

namespace bw {

// A box of level geometry for the navigation bake: a walkable floor or platform, or a solid obstacle.
// Follows its transform (rotation and scale included).
class NavMeshBox final : public Component, public NavMeshGeometrySource {
public:
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
    NavArea area = NavArea::Walkable;

    void CollectNavGeometry(NavMeshBuildInput& input) const override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace bw
