/*
 * Resolves clip paths to children once, then mixes poses in memory and writes the result to the
 * scene in a single step. Bones, working poses and written masks are parallel arrays sharing one
 * index, and each clip slot stores its curves by that index. BeginFrame must precede a frame's
 * first Blend, because blending moves the working pose from wherever it stands. The masks gathered
 * while blending tell Apply which channel groups to touch.
 */
#include "engine/anim/PoseBinding.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace bw {
namespace {

constexpr int kActive = static_cast<int>(ClipProperty::Active);

// Turns a property into its bit number in the group masks. The nine transform channels come in
// threes, so property 7, a scale channel, gives 7 / 3 = 2. Active and group alpha get a bit each
// (3 and 4), the four colour channels share 5 and the two size channels share 6.
int GroupOf(int property) {
    if (property < kActive) return property / 3;
    if (property <= static_cast<int>(ClipProperty::CanvasGroupAlpha)) return property - kActive + 3;
    return property <= static_cast<int>(ClipProperty::ColorA) ? 5 : 6;
}

}  // namespace

// Finds or adds the entry for a child, so clips that animate the same child blend into one pose.
// It returns an index because bones_ may reallocate as it grows. The rest pose is taken when the
// entry is added.
int PoseBinding::BoneIndex(Transform* t) {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].transform.Get() == t) return static_cast<int>(i);
    Bone bone;
    bone.transform = Ref<Transform>(t);
    GameObject* go = t->gameObject();
    bone.group = Ref<CanvasGroup>(go->GetComponent<CanvasGroup>());
    bone.graphic = Ref<Graphic>(go->GetComponent<Graphic>());
    bone.rect = Ref<RectTransform>(go->GetComponent<RectTransform>());
    Pose& rest = bone.rest;
    // This assignment also resets the ui array, so the ui values have to be filled in after it.
    rest = {t->LocalPosition(), t->LocalEulerAngles(), t->LocalRotation(), t->LocalScale()};
    rest.ui[0] = go->ActiveSelf() ? 1.0f : 0.0f;
    rest.ui[1] = bone.group ? bone.group->Alpha() : 1.0f;
    Color c = bone.graphic ? bone.graphic->GetColor() : Color::White();
    Vector2 size = bone.rect ? bone.rect->SizeDelta() : Vector2{};
    // The order must match ClipProperty from ColorR on, as Blend and ApplyUi address these
    // channels by position. A missing component leaves neutral values: alpha 1, white, zero size.
    const float ui[] = {c.r, c.g, c.b, c.a, size.x, size.y};
    for (int i = 0; i < 6; ++i) rest.ui[2 + i] = ui[i];
    bones_.push_back(std::move(bone));
    return static_cast<int>(bones_.size()) - 1;
}

// Transform channels and Active need no extra component, so they fall through to true.
bool PoseBinding::CanDrive(const Bone& bone, ClipProperty p, const AnimationClip& clip,
                           const ClipCurve& c) const {
    const char* needs = nullptr;
    if (p == ClipProperty::CanvasGroupAlpha && !bone.group) needs = "CanvasGroup";
    if (p >= ClipProperty::ColorR && p <= ClipProperty::ColorA && !bone.graphic) needs = "Graphic";
    if ((p == ClipProperty::SizeX || p == ClipProperty::SizeY) && !bone.rect) needs = "RectTransform";
    if (!needs) return true;
    Log::ErrorOnce("clip-component:" + clip.name + ":" + c.path + ":" + needs,
                   "Animation clip '" + clip.name + "' animates a " + needs + " on '" +
                       (c.path.empty() ? bone.transform->gameObject()->Name() : c.path) +
                       "', which has none");
    return false;
}

void PoseBinding::Bind(Transform* root, const std::vector<const AnimationClip*>& clips) {
    // Rest poses are read afresh from the children's current values, so whatever pose they hold at
    // this moment becomes the new rest.
    Clear();
    if (!root) return;
    for (const AnimationClip* clip : clips) {
        ClipBinding binding;
        // A null clip still gets an empty binding, which keeps slot numbers equal to the indices
        // in clips.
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
                // Looked up again for each curve, because adding an entry can move the ones
                // already in the vector.
                BoneCurves* bc = nullptr;
                for (auto& b : binding.bones)
                    if (b.bone == bone) bc = &b;
                if (!bc) {
                    binding.bones.push_back({});
                    bc = &binding.bones.back();
                    bc->bone = bone;
                }
                int p = static_cast<int>(c.property);
                // Has to run before p is used as an index into curves or as a shift through
                // GroupOf.
                if (p < 0 || p >= kClipPropertyCount) {
                    Log::ErrorOnce("clip-property:" + clip->name + ":" + std::to_string(p),
                                   "Animation clip '" + clip->name + "' names property " + std::to_string(p) +
                                       ", which is not one a clip can drive");
                    continue;
                }
                if (!CanDrive(bones_[static_cast<std::size_t>(bone)], c.property, *clip, c)) continue;
                // Keeps a pointer into the clip rather than a copy. If a clip has two curves for
                // one property of a child, the later one wins.
                bc->curves[p] = &c.curve;
                bc->groups |= static_cast<std::uint8_t>(1u << GroupOf(p));
            }
        }
        clips_.push_back(std::move(binding));
    }
    // Sized only now because bones_ grows during the loop above. The poses hold no usable values
    // until BeginFrame copies the rest poses in.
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

// Weights apply in sequence, not as shares of a sum. With a rest value of 0, a clip at 10 with
// weight 1 gives 10, and a second at 20 with weight 0.25 then gives 12.5. An even mix of two clips
// is therefore weight 1, then 0.5.
void PoseBinding::Blend(int slot, float time, float weight) {
    if (slot < 0 || slot >= static_cast<int>(clips_.size()) || weight <= 0.0f) return;
    for (const BoneCurves& bc : clips_[static_cast<std::size_t>(slot)].bones) {
        const Pose& rest = bones_[static_cast<std::size_t>(bc.bone)].rest;
        Pose& out = pose_[static_cast<std::size_t>(bc.bone)];
        // Starting from rest fills the channels of a group that have no curve: a clip with only a
        // y position curve aims at rest x, sampled y and rest z.
        float v[9] = {rest.position.x, rest.position.y, rest.position.z, rest.euler.x, rest.euler.y,
                      rest.euler.z,    rest.scale.x,    rest.scale.y,    rest.scale.z};
        for (int i = 0; i < 9; ++i)
            if (bc.curves[i]) v[i] = bc.curves[i]->Evaluate(time);
        if (bc.groups & 1u) out.position = Vector3::LerpUnclamped(out.position, {v[0], v[1], v[2]}, weight);
        if (bc.groups & 2u) {
            Quaternion q = Quaternion::Euler(v[3], v[4], v[5]);
            // Full weight takes the target directly. Above 1, rotation therefore stays at the
            // target while position and scale overshoot.
            out.rotation = weight >= 1.0f ? q : Quaternion::Slerp(out.rotation, q, weight);
        }
        if (bc.groups & 4u) out.scale = Vector3::LerpUnclamped(out.scale, {v[6], v[7], v[8]}, weight);
        for (int i = 0; i < kUiChannels; ++i) {
            if (!(bc.groups & (1u << GroupOf(kActive + i)))) continue;
            float target = bc.curves[kActive + i] ? bc.curves[kActive + i]->Evaluate(time) : rest.ui[i];
            out.ui[i] = Mathf::LerpUnclamped(out.ui[i], target, weight);
        }
        written_[static_cast<std::size_t>(bc.bone)] |= bc.groups;
    }
}

// Children no clip touched this frame have a zero mask and keep their current values; they are not
// put back to rest.
void PoseBinding::Apply() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        std::uint8_t g = written_[i];
        if (!g) continue;
        Transform* t = bones_[i].transform.Get();
        if (!t) continue;
        if (g & 1u) t->SetLocalPosition(pose_[i].position);
        if (g & 2u) t->SetLocalRotation(pose_[i].rotation);
        if (g & 4u) t->SetLocalScale(pose_[i].scale);
        // Shifting out the three transform bits leaves only the UI groups.
        if (g >> 3) ApplyUi(bones_[i], pose_[i], g);
    }
}

void PoseBinding::ApplyUi(const Bone& bone, const Pose& pose, std::uint8_t g) {
    if (g & 8u) {
        // Active is blended as a number and cut at one half, where exactly 0.5 counts as off.
        // SetActive is called only on a change.
        bool on = pose.ui[0] > 0.5f;
        GameObject* go = bone.transform->gameObject();
        if (go->ActiveSelf() != on) go->SetActive(on);
    }
    // The components are tested again here because they may have gone since Bind.
    if ((g & 16u) && bone.group) bone.group->SetAlpha(pose.ui[1]);
    if ((g & 32u) && bone.graphic) bone.graphic->SetColor({pose.ui[2], pose.ui[3], pose.ui[4], pose.ui[5]});
    if ((g & 64u) && bone.rect) bone.rect->SetSizeDelta({pose.ui[6], pose.ui[7]});
}

}  // namespace bw
