#include "game/combat/player/PlayerWeaponManagementController.h"

#include "game/combat/player/PlayerController.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerWeaponManagementController, PlayerWeaponManagementController);

namespace Brackwater::Player {

void PlayerWeaponManagementController::Start() {
    if (!InLevelScene()) bw::Object::Destroy(this);
}

}  // namespace Brackwater::Player
