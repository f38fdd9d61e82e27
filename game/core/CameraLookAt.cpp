#include "game/core/CameraLookAt.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

BW_COMPONENT(CameraLookAt);

void CameraLookAt::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "constrainY", constrainY);
    bw::Field(v, "flipY", flipY);
    bw::Field(v, "hardCameraClamp", hardCameraClamp);
    bw::Field(v, "Cam", cam_);
}

void CameraLookAt::Start() {
    if (!cam_) cam_ = bw::Camera::Main();
}

void CameraLookAt::LateUpdate() {
    bw::Camera* cam = cam_.Get();
    // The camera taken at start may have gone with the loader's scene: follow the main camera now.
    if (!cam) {
        cam_ = bw::Camera::Main();
        cam = cam_.Get();
    }
    if (!cam) return;
    bw::Transform* self = transform();
    if (hardCameraClamp) {
        self->SetRotation(cam->transform()->Rotation());
        return;
    }
    bw::Vector3 target = cam->transform()->Position();
    const bw::Vector3 position = self->Position();
    if (constrainY) target.y = position.y;
    const bw::Vector3 dir = target - position;
    // Straight above or below (or at) the object there is no heading to take: keep the last one.
    const float length = dir.Magnitude();
    if (length < 1e-5f || std::fabs(bw::Vector3::Dot(dir / length, bw::Vector3::Up())) > 0.9999f) return;
    bw::Quaternion rotation = bw::Quaternion::LookRotation(dir, bw::Vector3::Up());
    if (flipY) rotation = rotation * bw::Quaternion::AngleAxis(180.0f, bw::Vector3::Up());
    self->SetRotation(rotation);
}
