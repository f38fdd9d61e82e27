#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace bw {

class Transform;

// Turns the upper body of a character model (a child by path) toward an aim target, by a weight from 0
// (the animated pose) to 1 (facing the target). Runs in LateUpdate, over the pose the animator wrote this
// frame; when nothing animates the bone, the pose it had before the first aim is kept as the base.
class AimSolver : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void LateUpdate() override;
    void OnDisable() override;

    float Weight() const { return weight_; }
    void SetWeight(float weight);
    void SetTarget(Transform* target);
    Transform* Target() const { return target_.Get(); }
    void SetTargetPosition(Vector3 worldPosition);
    void ClearTarget();
    bool HasTarget() const;
    const std::string& UpperBodyPath() const { return upperBody_; }
    void SetUpperBodyPath(std::string path);

private:
    Transform* Bone();
    bool AimPoint(Vector3& out) const;

    std::string upperBody_ = "UpperBody";
    float weight_ = 0;
    float maxAngle_ = 80;  // degrees: past this the body turns no further
    Ref<Transform> target_;
    Vector3 targetPosition_;
    bool hasTargetPosition_ = false;

    Ref<Transform> bone_;
    Quaternion base_;
    Quaternion written_;
    bool hasWritten_ = false;
};

}  // namespace bw
