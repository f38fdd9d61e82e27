#pragma once
#include <cstdint>

namespace bw {

// The frame clock. Scaled time stops at a time scale of 0 (and with it the fixed steps); unscaled and real
// time never stop. Inside FixedUpdate, DeltaTime and TimeSinceStart read the fixed step's values.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();  // scaled
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double FixedTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
    static bool InFixedStep();
    // Steps per frame are capped so a long hitch cannot snowball into ever longer frames.
    static int MaxFixedStepsPerFrame();
    static void SetMaxFixedStepsPerFrame(int steps);
    // -1 means as fast as the display allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(double realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void EndFrame();
};

}  // namespace bw
