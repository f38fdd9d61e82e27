/*
 * Looks up the player's parts once, when the object awakes, and keeps the references that the
 * header's getters hand out. Other parts reach the player through the singleton instance, so they
 * can rely on these references only after Awake; PlayerInputController, for one, reads the
 * movement part in its Start.
 */
#include "game/combat/player/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/player/PlayerAnimationController.h"
#include "game/combat/player/PlayerCombatController.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/combat/player/PlayerInputController.h"
#include "game/combat/player/PlayerInteractionController.h"
#include "game/combat/player/PlayerMovementController.h"
#include "game/combat/player/PlayerTargetingController.h"
#include "game/combat/player/PlayerTutorialController.h"
#include "game/combat/player/PlayerWeaponManagementController.h"
#include "game/core/GameManager.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerController, PlayerController);

namespace Brackwater::Player {

// PlayerHealthController::Start asks this to decide whether the health part stays or removes
// itself.
bool InLevelScene() {
    return Managers::GameManager::Instance() != nullptr;
}

void PlayerController::Awake() {
    // When CreateSingleton refuses this instance, the lookups are skipped, so its references stay
    // empty and its getters return null.
    if (!CreateSingleton()) return;
    bw::GameObject* go = gameObject();
    input_ = go->GetComponent<::Brackwater::Player::PlayerInputController>();
    movement_ = go->GetComponent<::Brackwater::Player::PlayerMovementController>();
    animation_ = go->GetComponent<::Brackwater::Player::PlayerAnimationController>();
    interaction_ = go->GetComponent<::Brackwater::Player::PlayerInteractionController>();
    targeting_ = go->GetComponent<::Brackwater::Player::PlayerTargetingController>();
    combat_ = go->GetComponent<::Brackwater::Player::PlayerCombatController>();
    health_ = go->GetComponent<::Brackwater::Player::PlayerHealthController>();
    weapons_ = go->GetComponent<::Brackwater::Player::PlayerWeaponManagementController>();
    tutorial_ = go->GetComponent<::Brackwater::Player::Tutorial::PlayerTutorialController>();
}

}  // namespace Brackwater::Player
