/*
 * Advances the one shared clock: BeginFrame moves the frame times, and the fixed-step pair moves
 * fixed time and sets the flag that switches what DeltaTime and TimeSinceStart read.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace bw {

void Time::SetFixedDeltaTime(float s) {
    clock_.fixedDelta = std::max(0.0001f, s);
}
void Time::SetTimeScale(float s) {
    clock_.scale = std::max(0.0f, s);
}
int Time::MaxFixedStepsPerFrame() {
    return clock_.maxSteps;
}
void Time::SetMaxFixedStepsPerFrame(int s) {
    clock_.maxSteps = std::max(1, s);
}
int Time::TargetFrameRate() {
    return clock_.targetFps;
}
void Time::SetTargetFrameRate(int fps) {
    clock_.targetFps = fps;
}

void Time::Reset() {
    // Restores scale, step length and limits as well as the times.
    clock_ = detail::TimeClock{};
}

void Time::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    ++clock_.frame;
    clock_.realtime += realDelta;
    clock_.unscaledDelta = static_cast<float>(realDelta);
    clock_.unscaledTime += realDelta;
    clock_.delta = static_cast<float>(realDelta * clock_.scale);
    // Adds the float already rounded for DeltaTime, so scaled time is the sum of the frame deltas.
    clock_.time += clock_.delta;
}

void Time::BeginFixedStep() {
    clock_.fixedTime += clock_.fixedDelta;
    clock_.inFixed = true;
}

void Time::EndFixedStep() {
    clock_.inFixed = false;
}

void Time::EndFrame() {}

}  // namespace bw
