#include "game/combat/weapons/MeleeWeaponController.h"

namespace Brackwater::Player {

BW_COMPONENT_NAMED(Brackwater::Player::MeleeWeaponController, MeleeWeaponController);

void MeleeWeaponController::Reflect(bw::FieldVisitor& v) {
    WeaponController::Reflect(v);
    bw::Field(v, "ReloadTimer", reloadTimer_);
}

}  // namespace Brackwater::Player
