#pragma once
#include <cstdint>

namespace bw {

namespace detail {
struct TimeClock {
    float delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0, realtime = 0;
    float fixedDelta = 0.02f;
    double fixedTime = 0;
    float scale = 1;
    std::uint64_t frame = 0;
    bool inFixed = false;
    int maxSteps = 8;
    int targetFps = -1;
};
}  // namespace detail

// The frame clock. Scaled time stops at a time scale of 0 (and with it the fixed steps); unscaled and real
// time never stop. Inside FixedUpdate, DeltaTime and TimeSinceStart read the fixed step's values.
class Time {
public:
    static float DeltaTime() { return clock_.inFixed ? clock_.fixedDelta : clock_.delta; }
    static float UnscaledDeltaTime() { return clock_.unscaledDelta; }
    static double TimeSinceStart() { return clock_.inFixed ? clock_.fixedTime : clock_.time; }  // scaled
    static double UnscaledTime() { return clock_.unscaledTime; }
    static double RealtimeSinceStartup() { return clock_.realtime; }
    static float FixedDeltaTime() { return clock_.fixedDelta; }
    static void SetFixedDeltaTime(float seconds);
    static double FixedTime() { return clock_.fixedTime; }
    static float TimeScale() { return clock_.scale; }
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount() { return clock_.frame; }
    static bool InFixedStep() { return clock_.inFixed; }
    // Steps per frame are capped so a long hitch cannot snowball into ever longer frames.
    static int MaxFixedStepsPerFrame();
    static void SetMaxFixedStepsPerFrame(int steps);
    // -1 means as fast as the display allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

private:
    static inline detail::TimeClock clock_;
    friend class Engine;
    static void Reset();
    static void BeginFrame(double realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void EndFrame();
};

}  // namespace bw
