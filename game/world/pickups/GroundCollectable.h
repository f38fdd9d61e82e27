#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/combat/player/PlayerInteractionController.h"
#include "game/core/IPlayerInteractable.h"
#include "game/core/IPooledObject.h"

namespace bw {
class Collider;
class Rigidbody;
}  // namespace bw

namespace Brackwater::Player {
class PlayerController;
}  // namespace Brackwater::Player

namespace Brackwater::GeneralGameplay {

// Base of everything the player picks up from the ground: the launch at spawn, when it may be picked up,
// the accelerating flight to the player once the loot sphere holds it, and the one collection per life.
// What a pick-up gives is its kind's CollectThis.
class GroundCollectable : public bw::Component, public IPlayerInteractable, public IPooledObject {
public:
    static constexpr int kGroundLayer = 11;
    static constexpr int kLooseLayer = 13;
    static constexpr float kCollisionDelayRealSeconds = 0.5f;
    static constexpr float kAutoCollectAfter = 1.0f;
    static constexpr float kFlightAcceleration = 0.5f;
    static constexpr float kArriveDistance = 0.05f;
    static constexpr float kAimHeight = 0.5f;
    static constexpr float kLootSpeedBoostSeconds = 10.0f;
    static constexpr const char* kLootSpeedKey = "GroundCollectable";

    bw::Event<GroundCollectable&, Player::PlayerInteractionController&> OnPlayerTriggered;
    bw::Event<GroundCollectable&> OnCollected;

    // Template data.
    bw::Ref<bw::Rigidbody> rb;
    std::vector<bw::Ref<bw::Rigidbody>> additionalBodies;
    std::vector<bw::Ref<bw::Collider>> colliders;  // every collider of the tree when left empty
    float delayCollection = 0.25f;
    float launchForce = 2.5f;
    float launchTorque = 5.0f;
    std::string collectSoundEventReference;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool IsCollectable() const { return isCollectable_; }
    void SetIsCollectable(bool v) { isCollectable_ = v; }
    bool CollectOnDrop() const { return collectOnDrop_; }
    void SetCollectOnDrop(bool v) { collectOnDrop_ = v; }
    bool IsBeingCollected() const { return collectOnDrop_ || target_.Get() != nullptr; }
    const bw::Tween& MovementTween() const { return movementTween_; }
    void SetMovementTween(bw::Tween t) { movementTween_ = t; }
    bool IsCollected() const { return isCollected_; }
    bool IsGoingToPlayer() const { return isGoingToPlayer_; }
    float CollectSpeed() const { return collectSpeed_; }
    float AliveTimer() const { return aliveTimer_; }
    Player::PlayerInteractionController* Target() const { return target_.Get(); }
    Player::PlayerInteractionController* PlayerInZone() const { return playerInZone_.Get(); }

    // The loot sphere's calls: remember the player; the flight starts in the next frame step.
    void OnPlayerEnteredZone(Player::PlayerController& player) override;
    void OnPlayerExitZone(Player::PlayerController& player) override;
    // Starts the flight toward `player` now (nothing when a target is already set).
    void OnPlayerEnteredZone(Player::PlayerInteractionController& player);
    void OnPlayerExitedZone(Player::PlayerInteractionController& player);
    void SetCollectDelay(float delay) { collectDelay_ = delay; }
    // A velocity change of `force` at the next physics step.
    void AddForce(bw::Vector3 force);
    // Completes a running outside movement, then owns `t` until it completes.
    void AddTween(bw::Tween t);

    // A new life: per-life values cleared, the launch started (its first step inside this call).
    void OnObjectSpawn() override;

protected:
    virtual void CollectThis() = 0;
    virtual void OnAsleep() = 0;

    void Collect();
    // Destroys or deactivates the pick-up, except while it pays out from its destroy hook.
    void RemoveSelf(bool destroy);
    bool PayingOutOnDestroy() const { return payingOutOnDestroy_; }
    void SetPlayerInZone(Player::PlayerInteractionController* p);

private:
    bw::Task<> SpawnRoutine();
    bw::Task<> CollisionOnRoutine();
    bw::Task<> ForceRoutine(bw::Vector3 force);
    void StartFlight(Player::PlayerInteractionController& player);
    void SetCollisionsOn(bool on);
    void FlightStep(float dt);
    void ApplyLootSpeedPerk();

    bool isCollectable_ = true;
    bool collectOnDrop_ = false;
    bw::Tween movementTween_;
    bw::Ref<Player::PlayerInteractionController> target_;
    bw::Ref<Player::PlayerInteractionController> playerInZone_;
    float collectSpeed_ = 0;
    float collectDelay_ = 0;
    float aliveTimer_ = 0;
    bool isCollected_ = false;
    bool isGoingToPlayer_ = false;
    bool payingOutOnDestroy_ = false;
    bw::Coroutine spawnRoutine_;
    bw::Coroutine collisionRoutine_;
};

}  // namespace Brackwater::GeneralGameplay
