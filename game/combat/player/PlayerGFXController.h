#pragma once
#include <vector>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bw {
class AimSolver;
class Animator;
class Collider;
class Recoil;
class Rigidbody;
class Transform;
}  // namespace bw

namespace Brackwater::GeneralGameplay {

// At the root of every skin model: what the player's parts need of the model, the receiver of the model's
// animation events, and the switch between animated and ragdoll.
class PlayerGFXController : public bw::Component, public bw::AnimationEventTarget {
public:
    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    bw::Animator* PlayerGFXAnimator() const;
    bw::AimSolver* AimIK() const;
    bw::Recoil* RecoilController() const;
    const std::vector<bw::Ref<bw::Collider>>& AllRagdollColliders() const { return ragdollColliders_; }
    const std::vector<bw::Ref<bw::Rigidbody>>& AllRagdollBodies() const { return ragdollBodies_; }

    bw::Transform* PistolSpawnPosition() const;
    bw::Transform* SniperSpawnPosition() const;
    bw::Transform* ShotgunSpawnPosition() const;
    bw::Transform* ThrownBombPosition() const;
    bw::Transform* RocketLauncherPosition() const;
    bw::Transform* MeleePosition() const;

    float ScaleAdjustmentForPedistal() const { return scaleAdjustmentForPedistal_; }

    // Animated (false) or a loose ragdoll (true). Turning into a ragdoll is one way: the animation parts are
    // destroyed and the model leaves the player, so it stays behind as a corpse.
    void SetRagdollStatus(bool status);
    void AddRagdollForce(bw::Vector3 pointHit, bw::Vector3 velocityHit);

private:
    bw::Ref<bw::Animator> animator_;
    bw::Ref<bw::AimSolver> aimIK_;
    bw::Ref<bw::Recoil> recoil_;
    std::vector<bw::Ref<bw::Collider>> ragdollColliders_;
    std::vector<bw::Ref<bw::Rigidbody>> ragdollBodies_;
    bw::Ref<bw::Transform> pistol_, sniper_, shotgun_, thrownBomb_, rocketLauncher_, melee_;
    float scaleAdjustmentForPedistal_ = 1;
};

}  // namespace Brackwater::GeneralGameplay
