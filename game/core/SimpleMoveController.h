#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Moves its object at a constant world velocity, late in each frame.
class SimpleMoveController : public bw::Component {
public:
    bw::Vector3 movementVector;  // world units per second
    bool isActive = false;

    void Reflect(bw::FieldVisitor& v) override;
    void LateUpdate() override;
};
