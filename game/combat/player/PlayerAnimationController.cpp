#include "game/combat/player/PlayerAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/player/PlayerController.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerAnimationController, PlayerAnimationController);

namespace Brackwater::Player {

namespace {
const int kRightId = bw::Animator::StringToHash("Right");
const int kForwardId = bw::Animator::StringToHash("Forward");
const int kSwimmingId = bw::Animator::StringToHash("Swimming");
}  // namespace

void PlayerAnimationController::SetMovement(float right, float forward) {
    right_ = right;
    forward_ = forward;
    if (auto* animator = gameObject()->GetComponentInChildren<bw::Animator>()) {
        animator->SetFloat(kRightId, right);
        animator->SetFloat(kForwardId, forward);
    }
    OnMovmentAmountChanged.Raise((right + forward) * 0.5f);
}

void PlayerAnimationController::SetSwimmingStatus(bool status) {
    auto* movement = gameObject()->GetComponent<PlayerMovementController>();
    if (status == swimming_ || delayReactivateWater_ > 0 || (movement && movement->IsStopped())) return;
    swimming_ = status;
    if (auto* animator = gameObject()->GetComponentInChildren<bw::Animator>())
        animator->SetBool(kSwimmingId, status);
    if (movement) movement->Swimming = status;
}

void PlayerAnimationController::LeaveWater() {
    SetSwimmingStatus(false);
    delayReactivateWater_ = kWaterReentryDelay;
}

void PlayerAnimationController::Update() {
    if (delayReactivateWater_ > 0) delayReactivateWater_ -= bw::Time::DeltaTime();
}

}  // namespace Brackwater::Player
