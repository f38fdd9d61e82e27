/*
 * Takes in the launch values and leaves the flight itself to the derived class through DoFire,
 * which FireThis calls last.
 */
#include "game/combat/projectiles/ProjectileController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Brackwater::Player {

void ProjectileController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "rigidbody", rigidbody_);
}

void ProjectileController::Awake() {
    // The body on the projectile's own object when the scene names none.
    if (!rigidbody_.Get()) rigidbody_ = gameObject()->GetComponent<bw::Rigidbody>();
}

bw::Rigidbody* ProjectileController::Rigidbody() const {
    return rigidbody_.Get();
}

void ProjectileController::SetDamage(float value) {
    damage_ = std::fabs(value);
}

void ProjectileController::FireThis(bw::Vector3 targetPosition, float randomness, float damage, bool isCrit,
                                    WeaponController* callbackWeapon, int multiShotArcIndex,
                                    int multiShotArcIndexMax) {
    // Damage and crit flag must be in place before DoFire, because a launch can already hit
    // something at the muzzle.
    IsCrit = isCrit;
    SetDamage(damage);
    IsFired = true;
    DoFire(targetPosition, randomness, callbackWeapon, multiShotArcIndex, multiShotArcIndexMax);
}

void ProjectileController::ForceSetDamage(float damage, bool isCrit) {
    SetDamage(damage);
    IsCrit = isCrit;
    IsFired = true;
}

void ProjectileController::SetChargeValue(float charge) {
    // Charge 0 gives 0.65 of the width, 0.5 gives 0.825 and 1 the full width. The factor
    // multiplies the current scale, so a second call would shrink the shot again.
    const float f = charge * 0.35f + 0.65f;
    bw::Vector3 s = transform()->LocalScale();
    transform()->SetLocalScale(bw::Vector3(s.x * f, s.y * f, s.z));
}

}  // namespace Brackwater::Player
