#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

#include "game/combat/player/PlayerAnimationController.h"
#include "game/combat/player/PlayerCombatController.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/combat/player/PlayerInputController.h"
#include "game/combat/player/PlayerInteractionController.h"
#include "game/combat/player/PlayerMovementController.h"
#include "game/combat/player/PlayerTargetingController.h"
#include "game/combat/player/PlayerTutorialController.h"
#include "game/combat/player/PlayerWeaponManagementController.h"

namespace Brackwater::Player {

// The single entry through which the rest of the game reaches the player and its parts.
class PlayerController : public bw::Component, public bw::Singleton<PlayerController> {
public:
    void Awake() override;

    // A part the object lacks, or that removed itself, reads as none. Types are spelled in full because
    // each property carries its part's name.
    ::Brackwater::Player::PlayerInputController* PlayerInputController() const { return input_.Get(); }
    ::Brackwater::Player::PlayerMovementController* PlayerMovementController() const {
        return movement_.Get();
    }
    ::Brackwater::Player::PlayerAnimationController* PlayerAnimationController() const {
        return animation_.Get();
    }
    ::Brackwater::Player::PlayerInteractionController* PlayerInteractionController() const {
        return interaction_.Get();
    }
    ::Brackwater::Player::PlayerTargetingController* PlayerTargetingController() const {
        return targeting_.Get();
    }
    ::Brackwater::Player::PlayerCombatController* PlayerCombatController() const { return combat_.Get(); }
    ::Brackwater::Player::PlayerHealthController* PlayerHealthController() const { return health_.Get(); }
    ::Brackwater::Player::PlayerWeaponManagementController* PlayerWeaponManagementController() const {
        return weapons_.Get();
    }
    ::Brackwater::Player::Tutorial::PlayerTutorialController* PlayerTutorialController() const {
        return tutorial_.Get();
    }

private:
    bw::Ref<::Brackwater::Player::PlayerInputController> input_;
    bw::Ref<::Brackwater::Player::PlayerMovementController> movement_;
    bw::Ref<::Brackwater::Player::PlayerAnimationController> animation_;
    bw::Ref<::Brackwater::Player::PlayerInteractionController> interaction_;
    bw::Ref<::Brackwater::Player::PlayerTargetingController> targeting_;
    bw::Ref<::Brackwater::Player::PlayerCombatController> combat_;
    bw::Ref<::Brackwater::Player::PlayerHealthController> health_;
    bw::Ref<::Brackwater::Player::PlayerWeaponManagementController> weapons_;
    bw::Ref<::Brackwater::Player::Tutorial::PlayerTutorialController> tutorial_;
};

// True in a level scene (a live level manager), false in the hub.
bool InLevelScene();

}  // namespace Brackwater::Player
