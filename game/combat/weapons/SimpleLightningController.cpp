/*
 * Draws a jittering line from this object to a point, moved on in each physics step. A caster beam
 * is switched by its owner and ends at EnforcedDestination; a free beam sweeps ahead itself and
 * shows or hides by what it finds. Both share one line object, spawned once by Start or by the
 * first activation and kept until OnDestroy. Without that line a step does nothing.
 */
#include "game/combat/weapons/SimpleLightningController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/weapons/BeamJitter.h"
#include "game/core/GameManager.h"

BW_COMPONENT(SimpleLightningController);

void SimpleLightningController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "IsActiveCaster", IsActiveCaster);
    bw::Field(v, "beamLineRendererPrefab", beamLineRendererPrefab);
    bw::Field(v, "rotationOverTime", rotationOverTime);
    bw::Field(v, "beamLength", beamLength);
    bw::Field(v, "beamWobble", beamWobble);
    bw::Field(v, "textureScrollSpeed", textureScrollSpeed);
    bw::Field(v, "textureLengthScale", textureLengthScale);
}

void SimpleLightningController::Start() {
    // Outside a level (display copies in the hub) the beam stays inert.
    if (!Brackwater::Managers::GameManager::Instance()) return;
    SpawnBeam();
    SetActive(false);
}

void SimpleLightningController::SpawnBeam() {
    // One attempt for the object's whole life: if the prefab is missing the first time, later
    // activations don't try again.
    if (hasSpawned_) return;
    hasSpawned_ = true;
    bw::GameObject* prefab = beamLineRendererPrefab.Get();
    if (!prefab) return;
    bw::GameObject* b =
        bw::Instantiate(prefab, transform()->Position(), transform()->Rotation(), transform());
    b->SetActive(true);
    beam_ = b;
    bw::LineRenderer* l = b->GetComponent<bw::LineRenderer>();
    if (!l) l = b->GetComponentInChildren<bw::LineRenderer>();
    if (!l) return;
    l->useWorldSpace = true;
    l->SetPositions(std::vector<bw::Vector3>(kPointCount, transform()->Position()));
    line_ = l;
}

void SimpleLightningController::SetActive(bool activeStatus) {
    isActive_ = activeStatus;
    // Lets an owner light a beam whose Start spawned nothing or has not run yet.
    if (activeStatus) SpawnBeam();
    if (bw::LineRenderer* l = line_.Get()) l->SetEnabled(activeStatus);
}

void SimpleLightningController::OnDisable() {
    SetActive(false);
}

void SimpleLightningController::OnDestroy() {
    bw::Object::Destroy(beam_.Get());
}

void SimpleLightningController::FixedUpdate() {
    bw::LineRenderer* l = line_.Get();
    if (!l) return;
    // Only a caster beam rests while off. A free beam has to go on probing when hidden, because
    // the sweep below is what brings it back.
    if (IsActiveCaster && !isActive_) return;
    const float dt = bw::Time::DeltaTime();
    // The rates are per second: 90 with a step of 0.02 s turns 1.8. Turning before the sweep makes
    // a free beam probe along its new direction.
    transform()->SetLocalRotation(
        transform()->LocalRotation() *
        bw::Quaternion::Euler(rotationOverTime.x * dt, rotationOverTime.y * dt, rotationOverTime.z * dt));
    const bw::Vector3 start = transform()->Position();
    // A world position, as the line's points are in world space; a free beam replaces it with its
    // hit point.
    bw::Vector3 end = EnforcedDestination;
    if (!IsActiveCaster) {
        bw::RaycastHit hit;
        if (!bw::Physics::SphereCast(start, 0.05f, transform()->Forward(), hit, beamLength, kProbeMask,
                                     bw::QueryTriggerInteraction::Ignore)) {
            SetActive(false);
            return;
        }
        end = hit.point;
    }
    SetActive(true);
    l->SetPositions(Brackwater::Combat::JitteredBeam(start, end, kPointCount, beamWobble));
    if (textureLengthScale > 0) textureOffset_ -= dt * textureScrollSpeed;
}
