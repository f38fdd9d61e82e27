#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace bw {

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };

// The root of a drawn UI tree. A screen canvas covers the screen in pixels and scales its content from a
// reference resolution (matching width, height or a mix of both in log space, so a phone layout keeps its
// proportions on any screen). A world canvas is a box in the 3D world (health bars, damage numbers) drawn
// with the camera's view-projection. Canvases draw in ascending sort order, world canvases first.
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
    // Screen pixels per canvas unit (1 for world canvases).
    float ScaleFactor() const;
    bool IsRootCanvas() const;

    // The view-projection that world canvases draw and are hit with; the camera layer sets it each frame.
    static void SetWorldViewProjection(const Matrix4x4& viewProjection);
    static const Matrix4x4& WorldViewProjection();
    // A world point through the view-projection into screen pixels (origin bottom-left); false behind the
    // eye.
    static bool WorldToScreen(Vector3 world, Vector2& screen);

    // Screen canvases follow the screen: their box and scale are set before each layout pass.
    void FitToScreen();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortOrder_ = 0;
    Vector2 referenceResolution_{720, 1280};
    float match_ = 0.5f;
};

}  // namespace bw
