#pragma once
#include "engine/core/Object.h"
#include "game/combat/projectiles/BulletController.h"
#include "game/combat/weapons/WeaponController.h"

namespace bw {
class Rigidbody;
class Transform;
}  // namespace bw

namespace Brackwater::Player {

// A bullet whose spear sticks in walls, and which carries off the bodies of the enemies it kills, pinned
// to itself.
class HarpoonController : public BulletController {
public:
    static constexpr float kStuckSeconds = 4.0f;

    bw::Ref<bw::Rigidbody> rb;
    bw::Ref<bw::Transform> gFXTransform;

    void Reflect(bw::FieldVisitor& v) override;
    void OnHit(bw::Collider& collider, HealthController* healthController) override;
};

// Leaves `model` stuck in `collider` at the surface the projectile reached, gone after `seconds`.
void StickInto(bw::Transform& model, bw::Collider& collider, float travelSpeed, float seconds);

}  // namespace Brackwater::Player
