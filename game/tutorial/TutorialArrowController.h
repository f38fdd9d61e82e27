#pragma once
#include <limits>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// One of the two 3D guide arrows: it stays near the player, turns toward its target and, once close,
// drops its pointer over the target.
class TutorialArrowController : public bw::Component {
public:
    static constexpr float kPointerDistance = 3.0f;

    bw::Ref<bw::Transform> pointTransform;
    bw::Ref<bw::Transform> playerVehicleTransform;
    float distanceFromPlayer = 2.0f;
    float targetAboveY = 1.5f;

    // None means hidden.
    bw::Transform* Target() const { return target_.Get(); }
    float MinYPosition() const { return minYPosition_; }
    bw::Vector3 Offset() const { return offset_; }

    void SetTarget(bw::Transform* target, std::optional<bw::Vector3> offset,
                   float minYPosition = -std::numeric_limits<float>::infinity());

    void Reflect(bw::FieldVisitor& v) override;
    void LateUpdate() override;

private:
    // The horizontal vector from the arrow to the target and the goal near the player.
    bw::Vector3 ToTarget() const;
    bw::Vector3 Goal(bw::Vector3 toTarget) const;

    bw::Ref<bw::Transform> target_;
    float minYPosition_ = -std::numeric_limits<float>::infinity();
    bw::Vector3 offset_;
};
