#include "game/combat/weapons/HeldBombController.h"

namespace Brackwater::Player {

BW_COMPONENT_NAMED(Brackwater::Player::HeldBombController, HeldBombController);

void HeldBombController::Reflect(bw::FieldVisitor& v) {
    WeaponController::Reflect(v);
    bw::Field(v, "ReloadTimer", reloadTimer_);
}

}  // namespace Brackwater::Player
