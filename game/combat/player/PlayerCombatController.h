#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Brackwater::Zombies {
class TargetableEnemyController;
}

namespace Brackwater::Player {

class WeaponController;

// The fire loop: shoots the belt's held weapon at the chosen target at the weapon's rate, leads a moving
// enemy and alerts the enemies near a shot.
class PlayerCombatController : public bw::Component {
public:
    using Enemy = Zombies::TargetableEnemyController;
    static constexpr float BaseDelay = 0.25f;
    static constexpr float TriggerDistance = 15.0f;
    static constexpr int kWallMask = 1 << 16;
    static constexpr float kRecoil = 15.0f;

    Enemy* CurrentTarget() const;
    void SetCurrentTarget(Enemy* target);
    float CurrentDelay() const { return currentDelay_; }
    float ShootingDelay() const { return shootingDelay_; }

    bw::Vector3 LeadTarget(const Enemy* zombieTarget, float yPosition, float timeToTarget) const;
    void DoTriggerZombies();
    bool IsZombieTriggerable(const Enemy* z) const;
    void ThrowWeapon();
    void WeaponChanged(WeaponController* weapon);

    void Start() override;
    void Update() override;

private:
    void Fire(WeaponController& weapon, Enemy& target);

    bw::Ref<Enemy> currentTarget_;
    float shootingDelay_ = 1;
    float currentDelay_ = 0;
    bw::Subscription weaponChanged_, throwCompleted_;
};

}  // namespace Brackwater::Player
