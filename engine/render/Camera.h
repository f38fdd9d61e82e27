#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace bw {

// A perspective camera looking along its transform's forward (+z) axis. Viewport points run 0..1 from the
// bottom-left of the camera's rect with z the distance in front of the camera; screen points are pixels
// from the bottom-left corner of the screen.
class Camera : public Component {
public:
    enum class ClearFlags { Color, Depth, Nothing };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::Color;
    std::uint32_t cullingMask = 0xffffffffu;  // bit n draws layer n
    float depth = 0;                          // cameras draw in ascending depth
    Rect rect{0, 0, 1, 1};                    // part of the screen, in viewport units

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    static constexpr const char* kMainCameraTag = "MainCamera";
    // Enabled cameras in drawing order.
    static std::vector<Camera*> AllCameras();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    bool CullsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point; the direction is normalised.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
};

}  // namespace bw
