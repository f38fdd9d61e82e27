#pragma once
#include "engine/physics/Collider.h"

namespace bw {

// The radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 ClosestPointLocal(Vector3 p, Vector3 scale, bool& inside) const override;
    void ReflectShape(FieldVisitor& v) override;

private:
    float ScaledRadius(Vector3 scale) const;
    float radius_ = 0.5f;
};

}  // namespace bw
