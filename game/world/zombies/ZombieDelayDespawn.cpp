/*
 * Runs a corpse through two phases on one timer: it counts down while the body rests, then freezes
 * it and sinks it until removal.
 */
#include "game/world/zombies/ZombieDelayDespawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Brackwater::Zombies {

void ZombieDelayDespawn::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "allBodies", allBodies);
    bw::Field(v, "allColliders", allColliders);
    bw::Field(v, "ragdollDelay", ragdollDelay);
}

void ZombieDelayDespawn::Initialize(std::vector<bw::Ref<bw::Rigidbody>> bodies,
                                    std::vector<bw::Ref<bw::Collider>> colliders) {
    allBodies = std::move(bodies);
    allColliders = std::move(colliders);
    if (allBodies.empty())
        bw::Log::Error("ZombieDelayDespawn: " + gameObject()->Name() +
                       " was given no rigid body; it sinks without waiting for rest");
}

// Only the first body is measured. The height test lets a corpse that fell out of the level finish
// instead of waiting for rest.
bool ZombieDelayDespawn::AtRest() const {
    bw::Rigidbody* first = allBodies.empty() ? nullptr : allBodies.front().Get();
    // Without a body there is nothing to wait for.
    if (!first) return true;
    // A sleeping body reads zero velocity, so a corpse the physics put to sleep counts as resting.
    return first->Velocity().Magnitude() < kRestSpeed || first->Position().y < kFallenHeight;
}

// With its colliders gone the corpse can pass through the ground; kinematic bodies then keep
// gravity from pulling it down faster than Update does.
void ZombieDelayDespawn::Freeze() {
    frozen_ = true;
    for (auto& c : allColliders)
        if (bw::Collider* collider = c.Get()) bw::Object::Destroy(collider);
    for (auto& b : allBodies)
        if (bw::Rigidbody* body = b.Get()) body->SetIsKinematic(true);
}

void ZombieDelayDespawn::Update() {
    float dt = bw::Time::DeltaTime();
    if (!frozen_) {
        // Movement pauses the countdown but does not restart it.
        if (!AtRest()) return;
        ragdollDelay -= dt;
        if (ragdollDelay <= 0) Freeze();
        return;
    }
    ragdollDelay -= dt;
    bw::Transform* t = transform();
    t->SetPosition(t->Position() + bw::Vector3(0, -kSinkSpeed * dt, 0));
    // The timer runs on below zero: from 1.5 it freezes at 0 and removes at -1, after about one
    // second and one unit of sinking.
    if (ragdollDelay < kRemoveAfter) bw::Object::Destroy(gameObject());
}

}  // namespace Brackwater::Zombies

BW_COMPONENT_NAMED(Brackwater::Zombies::ZombieDelayDespawn, ZombieDelayDespawn);
