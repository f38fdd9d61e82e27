#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bw {
class Rigidbody;
}

namespace Brackwater::Player {

class WeaponController;

// Base of everything a weapon sends through the air: holds the damage and crit flag handed over at launch.
class ProjectileController : public bw::Component {
public:
    bool IsFired = false;
    bool IsCrit = false;

    float Damage() const { return damage_; }
    // Always stored as a non-negative value.
    void SetDamage(float value);
    bw::Rigidbody* Rigidbody() const;

    void FireThis(bw::Vector3 targetPosition, float randomness, float damage, bool isCrit,
                  WeaponController* callbackWeapon, int multiShotArcIndex, int multiShotArcIndexMax);
    // Damage without a launch, for projectiles moved by their own path.
    void ForceSetDamage(float damage, bool isCrit);
    // A charge gun's shot grows across its flight axis with the charge (0..1).
    void SetChargeValue(float charge);

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

protected:
    virtual void DoFire(bw::Vector3 targetPosition, float randomness, WeaponController* weapon,
                        int multiShotArcIndex, int multiShotArcIndexMax) = 0;

    bw::Ref<bw::Rigidbody> rigidbody_;
    float damage_ = 0;
};

}  // namespace Brackwater::Player
