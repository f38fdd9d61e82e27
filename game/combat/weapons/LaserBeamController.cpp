/*
 * Builds, shows and steps a laser beam made of a line, two end effects and a stretched collider.
 * Start spawns the parts and switches them off; after that SetActive toggles them, and it can also
 * build them on demand where Start held back. While the beam is active, OnFixedUpdate sweeps for
 * the first body ahead, lays the line up to it and moves the effects and collider to match.
 * OnDisable switches the beam off and OnDestroy removes the spawned objects.
 */
#include "game/combat/weapons/LaserBeamController.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/weapons/BeamJitter.h"
#include "game/core/GameManager.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::LaserBeamController, LaserBeamController);

namespace Brackwater::GeneralGameplay {

void LaserBeamController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "beamLineRendererPrefab", beamLineRendererPrefab);
    bw::Field(v, "beamStartPrefab", beamStartPrefab);
    bw::Field(v, "beamEndPrefab", beamEndPrefab);
    bw::Field(v, "colliderTransform", colliderTransform);
    bw::Field(v, "beamLength", beamLength);
    bw::Field(v, "beamEndOffset", beamEndOffset);
    bw::Field(v, "textureScrollSpeed", textureScrollSpeed);
    bw::Field(v, "textureLengthScale", textureLengthScale);
}

void LaserBeamController::Start() {
    // In the hub (display copies, the skin pedestal) the beam is built only if someone turns it on.
    if (!Managers::GameManager::Instance()) return;
    SpawnBeam();
    SetActive(false);
    // Set last, so the SetActive(false) above can't be skipped. The weapon may have switched the
    // beam off before this Start ran, and the line just spawned must still be disabled.
    hasInitialized_ = true;
}

void LaserBeamController::SpawnBeam() {
    // Marks the attempt, not the success: with no line prefab beam_ stays empty, and SetActive
    // calls here again at the next activation.
    hasSpawned_ = true;
    bw::GameObject* linePrefab = beamLineRendererPrefab.Get();
    if (!linePrefab) return;
    // Parts that still exist are kept, so a repeated call fills in only what is missing.
    if (!beamStart_ && beamStartPrefab) beamStart_ = bw::Instantiate(beamStartPrefab.Get());
    if (!beamEnd_ && beamEndPrefab) beamEnd_ = bw::Instantiate(beamEndPrefab.Get());
    for (bw::GameObject* fx : {beamStart_.Get(), beamEnd_.Get()}) {
        if (!fx) continue;
        fx->SetActive(true);
        for (auto* ps : fx->GetComponentsInChildren<bw::ParticleSystem>(true)) ps->Stop(true);
    }
    if (!beam_) {
        bw::GameObject* b =
            bw::Instantiate(linePrefab, transform()->Position(), transform()->Rotation(), transform());
        b->SetActive(true);
        beam_ = b;
        bw::LineRenderer* l = b->GetComponent<bw::LineRenderer>();
        if (!l) l = b->GetComponentInChildren<bw::LineRenderer>();
        if (l) {
            l->useWorldSpace = true;
            // Puts the points together at the muzzle, so the line has no length until the first
            // step lays it out.
            l->SetPositions(std::vector<bw::Vector3>(kPointCount, transform()->Position()));
        }
        line_ = l;
    }
}

// The two end effects are spawned without a parent, so they have to be destroyed explicitly; they
// don't hang under this object as the line does.
void LaserBeamController::RemoveBeam() {
    bw::Object::Destroy(beamStart_.Get());
    bw::Object::Destroy(beamEnd_.Get());
    bw::Object::Destroy(beam_.Get());
    hasSpawned_ = false;
}

void LaserBeamController::SetEffectsPlaying(bool playing) {
    for (bw::GameObject* fx : {beamStart_.Get(), beamEnd_.Get()}) {
        if (!fx) continue;
        for (auto* ps : fx->GetComponentsInChildren<bw::ParticleSystem>(true)) {
            if (playing)
                ps->Play(true);
            else
                ps->Stop(true);
        }
    }
}

void LaserBeamController::SetActive(bool activeStatus) {
    if (hasInitialized_ && activeStatus == isActive_) return;
    isActive_ = activeStatus;
    if (activeStatus && (!hasSpawned_ || !beam_)) SpawnBeam();
    SetEffectsPlaying(activeStatus);
    if (bw::LineRenderer* l = line_.Get()) l->SetEnabled(activeStatus);
}

void LaserBeamController::OnDisable() {
    SetActive(false);
}

void LaserBeamController::OnDestroy() {
    RemoveBeam();
}

bw::Collider* LaserBeamController::OnFixedUpdate() {
    // A beam without its parts, or never set up, does nothing.
    bw::LineRenderer* l = line_.Get();
    if (!isActive_ || !l) return nullptr;
    const bw::Vector3 start = transform()->Position();
    const bw::Vector3 forward = transform()->Forward();
    // Starting the sweep 1.5 behind the muzzle keeps a body pressed against the muzzle ahead of
    // it. The sweep length counts from there: with beamLength 100 it ends 98.5 past the muzzle,
    // while a miss draws the full 100.
    const bw::Vector3 back = start - forward * kBackOffset;
    bw::Vector3 end = start + forward * beamLength;
    bw::Collider* hitCollider = nullptr;
    bw::RaycastHit hit;
    if (bw::Physics::SphereCast(back, 0.05f, forward, hit, beamLength, kHitMask,
                                bw::QueryTriggerInteraction::Ignore)) {
        end = hit.point - forward * beamEndOffset;
        hitCollider = hit.collider;
    }
    l->SetPositions(Combat::JitteredBeam(start, end, kPointCount, 1.0f));
    if (bw::GameObject* fx = beamStart_.Get()) {
        fx->transform()->SetPosition(start);
        // With start and end in the same place there is no direction to look in, so the old
        // rotation stays.
        if ((end - start).Magnitude() > 1e-5f) fx->transform()->LookAt(end);
    }
    if (bw::GameObject* fx = beamEnd_.Get()) {
        fx->transform()->SetPosition(end);
        if ((end - start).Magnitude() > 1e-5f) fx->transform()->LookAt(start);
    }
    const float length = (back - end).Magnitude();
    if (bw::Transform* c = colliderTransform.Get()) {
        // Half the length plus a small margin. For a hit 10 ahead with no end offset, length is
        // 1.5 + 10 = 11.5 and the z scale 5.85.
        c->SetLocalScale({0.05f, 0.05f, length * 0.5f + 0.1f});
        c->SetPosition(back);
    }
    if (textureLengthScale > 0) textureOffset_ -= bw::Time::DeltaTime() * textureScrollSpeed;
    return hitCollider;
}

}  // namespace Brackwater::GeneralGameplay
