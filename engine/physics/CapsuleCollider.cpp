/*
 * Treats a capsule as an inner segment along one local axis plus a radius. Scaled derives both
 * from the fields and the object's scale, and the Bullet shape and the closest-point query both
 * use it, so they agree. The setters keep the old value when given a bad one; BuildShape checks
 * again because loading and scale bypass them.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/Log.h"

namespace bw {

BW_COMPONENT(CapsuleCollider);

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0) {
        Log::Error(Describe() + ": capsule radius " + std::to_string(radius) + " must be positive; ignored");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    // Zero is allowed: the capsule then becomes a sphere.
    if (!std::isfinite(height) || height < 0) {
        Log::Error(Describe() + ": capsule height " + std::to_string(height) +
                   " must not be negative; ignored");
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(Direction direction) {
    direction_ = direction;
    ShapeChanged();
}

// The larger cross-axis scale sets the radius, so the section stays round under uneven scale. With
// radius 0.5, height 2, axis Y and scale (1, 3, 2), the radius is 1 and the half segment 3 - 1 =
// 2, for a full length of 6.
void CapsuleCollider::Scaled(Vector3 scale, float& radius, float& halfSegment) const {
    int axis = static_cast<int>(direction_);
    float along = std::fabs(scale[axis]);
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, std::fabs(scale[i]));
    radius = radius_ * across;
    // A capsule shorter than its two caps is a sphere.
    halfSegment = std::max(0.0f, height_ * along * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
    float r, half;
    Scaled(scale, r, half);
    if (!std::isfinite(r) || !std::isfinite(half) || r <= 0) {
        Log::Error(Describe() + ": capsule radius must be positive; the collider is left out");
        return nullptr;
    }
    // Bullet's capsule height leaves out the caps, hence twice the half segment.
    switch (direction_) {
        case Direction::X:
            return std::make_unique<btCapsuleShapeX>(r, 2 * half);
        case Direction::Z:
            return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
        default:
            return std::make_unique<btCapsuleShape>(r, 2 * half);
    }
}

Vector3 CapsuleCollider::ClosestPointLocal(Vector3 p, Vector3 scale, bool& inside) const {
    float r, half;
    Scaled(scale, r, half);
    int axis = static_cast<int>(direction_);
    Vector3 onSegment;
    onSegment[axis] = std::clamp(p[axis], -half, half);
    Vector3 d = p - onSegment;
    float len = d.Magnitude();
    inside = len <= r;
    // A point on the segment has no direction to push along, so the next axis, which is
    // perpendicular, is used: Z for a Y capsule.
    if (len <= 0) {
        Vector3 side;
        side[(axis + 1) % 3] = r;
        return onSegment + side;
    }
    return onSegment + d * (r / len);
}

void CapsuleCollider::ReflectShape(FieldVisitor& v) {
    Field(v, "radius", radius_);
    Field(v, "height", height_);
    Field(v, "direction", direction_);
}

}  // namespace bw
