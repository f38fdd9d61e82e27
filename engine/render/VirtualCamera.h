#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace bw {

class Transform;

// A camera position the CameraBrain can film from. The live one is the enabled virtual camera with the
// highest priority (on a tie, the one enabled last). With a follow target the camera keeps `followOffset`
// (world axes) from it; with a look-at target it turns to face it. Damping is the time in seconds to close
// most of the gap (0 = rigid). The virtual camera moves its own transform; the brain copies the pose.
class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60.0f;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0, 5, -8};
    Vector3 lookAtOffset{0, 0, 0};
    float followDamping = 0.0f;
    float lookAtDamping = 0.0f;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Follows and aims; the brain calls it each frame for every enabled virtual camera. A second call in
    // the same frame (a second brain) changes nothing, so damping does not run twice.
    void UpdatePose(float deltaTime);
    // Jumps straight to the targets (no damping), e.g. after a teleport.
    void SnapToTargets() { UpdatePose(-1.0f); }
    std::uint64_t ActivationStamp() const { return activation_; }

    // The live virtual camera by priority, or null.
    static VirtualCamera* Live();

private:
    std::uint64_t activation_ = 0;
    std::uint64_t updatedFrame_ = ~0ull;
    bool snapped_ = false;
};

}  // namespace bw
