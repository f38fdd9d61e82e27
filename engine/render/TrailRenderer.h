#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace bw {

// A ribbon behind a moving object. Points older than `time` fade out and drop. Detach() leaves the trail
// where it is (unparented), stops it emitting and lets it destroy its object once the last point faded.
class TrailRenderer : public Component {
public:
    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.3f, endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool autodestruct = false;  // destroy the object once no point is left and it is not emitting

    struct Point {
        Vector3 position;
        float age = 0;
    };

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Detach();
    void Clear() { points_.clear(); }
    const std::vector<Point>& Points() const { return points_; }
    int PositionCount() const { return static_cast<int>(points_.size()); }

private:
    std::vector<Point> points_;
};

}  // namespace bw
