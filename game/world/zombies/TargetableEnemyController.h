#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class HealthController;

namespace Brackwater::Player {
class PlayerController;
}

namespace Brackwater::Zombies {

class EnemyHealthController;
class ZombieStateManager;

// Everything the player's weapons may aim at: an aim point, the health part, registration with the
// level's registry, and OnKilled whenever the enemy stops counting (killed, disabled or destroyed).
class TargetableEnemyController : public bw::Component {
public:
    // Raised by the kill and again by the disable and destroy of the object: receivers ignore repeats.
    bw::Event<TargetableEnemyController&> OnKilled;

    bw::Transform* BulletTargetTransform() const { return bulletTargetTransform.Get(); }
    bool AllowShootingWhenOffScreen() const { return allowShootingWhenOffScreen; }
    ::Brackwater::Zombies::EnemyHealthController* HealthController() const;
    // None on enemies that do not walk.
    ::Brackwater::Zombies::ZombieStateManager* ZombieStateManager() const;
    bool DoAdjustTargeter() const { return doAdjustTargeter_; }
    void SetDoAdjustTargeter(bool on) { doAdjustTargeter_ = on; }
    // The player as last seen; re-taken from PlayerController::Instance when that one is gone (a revive).
    Player::PlayerController* CurrentPlayer();

    // Maximum health = max(currentEval - 100 + present maximum, 60), health refilled.
    void SetEvaluation(float currentEval);

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    bw::Ref<bw::Transform> bulletTargetTransform;
    bool allowShootingWhenOffScreen = false;

protected:
    void RaiseKilled() { OnKilled.Raise(*this); }

private:
    void Killed(::HealthController& health);

    bw::Ref<::Brackwater::Zombies::EnemyHealthController> health_;
    bw::Ref<::Brackwater::Zombies::ZombieStateManager> stateManager_;
    bw::Ref<Player::PlayerController> player_;
    bw::Subscription killedSubscription_;
    bw::Vector3 startingTargetPosition_;
    bool doAdjustTargeter_ = false;
};

}  // namespace Brackwater::Zombies
