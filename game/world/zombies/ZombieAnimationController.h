/*
 * Declares the part that other zombie parts call to play animations and that tells them, through
 * two events, when a swing starts and ends. The constants are the names shared with the animator
 * and its clips. The editor lists split the body in two: the main ragdoll, and extra rigid bodies
 * that are cut loose at death and treated separately.
 */
#pragma once
#include <vector>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace bw {
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace bw

namespace Brackwater::Zombies {

class EnemyHealthController;
class TargetableEnemyController;

// Owns the zombie's animator parameters and swing events, rising from the ground, the sleeping marker,
// and the switch of the body into a ragdoll at death.
class ZombieAnimationController : public bw::Component, public bw::AnimationEventTarget {
public:
    enum class IdleAnimationType { Sleeping = 0 };

    static constexpr int kRagdollLayer = 13;
    // Serves twice: as the trigger set by Attack, and as the state name by which
    // ZombieCombatController looks up the swing's clip length. Changing it affects both.
    static constexpr const char* kAttackTrigger = "Attack";
    static constexpr const char* kHitTrigger = "Hit";
    static constexpr const char* kFromGroundTrigger = "FromGround";
    static constexpr const char* kChasingBool = "Chasing";
    static constexpr const char* kMovementSpeedFloat = "MovementSpeed";
    // These three must match the event names in the clips, because the relay registers under them.
    static constexpr const char* kSwingEvent = "OnSwingAnimationCompleted";
    static constexpr const char* kExitGroundEvent = "OnExitGroundCompleted";
    // Goes to ZombieCombatController and not to this class; the relay finds that part on the same
    // object.
    static constexpr const char* kAttackFinishedEvent = "AttackFinished";

    bw::Event<> OnSwingStarted;
    // ZombieCombatController deals its damage on this event, so the hit lands when the clip says
    // so and not when the swing starts.
    bw::Event<> OnSwingCompleted;

    ::Brackwater::Zombies::TargetableEnemyController* TargetableEnemyController() const;
    void SetTargetableEnemyController(::Brackwater::Zombies::TargetableEnemyController* enemy);
    bool IsRagdoll() const { return isRagdoll_; }
    bw::Animator* Animator() const { return anim.Get(); }

    void Attack();
    void OnHit();
    void RiseFromGround(bool chaseAfterExit);
    void SetMovingStatus(bool moving);
    void SetMovementSpeed(float value);
    void SetRagdollStatus(bool on);
    void AddRagdollForce(bw::Vector3 point, bw::Vector3 velocity);
    void DeactivateCollision();
    bw::Rigidbody* GetBaseRigidbody() const;
    void AttachToHealthForIdleAnimation(EnemyHealthController& health);
    void OnSwingAnimationCompleted();
    void OnExitGroundCompleted();
    bool IsSleepingMarkerShown() const { return idleSystem_.Get() != nullptr; }

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Editor data.
    bw::Ref<bw::Animator> anim;
    std::vector<bw::Ref<bw::Collider>> allRagdollColliders;
    std::vector<bw::Ref<bw::Rigidbody>> allRagdollBodies;
    bw::Ref<bw::MeshRenderer> renderer;
    std::vector<bw::Ref<bw::MeshRenderer>> additionalKillRenderers;
    bw::Material killMaterial;
    // Guards killMaterial, which is a plain value and cannot be null; when false the renderers
    // keep their materials at death.
    bool hasKillMaterial = false;
    std::vector<bw::Ref<bw::Rigidbody>> additionalRigidbodies;
    // When false the animator is neither disabled nor destroyed as the ragdoll starts.
    bool doDestroyAnim = true;
    IdleAnimationType idleAnimation = IdleAnimationType::Sleeping;

private:
    void SetRagdollPhysics(bool on);
    void PrepareRagdoll();

    bw::Ref<::Brackwater::Zombies::TargetableEnemyController> enemy_;
    bw::Ref<bw::ParticleSystem> idleSystem_;
    bool isRagdoll_ = false;
    // Carries the choice made in RiseFromGround over to the clip event that ends the rise.
    bool chaseAfterExitGround_ = false;
    bool prepared_ = false;
};

}  // namespace Brackwater::Zombies
