#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace bw {

class VirtualCamera;
class Camera;

// How the weight of the incoming camera grows with the blend's progress t (0..1): Cut jumps at once,
// Linear is t, EaseInOut is smoothstep, EaseIn t^2 (slow start), EaseOut 1-(1-t)^2 (slow end), HardIn t^3,
// HardOut 1-(1-t)^3.
enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;  // seconds
    void Reflect(FieldVisitor& v) {
        Field(v, "style", style);
        Field(v, "time", time);
    }
};

// Drives the Camera on its object from the live virtual camera. When the live camera changes, it blends
// from where the camera was (position, rotation, field of view) to the new one with `defaultBlend`, as it
// reads at that moment. Updates in the PostLateUpdate phase, after every LateUpdate has moved targets.
class CameraBrain : public Component {
public:
    CameraBlendDefinition defaultBlend;
    bool ignoreTimeScale = false;  // blend and follow on unscaled time (a paused game still cuts cleanly)

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // One brain step; the hook calls it with the frame's delta time.
    void ManualUpdate(float deltaTime);

    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }
    // The incoming camera's weight in the running blend (1 when not blending).
    float BlendWeight() const { return weight_; }
    Event<VirtualCamera*, VirtualCamera*> CameraActivated;  // (incoming, outgoing)

    static float Evaluate(CameraBlendStyle style, float t);

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        float fov = 60;
    };
    Pose CurrentCameraPose() const;

    Subscription hook_;
    Ref<VirtualCamera> active_;
    bool hadActive_ = false;
    bool blending_ = false;
    float weight_ = 1;
    float elapsed_ = 0;
    CameraBlendDefinition blend_;
    Pose from_, output_;
    bool hasOutput_ = false;
};

}  // namespace bw
