#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace bw {

// A ribbon through given points, facing the camera.
class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    void SetPosition(int index, Vector3 p);
    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Positions in world space, with the first repeated at the end when looping.
    std::vector<Vector3> WorldPositions() const;
};

}  // namespace bw
