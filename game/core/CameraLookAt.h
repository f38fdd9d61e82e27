#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace bw {
class Camera;
}

// Turns its object (a world-space bar or label) towards the camera late in each frame.
class CameraLookAt : public bw::Component {
public:
    bool constrainY = true;        // turn about the vertical only
    bool flipY = true;             // face away, so a flat canvas reads the right way round
    bool hardCameraClamp = false;  // copy the camera's rotation, tilt included

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

    bw::Camera* Cam() const { return cam_.Get(); }
    void SetCam(bw::Camera* cam) { cam_ = cam; }

private:
    bw::Ref<bw::Camera> cam_;
};
