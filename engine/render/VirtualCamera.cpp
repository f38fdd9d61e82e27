/*
 * Moves a virtual camera's own transform towards its targets and picks the live camera among the
 * enabled ones. Enabling stamps the camera and clears its snapped flag; UpdatePose then positions
 * it, aims it and records the frame.
 */
#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledSet.h"

namespace bw {
namespace {
std::uint64_t gActivations = 0;

// Fraction of the remaining gap closed this frame; frame-rate independent.
float DampFactor(float damping, float dt) {
    // A negative dt means snap; tiny damping also takes this path, which keeps the division below
    // away from zero.
    if (dt < 0 || damping <= 1e-4f) return 1.0f;
    // With damping 0.5 and dt 0.1 this gives about 0.60; two steps of 0.05 leave the same
    // remaining gap.
    return 1.0f - std::exp(-dt * 4.6f / damping);  // 99% of the way after `damping` seconds
}
}  // namespace

BW_COMPONENT(VirtualCamera);

void VirtualCamera::Reflect(FieldVisitor& v) {
    Field(v, "priority", priority);
    Field(v, "fieldOfView", fieldOfView);
    Field(v, "follow", follow);
    Field(v, "lookAt", lookAt);
    Field(v, "followOffset", followOffset);
    Field(v, "lookAtOffset", lookAtOffset);
    Field(v, "followDamping", followDamping);
    Field(v, "lookAtDamping", lookAtDamping);
}

void VirtualCamera::OnEnable() {
    activation_ = ++gActivations;
    snapped_ = false;
    EnabledSet<VirtualCamera>::Add(this);
}

void VirtualCamera::OnDisable() {
    EnabledSet<VirtualCamera>::Remove(this);
}

void VirtualCamera::UpdatePose(float dt) {
    // A negative dt passes this check, so a snap works even after a normal update in the same
    // frame.
    if (dt >= 0 && updatedFrame_ == Time::FrameCount()) return;
    updatedFrame_ = Time::FrameCount();
    Transform* t = transform();
    // The first update after enabling snaps, so a freshly enabled camera never drifts in from elsewhere.
    if (!snapped_) dt = -1.0f;
    snapped_ = true;
    if (Transform* f = follow.Get()) {
        Vector3 desired = f->Position() + followOffset;
        t->SetPosition(Vector3::LerpUnclamped(t->Position(), desired, DampFactor(followDamping, dt)));
    }
    // Aiming comes after following because the direction is taken from the position just set.
    if (Transform* l = lookAt.Get()) {
        Vector3 dir = l->Position() + lookAtOffset - t->Position();
        if (dir.SqrMagnitude() > 1e-8f) {
            Quaternion desired = Quaternion::LookRotation(dir);
            t->SetRotation(Quaternion::Slerp(t->Rotation(), desired, DampFactor(lookAtDamping, dt)));
        }
    }
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    // Stamps grow with each enabling, so ties have one winner whatever the set's order.
    for (VirtualCamera* v : EnabledSet<VirtualCamera>::All())
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation_ > best->activation_))
            best = v;
    return best;
}

}  // namespace bw
