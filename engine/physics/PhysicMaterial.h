#pragma once
#include "engine/core/Reflect.h"

namespace bw {

// Surface response of a collider. Two touching surfaces use the average of their values.
struct PhysicMaterial {
    float friction = 0.6f;    // 0 = ice
    float bounciness = 0.0f;  // 0..1, 1 keeps the full speed

    void Reflect(FieldVisitor& v) {
        Field(v, "friction", friction);
        Field(v, "bounciness", bounciness);
    }
};

}  // namespace bw
