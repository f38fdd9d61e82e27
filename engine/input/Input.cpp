/*
 * Turns queued device events into one frame's touches and mouse buttons. Queue validates and
 * stores events; Update ages last frame's state, applies the queue in arrival order and then
 * computes the deltas, while the getters just read the result. All of it lives in one State
 * object, which Reset replaces. A touch release that arrives in the same frame as its press goes
 * back into the queue, so game code gets a frame in which to see Began.
 */
#include "engine/input/Input.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace bw {
namespace {
[[maybe_unused]] const bool kResetHook = Engine::AddResetHook(&Input::Reset);
}  // namespace
namespace {

constexpr double kTapInterval = 0.5;  // seconds between taps that still count as one multi-tap
constexpr float kTapSlop = 40.0f;     // pixels a repeated tap may wander

struct Finger {
    bool active = false;
    Touch touch;
    Vector2 frameStart;
    // Far enough in the past that a finger's first touch cannot count as a repeated tap.
    double lastTapTime = -1e9;
    Vector2 lastTapPosition;
    int lastTapCount = 0;
};

struct Queued {
    PointerEvent event;
    bool touchOnly = false;  // the mouse side of a deferred release already applied
    bool taken = false;      // already reported by EventTaken
};

struct State {
    std::array<Finger, Input::kMaxFingers> fingers;
    std::array<bool, Input::kMouseButtons> held{}, down{}, up{};
    Vector2 mouse;
    std::vector<Queued> queue;
};

State& S() {
    static State s;
    return s;
}

bool ValidFinger(int f) {
    return f >= 0 && f < Input::kMaxFingers;
}

void MouseButton(int b, bool pressed) {
    State& s = S();
    if (b < 0 || b >= Input::kMouseButtons) return;
    // Edges are set only on a real change, so a repeated press report does not raise down again.
    // Both flags can be set in one frame, while held keeps the last state.
    if (pressed && !s.held[b]) s.down[b] = true;
    if (!pressed && s.held[b]) s.up[b] = true;
    s.held[b] = pressed;
}

void Begin(Finger& f, int id, Vector2 p) {
    double now = Time::UnscaledTime();
    // The interval runs from the last release to this press. A release at 1.0 s and a press at 1.3
    // s, 10 pixels away, gives tapCount 2; a press at 1.6 s starts again at 1.
    bool repeat = now - f.lastTapTime <= kTapInterval && Vector2::Distance(p, f.lastTapPosition) <= kTapSlop;
    f.active = true;
    f.frameStart = p;
    f.touch = Touch{id, p, {}, TouchPhase::Began, 0.0f, repeat ? f.lastTapCount + 1 : 1};
}

void End(Finger& f, TouchPhase phase) {
    f.touch.phase = phase;
    // Only a real release feeds the multi-tap memory; a cancelled touch leaves the earlier tap as
    // it was.
    if (phase == TouchPhase::Ended) {
        f.lastTapTime = Time::UnscaledTime();
        f.lastTapPosition = f.touch.position;
        f.lastTapCount = f.touch.tapCount;
    }
}

// Applies one event; false when the finger's release must wait for the next frame.
bool Apply(const Queued& q) {
    State& s = S();
    const PointerEvent& e = q.event;
    using K = PointerEvent::Kind;
    if (e.kind == K::ButtonDown || e.kind == K::ButtonUp) {
        MouseButton(e.finger, e.kind == K::ButtonDown);
        return true;
    }
    // Unchecked indexing relies on Queue having refused finger numbers out of range.
    Finger& f = s.fingers[e.finger];
    // Finger 0 doubles as the left mouse button. A deferred release has already moved the mouse
    // and let go of the button, so its second pass touches the finger alone.
    bool mouseSide = e.finger == 0 && !q.touchOnly;
    if (mouseSide) s.mouse = e.position;
    switch (e.kind) {
        case K::Down:
            if (mouseSide) MouseButton(0, true);
            if (!f.active || f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled)
                Begin(f, e.finger, e.position);
            else
                f.touch.position = e.position;
            return true;
        case K::Move:
            if (f.active && f.touch.phase != TouchPhase::Ended && f.touch.phase != TouchPhase::Canceled) {
                f.touch.position = e.position;
                // A finger that lands and moves in one frame stays Began, so the press is not
                // hidden by the move.
                if (f.touch.phase != TouchPhase::Began) f.touch.phase = TouchPhase::Moved;
            }
            return true;
        case K::Up:
        case K::Cancel:
            if (mouseSide) MouseButton(0, false);
            if (!f.active) return true;
            // Mouse state is already updated here; only the touch waits. Next frame Update turns
            // Began into Stationary, and the requeued event can then end it.
            if (f.touch.phase == TouchPhase::Began) return false;
            f.touch.position = e.position;
            End(f, e.kind == K::Up ? TouchPhase::Ended : TouchPhase::Canceled);
            return true;
        default:
            return true;
    }
}

}  // namespace

int Input::TouchCount() {
    int n = 0;
    for (const Finger& f : S().fingers) n += f.active ? 1 : 0;
    return n;
}

// The index counts active fingers in slot order and is not a finger id: with fingers 1 and 4 down,
// index 1 returns finger 4.
Touch Input::GetTouch(int index) {
    int n = 0;
    for (const Finger& f : S().fingers) {
        if (!f.active) continue;
        if (n++ == index) return f.touch;
    }
    Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
               std::to_string(TouchCount()) + " touches)");
    return Touch{};
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && S().held[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && S().down[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && S().up[button];
}
Vector3 Input::MousePosition() {
    return Vector3(S().mouse, 0.0f);
}

Event<const PointerEvent&>& Input::EventTaken() {
    static Event<const PointerEvent&> e;
    return e;
}

void Input::Queue(const PointerEvent& e) {
    bool button = e.kind == PointerEvent::Kind::ButtonDown || e.kind == PointerEvent::Kind::ButtonUp;
    if (button ? (e.finger < 0 || e.finger >= kMouseButtons) : !ValidFinger(e.finger)) {
        Log::Error("Input: pointer event for finger or button " + std::to_string(e.finger) +
                   " is out of range; ignored");
        return;
    }
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
        Log::Error("Input: pointer event with a non-finite position; ignored");
        return;
    }
    S().queue.push_back({e, false, false});
}

void Input::CancelAll() {
    for (int i = 0; i < kMaxFingers; ++i)
        if (S().fingers[i].active) Queue({PointerEvent::Kind::Cancel, i, S().fingers[i].touch.position});
}

void Input::Update() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    float dt = Time::UnscaledDeltaTime();
    for (Finger& f : s.fingers) {
        if (!f.active) continue;
        // Ended and Canceled last for one frame: they were visible since the previous Update, and
        // the slot is freed now.
        if (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled) {
            f.active = false;
            continue;
        }
        f.touch.phase = TouchPhase::Stationary;
        f.frameStart = f.touch.position;
    }
    std::vector<Queued> pending;
    // The queue is emptied before the loop, so deferred events and those queued by EventTaken
    // listeners wait for the next Update instead of growing the list being walked.
    pending.swap(s.queue);
    std::array<bool, kMaxFingers> deferred{};
    for (Queued& q : pending) {
        if (!q.taken) {
            q.taken = true;
            Input::EventTaken().Raise(q.event);
        }
        bool fingerEvent =
            q.event.kind != PointerEvent::Kind::ButtonDown && q.event.kind != PointerEvent::Kind::ButtonUp;
        // Once a finger's release is deferred, its later events wait too, which keeps their order.
        // Other fingers and button events go on.
        if (fingerEvent && deferred[q.event.finger]) {
            s.queue.push_back(q);
            continue;
        }
        if (!Apply(q)) {
            deferred[q.event.finger] = true;
            s.queue.push_back({q.event, true, true});
        }
    }
    for (Finger& f : s.fingers) {
        if (!f.active) continue;
        bool began = f.touch.phase == TouchPhase::Began;
        // The delta spans all of this frame's moves: from 100 to 104 and then 110 on x gives 10,
        // not 6.
        f.touch.deltaPosition = began ? Vector2{} : f.touch.position - f.frameStart;
        f.touch.deltaTime = began ? 0.0f : dt;
    }
}

Subscription Input::AttachToFrame() {
    return Engine::AddHook(FramePhase::FrameStart, 100, [] { Update(); });
}

void Input::Reset() {
    S() = State{};
}

}  // namespace bw
