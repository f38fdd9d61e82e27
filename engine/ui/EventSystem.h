#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace bw {

class Graphic;

// Turns pointer states into UI events. Each frame the input layer hands over every pointer's state; the
// pointer is hit-tested against the graphics of all canvases, front to back (a graphic that is a raycast
// target stops the search even without a handler; a canvas group that does not block lets it through).
// Events: enter and exit as the pointer moves over objects, down and up, click when it goes up over
// the object it went down on without having dragged, and begin drag, drag and end drag once it has moved
// further than the drag threshold.
class EventSystem {
public:
    static void ProcessPointer(int pointerId, Vector2 screenPos, PointerPhase phase);

    // Whether this pointer is over a UI graphic (a touch that ended counts for the rest of its frame).
    static bool IsPointerOverUI(int pointerId);
    // Whether any pointer is.
    static bool IsPointerOverUIObject();

    // The front-most raycast target at a screen point, or null (lays the canvases out first).
    static Graphic* Raycast(Vector2 screenPos);

    static float DragThreshold() { return dragThreshold_; }
    static void SetDragThreshold(float pixels) { dragThreshold_ = pixels > 0 ? pixels : 0; }

    // Forgets every pointer (tests).
    static void Reset();

private:
    static inline float dragThreshold_ = 10.0f;
};

}  // namespace bw
