#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bw {

class Transform;

// Binds clips to the children of one object by path and blends their samples into the children's local
// transforms. Each frame: BeginFrame, Blend one clip after another (each over what was blended before),
// Apply. Only the channel groups (position, rotation, scale) some clip animates are written; the other
// values of a group come from the pose the child had when it was bound.
class PoseBinding {
public:
    // The clips must outlive the binding (the owner keeps the asset that holds them). Returns nothing:
    // clip slots are the indices into `clips`. Paths that name no child are skipped with an error once.
    void Bind(Transform* root, const std::vector<const AnimationClip*>& clips);
    void Clear();
    bool Empty() const { return clips_.empty(); }
    int ClipCount() const { return static_cast<int>(clips_.size()); }

    void BeginFrame();
    // Samples clip `slot` at `time` (seconds inside the clip) and moves the pose toward it by `weight`.
    void Blend(int slot, float time, float weight);
    void Apply();

private:
    struct Pose {
        Vector3 position;
        Vector3 euler;
        Quaternion rotation;
        Vector3 scale;
    };
    struct Bone {
        Ref<Transform> transform;
        Pose rest;
    };
    struct BoneCurves {
        int bone = 0;
        std::uint8_t groups = 0;  // bit 0 position, 1 rotation, 2 scale
        const AnimationCurve* curves[9] = {};
    };
    struct ClipBinding {
        std::vector<BoneCurves> bones;
    };

    int BoneIndex(Transform* t);

    std::vector<Bone> bones_;
    std::vector<ClipBinding> clips_;
    std::vector<Pose> pose_;
    std::vector<std::uint8_t> written_;
};

}  // namespace bw
