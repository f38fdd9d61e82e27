#include "game/combat/weapons/HeldBombController.h"

#include "engine/core/Log.h"

namespace Brackwater::Player {

BW_COMPONENT_NAMED(Brackwater::Player::HeldBombController, HeldBombController);

void HeldBombController::Reflect(bw::FieldVisitor& v) {
    WeaponController::Reflect(v);
    bw::Field(v, "ReloadTimer", reloadTimer_);
}

void HeldBombController::DoFireWeapon(bw::Vector3, WeaponController*) {
    static bool told = false;
    if (!told) bw::Log::Warning("HeldBombController: thrown bombs are not in the game yet");
    told = true;
}

}  // namespace Brackwater::Player
