#include "engine/core/Time.h"

#include <algorithm>

namespace bw {
namespace {
struct Clock {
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
Clock gClock;
}  // namespace

float Time::DeltaTime() {
    return gClock.inFixed ? gClock.fixedDelta : gClock.delta;
}
float Time::UnscaledDeltaTime() {
    return gClock.unscaledDelta;
}
double Time::TimeSinceStart() {
    return gClock.inFixed ? gClock.fixedTime : gClock.time;
}
double Time::UnscaledTime() {
    return gClock.unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return gClock.realtime;
}
float Time::FixedDeltaTime() {
    return gClock.fixedDelta;
}
void Time::SetFixedDeltaTime(float s) {
    gClock.fixedDelta = std::max(0.0001f, s);
}
double Time::FixedTime() {
    return gClock.fixedTime;
}
float Time::TimeScale() {
    return gClock.scale;
}
void Time::SetTimeScale(float s) {
    gClock.scale = std::max(0.0f, s);
}
std::uint64_t Time::FrameCount() {
    return gClock.frame;
}
bool Time::InFixedStep() {
    return gClock.inFixed;
}
int Time::MaxFixedStepsPerFrame() {
    return gClock.maxSteps;
}
void Time::SetMaxFixedStepsPerFrame(int s) {
    gClock.maxSteps = std::max(1, s);
}
int Time::TargetFrameRate() {
    return gClock.targetFps;
}
void Time::SetTargetFrameRate(int fps) {
    gClock.targetFps = fps;
}

void Time::Reset() {
    gClock = Clock{};
}

void Time::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    ++gClock.frame;
    gClock.realtime += realDelta;
    gClock.unscaledDelta = static_cast<float>(realDelta);
    gClock.unscaledTime += realDelta;
    gClock.delta = static_cast<float>(realDelta * gClock.scale);
    gClock.time += gClock.delta;
}

void Time::BeginFixedStep() {
    gClock.fixedTime += gClock.fixedDelta;
    gClock.inFixed = true;
}

void Time::EndFixedStep() {
    gClock.inFixed = false;
}

void Time::EndFrame() {}

}  // namespace bw
