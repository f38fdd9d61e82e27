#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace bw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as the game sees it in this frame. Positions are pixels from the bottom-left corner, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    float deltaTime = 0;  // unscaled seconds since the previous frame's report of this finger
    int tapCount = 1;
};

// What a device (the window, a script, a test) reports: a finger or the left mouse button going down,
// moving, going up or being cancelled. The mouse is finger 0; buttons other than the left one only set the
// button state.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel, ButtonDown, ButtonUp };
    Kind kind = Kind::Move;
    int finger = 0;    // 0..kMaxFingers-1; for ButtonDown/ButtonUp the mouse button
    Vector2 position;  // bottom-left origin, pixels
};

// Touches and mouse, read once per frame from the queue of device events. Events queue between frames and
// are folded into the frame's state in the FrameStart hook, so a frame that takes long still sees every
// press and release. A finger that goes down and up between two frames is seen as Began in one frame and
// Ended in the next, never lost; the mouse button's down and up can both show in one frame.
class Input {
public:
    static constexpr int kMaxFingers = 10;
    static constexpr int kMouseButtons = 3;

    static int TouchCount();
    // Index in [0, TouchCount()); out of range logs an error and returns a default touch.
    static Touch GetTouch(int index);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // z is always 0.
    static Vector3 MousePosition();

    // Device side. Events apply at the next frame's FrameStart.
    static void Queue(const PointerEvent& e);
    // Cancels every finger (focus lost): they report Canceled next frame.
    static void CancelAll();
    // Raised for every event in the frame that first reads it, so a recording timed by that frame's
    // unscaled time replays into the same frames (the recorder listens here).
    static Event<const PointerEvent&>& EventTaken();

    // Folds queued events into this frame's state; the hook from AttachToFrame calls it.
    static void Update();
    // Keeps Update running in FrameStart (order 100, after the window and scripts queued their events)
    // while the returned subscription lives.
    [[nodiscard]] static Subscription AttachToFrame();
    // Clears every finger, button and queued event.
    static void Reset();
};

}  // namespace bw
