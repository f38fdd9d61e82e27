#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace bw {

BW_COMPONENT(Canvas);

namespace {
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

float Canvas::ScaleFactor() const {
    if (renderMode_ == CanvasRenderMode::WorldSpace) return 1.0f;
    float w = std::log2(static_cast<float>(Screen::Width()) / referenceResolution_.x);
    float h = std::log2(static_cast<float>(Screen::Height()) / referenceResolution_.y);
    return std::pow(2.0f, w + (h - w) * match_);
}

bool Canvas::IsRootCanvas() const {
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
    if (c.w <= 1e-6f) return false;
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
    float s = ScaleFactor();
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / s, h / s});
    rt->SetAnchoredPosition({0, 0});
    rt->Resolve({0, 0, w, h});
    transform()->SetLocalRotation(Quaternion::Identity());
    transform()->SetLocalScale({s, s, 1});
}

void Canvas::OnEnable() {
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
}

}  // namespace bw
