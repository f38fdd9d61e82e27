#include "game/combat/weapons/GunController.h"

namespace Brackwater::Player {

BW_COMPONENT_NAMED(Brackwater::Player::GunController, GunController);

void GunController::Reflect(bw::FieldVisitor& v) {
    WeaponController::Reflect(v);
    bw::Field(v, "ReloadTimer", reloadTimer_);
    bw::Field(v, "Accuracy01", Accuracy01);
    bw::Field(v, "NumberBulletsPerShot", NumberBulletsPerShot);
    bw::Field(v, "PenetrateByDefault", PenetrateByDefault);
}

}  // namespace Brackwater::Player
