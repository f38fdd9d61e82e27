#include "game/combat/player/PlayerHealthController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/player/PlayerController.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerHealthController, PlayerHealthController);

namespace Brackwater::Player {

namespace {
constexpr float kKnockBackFactor = 15.0f;
}

void PlayerHealthController::Start() {
    if (!InLevelScene()) {
        bw::Object::Destroy(this);
        return;
    }
    spawnPosition_ = transform()->Position();
}

void PlayerHealthController::DoHurtThis(float, DamageType, bw::Vector3, bw::Vector3 velocityVector, bool) {
    if (auto* movement = gameObject()->GetComponent<PlayerMovementController>())
        movement->PushThis(bw::Vector3(velocityVector.x, 0, velocityVector.z) * kKnockBackFactor);
}

void PlayerHealthController::KillThis(bw::Vector3, bw::Vector3) {
    DiePosition = transform()->Position();
    bw::Object::Destroy(gameObject());
}

void PlayerHealthController::OnOutsideLevel() {
    transform()->SetPosition(spawnPosition_);
}

}  // namespace Brackwater::Player
