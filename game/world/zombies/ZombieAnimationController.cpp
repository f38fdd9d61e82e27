/*
 * Drives the zombie's animator while it lives and hands its body to physics when it dies. Awake
 * puts a relay on the model, through which clip events come back as OnSwingAnimationCompleted and
 * OnExitGroundCompleted, and it puts the ragdoll parts to rest as kinematic bodies. Rising from
 * the ground blocks movement until its clip event arrives. At death SetRagdollStatus frees the
 * bodies, swaps materials and detaches the model, after which AddRagdollForce can throw the parts.
 */
#include "game/world/zombies/ZombieAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/EnemyHealthController.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieAnimationEventRelay.h"
#include "game/world/zombies/ZombieDelayDespawn.h"
#include "game/world/zombies/ZombieStateManager.h"

namespace Brackwater::Zombies {

namespace {
// Ragdoll bodies must be able to fall asleep, or a corpse that jitters on the ground never rests.
constexpr float kRagdollSleepLinear = 0.15f;
constexpr float kRagdollSleepAngular = 0.15f;

std::vector<bw::Ref<bw::Collider>> CollidersBelow(bw::GameObject* go) {
    std::vector<bw::Ref<bw::Collider>> out;
    for (auto* c : go->GetComponentsInChildren<bw::Collider>(true)) out.emplace_back(c);
    return out;
}
}  // namespace

void ZombieAnimationController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "anim", anim);
    bw::Field(v, "allRagdollColliders", allRagdollColliders);
    bw::Field(v, "allRagdollBodies", allRagdollBodies);
    bw::Field(v, "renderer", renderer);
    bw::Field(v, "additionalKillRenderers", additionalKillRenderers);
    bw::Field(v, "killMaterial", killMaterial);
    bw::Field(v, "hasKillMaterial", hasKillMaterial);
    bw::Field(v, "additionalRigidbodies", additionalRigidbodies);
    bw::Field(v, "doDestroyAnim", doDestroyAnim);
    bw::Field(v, "idleAnimation", idleAnimation);
}

TargetableEnemyController* ZombieAnimationController::TargetableEnemyController() const {
    return enemy_.Get();
}

void ZombieAnimationController::SetTargetableEnemyController(
    ::Brackwater::Zombies::TargetableEnemyController* enemy) {
    enemy_ = enemy;
}

void ZombieAnimationController::Awake() {
    // The clip events arrive on the animator's object; the relay there hands them on to this part.
    if (bw::Animator* a = anim.Get()) {
        bw::GameObject* model = a->gameObject();
        auto* relay = model->GetComponent<ZombieAnimationEventRelay>();
        // A relay already on the model is reused, so each clip event is handed on by one relay.
        if (!relay) relay = model->AddComponent<ZombieAnimationEventRelay>();
        relay->Bind(this);
    }
    PrepareRagdoll();
}

void ZombieAnimationController::Start() {
    PrepareRagdoll();
}

void ZombieAnimationController::PrepareRagdoll() {
    // Both Awake and Start come here, and only the first call does the work. A second run would
    // make the bodies kinematic again and freeze a ragdoll that had already been started.
    if (prepared_) return;
    prepared_ = true;
    SetRagdollPhysics(false);
    for (auto& c : allRagdollColliders)
        if (bw::Collider* collider = c.Get()) collider->gameObject()->SetLayer(kRagdollLayer);
    for (auto& b : additionalRigidbodies)
        if (bw::Rigidbody* body = b.Get()) {
            body->gameObject()->SetLayer(kRagdollLayer);
            // These parts are separate from allRagdollBodies, so SetRagdollPhysics does not reach
            // them and they are held still here.
            body->SetIsKinematic(true);
        }
}

void ZombieAnimationController::SetRagdollPhysics(bool on) {
    for (auto& c : allRagdollColliders)
        if (bw::Collider* collider = c.Get()) collider->SetEnabled(on);
    for (auto& b : allRagdollBodies)
        if (bw::Rigidbody* body = b.Get()) {
            body->SetIsKinematic(!on);
            // If either threshold is missing, both are replaced: 0.3 linear with 0 angular becomes
            // 0.15 and 0.15. Bodies with two positive thresholds keep their own.
            if (on && (body->SleepThreshold() <= 0 || body->SleepAngularThreshold() <= 0))
                body->SetSleepThresholds(kRagdollSleepLinear, kRagdollSleepAngular);
        }
}

void ZombieAnimationController::Attack() {
    if (bw::Animator* a = anim.Get()) a->SetTrigger(kAttackTrigger);
    // Raised even without an animator, while OnSwingCompleted depends on a clip event.
    OnSwingStarted.Raise();
}

void ZombieAnimationController::OnHit() {
    if (bw::Animator* a = anim.Get()) a->SetTrigger(kHitTrigger);
}

void ZombieAnimationController::SetMovingStatus(bool moving) {
    if (bw::Animator* a = anim.Get()) a->SetBool(kChasingBool, moving);
}

void ZombieAnimationController::SetMovementSpeed(float value) {
    if (value > 0)
        if (bw::ParticleSystem* marker = idleSystem_.Get()) {
            // The stop action has to be in place before Stop, so that the marker removes itself
            // once it has stopped. Clearing the reference makes this happen once and turns
            // IsSleepingMarkerShown false right away.
            marker->stopAction = bw::ParticleSystem::StopAction::Destroy;
            marker->Stop(true);
            idleSystem_ = nullptr;
        }
    if (bw::Animator* a = anim.Get()) a->SetFloat(kMovementSpeedFloat, value);
}

void ZombieAnimationController::RiseFromGround(bool chaseAfterExit) {
    auto* enemy = enemy_.Get();
    if (!enemy) return;
    bw::Animator* a = anim.Get();
    // Leaves before the blocker is added: without an animator no clip event would come to remove
    // it, and the zombie could never move.
    if (!a) {
        bw::Log::Error("Tried to rise zombie from ground when they don't have an animator! " +
                       gameObject()->Name());
        return;
    }
    a->SetTrigger(kFromGroundTrigger);
    // The blocker is keyed by this part, and OnExitGroundCompleted must remove it with the same
    // key.
    if (auto* state = enemy->ZombieStateManager()) state->AddMovementBlocker(this);
    chaseAfterExitGround_ = chaseAfterExit;
}

void ZombieAnimationController::OnExitGroundCompleted() {
    auto* enemy = enemy_.Get();
    auto* state = enemy ? enemy->ZombieStateManager() : nullptr;
    if (!state) return;
    // The blocker goes first, so the zombie is free to move by the time it is told to chase.
    state->RemoveMovementBlocker(this);
    if (chaseAfterExitGround_) state->SetState(ZombieStateManager::ZombieState::Chasing);
}

void ZombieAnimationController::OnSwingAnimationCompleted() {
    OnSwingCompleted.Raise();
}

// Turning on frees the extra parts, starts the despawn timer part on the model, applies the kill
// material and releases the bodies last. Turning off only enables the animator and makes the
// bodies kinematic again; materials, detached parts and isRagdoll_ stay as they are.
void ZombieAnimationController::SetRagdollStatus(bool on) {
    bw::Animator* a = anim.Get();
    if (a) {
        if (!on)
            a->SetEnabled(true);
        else if (doDestroyAnim)
            a->SetEnabled(false);
    }
    if (on) {
        for (auto& b : additionalRigidbodies)
            if (bw::Rigidbody* body = b.Get()) {
                // Detached first, so that the part flies on its own and does not follow the
                // zombie's transform.
                body->transform()->SetParent(nullptr, true);
                body->SetIsKinematic(false);
            }
        if (a) {
            bw::GameObject* model = a->gameObject();
            model->AddComponent<ZombieDelayDespawn>()->Initialize(allRagdollBodies, allRagdollColliders);
            if (doDestroyAnim) bw::Object::Destroy(a);
        }
        isRagdoll_ = true;
        if (hasKillMaterial) {
            if (bw::MeshRenderer* r = renderer.Get()) r->material = killMaterial;
            for (auto& extra : additionalKillRenderers)
                if (bw::MeshRenderer* r = extra.Get()) r->material = killMaterial;
        }
        // A model on its own object leaves the root here, so the corpse no longer depends on the
        // root's transform or lifetime. When the animator sits on the root itself there is nothing
        // to detach.
        if (a && a->gameObject() != gameObject()) a->transform()->SetParent(nullptr, true);
    }
    SetRagdollPhysics(on);
}

// The bodies are kinematic until SetRagdollStatus(true), so the push belongs after that call.
// VelocityChange leaves mass out, and heavy and light parts therefore get the same change of
// speed.
void ZombieAnimationController::AddRagdollForce(bw::Vector3 point, bw::Vector3 velocity) {
    using bw::ForceMode;
    for (auto& b : additionalRigidbodies) {
        bw::Rigidbody* body = b.Get();
        if (!body) continue;
        // The negated velocities cancel the motion the part already has. It then takes half of the
        // given velocity, so a push of 10 adds 5 here while the main ragdoll bodies get the full
        // 10.
        body->AddForce(-body->Velocity(), ForceMode::VelocityChange);
        body->AddTorque(-body->AngularVelocity(), ForceMode::VelocityChange);
        body->AddForceAtPosition(velocity * 0.5f, point, ForceMode::VelocityChange);
        body->AddTorque(body->AngularVelocity() * -0.95f, ForceMode::VelocityChange);
        // Each extra part is on its own by now, so it carries its own despawn part with just its
        // body and colliders.
        body->gameObject()->AddComponent<ZombieDelayDespawn>()->Initialize(
            {bw::Ref<bw::Rigidbody>(body)}, CollidersBelow(body->gameObject()));
    }
    for (auto& b : allRagdollBodies)
        if (bw::Rigidbody* body = b.Get())
            body->AddForceAtPosition(velocity, point, ForceMode::VelocityChange);
}

void ZombieAnimationController::DeactivateCollision() {
    // Covers the extra parts only; the bodies in allRagdollBodies keep colliding.
    for (auto& b : additionalRigidbodies)
        if (bw::Rigidbody* body = b.Get()) body->SetDetectCollisions(false);
}

bw::Rigidbody* ZombieAnimationController::GetBaseRigidbody() const {
    // The first entry counts as the base, so the order of the editor list matters. Null for an
    // empty list or when that body is gone.
    return allRagdollBodies.empty() ? nullptr : allRagdollBodies.front().Get();
}

void ZombieAnimationController::AttachToHealthForIdleAnimation(EnemyHealthController& health) {
    if (idleAnimation != IdleAnimationType::Sleeping) return;
    auto* refs = Managers::GameObjectReferenceManager::Instance();
    bw::Template* marker = refs ? refs->SleepingPrefab.Get() : nullptr;
    bw::Transform* at = health.SkullSpawnTransform();
    if (!marker || !at) {
        bw::Log::ErrorOnce("ZombieAnimationController.NoSleepMarker",
                           "ZombieAnimationController: no sleeping marker template or skull point; sleeping "
                           "zombies show no marker");
        return;
    }
    bw::GameObject* copy = marker->Instantiate(at);
    copy->transform()->SetLocalPosition(bw::Vector3());
    // Kept so that SetMovementSpeed can end the marker on the first speed above zero.
    idleSystem_ = copy->GetComponentInChildren<bw::ParticleSystem>(true);
}

}  // namespace Brackwater::Zombies

BW_COMPONENT_NAMED(Brackwater::Zombies::ZombieAnimationController, ZombieAnimationController);
