#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

// Turns a model part to a stored pose when the model is fitted into a display slot.
class ItemRescaleRotationController : public bw::Component {
public:
    bw::Vector3 rotation;  // local Euler angles, degrees

    void Reflect(bw::FieldVisitor& v) override { bw::Field(v, "rotation", rotation); }
    void DoRotate() { transform()->SetLocalRotation(bw::Quaternion::Euler(rotation)); }
};
