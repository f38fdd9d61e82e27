/*
 * Keeps enabled cameras in a shared list and converts points between world, viewport and screen
 * space. World points go through the view and projection matrices to the viewport, then through
 * rect and the Screen size to pixels; the way back rebuilds the point from the field of view and a
 * distance. The matrices are computed anew on each call, so changes to the fields or the transform
 * take effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledSet.h"

namespace bw {

BW_COMPONENT(Camera);

void Camera::Reflect(FieldVisitor& v) {
    Field(v, "fieldOfView", fieldOfView);
    Field(v, "nearClipPlane", nearClipPlane);
    Field(v, "farClipPlane", farClipPlane);
    Field(v, "backgroundColor", backgroundColor);
    Field(v, "clearFlags", clearFlags);
    // The mask travels as an int and is written back only on loading; all layers, 0xffffffff, is
    // stored as -1 and returns as the same bits.
    int mask = static_cast<int>(cullingMask);
    Field(v, "cullingMask", mask);
    if (v.IsLoading()) cullingMask = static_cast<std::uint32_t>(mask);
    Field(v, "depth", depth);
    Vector4 r{rect.x, rect.y, rect.width, rect.height};
    Field(v, "rect", r);
    if (v.IsLoading()) rect = {r.x, r.y, r.z, r.w};
}

void Camera::OnEnable() {
    EnabledSet<Camera>::Add(this);
}
void Camera::OnDisable() {
    EnabledSet<Camera>::Remove(this);
}

Camera* Camera::Main() {
    for (Camera* c : EnabledSet<Camera>::All())
        if (c->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorts a copy, because All() refers to the live list; the stable sort leaves cameras of equal
    // depth in the order they were enabled.
    std::vector<Camera*> all = EnabledSet<Camera>::All();
    std::stable_sort(all.begin(), all.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return all;
}

int Camera::PixelWidth() const {
    // At least one pixel, so Aspect never divides by zero even for an empty rect.
    return std::max(1, static_cast<int>(std::lround(rect.width * Screen::Width())));
}
int Camera::PixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(rect.height * Screen::Height())));
}
float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // Scale on the camera's object must not squash the view.
    const Transform* t = transform();
    return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = ProjectionMatrix() * Vector4(view, 1.0f);
    // A point in the camera's own plane has no projection, so it reports the viewport centre
    // instead of dividing by almost zero.
    if (std::fabs(clip.w) < 1e-12f) return {0.5f, 0.5f, view.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    return {(rect.x + vp.x * rect.width) * Screen::Width(), (rect.y + vp.y * rect.height) * Screen::Height(),
            vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {(s.x / Screen::Width() - rect.x) / rect.width, (s.y / Screen::Height() - rect.y) / rect.height,
            s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    // Half the view's height at distance 1: 60 degrees gives about 0.577, so vp.y = 1 at distance
    // 10 lies about 5.77 above the axis.
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    Vector3 view{(vp.x * 2.0f - 1.0f) * tanHalf * Aspect() * vp.z, (vp.y * 2.0f - 1.0f) * tanHalf * vp.z,
                 vp.z};
    const Transform* t = transform();
    return t->Position() + t->Rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    // Two points on the same line of sight, one unit apart in depth, give the direction; the z
    // passed in is ignored.
    Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1.0f});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace bw
