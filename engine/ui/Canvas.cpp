/*
 * Sizes, scales and places a canvas for its render mode. FitToScreen gives a root canvas its box
 * from the screen or camera pixels divided by ScaleFactor, then either resets its pose for screen
 * drawing or lets FollowCamera stand it in front of the camera. World canvases keep their pose and
 * share one static view-projection, which WorldToScreen uses to project points. Enabling and
 * disabling the component registers and unregisters it with the UI system.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace bw {

BW_COMPONENT(Canvas);

namespace {
// One matrix for all canvases, so it must be set before WorldToScreen is used in a frame.
Matrix4x4 gWorldViewProjection;
}

void Canvas::SetReferenceResolution(Vector2 r) {
    if (r.x <= 0 || r.y <= 0) {
        Log::Error("Canvas.SetReferenceResolution: the resolution must be positive, got " +
                   std::to_string(r.x) + " x " + std::to_string(r.y));
        return;
    }
    referenceResolution_ = r;
}

Camera* Canvas::WorldCamera() const {
    return worldCamera_.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = Ref<Camera>(camera);
}

void Canvas::SetPlaneDistance(float d) {
    // Written as a negated comparison so that NaN is refused too; the old distance stays on
    // failure.
    if (!(d > 0) || !std::isfinite(d)) {
        Log::Error("Canvas.SetPlaneDistance: the distance must be positive, got " + std::to_string(d));
        return;
    }
    planeDistance_ = d;
}

Camera* Canvas::DrawingCamera() const {
    if (renderMode_ != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = worldCamera_.Get();
    return cam && cam->IsActiveAndEnabled() ? cam : nullptr;
}

// Blends the two ratios as powers of two. With a 720 x 1280 reference, a 1440 x 1280 screen and a
// match of 0.5, w is 1 and h is 0, so the factor is 2^0.5, about 1.41.
float Canvas::ScaleFactor() const {
    if (renderMode_ == CanvasRenderMode::WorldSpace) return 1.0f;
    float w = std::log2(static_cast<float>(Screen::Width()) / referenceResolution_.x);
    float h = std::log2(static_cast<float>(Screen::Height()) / referenceResolution_.y);
    return std::pow(2.0f, w + (h - w) * match_);
}

bool Canvas::IsRootCanvas() const {
    // The search starts at the parent; starting at this object would find this very canvas.
    Transform* p = transform()->Parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

void Canvas::SetWorldViewProjection(const Matrix4x4& m) {
    gWorldViewProjection = m;
}
const Matrix4x4& Canvas::WorldViewProjection() {
    return gWorldViewProjection;
}

bool Canvas::WorldToScreen(Vector3 world, Vector2& screen) {
    Vector4 c = gWorldViewProjection * Vector4(world, 1.0f);
    // At or behind the eye the divide would blow up or mirror the point, so `screen` is left
    // untouched.
    if (c.w <= 1e-6f) return false;
    // Maps -1..1 after the divide to 0..size: an x of 0 lands at half the screen width.
    screen = {(c.x / c.w * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
              (c.y / c.w * 0.5f + 0.5f) * static_cast<float>(Screen::Height())};
    return true;
}

void Canvas::FitToScreen() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !IsRootCanvas()) return;
    if (renderMode_ == CanvasRenderMode::WorldSpace) {
        // A world canvas keeps the pose game code gives it; only its size comes from its box.
        rt->SetSizeDelta(rt->SizeDelta());
        return;
    }
    Camera* cam = DrawingCamera();
    float s = ScaleFactor();
    float w = static_cast<float>(cam ? cam->PixelWidth() : Screen::Width());
    float h = static_cast<float>(cam ? cam->PixelHeight() : Screen::Height());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // The box is in canvas units: 1440 x 2560 pixels at a factor of 2 gives 720 x 1280, and the
    // local scale brings it back to pixels.
    rt->SetSizeDelta({w / s, h / s});
    rt->SetAnchoredPosition({0, 0});
    rt->Resolve({0, 0, w, h});
    if (!cam) {
        Vector3 p = transform()->LocalPosition();
        if (p.z != 0) transform()->SetLocalPosition({p.x, p.y, 0});  // off a camera's plane
        // Clears any rotation left from following a camera, as the canvas is now drawn flat on the
        // screen.
        transform()->SetLocalRotation(Quaternion::Identity());
        transform()->SetLocalScale({s, s, 1});
        return;
    }
    FollowCamera();
}

void Canvas::FollowCamera() {
    Camera* cam = DrawingCamera();
    if (!cam || !IsRootCanvas()) return;
    // Facing the camera at the plane, one canvas unit as large as ScaleFactor() screen pixels are there.
    const Transform* ct = cam->transform();
    // 2 * distance * tan(fov / 2) is the height the camera sees at the plane; dividing by its
    // pixel height gives the world size of one pixel. A 90 degree view at 100 units over 1000
    // pixels gives 0.2, and a factor of 2 makes the scale 0.4.
    float s = ScaleFactor() * 2.0f * planeDistance_ * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad) /
              static_cast<float>(cam->PixelHeight());
    transform()->SetPosition(ct->Position() + ct->Forward() * planeDistance_);
    transform()->SetRotation(ct->Rotation());
    transform()->SetLocalScale({s, s, s});
}

void Canvas::OnEnable() {
    // FitToScreen does nothing without a RectTransform, so one is added before registering.
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    UISystem::Register(this);
}

void Canvas::OnDisable() {
    UISystem::Unregister(this);
}

void Canvas::Reflect(FieldVisitor& v) {
    Field(v, "renderMode", renderMode_);
    Field(v, "sortOrder", sortOrder_);
    Field(v, "referenceResolution", referenceResolution_);
    Field(v, "matchWidthOrHeight", match_);
    Field(v, "worldCamera", worldCamera_);
    Field(v, "planeDistance", planeDistance_);
    // Loading writes the field directly, past SetPlaneDistance, so the same rule is applied again
    // here.
    if (v.IsLoading() && !(planeDistance_ > 0 && std::isfinite(planeDistance_))) {
        Log::Error("Canvas on '" + gameObject()->Name() + "': planeDistance must be positive, got " +
                   std::to_string(planeDistance_) + "; using 100");
        planeDistance_ = 100;
    }
}

}  // namespace bw
