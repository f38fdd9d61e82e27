#include "game/combat/weapons/MeleeWeaponController.h"

#include "engine/core/Log.h"

namespace Brackwater::Player {

BW_COMPONENT_NAMED(Brackwater::Player::MeleeWeaponController, MeleeWeaponController);

void MeleeWeaponController::Reflect(bw::FieldVisitor& v) {
    WeaponController::Reflect(v);
    bw::Field(v, "ReloadTimer", reloadTimer_);
}

void MeleeWeaponController::DoFireWeapon(bw::Vector3, WeaponController*) {
    static bool told = false;
    if (!told) bw::Log::Warning("MeleeWeaponController: melee swings are not in the game yet");
    told = true;
}

}  // namespace Brackwater::Player
