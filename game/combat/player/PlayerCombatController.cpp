#include "game/combat/player/PlayerCombatController.h"

#include "game/combat/player/PlayerController.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerCombatController, PlayerCombatController);

namespace Brackwater::Player {

void PlayerCombatController::Start() {
    if (!InLevelScene()) bw::Object::Destroy(this);
}

}  // namespace Brackwater::Player
