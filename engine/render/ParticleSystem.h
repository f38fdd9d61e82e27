#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Gradient.h"
#include "engine/core/SeededRandom.h"

namespace bw {

// Camera-facing round particles. A cycle lasts `duration`; it emits `rateOverTime` per second plus its
// bursts, and repeats when looping. Particles start at the emitter shape with a random direction inside the
// cone (around the object's forward axis) or sphere, then fall with gravity. In Local space they move with
// the object; in World space they stay where they were emitted.
class ParticleSystem : public Component {
public:
    enum class SimulationSpace { Local, World };
    enum class Shape { Cone, Sphere, Point };
    enum class StopAction { None, Disable, Destroy };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
        void Reflect(FieldVisitor& v) {
            Field(v, "time", time);
            Field(v, "count", count);
        }
    };

    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1, size = 1;
        Color color;
    };

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    Vector2 startLifetime{2, 2};  // random between x and y
    Vector2 startSpeed{5, 5};
    Vector2 startSize{0.25f, 0.25f};
    Color startColor = Color::White();
    float gravityModifier = 0;  // times 9.81 m/s^2 downwards
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;
    float shapeAngle = 25;  // cone half-angle in degrees
    float shapeRadius = 0.1f;
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    float sizeOverLifetimeEnd = 1;  // size multiplier reached at the end of a particle's life
    StopAction stopAction = StopAction::None;
    int randomSeed = 0;  // 0 = seed from the order in which systems first play

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts (or resumes) emitting from the beginning of a cycle.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Advances by hand (in steps of at most 1/30 s) and leaves the system paused, as an editor preview does.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    bool IsPaused() const { return paused_; }
    bool IsStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    // Playing or with live particles (children too when asked).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float Time() const { return time_; }
    const std::vector<Particle>& Particles() const { return particles_; }
    // A particle's position in world space.
    Vector3 WorldPosition(const Particle& p) const;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void Step(float dt);
    void EmitOne();
    void SeedIfNeeded();
    void CheckStopped();

    std::vector<Particle> particles_;
    SeededRandom random_;
    bool seeded_ = false;
    bool playing_ = false, emitting_ = false, paused_ = false, hadPlayed_ = false;
    float time_ = 0, emitDebt_ = 0;
    std::size_t nextBurst_ = 0;
};

}  // namespace bw
