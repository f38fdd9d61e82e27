#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bw {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1, ScreenSpaceCamera = 2 };

// The root of a drawn UI tree. A screen canvas covers the screen in pixels and scales its content from a
// reference resolution (matching width, height or a mix of both in log space, so a phone layout keeps its
// proportions on any screen). A camera canvas is laid out the same but stands in its camera's view at
// `planeDistance` and is drawn inside that camera's pass, so the camera's models in front of the plane
// show over its panels (without an enabled camera it is drawn as a screen canvas). A world canvas is a
// box in the 3D world (health bars, damage numbers) drawn with the main camera's view-projection.
// Canvases draw world ones first, then camera ones with their cameras, then screen ones, each group in
// ascending sort order.
class Canvas : public Component {
public:
    CanvasRenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode m) { renderMode_ = m; }
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); }
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);
    // The camera that draws this canvas: its world camera when the canvas is a camera canvas and the
    // camera is enabled, else null.
    Camera* DrawingCamera() const;

    // Screen pixels per canvas unit (1 for world canvases).
    float ScaleFactor() const;
    bool IsRootCanvas() const;

    // The view-projection that world canvases draw and are hit with; the camera layer sets it each frame.
    static void SetWorldViewProjection(const Matrix4x4& viewProjection);
    static const Matrix4x4& WorldViewProjection();
    // A world point through the view-projection into screen pixels (origin bottom-left); false behind the
    // eye.
    static bool WorldToScreen(Vector3 world, Vector2& screen);

    // Screen canvases follow the screen, camera canvases their camera: their box, pose and scale are set
    // before each layout pass.
    void FitToScreen();
    // A camera canvas takes its place in front of its camera (again at drawing time, after the camera's
    // last move).
    void FollowCamera();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortOrder_ = 0;
    Vector2 referenceResolution_{720, 1280};
    float match_ = 0.5f;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
};

}  // namespace bw
