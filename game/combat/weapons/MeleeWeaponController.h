#pragma once
#include "game/combat/weapons/WeaponController.h"

namespace Brackwater::Player {

// The swinging weapon kind. Its swing comes with the melee weapons; until then a melee weapon on the belt
// is held and counted but strikes nothing.
class MeleeWeaponController : public WeaponController {
public:
    void Reflect(bw::FieldVisitor& v) override;
    bool IsUnlimitedAmmo() const override { return false; }
    bw::Template* ProjectilePrefab() override { return nullptr; }
    float ReloadTimer() const override { return reloadTimer_; }
    void SetReloadTimer(float value) override { reloadTimer_ = value; }
    float BulletSpeed() const override { return 0; }
    void SetBulletSpeed(float) override {}
    void DoFireWeapon(bw::Vector3 targetPosition, WeaponController* weapon) override;

private:
    float reloadTimer_ = 0;
};

}  // namespace Brackwater::Player
