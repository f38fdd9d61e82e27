/*
 * Each LateUpdate takes the bone's animated rotation as the base, turns it toward the aim point
 * and writes the result back. Both base and result are remembered: a bone that still holds the
 * result was not animated since, so the old base is used again and aims do not pile up. OnDisable
 * relies on the same comparison to restore the pose.
 */
#include "engine/anim/AimSolver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace bw {

BW_COMPONENT(AimSolver);

void AimSolver::Reflect(FieldVisitor& v) {
    Field(v, "upperBody", upperBody_);
    Field(v, "weight", weight_);
    Field(v, "maxAngle", maxAngle_);
    Field(v, "target", target_);
}

void AimSolver::SetWeight(float weight) {
    if (!std::isfinite(weight)) {
        Log::Error("AimSolver on '" + gameObject()->Name() + "': weight is not a number");
        return;
    }
    weight_ = Mathf::Clamp01(weight);
}

void AimSolver::SetTarget(Transform* target) {
    target_ = target;
    hasTargetPosition_ = false;
}

void AimSolver::SetTargetPosition(Vector3 worldPosition) {
    if (!worldPosition.IsFinite()) {
        Log::Error("AimSolver on '" + gameObject()->Name() + "': aim position is not finite");
        return;
    }
    target_ = nullptr;
    targetPosition_ = worldPosition;
    hasTargetPosition_ = true;
}

void AimSolver::ClearTarget() {
    target_ = nullptr;
    hasTargetPosition_ = false;
}

bool AimSolver::HasTarget() const {
    return target_ || hasTargetPosition_;
}

// The old bone must get its pose back before bone_ is cleared, as OnDisable reaches it through
// that reference.
void AimSolver::SetUpperBodyPath(std::string path) {
    OnDisable();
    upperBody_ = std::move(path);
    bone_ = nullptr;
}

Transform* AimSolver::Bone() {
    if (Transform* b = bone_.Get()) return b;
    Transform* b = upperBody_.empty() ? transform() : transform()->Find(upperBody_);
    if (!b) {
        Log::ErrorOnce("aim-bone:" + gameObject()->Name() + ":" + upperBody_,
                       "AimSolver on '" + gameObject()->Name() + "': no child '" + upperBody_ + "' to turn");
        return nullptr;
    }
    bone_ = b;
    // base_ and written_ belong to the previous bone and must not be compared with this one.
    hasWritten_ = false;
    return b;
}

bool AimSolver::AimPoint(Vector3& out) const {
    if (Transform* t = target_.Get()) {
        out = t->Position();
        return true;
    }
    out = targetPosition_;
    return hasTargetPosition_;
}

void AimSolver::LateUpdate() {
    Transform* bone = Bone();
    if (!bone) return;
    // What is there now is this frame's animated pose, unless it is still what we wrote last frame.
    if (!hasWritten_ || !(bone->LocalRotation() == written_)) base_ = bone->LocalRotation();
    // Done even without a target or at weight 0, so the bone returns to its animated pose; the aim
    // below is also measured from it.
    bone->SetLocalRotation(base_);
    Vector3 point;
    if (weight_ > 0.0f && AimPoint(point)) {
        Vector3 to = point - bone->Position();
        if (to.SqrMagnitude() > 1e-8f) {
            Quaternion delta = Quaternion::FromToRotation(bone->Forward(), to);
            float angle = Quaternion::Angle(Quaternion::Identity(), delta);
            // With a limit of 80, a 120 degree turn is scaled by 80 / 120 to 80; weight 0.5 then
            // applies 40.
            if (angle > maxAngle_ && angle > 0.0f)
                delta = Quaternion::Slerp(Quaternion::Identity(), delta, maxAngle_ / angle);
            Quaternion applied = Quaternion::Slerp(Quaternion::Identity(), delta, weight_);
            bone->SetRotation(applied * bone->Rotation());
        }
    }
    // Read back from the bone, because next frame's equality test needs the exact value it holds.
    written_ = bone->LocalRotation();
    hasWritten_ = true;
}

void AimSolver::OnDisable() {
    // Give the bone back as it was animated.
    if (Transform* b = bone_.Get(); b && hasWritten_ && b->LocalRotation() == written_)
        b->SetLocalRotation(base_);
    hasWritten_ = false;
}

}  // namespace bw
