/*
 * Steers a guide arrow near the player toward a target. SetTarget places the arrow at once and
 * shows or hides its object; LateUpdate then eases it along every frame. Both use ToTarget for the
 * flat direction and Goal for the resting place, and LateUpdate also moves the pointer between its
 * rest pose and a spot above the target.
 */
#include "game/tutorial/TutorialArrowController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

BW_COMPONENT(TutorialArrowController);

void TutorialArrowController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "pointTransform", pointTransform);
    bw::Field(v, "playerVehicleTransform", playerVehicleTransform);
    bw::Field(v, "distanceFromPlayer", distanceFromPlayer);
    bw::Field(v, "targetAboveY", targetAboveY);
}

bw::Vector3 TutorialArrowController::ToTarget() const {
    // The target is not checked here, so callers must make sure that there is one.
    bw::Vector3 d = target_->Position() + offset_ - transform()->Position();
    d.y = 0.0f;
    return d;
}

bw::Vector3 TutorialArrowController::Goal(bw::Vector3 toTarget) const {
    bw::Transform* player = playerVehicleTransform.Get();
    const bw::Vector3 base = player ? player->Position() : transform()->Position();
    // The offset is capped in length: with a limit of 2, a vector of (6, 0, 8), length 10, becomes
    // (1.2, 0, 1.6). Shorter vectors pass unchanged.
    const bw::Vector3 d =
        toTarget.Magnitude() > distanceFromPlayer ? toTarget.Normalized() * distanceFromPlayer : toTarget;
    // The height is the player's, raised to the minimum if lower; the default of minus infinity
    // never raises it.
    return {base.x + d.x, std::max(base.y, minYPosition_), base.z + d.z};
}

void TutorialArrowController::SetTarget(bw::Transform* target, std::optional<bw::Vector3> offset,
                                        float minYPosition) {
    if (!gameObject() || IsDestroyRequested()) return;
    target_ = target;
    minYPosition_ = minYPosition;
    offset_ = offset.value_or(bw::Vector3());
    if (target) {
        const bw::Vector3 d = ToTarget();
        transform()->SetPosition(Goal(d));
        // A zero vector has no direction to look along, so the old rotation stays.
        if (d.SqrMagnitude() > 0.0f) transform()->SetRotation(bw::Quaternion::LookRotation(d));
    }
    gameObject()->SetActive(target != nullptr);
}

void TutorialArrowController::LateUpdate() {
    bw::Transform* target = target_.Get();
    if (!target) return;
    const float dt = bw::Time::DeltaTime();
    const bw::Vector3 d = ToTarget();
    const float r = d.Magnitude();
    bw::Transform* self = transform();
    if (r > 0.0f)
        self->SetRotation(
            bw::Quaternion::Slerp(self->Rotation(), bw::Quaternion::LookRotation(d), dt * 8.0f));
    // The clamp prevents overshoot on slow frames: 0.1 seconds gives 1.4, cut to 1, which lands
    // exactly on the goal.
    self->SetPosition(bw::Vector3::Lerp(self->Position(), Goal(d), bw::Mathf::Clamp01(dt * 14.0f)));

    bw::Transform* pointer = pointTransform.Get();
    if (!pointer) return;
    const float t = bw::Mathf::Clamp01(dt * 8.0f);
    if (r < kPointerDistance) {
        const bw::Vector3 over = target->Position() + offset_ + bw::Vector3::Up() * targetAboveY;
        pointer->SetPosition(bw::Vector3::Lerp(pointer->Position(), over, t));
        const bw::Quaternion down = bw::Quaternion::LookRotation(bw::Vector3::Down(), bw::Vector3::Forward());
        pointer->SetRotation(bw::Quaternion::Slerp(pointer->Rotation(), down, t));
    } else {
        // Easing the local pose to zero and identity brings the pointer back to its place on the
        // arrow after it has hovered over a target.
        pointer->SetLocalPosition(bw::Vector3::Lerp(pointer->LocalPosition(), bw::Vector3(), t));
        pointer->SetLocalRotation(
            bw::Quaternion::Slerp(pointer->LocalRotation(), bw::Quaternion::Identity(), t));
    }
}
