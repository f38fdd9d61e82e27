#pragma once
#include "engine/physics/Collider.h"

namespace bw {

// A capsule along one local axis; height is the full length including both caps.
class CapsuleCollider final : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Direction Axis() const { return direction_; }
    void SetAxis(Direction direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 ClosestPointLocal(Vector3 p, Vector3 scale, bool& inside) const override;
    void ReflectShape(FieldVisitor& v) override;

private:
    // Scaled radius and half length of the inner segment.
    void Scaled(Vector3 scale, float& radius, float& halfSegment) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace bw
