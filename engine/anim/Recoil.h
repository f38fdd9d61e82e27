#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace bw {

class Transform;

// A recoil kick on a character model: Fire tips the listed children (arms, weapon mount) up and back by
// an amount that dies away over a fraction of a second. Runs in LateUpdate over the animated pose; keep
// its bones apart from the AimSolver's, which also writes its bone there.
class Recoil : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Adds a kick; amount 1 is one full kick (a negative or non-finite amount is refused).
    void Fire(float amount);
    float Kick() const { return kick_; }
    bool IsKicking() const { return kick_ > kRestKick; }
    void SetBones(std::vector<std::string> paths);

private:
    struct Bone {
        Ref<Transform> transform;
        Vector3 basePosition, writtenPosition;
        Quaternion baseRotation, writtenRotation;
        bool written = false;
    };
    static constexpr float kRestKick = 1e-3f;
    void Resolve();
    void Restore();

    std::vector<std::string> bonePaths_;
    float kickAngle_ = 12;    // degrees of upward tip per unit kick
    float kickBack_ = 0.06f;  // units of backward slide per unit kick
    float recovery_ = 14;     // per second: how fast the kick dies away
    float maxKick_ = 2;
    float kick_ = 0;
    std::vector<Bone> bones_;
    bool resolved_ = false;
};

}  // namespace bw
