#include "game/combat/player/PlayerTargetingController.h"

#include "game/combat/player/PlayerController.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerTargetingController, PlayerTargetingController);

namespace Brackwater::Player {

void PlayerTargetingController::Start() {
    if (!InLevelScene()) bw::Object::Destroy(this);
}

}  // namespace Brackwater::Player
