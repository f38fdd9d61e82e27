/*
 * Supplies the sphere's Bullet shape and closest-point test, both working from one radius scaled
 * by the object's largest axis.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/Log.h"

namespace bw {

BW_COMPONENT(SphereCollider);

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0) {
        Log::Error(Describe() + ": sphere radius " + std::to_string(radius) + " must be positive; ignored");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

float SphereCollider::ScaledRadius(Vector3 scale) const {
    // Absolute values let mirrored scales work: radius 0.5 with scale (1, -3, 2) gives 1.5.
    return radius_ * std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
    float r = ScaledRadius(scale);
    // Checked again because a zero scale or a radius loaded by ReflectShape bypasses SetRadius.
    if (!std::isfinite(r) || r <= 0) {
        Log::Error(Describe() + ": sphere radius must be positive; the collider is left out");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

Vector3 SphereCollider::ClosestPointLocal(Vector3 p, Vector3 scale, bool& inside) const {
    float r = ScaledRadius(scale);
    float d = p.Magnitude();
    inside = d <= r;
    // Inside points are also pushed out to the surface; the centre has no direction, so the top is
    // returned.
    return d > 0 ? p * (r / d) : Vector3{0, r, 0};
}

void SphereCollider::ReflectShape(FieldVisitor& v) {
    Field(v, "radius", radius_);
}

}  // namespace bw
