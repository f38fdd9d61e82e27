#include "engine/anim/PoseBinding.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace bw {

int PoseBinding::BoneIndex(Transform* t) {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].transform.Get() == t) return static_cast<int>(i);
    Pose rest{t->LocalPosition(), t->LocalEulerAngles(), t->LocalRotation(), t->LocalScale()};
    bones_.push_back({Ref<Transform>(t), rest});
    return static_cast<int>(bones_.size()) - 1;
}

void PoseBinding::Bind(Transform* root, const std::vector<const AnimationClip*>& clips) {
    Clear();
    if (!root) return;
    for (const AnimationClip* clip : clips) {
        ClipBinding binding;
        if (clip) {
            for (const ClipCurve& c : clip->curves) {
                Transform* t = c.path.empty() ? root : root->Find(c.path);
                if (!t) {
                    Log::ErrorOnce(
                        "clip-path:" + root->gameObject()->Name() + ":" + clip->name + ":" + c.path,
                        "Animation clip '" + clip->name + "' animates '" + c.path +
                            "', which is not a child of '" + root->gameObject()->Name() + "'");
                    continue;
                }
                int bone = BoneIndex(t);
                BoneCurves* bc = nullptr;
                for (auto& b : binding.bones)
                    if (b.bone == bone) bc = &b;
                if (!bc) {
                    binding.bones.push_back({});
                    bc = &binding.bones.back();
                    bc->bone = bone;
                }
                int p = static_cast<int>(c.property);
                if (p < 0 || p > 8) continue;
                bc->curves[p] = &c.curve;
                bc->groups |= static_cast<std::uint8_t>(1u << (p / 3));
            }
        }
        clips_.push_back(std::move(binding));
    }
    pose_.resize(bones_.size());
    written_.assign(bones_.size(), 0);
}

void PoseBinding::Clear() {
    bones_.clear();
    clips_.clear();
    pose_.clear();
    written_.clear();
}

void PoseBinding::BeginFrame() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        pose_[i] = bones_[i].rest;
        written_[i] = 0;
    }
}

void PoseBinding::Blend(int slot, float time, float weight) {
    if (slot < 0 || slot >= static_cast<int>(clips_.size()) || weight <= 0.0f) return;
    for (const BoneCurves& bc : clips_[static_cast<std::size_t>(slot)].bones) {
        const Pose& rest = bones_[static_cast<std::size_t>(bc.bone)].rest;
        Pose& out = pose_[static_cast<std::size_t>(bc.bone)];
        float v[9] = {rest.position.x, rest.position.y, rest.position.z, rest.euler.x, rest.euler.y,
                      rest.euler.z,    rest.scale.x,    rest.scale.y,    rest.scale.z};
        for (int i = 0; i < 9; ++i)
            if (bc.curves[i]) v[i] = bc.curves[i]->Evaluate(time);
        if (bc.groups & 1u) out.position = Vector3::LerpUnclamped(out.position, {v[0], v[1], v[2]}, weight);
        if (bc.groups & 2u) {
            Quaternion q = Quaternion::Euler(v[3], v[4], v[5]);
            out.rotation = weight >= 1.0f ? q : Quaternion::Slerp(out.rotation, q, weight);
        }
        if (bc.groups & 4u) out.scale = Vector3::LerpUnclamped(out.scale, {v[6], v[7], v[8]}, weight);
        written_[static_cast<std::size_t>(bc.bone)] |= bc.groups;
    }
}

void PoseBinding::Apply() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        std::uint8_t g = written_[i];
        if (!g) continue;
        Transform* t = bones_[i].transform.Get();
        if (!t) continue;
        if (g & 1u) t->SetLocalPosition(pose_[i].position);
        if (g & 2u) t->SetLocalRotation(pose_[i].rotation);
        if (g & 4u) t->SetLocalScale(pose_[i].scale);
    }
}

}  // namespace bw
