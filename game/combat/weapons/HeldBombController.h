#pragma once
#include "game/combat/weapons/WeaponController.h"

namespace Brackwater::Player {

// The weapon kind that throws a bomb. Its throw comes with the thrown bombs; until then a bomb on the belt
// is held and counted but throws nothing.
class HeldBombController : public WeaponController {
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
