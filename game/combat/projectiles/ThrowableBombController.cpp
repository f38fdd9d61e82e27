/*
 * Carries a thrown bomb from launch to burst. DoFire hands the transform to a jump tween, whose
 * callbacks turn the bomb along its path and report the landing; from there it bursts at once, or
 * rolls as a physics body until a coroutine bursts it. These routes all end in ExplodeThis, which
 * runs its effects once and destroys the object. The timer kept by Update feeds only the fuse
 * display and does not trigger the burst.
 */
#include "game/combat/projectiles/ThrowableBombController.h"

#include <algorithm>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/combat/HealthController.h"
#include "game/combat/projectiles/ExplosionController.h"
#include "game/combat/projectiles/ProjectilePrototypes.h"
#include "game/combat/weapons/ShockTrapController.h"
#include "game/combat/weapons/SimpleLightningController.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraControl.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"
#include "game/world/zombies/ZombieStateManager.h"

BW_COMPONENT_NAMED(Brackwater::Player::ThrowableBombController, ThrowableBombController);

namespace Brackwater::Player {

void ThrowableBombController::Reflect(bw::FieldVisitor& v) {
    ProjectileController::Reflect(v);
    bw::Field(v, "projectileHeight", projectileHeight);
    bw::Field(v, "speed", speed);
    bw::Field(v, "groundOffset", groundOffset);
    bw::Field(v, "throwCurve", throwCurve);
    bw::Field(v, "isBigExplosion", isBigExplosion);
    bw::Field(v, "explosionPrefab", explosionPrefab);
    bw::Field(v, "explodeRadius", explodeRadius);
    bw::Field(v, "doRollOnLanding", doRollOnLanding);
    bw::Field(v, "doFaceDirection", doFaceDirection);
    bw::Field(v, "timerAfterLanding", timerAfterLanding);
    bw::Field(v, "explosionIndicatorAnimator", explosionIndicatorAnimator);
    bw::ReferenceField(v, "explosionSoundEventReference", explosionSoundEventReference,
                       bw::ReferenceKind::SoundEvent);
}

// `speed` is a duration, so a larger value means a slower bomb: 0.5 gives 2, and 3 gives about
// 0.33. Zero or less makes the arc instant, hence infinity instead of a division by zero.
float ThrowableBombController::TravelSpeed() const {
    return speed > 0 ? 1.0f / speed : std::numeric_limits<float>::infinity();
}

float ThrowableBombController::FuseEvaluation() const {
    // A bomb with neither flight nor fuse has nothing to count down; a rolling bomb may outlast its fuse
    // by a frame.
    if (!thrown_ || totalTimer_ <= 0) return 0;
    // With a 3 s arc and a 1 s roll the total is 4; at landing 1 s remains and the value is 1 -
    // 1/4 = 0.75.
    return std::clamp(1.0f - currentTimer_ / totalTimer_, 0.0f, 1.0f);
}

void ThrowableBombController::DoFire(bw::Vector3 targetPosition, float, WeaponController* weapon, int, int) {
    if (thrown_) {
        bw::Log::Error("ThrowableBombController '" + gameObject()->Name() + "': thrown twice; ignored");
        return;
    }
    bw::Rigidbody* body = Rigidbody();
    // The arc moves the bomb, not physics.
    if (body) body->SetIsKinematic(true);
    // Also the point from which FaceMovement measures its first step.
    currentPosition_ = transform()->Position();
    weapon_ = weapon;
    // The horizontal offset of the throw, which RollOut later applies as a velocity: a target 4
    // units away along x makes the bomb roll at 4 units per second, with `groundOffset` as the
    // upward part.
    rollOutDirection_ = {targetPosition.x - currentPosition_.x, groundOffset,
                         targetPosition.z - currentPosition_.z};
    const float duration = std::max(speed, 0.0f);
    totalTimer_ = timerAfterLanding + duration;
    currentTimer_ = totalTimer_;
    thrown_ = true;
    // The tween callbacks hold a Ref and test it on each call, because the bomb can be destroyed
    // while its arc is still known to the tween.
    bw::Ref<ThrowableBombController> self = this;
    flight_ = bw::Tweens::Jump(transform(), targetPosition, projectileHeight, 1, duration);
    if (!flight_) {
        // The tween refused the target point (logged there): burst where the bomb is.
        ExplodeThis();
        return;
    }
    // An ease needs at least two keys; with fewer the arc keeps the ease it was created with.
    if (throwCurve.Length() >= 2) flight_.SetEase(throwCurve);
    flight_.OnUpdate([self] {
        if (ThrowableBombController* bomb = self.Get()) bomb->FaceMovement();
    });
    flight_.OnComplete([self] {
        if (ThrowableBombController* bomb = self.Get()) bomb->Landed();
    });
}

void ThrowableBombController::FaceMovement() {
    const bw::Vector3 now = transform()->Position();
    const bw::Vector3 moved = now - currentPosition_;
    // Standing still (the arc's first update, a zero-length throw) keeps the last facing.
    if (doFaceDirection && moved.Magnitude() > 1e-5f)
        transform()->SetRotation(bw::Quaternion::LookRotation(moved.Normalized()));
    // Stored on every update, also when the bomb does not turn, so that `moved` covers just the
    // last step and not the whole way since the throw.
    currentPosition_ = now;
}

void ThrowableBombController::Landed() {
    if (doRollOnLanding)
        StartCoroutine(RollOut());
    else
        ExplodeThis();
}

bw::Task<> ThrowableBombController::RollOut() {
    // The body is handed back to physics on a fixed step, so the velocity changes below act
    // together in one simulation step.
    co_await bw::NextFixedStep();
    if (bw::Rigidbody* body = Rigidbody()) {
        body->SetIsKinematic(false);
        // Adding the negated velocity and spin brings the body to rest first; the roll then starts
        // from `rollOutDirection_` alone, whatever motion was left over.
        body->AddForce(-body->Velocity(), bw::ForceMode::VelocityChange);
        body->AddTorque(-body->AngularVelocity(), bw::ForceMode::VelocityChange);
        body->AddForce(rollOutDirection_, bw::ForceMode::VelocityChange);
    }
    // A bomb without a Rigidbody skips the roll, but still waits here and bursts.
    co_await bw::Seconds(timerAfterLanding);
    ExplodeThis();
}

void ThrowableBombController::Update() {
    // Without an indicator animator the timer stands still, and FuseEvaluation then stays at 0 for
    // the whole flight.
    if (!thrown_ || !explosionIndicatorAnimator.Get()) return;
    currentTimer_ -= bw::Time::DeltaTime();
    explosionIndicatorAnimator->SetFloat(kFuseParameter, FuseEvaluation());
}

void ThrowableBombController::SpawnIndicator(bw::Vector3 position) {
    auto* refs = Managers::GameObjectReferenceManager::Instance();
    bw::Template* marker = refs ? refs->GroundIndicatorPrefab.Get() : nullptr;
    if (!marker) {
        bw::Log::ErrorOnce("ThrowableBombController no indicator",
                           "ThrowableBombController: no GroundIndicatorPrefab in the shared references; "
                           "bombs land unmarked");
        return;
    }
    // A bomb has one marker at a time, so a second call replaces the first instead of leaving it
    // on the ground.
    if (bw::GameObject* old = indicatorObject_.Get()) bw::Object::Destroy(old);
    bw::GameObject* copy = ProjectilePrototypes::Spawn(*marker, position + bw::Vector3(0, kIndicatorLift, 0),
                                                       bw::Quaternion::Identity());
    if (!copy) return;
    // The marker starts at zero size and grows to `explodeRadius`, the same scale the explosion
    // gets, so it shows the area of the blast.
    copy->transform()->SetLocalScale(bw::Vector3());
    bw::Tweens::Scale(copy->transform(), explodeRadius, kIndicatorGrowSeconds);
    indicatorObject_ = copy;
}

void ThrowableBombController::ExplodeThis() {
    // Landing, the roll's end and outside callers can each ask for the burst; the flag keeps a
    // later request from spawning a second explosion before the object is gone.
    if (exploded_) return;
    exploded_ = true;
    const bw::Vector3 at = transform()->Position();
    WeaponController* weapon = weapon_.Get();
    if (bw::Template* blast = explosionPrefab.Get()) {
        if (bw::GameObject* explosion = ProjectilePrototypes::Spawn(*blast, at, bw::Quaternion::Identity())) {
            if (auto* controller = explosion->GetComponent<ExplosionController>()) {
                controller->Initialize(Damage(), IsCrit, weapon);
                explosion->transform()->SetLocalScale(
                    bw::Vector3(explodeRadius, explodeRadius, explodeRadius));
            }
            // Checked apart from the explosion, since a template may carry either component or
            // both. A trap without an ExplosionController keeps the scale of its template.
            if (auto* trap = explosion->GetComponent<ShockTrapController>())
                trap->SetDamage(Damage(), 0, weapon);
        }
    } else {
        bw::Log::ErrorOnce("ThrowableBombController no explosion " + gameObject()->Name(),
                           "ThrowableBombController '" + gameObject()->Name() +
                               "' has no explosionPrefab; it bursts without damage");
    }
    if (auto* audio = Managers::AudioManager::Instance(); audio && !explosionSoundEventReference.empty())
        audio->PlayOneShot(explosionSoundEventReference, at);
    AlertEnemies(at);
    if (bw::GameObject* marker = indicatorObject_.Get()) bw::Object::Destroy(marker);
    // Cleared here so that OnDestroy, which follows from the Destroy below, finds no marker left
    // to remove.
    indicatorObject_ = nullptr;
    if (auto* camera = Managers::CameraControl::Instance()) camera->PlayFeedback(isBigExplosion);
    bw::Object::Destroy(gameObject());
}

void ThrowableBombController::AlertEnemies(bw::Vector3 at) {
    using State = Zombies::ZombieStateManager::ZombieState;
    auto* registry = Managers::ZombieManager::Instance();
    if (!registry) return;
    // Walls do not muffle a burst.
    for (Zombies::TargetableEnemyController* enemy : registry->GetZombiesInRadius(at, kAlertRadius, false)) {
        auto* states = enemy->ZombieStateManager();
        // Only idle or pathing enemies are sent chasing; an enemy in another state keeps it, so a
        // burst does not interrupt what it is doing.
        if (states && (states->State() == State::Idle || states->State() == State::Pathing))
            states->SetState(State::Chasing, false);
    }
}

void ThrowableBombController::OnDestroy() {
    // The marker and the arc end with the bomb, also when its scene goes.
    if (bw::GameObject* marker = indicatorObject_.Get()) bw::Object::Destroy(marker);
    // Ends the arc so that it does not go on driving a transform that is being destroyed.
    flight_.Kill();
}

}  // namespace Brackwater::Player
