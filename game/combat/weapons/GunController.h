#pragma once
#include "game/combat/weapons/WeaponController.h"

namespace Brackwater::Player {

// The weapon kind that fires projectiles. Only the stats the formulas read live here so far.
class GunController : public WeaponController {
public:
    float Accuracy01 = 1;
    int NumberBulletsPerShot = 1;
    bool PenetrateByDefault = false;

    void Reflect(bw::FieldVisitor& v) override;
    float ReloadTimer() const override { return reloadTimer_; }
    void SetReloadTimer(float value) override { reloadTimer_ = value; }

private:
    float reloadTimer_ = 0;
};

}  // namespace Brackwater::Player
