/*
 * Simulates particles on the CPU: Update passes the frame time to Step, which fires due bursts,
 * turns the emission rate into whole particles through EmitOne, then moves, ages and removes them.
 * Play, Stop and Simulate set the same few flags on every system that Family returns. A pause
 * holds back Update, while Simulate calls Step directly. Step and Stop both end in CheckStopped,
 * which applies the stop action once the system has fully run out.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/GradientField.h"

namespace bw {
namespace {
// How many systems seeded themselves this run.
std::uint64_t gPlayed = 0;
// Counting from zero again gives a new run the same seeds as the last one, as long as systems
// first play in the same order.
[[maybe_unused]] const bool kResetHook = Engine::AddResetHook([] { gPlayed = 0; });
constexpr float kGravity = 9.81f;
constexpr float kMaxStep = 1.0f / 30.0f;
}  // namespace

BW_COMPONENT(ParticleSystem);

void ParticleSystem::Reflect(FieldVisitor& v) {
    Field(v, "duration", duration);
    Field(v, "looping", looping);
    Field(v, "playOnAwake", playOnAwake);
    Field(v, "startLifetime", startLifetime);
    Field(v, "startSpeed", startSpeed);
    Field(v, "startSize", startSize);
    Field(v, "startColor", startColor);
    Field(v, "gravityModifier", gravityModifier);
    Field(v, "simulationSpace", simulationSpace);
    Field(v, "maxParticles", maxParticles);
    Field(v, "rateOverTime", rateOverTime);
    Field(v, "bursts", bursts);
    Field(v, "shape", shape);
    Field(v, "shapeAngle", shapeAngle);
    Field(v, "shapeRadius", shapeRadius);
    Field(v, "colorOverLifetimeEnabled", colorOverLifetimeEnabled);
    ReflectGradient(v, "colorOverLifetime", colorOverLifetime);
    Field(v, "sizeOverLifetimeEnd", sizeOverLifetimeEnd);
    Field(v, "stopAction", stopAction);
    Field(v, "randomSeed", randomSeed);
}

// Plays this system alone; a child system with playOnAwake starts from its own OnEnable.
void ParticleSystem::OnEnable() {
    EnabledSet<ParticleSystem>::Add(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    EnabledSet<ParticleSystem>::Remove(this);
}

void ParticleSystem::Update() {
    if (!paused_) Step(Time::DeltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::SeedIfNeeded() {
    if (seeded_) return;
    // Numbered in the order systems first play: object ids depend on what earlier runs freed, this does not.
    ++gPlayed;
    // With randomSeed 0 the first system to emit in a run gets 1 x 2654435761 + 17 = 2654435778,
    // so systems left at the default still differ from each other.
    random_.Seed(randomSeed != 0 ? static_cast<std::uint64_t>(randomSeed) : gPlayed * 2654435761ull + 17);
    seeded_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // Resuming keeps the cycle time and the live particles. A system that ran out inside
        // Simulate is paused but no longer playing, so it falls through and starts a new cycle.
        if (ps->paused_) {
            ps->paused_ = false;
            if (ps->playing_) continue;
        }
        // A system that is already emitting is left alone. One whose emission has ended while
        // particles still live starts a new cycle and keeps those particles.
        if (ps->playing_ && ps->emitting_) continue;
        ps->playing_ = ps->emitting_ = ps->hadPlayed_ = true;
        ps->time_ = 0;
        ps->emitDebt_ = 0;
        ps->nextBurst_ = 0;
    }
}

// Without clearing, live particles go on moving, since Update steps a system that is not paused;
// the stop action then waits until the last one dies. With clearing, CheckStopped can act at once.
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->playing_ = ps->emitting_ = ps->paused_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps->particles_.clear();
        ps->CheckStopped();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart || !ps->playing_) {
            if (restart) {
                ps->particles_.clear();
                ps->seeded_ = false;  // a restarted preview shows the same particles again
            }
            ps->playing_ = ps->emitting_ = ps->hadPlayed_ = true;
            ps->time_ = ps->emitDebt_ = 0;
            ps->nextBurst_ = 0;
        }
        // Step ignores this flag, but IsStopped does not: while it is set, the stop action could
        // not run during the simulated time.
        ps->paused_ = false;
        // For example, 0.05 s becomes one step of 1/30 s and one of about 0.0167 s. The 1e-7 limit
        // drops the rounding remainder left by the repeated subtraction.
        for (float left = seconds; left > 1e-7f; left -= kMaxStep) ps->Step(std::min(left, kMaxStep));
        ps->paused_ = true;
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && (ps->playing_ || !ps->particles_.empty())) return true;
    return false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::Local ? transform()->TransformPoint(p.position) : p.position;
}

// At maxParticles the request is dropped, not queued, and no random numbers are drawn for it.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    SeedIfNeeded();
    Vector3 dir, pos;
    auto unitVector = [this] {
        // Draws points in a cube until one lies inside the unit sphere, which makes all directions
        // equally likely; normalising any cube point would favour the corners. Points near the
        // centre are refused because dividing by a tiny length is inaccurate.
        for (;;) {
            Vector3 v{random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)};
            float m = v.SqrMagnitude();
            if (m > 1e-4f && m <= 1.0f) return v / std::sqrt(m);
        }
    };
    switch (shape) {
        case Shape::Cone: {
            float phi = random_.Range(0.0f, 2.0f * Mathf::PI);
            // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the
            // radius, and the inner half-radius disc holds a quarter of the area.
            float r = shapeRadius * std::sqrt(random_.Value());
            float theta = random_.Range(0.0f, shapeAngle) * Mathf::Deg2Rad;
            pos = {r * std::cos(phi), r * std::sin(phi), 0};
            // Using the same phi as the position makes a particle lean outwards from where it
            // starts; theta is its angle from the forward axis.
            dir = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
            break;
        }
        case Shape::Sphere:
            dir = unitVector();
            pos = dir * (shapeRadius * random_.Value());
            break;
        case Shape::Point:
            dir = unitVector();
            break;
    }
    Particle p;
    // The floor keeps lifetime above zero, because the renderer divides age by it.
    p.lifetime = std::max(1e-3f, random_.Range(startLifetime.x, startLifetime.y));
    p.size = random_.Range(startSize.x, startSize.y);
    p.color = startColor;
    Vector3 vel = dir * random_.Range(startSpeed.x, startSpeed.y);
    // World particles are converted once, here, so later movement of the object leaves them
    // behind. Local ones stay in object space and WorldPosition converts them whenever they are
    // read.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(vel);
    } else {
        p.position = pos;
        p.velocity = vel;
    }
    particles_.push_back(p);
}

// Emits first, then moves everything, so particles born in this step are also aged by the full dt.
// A step that crosses the end of a looping cycle is split: with duration 5, time 4.9 and dt 0.2,
// one pass covers 4.9 to 5 and a second covers 0 to 0.1.
void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    if (playing_ && emitting_) {
        float end = time_ + dt;
        for (;;) {
            float cycleEnd = std::min(end, duration);
            // Bursts fire in list order, so an entry holds back those after it until its own time
            // comes; the list should be sorted by time. A burst later than `duration` is not
            // reached.
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleEnd)
                Emit(bursts[nextBurst_++].count);
            // The fraction is carried over: at 10 per second and 1/60 s steps the debt grows by
            // about 0.167, giving one particle every sixth step. The allowance can leave it
            // slightly below zero, which the next step makes up.
            emitDebt_ += rateOverTime * (cycleEnd - time_);
            // The small allowance keeps float sums such as 30 x (1/30) from falling one particle short.
            int n = static_cast<int>(emitDebt_ + 1e-4f);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
            time_ = cycleEnd;
            // Ending exactly on `duration` also wraps, so a looping system fires its bursts at
            // time 0 in that same step.
            if (end < duration) break;
            if (!looping) {
                emitting_ = false;
                break;
            }
            time_ = 0;
            nextBurst_ = 0;
            end -= duration;
            // With a zero duration `end` would not shrink and the loop would not finish, so such a
            // system gets one pass per step.
            if (duration <= 0) break;
        }
    }
    Vector3 gravity = Vector3::Down() * (kGravity * gravityModifier);
    // Local velocities are in the object's axes, so world down has to be turned into them for
    // particles to fall downwards when the object is tilted.
    if (simulationSpace == SimulationSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // A finished system counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    CheckStopped();
}

void ParticleSystem::CheckStopped() {
    if (!hadPlayed_ || !IsStopped()) return;
    // Cleared before acting, so one play leads to at most one stop action; Play or Simulate arms
    // it again.
    hadPlayed_ = false;
    if (stopAction == StopAction::Destroy)
        Object::Destroy(gameObject());
    else if (stopAction == StopAction::Disable)
        gameObject()->SetActive(false);
}

}  // namespace bw
