/*
 * Keeps a collider's settings and the physics world in step, and answers world-space queries about
 * its shape. Setters check their input, store it and notify the world; enabling and disabling add
 * and remove the collider. registered_ decides whether a change updates an existing entry or tries
 * to add one.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace bw {

Collider::Collider() = default;
Collider::~Collider() = default;

std::string Collider::Describe() const {
    return TypeName() + " on '" + (gameObject() ? gameObject()->Name() : std::string("?")) + "'";
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // A solid contact and a trigger overlap are different pairs: start over.
    if (registered_) PhysicsWorld::Get().ColliderChanged(this, true);
}

void Collider::SetCenter(Vector3 center) {
    if (!IsFinite(center)) {
        Log::Error(Describe() + ": centre is not a finite vector; ignored");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void Collider::SetMaterial(PhysicMaterial material) {
    if (!std::isfinite(material.friction) || !std::isfinite(material.bounciness) || material.friction < 0 ||
        material.bounciness < 0) {
        Log::Error(Describe() + ": friction and bounciness must be finite and not negative; ignored");
        return;
    }
    material_ = material;
    ShapeChanged();
}

// A disabled collider only keeps the new values; OnEnable brings it into the world later.
void Collider::ShapeChanged() {
    if (registered_)
        PhysicsWorld::Get().ColliderChanged(this, false);
    else if (IsActiveAndEnabled())
        PhysicsWorld::Get().AddCollider(this);  // a shape that was unusable may be fine now
}

void Collider::Reflect(FieldVisitor& v) {
    Field(v, "isTrigger", isTrigger_);
    Field(v, "center", center_);
    Field(v, "material", material_);
    ReflectShape(v);
    // Loading writes the fields directly, past the setters, and may have changed isTrigger, so the
    // pairs start over as in SetIsTrigger.
    if (v.IsLoading() && registered_) PhysicsWorld::Get().ColliderChanged(this, true);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(this);
}
// An enabled collider may be unregistered because its shape was unusable, so RemoveCollider has to
// accept that.
void Collider::OnDisable() {
    PhysicsWorld::Get().RemoveCollider(this);
}
void Collider::OnDestroy() {
    PhysicsWorld::Get().RemoveCollider(this);
}

Bounds Collider::WorldBounds() const {
    Bounds b;
    b.center = transform()->Position();
    if (!registered_ || !shape_) return b;
    // The shape was built with the scale in it, so the pose carries only position and rotation.
    btTransform pose = ToBt(transform()->TransformPoint(center_), transform()->Rotation());
    btVector3 lo, hi;
    shape_->getAabb(pose, lo, hi);
    b.center = FromBt((lo + hi) * 0.5f);
    b.extents = FromBt((hi - lo) * 0.5f);
    return b;
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    if (!IsFinite(point)) {
        Log::Error(Describe() + ": ClosestPoint needs a finite point");
        return point;
    }
    Transform* t = transform();
    Vector3 origin = t->TransformPoint(center_);
    Quaternion rot = t->Rotation();
    // Only position and rotation are undone. Scale is passed on separately, so distances stay in
    // world units and the nearest point holds under uneven scale.
    Vector3 local = Quaternion::Inverse(rot) * (point - origin);
    bool inside = false;
    Vector3 q = ClosestPointLocal(local, t->LossyScale(), inside);
    // Needed because ClosestPointLocal may return a surface point even for a point inside, as the
    // capsule does.
    if (inside) return point;
    return origin + rot * q;
}

}  // namespace bw
