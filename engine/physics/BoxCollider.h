/*
 * A box collider whose size is the full edge length on each axis before scaling, one unit by
 * default.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace bw {

class BoxCollider final : public Collider {
public:
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 ClosestPointLocal(Vector3 p, Vector3 scale, bool& inside) const override;
    void ReflectShape(FieldVisitor& v) override;

private:
    Vector3 size_ = Vector3::One();
};

}  // namespace bw
