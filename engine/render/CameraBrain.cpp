/*
 * Moves the camera once per frame: it updates the virtual cameras, picks the live one, blends
 * towards it and adds the shakes last. The unshaken result stays in output_ between steps and is
 * the starting point of the next blend. With no live camera, the last output is held.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraImpulse.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/VirtualCamera.h"

namespace bw {

BW_COMPONENT(CameraBrain);

void CameraBrain::Reflect(FieldVisitor& v) {
    Field(v, "defaultBlend", defaultBlend);
    Field(v, "ignoreTimeScale", ignoreTimeScale);
}

void CameraBrain::OnEnable() {
    // The hook captures this, so OnDisable has to drop it before the component goes away.
    hook_ = Engine::AddHook(FramePhase::PostLateUpdate, 100, [this] {
        ManualUpdate(ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    });
}

void CameraBrain::OnDisable() {
    hook_.Reset();
}

float CameraBrain::Evaluate(CameraBlendStyle style, float t) {
    t = Mathf::Clamp01(t);
    switch (style) {
        case CameraBlendStyle::Cut:
            return 1.0f;
        case CameraBlendStyle::Linear:
            return t;
        case CameraBlendStyle::EaseInOut:
            // Smoothstep: a quarter of the way in, 0.0625 * 2.5 gives a weight of about 0.156.
            return t * t * (3.0f - 2.0f * t);
        case CameraBlendStyle::EaseIn:
            return t * t;
        case CameraBlendStyle::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case CameraBlendStyle::HardIn:
            return t * t * t;
        case CameraBlendStyle::HardOut:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    }
    return t;
}

CameraBrain::Pose CameraBrain::CurrentCameraPose() const {
    const Camera* cam = GetComponent<Camera>();
    return {transform()->Position(), transform()->Rotation(), cam ? cam->fieldOfView : 60.0f};
}

void CameraBrain::ManualUpdate(float dt) {
    // Copy: a virtual camera's update may enable or disable others.
    std::vector<VirtualCamera*> cams = EnabledSet<VirtualCamera>::All();
    for (VirtualCamera* v : cams) v->UpdatePose(dt);

    // The first step has no earlier output, so it starts from where the camera stands.
    if (!hasOutput_) output_ = CurrentCameraPose();
    VirtualCamera* live = VirtualCamera::Live();
    VirtualCamera* previous = active_.Get();
    // The second test catches a live camera that was destroyed: both pointers are then null, yet
    // the change must still be recorded and raised.
    if (live != previous || (!live && hadActive_)) {
        bool blend =
            hadActive_ && live && defaultBlend.style != CameraBlendStyle::Cut && defaultBlend.time > 0;
        blending_ = blend;
        if (blend) {
            // Starting from the last output lets a change in mid-blend continue from the
            // in-between pose without a jump. The definition is copied so later edits leave this
            // blend alone.
            from_ = output_;
            blend_ = defaultBlend;
            elapsed_ = 0;
        }
        active_ = live;
        hadActive_ = live != nullptr;
        CameraActivated.Raise(live, previous);
    }
    Pose out = output_;
    if (live) {
        Pose target{live->transform()->Position(), live->transform()->Rotation(), live->fieldOfView};
        weight_ = 1;
        if (blending_) {
            elapsed_ += dt;
            weight_ = Evaluate(blend_.style, elapsed_ / blend_.time);
            if (elapsed_ >= blend_.time) blending_ = false;
        }
        out.position = Vector3::LerpUnclamped(from_.position, target.position, weight_);
        out.rotation = Quaternion::Slerp(from_.rotation, target.rotation, weight_);
        out.fov = Mathf::LerpUnclamped(from_.fov, target.fov, weight_);
        // Outside a blend the target is taken exactly, so an old from_ cannot affect the pose.
        if (!blending_) out = target;
    }
    output_ = out;
    hasOutput_ = true;

    CameraImpulse::Offset shake = CameraImpulse::Advance(dt);
    Transform* t = transform();
    t->SetPosition(out.position + shake.position);
    // Multiplying on the right rolls the camera about its own forward axis, not the world's.
    t->SetRotation(out.rotation * Quaternion::AngleAxis(shake.roll, Vector3::Forward()));
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = out.fov;
}

}  // namespace bw
