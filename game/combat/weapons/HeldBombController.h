#pragma once
#include "game/combat/weapons/WeaponController.h"

namespace Brackwater::Player {

// The weapon kind that throws a bomb. Only the stats the formulas read live here so far.
class HeldBombController : public WeaponController {
public:
    void Reflect(bw::FieldVisitor& v) override;
    float ReloadTimer() const override { return reloadTimer_; }
    void SetReloadTimer(float value) override { reloadTimer_ = value; }

private:
    float reloadTimer_ = 0;
};

}  // namespace Brackwater::Player
