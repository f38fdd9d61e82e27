#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bw {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

// Binds clips to the children of one object by path and blends their samples into the children's local
// transforms. Each frame: BeginFrame, Blend one clip after another (each over what was blended before),
// Apply. Only the channel groups (position, rotation, scale, active, group alpha, colour, size) some clip
// animates are written; the other values of a group come from the pose the child had when it was bound.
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
    // Channels past the transform's nine, in ClipProperty order from Active.
    static constexpr int kUiChannels = kClipPropertyCount - 9;
    struct Pose {
        Vector3 position;
        Vector3 euler;
        Quaternion rotation;
        Vector3 scale;
        float ui[kUiChannels] = {};
    };
    struct Bone {
        Ref<Transform> transform;
        Ref<CanvasGroup> group;
        Ref<Graphic> graphic;
        Ref<RectTransform> rect;
        Pose rest;
    };
    struct BoneCurves {
        int bone = 0;
        // bit 0 position, 1 rotation, 2 scale, 3 active, 4 group alpha, 5 colour, 6 size
        std::uint8_t groups = 0;
        const AnimationCurve* curves[kClipPropertyCount] = {};
    };
    struct ClipBinding {
        std::vector<BoneCurves> bones;
    };

    int BoneIndex(Transform* t);
    // False (with an error once) when the child lacks the component the property drives.
    bool CanDrive(const Bone& bone, ClipProperty p, const AnimationClip& clip, const ClipCurve& c) const;
    static void ApplyUi(const Bone& bone, const Pose& pose, std::uint8_t groups);

    std::vector<Bone> bones_;
    std::vector<ClipBinding> clips_;
    std::vector<Pose> pose_;
    std::vector<std::uint8_t> written_;
};

}  // namespace bw
