/*
 * While isActive is set, LateUpdate adds movementVector scaled by the frame time: 2 units per
 * second over 0.02 s moves 0.04 units.
 */
#include "game/core/SimpleMoveController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

BW_COMPONENT(SimpleMoveController);

void SimpleMoveController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "movementVector", movementVector);
    bw::Field(v, "isActive", isActive);
}

void SimpleMoveController::LateUpdate() {
    if (isActive) transform()->SetPosition(transform()->Position() + movementVector * bw::Time::DeltaTime());
}
