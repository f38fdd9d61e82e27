/*
 * Ties a skin model to the player's logic. Reflect fills the references to the model's animator,
 * aim, recoil, bones and attachment points, and the getters hand them out. Awake routes the
 * model's animation events through Relay to the animation part of the live player. On death
 * SetRagdollStatus takes the model from animation to physics, and AddRagdollForce then pushes the
 * loosened bodies, so the two have to run in that order.
 */
#include "game/combat/player/PlayerGFXController.h"

#include "engine/anim/AimSolver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Recoil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/player/PlayerAnimationController.h"
#include "game/combat/player/PlayerController.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::PlayerGFXController, PlayerGFXController);

namespace Brackwater::GeneralGameplay {

namespace {

// The model's events go to the live player's animation part, whichever model sent them.
void Relay(void (Player::PlayerAnimationController::*method)()) {
    // The player is looked up again at each event, so an event that arrives when there is no
    // player or no animation part is dropped.
    Player::PlayerController* player = Player::PlayerController::Instance();
    if (!player) return;
    if (Player::PlayerAnimationController* anim = player->PlayerAnimationController()) (anim->*method)();
}

}  // namespace

// The strings are the names under which the visitor knows the fields. They have to keep their
// exact spelling, "ScaleAdjustmentForPedistal" included, even if a member is renamed.
void PlayerGFXController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "PlayerGFXAnimator", animator_);
    bw::Field(v, "AimIK", aimIK_);
    bw::Field(v, "RecoilController", recoil_);
    bw::Field(v, "AllRagdollColliders", ragdollColliders_);
    bw::Field(v, "AllRagdollBodies", ragdollBodies_);
    bw::Field(v, "PistolSpawnPosition", pistol_);
    bw::Field(v, "SniperSpawnPosition", sniper_);
    bw::Field(v, "ShotgunSpawnPosition", shotgun_);
    bw::Field(v, "ThrownBombPosition", thrownBomb_);
    bw::Field(v, "RocketLauncherPosition", rocketLauncher_);
    bw::Field(v, "MeleePosition", melee_);
    bw::Field(v, "ScaleAdjustmentForPedistal", scaleAdjustmentForPedistal_);
}

// Null when the reference is unset or its target is gone, as after the switch to ragdoll, which
// destroys the animator.
bw::Animator* PlayerGFXController::PlayerGFXAnimator() const {
    return animator_.Get();
}

bw::AimSolver* PlayerGFXController::AimIK() const {
    return aimIK_.Get();
}

bw::Recoil* PlayerGFXController::RecoilController() const {
    return recoil_.Get();
}

bw::Transform* PlayerGFXController::PistolSpawnPosition() const {
    return pistol_.Get();
}

bw::Transform* PlayerGFXController::SniperSpawnPosition() const {
    return sniper_.Get();
}

bw::Transform* PlayerGFXController::ShotgunSpawnPosition() const {
    return shotgun_.Get();
}

bw::Transform* PlayerGFXController::ThrownBombPosition() const {
    return thrownBomb_.Get();
}

bw::Transform* PlayerGFXController::RocketLauncherPosition() const {
    return rocketLauncher_.Get();
}

bw::Transform* PlayerGFXController::MeleePosition() const {
    return melee_.Get();
}

void PlayerGFXController::Awake() {
    using Anim = Player::PlayerAnimationController;
    // The names must equal those the model's animation events carry; an event with another name
    // doesn't reach these handlers.
    RegisterAnimationEvent("OnThrowAnimationCompleted", [] { Relay(&Anim::OnThrowAnimationCompleted); });
    RegisterAnimationEvent("SpawnGroundExplode", [] { Relay(&Anim::SpawnGroundExplode); });
    RegisterAnimationEvent("OnReviveAnimationCompleted", [] { Relay(&Anim::OnReviveAnimationCompleted); });
    RegisterAnimationEvent("OnZiplineMountDismount", [] { Relay(&Anim::OnZiplineMountDismount); });
}

void PlayerGFXController::SetRagdollStatus(bool status) {
    if (bw::Animator* animator = animator_.Get()) {
        // Switched off before it is destroyed, so the animator stops driving the bones that
        // physics is about to move.
        animator->SetEnabled(!status);
        if (status) {
            // Taken before the animator is destroyed, because the model's object is still needed
            // to find the other parts and to detach it.
            bw::GameObject* model = animator->gameObject();
            if (auto* aim = model->GetComponent<bw::AimSolver>()) bw::Object::Destroy(aim);
            if (auto* recoil = model->GetComponent<bw::Recoil>()) bw::Object::Destroy(recoil);
            bw::Object::Destroy(animator);
            // PlayerHealthController::KillThis destroys the player's object at the end of a death;
            // a model still parented to it would go too.
            model->transform()->SetParent(nullptr, true);
        }
    }
    // Runs even without an animator. With true, the colliders turn on and the bodies stop being
    // kinematic; with false, the reverse. Empty entries in either list are skipped.
    for (const auto& c : ragdollColliders_)
        if (bw::Collider* collider = c.Get()) collider->SetEnabled(status);
    for (const auto& b : ragdollBodies_)
        if (bw::Rigidbody* body = b.Get()) body->SetIsKinematic(!status);
}

// VelocityChange ignores mass, so a light limb and a heavy torso get the same change in speed.
// Forces don't move kinematic bodies, so this has an effect only after SetRagdollStatus(true).
void PlayerGFXController::AddRagdollForce(bw::Vector3 pointHit, bw::Vector3 velocityHit) {
    for (const auto& b : ragdollBodies_)
        if (bw::Rigidbody* body = b.Get())
            body->AddForceAtPosition(velocityHit, pointHit, bw::ForceMode::VelocityChange);
}

}  // namespace Brackwater::GeneralGameplay
