/*
 * Ties a shootable enemy to its health, its state part and the level's zombie registry. Awake
 * caches the sibling parts, subscribes to the health's kill event and records where the aim point
 * rests; Start then registers with ZombieManager. Kill, disable and destroy all lead to the same
 * OnKilled event. While the adjustment is switched on, LateUpdate moves the aim point relative to
 * the player.
 */
#include "game/world/zombies/TargetableEnemyController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/world/zombies/ZombieManager.h"
#include "game/world/zombies/ZombieStateManager.h"

namespace Brackwater::Zombies {

namespace {
constexpr float kMinimumMaxHealth = 60.0f;
constexpr float kAimThroughDistance = 2.0f;
}  // namespace

void TargetableEnemyController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "BulletTargetTransform", bulletTargetTransform);
    bw::Field(v, "AllowShootingWhenOffScreen", allowShootingWhenOffScreen);
}

EnemyHealthController* TargetableEnemyController::HealthController() const {
    return health_.Get();
}

ZombieStateManager* TargetableEnemyController::ZombieStateManager() const {
    return stateManager_.Get();
}

Player::PlayerController* TargetableEnemyController::CurrentPlayer() {
    if (!player_) player_ = Player::PlayerController::Instance();
    return player_.Get();
}

void TargetableEnemyController::Awake() {
    health_ = GetComponent<EnemyHealthController>();
    // The full name is needed because, inside this class, plain ZombieStateManager finds the
    // method of that name. The same holds for ::HealthController below.
    stateManager_ = GetComponent<::Brackwater::Zombies::ZombieStateManager>();
    if (auto* health = health_.Get())
        killedSubscription_ = health->OnKilled.Subscribe([this](::HealthController& h) { Killed(h); });
    else
        bw::Log::Error("TargetableEnemyController: " + gameObject()->Name() +
                       " has no EnemyHealthController; it cannot be hurt or killed");
    // Recorded before LateUpdate first moves the aim point, since each later offset is added to
    // this resting place.
    if (auto* aim = bulletTargetTransform.Get()) startingTargetPosition_ = aim->LocalPosition();
}

void TargetableEnemyController::Start() {
    CurrentPlayer();
    auto* manager = Managers::ZombieManager::Instance();
    if (!manager) {
        // A template dropped into the hub or a bare test scene: it lives on but never counts.
        bw::Log::Error("TargetableEnemyController: no ZombieManager in the scene; " + gameObject()->Name() +
                       " is not registered");
        return;
    }
    manager->AddZombie(this);
}

void TargetableEnemyController::SetEvaluation(float currentEval) {
    auto* health = health_.Get();
    if (!health) return;
    // NaN would slip through the std::max below, because comparing it with the minimum is false
    // and std::max then returns its first argument.
    if (!std::isfinite(currentEval)) {
        bw::Log::Error("TargetableEnemyController: evaluation " + std::to_string(currentEval) + " for " +
                       gameObject()->Name() + " is not a finite number; maximum health left unchanged");
        return;
    }
    // The result builds on the present maximum, so repeated calls add up: an evaluation of 150
    // takes 100 to 150, and a second one takes it to 200. An evaluation of 20 on 100 gives 20,
    // which is raised to 60.
    health->SetMaxHealth(std::max(currentEval - 100.0f + health->MaxHealth(), kMinimumMaxHealth));
}

void TargetableEnemyController::LateUpdate() {
    if (!doAdjustTargeter_) return;
    auto* aim = bulletTargetTransform.Get();
    auto* player = CurrentPlayer();
    if (!aim || !player) return;
    bw::Vector3 d = transform()->Position() - player->transform()->Position();
    // Height is dropped so that the offset runs level, away from the player.
    d.y = 0;
    float length = d.Magnitude();
    // With the player straight above or below there is no direction to take; the zero vector
    // leaves the aim point at its resting place and avoids a division by zero.
    d = length < 0.00001f ? bw::Vector3() : d / length;
    aim->SetLocalPosition(startingTargetPosition_ + aim->InverseTransformDirection(d * kAimThroughDistance));
}

void TargetableEnemyController::Killed(::HealthController&) {
    RaiseKilled();
}

void TargetableEnemyController::OnDisable() {
    RaiseKilled();
}

void TargetableEnemyController::OnDestroy() {
    RaiseKilled();
}

}  // namespace Brackwater::Zombies

BW_COMPONENT_NAMED(Brackwater::Zombies::TargetableEnemyController, TargetableEnemyController);
