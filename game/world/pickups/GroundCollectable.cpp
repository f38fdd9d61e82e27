/*
 * Carries a ground pick-up from its launch to a single payout. OnObjectSpawn clears the last life
 * and starts SpawnRoutine, which throws the bodies and decides when the pick-up becomes
 * collectable. Update then turns a remembered player into a flight target and moves the pick-up
 * until Collect runs the derived CollectThis. Physics steps drive the launch and frame updates
 * drive the flight; target_ is the handover, as the spawn loop ends once it is set.
 */
#include "game/world/pickups/GroundCollectable.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/AudioManager.h"
#include "game/core/HapticManager.h"
#include "game/items/ArmorInventoryManager.h"

namespace Brackwater::GeneralGameplay {

void GroundCollectable::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "rb", rb);
    bw::Field(v, "additionalBodies", additionalBodies);
    bw::Field(v, "colliders", colliders);
    bw::Field(v, "delayCollection", delayCollection);
    bw::Field(v, "launchForce", launchForce);
    bw::Field(v, "launchTorque", launchTorque);
    bw::ReferenceField(v, "collectSoundEventReference", collectSoundEventReference,
                       bw::ReferenceKind::SoundEvent);
}

void GroundCollectable::Awake() {
    if (!rb) rb = gameObject()->GetComponent<bw::Rigidbody>();
    // A list filled in the template is kept as it is; the search runs just for an empty one.
    if (colliders.empty())
        for (bw::Collider* c : gameObject()->GetComponentsInChildren<bw::Collider>(true))
            colliders.push_back(c);
}

void GroundCollectable::OnObjectSpawn() {
    target_.Reset();
    playerInZone_.Reset();
    collectSpeed_ = 0;
    aliveTimer_ = 0;
    isCollected_ = false;
    isGoingToPlayer_ = false;
    collectOnDrop_ = false;
    // Routines left from an earlier life must stop first. An old spawn loop would advance
    // aliveTimer_ a second time, and an old collision wait would switch the layer too early.
    if (spawnRoutine_) StopCoroutine(spawnRoutine_);
    if (collisionRoutine_) StopCoroutine(collisionRoutine_);
    spawnRoutine_ = StartCoroutine(SpawnRoutine());
}

void GroundCollectable::SetCollisionsOn(bool on) {
    const int layer = on ? kGroundLayer : kLooseLayer;
    for (auto& c : colliders)
        if (bw::Collider* collider = c.Get()) collider->gameObject()->SetLayer(layer);
}

bw::Task<> GroundCollectable::CollisionOnRoutine() {
    co_await bw::RealSeconds(kCollisionDelayRealSeconds);
    // A flying pick-up stays loose: on the ground layer it would shove ragdolls and the player.
    if (!isGoingToPlayer_ && !target_) SetCollisionsOn(true);
}

bw::Task<> GroundCollectable::SpawnRoutine() {
    isCollectable_ = false;
    isCollected_ = false;
    if (bw::Rigidbody* body = rb.Get()) body->SetIsKinematic(false);
    for (auto& b : additionalBodies)
        if (bw::Rigidbody* body = b.Get()) body->SetIsKinematic(false);
    // The pick-up is launched on the loose layer and moves to the ground layer after half a second
    // of real time, which does not follow the game's time scale.
    SetCollisionsOn(false);
    collisionRoutine_ = StartCoroutine(CollisionOnRoutine());
    co_await bw::NextFixedStep();

    const bw::Vector3 v = bw::Random::OnUnitSphere();
    // The sideways parts vary with the random direction while the upward part is the full
    // launchForce. With 2.5 and a direction of (0.6, 0, 0.8) the launch is (1.5, 2.5, 2.0).
    const bw::Vector3 launch{v.x * launchForce, launchForce, v.z * launchForce};
    if (bw::Rigidbody* body = rb.Get()) {
        body->AddForce(launch, bw::ForceMode::VelocityChange);
        body->AddTorque(bw::Random::OnUnitSphere() * launchTorque, bw::ForceMode::VelocityChange);
    }
    // Extra bodies get the same launch, so the parts set off together, but each rolls its own
    // spin.
    for (auto& b : additionalBodies)
        if (bw::Rigidbody* body = b.Get()) {
            body->AddForce(launch, bw::ForceMode::VelocityChange);
            body->AddTorque(bw::Random::OnUnitSphere() * launchTorque, bw::ForceMode::VelocityChange);
        }

    while (true) {
        if (target_) co_return;
        // A pick-up without a main body counts as resting; one extra body still moving is enough
        // to keep the whole pick-up awake.
        bool asleep = !rb || rb->IsSleeping();
        for (auto& b : additionalBodies)
            if (bw::Rigidbody* body = b.Get(); body && !body->IsSleeping()) asleep = false;
        // Asleep is judged once the launch has moved the body: a fresh body reads as resting.
        if (asleep && aliveTimer_ > 0) {
            // Once at rest the bodies are frozen, and the pick-up becomes collectable even if
            // delayCollection has not passed yet.
            if (bw::Rigidbody* body = rb.Get()) body->SetIsKinematic(true);
            for (auto& b : additionalBodies)
                if (bw::Rigidbody* body = b.Get()) body->SetIsKinematic(true);
            isCollectable_ = true;
            OnAsleep();
            co_return;
        }
        aliveTimer_ += bw::Time::FixedDeltaTime();
        // Lets a pick-up that is still rolling be taken. With the default 0.25 and a physics step
        // of 0.02 s, the 12th step reaches 0.24 and the 13th, at 0.26, opens it.
        if (!isCollectable_ && aliveTimer_ > delayCollection) isCollectable_ = true;
        if (aliveTimer_ > kAutoCollectAfter && collectOnDrop_)
            if (Player::PlayerController* player = Player::PlayerController::Instance())
                SetPlayerInZone(player->PlayerInteractionController());
        co_await bw::NextFixedStep();
    }
}

// Only remembers the player; Update starts the flight when the pick-up is collectable, so someone
// who entered too early need not enter again.
void GroundCollectable::SetPlayerInZone(Player::PlayerInteractionController* p) {
    playerInZone_ = p;
}

void GroundCollectable::OnPlayerEnteredZone(Player::PlayerController& player) {
    SetPlayerInZone(player.PlayerInteractionController());
}

void GroundCollectable::OnPlayerExitZone(Player::PlayerController&) {
    playerInZone_.Reset();
}

void GroundCollectable::OnPlayerEnteredZone(Player::PlayerInteractionController& player) {
    StartFlight(player);
}

void GroundCollectable::OnPlayerExitedZone(Player::PlayerInteractionController&) {
    if (collectDelay_ > 0) target_.Reset();
}

void GroundCollectable::StartFlight(Player::PlayerInteractionController& player) {
    if (target_) return;
    // The body turns kinematic so that gravity and contacts do not work against the positions
    // FlightStep sets.
    if (bw::Rigidbody* body = rb.Get()) body->SetIsKinematic(true);
    SetCollisionsOn(false);
    isGoingToPlayer_ = true;
    // Listeners run before target_ is assigned: during the event IsGoingToPlayer is already true
    // while Target is still null.
    OnPlayerTriggered.Raise(*this, player);
    target_ = &player;
}

void GroundCollectable::Update() {
    if (!target_ && isCollectable_)
        if (Player::PlayerInteractionController* p = playerInZone_.Get()) StartFlight(*p);
    // The delay holds back the movement, not the start: a target may be set above while the
    // countdown runs.
    if (collectDelay_ > 0) {
        collectDelay_ -= bw::Time::DeltaTime();
        return;
    }
    if (!target_) {
        // The player went away mid-flight (destroyed): the pick-up is taken at once.
        if (isGoingToPlayer_) {
            // Clearing isGoingToPlayer_ afterwards keeps later frames from entering this branch
            // again.
            Managers::HapticManager::PlayHaptic(Managers::HapticManager::HapticType::CollectItem);
            Collect();
            isGoingToPlayer_ = false;
        }
        return;
    }
    // While an outside tween moves the pick-up the flight waits, so the two never set the position
    // in the same update.
    if (!movementTween_.IsActive()) FlightStep(bw::Time::DeltaTime());
}

void GroundCollectable::FlightStep(float dt) {
    // collectSpeed_ is the distance covered in one call, not per second. At a dt of 0.02 it grows
    // by 0.01 each time, so the steps are 0.01, 0.02, 0.03 and so on.
    collectSpeed_ += kFlightAcceleration * dt;
    bw::Transform* t = transform();
    const bw::Vector3 aim = target_->transform()->Position() + bw::Vector3{0, kAimHeight, 0};
    const bw::Vector3 to = aim - t->Position();
    const float distance = to.Magnitude();
    // A step that would reach or pass the aim lands exactly on it, which prevents overshooting and
    // keeps a zero distance out of the division.
    t->SetPosition(
        distance <= collectSpeed_ || distance <= 0 ? aim : t->Position() + to * (collectSpeed_ / distance));
    if ((aim - t->Position()).Magnitude() <= kArriveDistance) {
        Managers::HapticManager::PlayHaptic(Managers::HapticManager::HapticType::CollectItem);
        Collect();
    }
}

void GroundCollectable::Collect() {
    if (isCollected_) return;
    if (auto* audio = Managers::AudioManager::Instance(); audio && !collectSoundEventReference.empty())
        audio->PlayOneShot(collectSoundEventReference, transform()->Position());
    collectOnDrop_ = false;
    // Marked before CollectThis, so neither a nested Collect nor OnDestroy can pay out a second
    // time.
    isCollected_ = true;
    CollectThis();
    if (Player::PlayerController::Instance()) ApplyLootSpeedPerk();
    OnCollected.Raise(*this);
    // A kind that did not request its own destruction is switched off here, which leaves the
    // object ready for another spawn.
    if (!gameObject()->IsDestroyRequested()) gameObject()->SetActive(false);
}

// Needs a living PlayerController, which Collect checks before calling. Levels 1 to 3 give
// multipliers of 0.1 to 0.3 for ten seconds, so level 2 adds 0.2; other levels give nothing. The
// key is the same for every pick-up.
void GroundCollectable::ApplyLootSpeedPerk() {
    auto* armor = Managers::ArmorInventoryManager::Instance();
    auto* movement = Player::PlayerController::Instance()->PlayerMovementController();
    if (!armor || !movement) return;
    const int level = armor->GetPremiumStatLevel(PremiumArmorStat::Stat::LootMovementSpeed);
    if (level < 1 || level > 3) return;
    static const int kKey = static_cast<int>(std::hash<std::string>{}(kLootSpeedKey));
    movement->AddMovementMultiplier(0.1f * static_cast<float>(level),
                                    static_cast<float>(bw::Time::TimeSinceStart()) + kLootSpeedBoostSeconds,
                                    kKey);
}

void GroundCollectable::RemoveSelf(bool destroy) {
    if (payingOutOnDestroy_) return;
    if (destroy)
        bw::Object::Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

void GroundCollectable::AddForce(bw::Vector3 force) {
    StartCoroutine(ForceRoutine(force));
}

bw::Task<> GroundCollectable::ForceRoutine(bw::Vector3 force) {
    co_await bw::NextFixedStep();
    // The body is looked up after the wait, since it may have gone in the meantime.
    if (bw::Rigidbody* body = rb.Get()) body->AddForce(force, bw::ForceMode::VelocityChange);
}

void GroundCollectable::AddTween(bw::Tween t) {
    if (movementTween_.IsActive()) movementTween_.Complete();
    movementTween_ = t;
}

void GroundCollectable::OnDestroy() {
    // An auto-collect pick-up still pays out when the level ends under it; only the payout runs here.
    if (!collectOnDrop_ || isCollected_) return;
    collectOnDrop_ = false;
    isCollected_ = true;
    // While this is set RemoveSelf does nothing, so a CollectThis that ends by removing the
    // pick-up can run unchanged on an object already being destroyed.
    payingOutOnDestroy_ = true;
    CollectThis();
    payingOutOnDestroy_ = false;
}

}  // namespace Brackwater::GeneralGameplay
