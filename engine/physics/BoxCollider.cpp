/*
 * Turns a full box size into a Bullet shape and answers closest-point queries in the box's scaled
 * local frame. SetSize refuses bad sizes, but loading and the object's scale bypass it, so
 * BuildShape checks again.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace bw {

BW_COMPONENT(BoxCollider);

void BoxCollider::SetSize(Vector3 size) {
    if (!IsFinite(size) || size.x <= 0 || size.y <= 0 || size.z <= 0) {
        Log::Error(Describe() + ": box size must be positive on every axis; ignored");
        return;
    }
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
    Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
    // A mirrored scale is fine: size 2 at scale -3 gives -3, used as 3.
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    if (!IsFinite(half) || half.x <= 0 || half.y <= 0 || half.z <= 0) {
        Log::Error(Describe() + ": box size must be positive on every axis; the collider is left out");
        return nullptr;
    }
    // The constructor takes half extents. A half thickness of 0.05 gets a margin of 0.01, while
    // 0.5 reaches the 0.04 cap.
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet rounds a box by its margin: keep thin boxes (walls, floors) sharp.
    shape->setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
    return shape;
}

Vector3 BoxCollider::ClosestPointLocal(Vector3 p, Vector3 scale, bool& inside) const {
    Vector3 h = Vector3::Scale(size_, scale) * 0.5f;
    h = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
    Vector3 q{std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
    // Clamping leaves an inner point unchanged; the surface counts as inside.
    inside = q == p;
    return q;
}

void BoxCollider::ReflectShape(FieldVisitor& v) {
    Field(v, "size", size_);
}

}  // namespace bw
