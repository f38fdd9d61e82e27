#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace bw {

// Where in a frame an engine layer runs. The frame is:
//   FrameStart hooks (input, platform kits) -> main-thread dispatcher -> fixed steps [starts, FixedUpdate,
//   FixedStep hooks (physics), fixed-step waits] -> starts -> Update -> coroutines -> PreLateUpdate hooks
//   (animation, navigation)
//   -> LateUpdate -> PostLateUpdate hooks (tweens, cameras) -> Render hooks -> end-of-frame waits
//   -> deferred destruction -> EndOfFrame hooks (store commit).
enum class FramePhase { FrameStart, FixedStep, PreLateUpdate, PostLateUpdate, Render, EndOfFrame, Count };

class Engine {
public:
    // Hooks of one phase run in ascending order; equal orders in the order they were added.
    [[nodiscard]] static Subscription AddHook(FramePhase phase, int order, std::function<void()> hook);

    // One frame of `realDeltaSeconds` of wall time.
    static void Tick(double realDeltaSeconds);

    // Destroys every object and coroutine, resets time, then runs every reset hook: a clean engine for the
    // next test or run.
    static void Reset();
    // Registers how Reset clears one class's class-wide state. Each such class registers once, from a
    // namespace-scope constant in its own .cpp; hooks run in ascending order, equal orders as added, all
    // after every object is gone. Returns true so it can initialise that constant.
    static bool AddResetHook(std::function<void()> hook, int order = 0);

    static void RequestQuit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    // Quit: OnApplicationQuit on every component, then the two-phase teardown of all scenes.
    static void Quit();
    static void SetFocus(bool hasFocus);
    static void SetPaused(bool paused);
    // For engine services (the store flushes on focus loss, pause and quit); raised after the components.
    static Event<bool>& FocusChanged();
    static Event<bool>& PauseChanged();
    // Raised at the start of Quit, before any teardown.
    static Event<>& Quitting();

    // A hash of every object's name and transform, and of whatever else registered (the store): two runs
    // with the same seed, data and input give the same hashes frame by frame.
    static std::uint64_t StateHash();
    [[nodiscard]] static Subscription AddStateHashSource(std::function<std::uint64_t()> source);

    static void ScheduleDestroy(ObjectId id, float delaySeconds);
    // Runs the deferred destruction now (tests; the frame does it itself).
    static void FlushDestroyed();

private:
    static inline bool quitRequested_ = false;
};

}  // namespace bw
