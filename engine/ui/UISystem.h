#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bw {

class Canvas;
class Component;
class Graphic;
class RectTransform;

// One graphic as the last layout pass found it, with what the tree above it says.
struct UIDrawItem {
    Ref<Graphic> graphic;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels
};

struct UICanvasPass {
    Ref<Canvas> canvas;
    std::vector<UIDrawItem> items;  // back to front
};

// Runs the UI each frame: lays out every canvas after LateUpdate (and the tweens), then draws them when a
// GL context is current. Without one (headless) layout and pointer events work the same.
class UISystem {
public:
    static void Register(Canvas* canvas);
    static void Unregister(Canvas* canvas);

    // Places every box and collects the graphics of each canvas in draw order.
    static void UpdateLayout();
    // Canvases in draw order: world canvases (by sort order, then far to near), camera canvases (by their
    // camera's depth, then sort order), then screen canvases by ascending sort order.
    static const std::vector<UICanvasPass>& Passes();
    // Draws the last layout pass with GL (does nothing without a current context); camera canvases are
    // drawn by their cameras' passes instead.
    static void Render();

    // The box's corners on the screen in pixels (origin bottom-left); false when behind a world camera.
    static bool ScreenCorners(const RectTransform& rt, const Canvas& canvas, std::array<Vector2, 4>& out);
    // False when a canvas group above it switches interaction off.
    static bool GroupsAllowInteraction(const Component& c);

    // Forgets every canvas (tests).
    static void Reset();
};

}  // namespace bw
