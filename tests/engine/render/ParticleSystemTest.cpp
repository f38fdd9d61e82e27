/*
 * Steps particle systems with fixed frame times and checks particle counts, motion and play state.
 * Make returns a system that emits nothing by itself, so each test switches on just the source it
 * looks at. Frames advances systems along with the engine, Simulate advances one by hand and
 * leaves it paused, and Emit adds particles without a call to Play.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

class ParticleSystemTest : public test::EngineTest {
protected:
    // Fixed lifetime and zero speed make the expected numbers exact, and the fixed seed makes
    // random draws repeatable. Tests override fields before calling Play, Emit or Simulate.
    ParticleSystem* Make(const char* name = "PS", Transform* parent = nullptr) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startLifetime = {1, 1};
        ps->startSpeed = {0, 0};
        ps->randomSeed = 7;
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitOnTheirSchedule) {
    ParticleSystem* ps = Make();
    ps->duration = 2;
    ps->looping = false;
    ps->rateOverTime = 10;
    ps->startLifetime = {5, 5};
    ps->bursts = {{0.0f, 5}, {0.5f, 20}};
    ps->Play();
    // Two particles come out of the 2.5 that are due, and the half is carried over. Without the
    // carry, the next frame would bring the rate's total to 4 instead of 5.
    Frames(1, 0.25);  // burst at 0, 2.5 from the rate
    EXPECT_EQ(ps->ParticleCount(), 5 + 2);
    // A burst due exactly at the end of a frame belongs to that frame.
    Frames(1, 0.25);  // burst at 0.5, rate up to 5
    EXPECT_EQ(ps->ParticleCount(), 25 + 5);
    // The time is now 2.5 s, but the rate counts only up to the 2 s duration: 10 * 2 = 20. With a
    // 5 s lifetime nothing has died yet.
    Frames(8, 0.25);  // past the duration: emission stops at 20 from the rate
    EXPECT_EQ(ps->ParticleCount(), 25 + 20);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying()) << "still playing while particles live";
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndANonLoopingSystemThenStops) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.1f;
    ps->bursts = {{0, 3}};
    ps->Play();
    // The frame is longer than the whole 0.1 s duration, and the burst at 0 must still fire. The
    // particles are then 0.5 s old and die in the next frame, at 1.1 s.
    Frames(1, 0.5);
    EXPECT_EQ(ps->ParticleCount(), 3);
    Frames(1, 0.6);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsStopped());
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBursts) {
    ParticleSystem* ps = Make();
    ps->duration = 1;
    ps->startLifetime = {10, 10};
    ps->bursts = {{0.1f, 4}};
    ps->Play();
    // The burst comes at 0.1, 1.1, 2.1 and 3.1 s, so 4 * 4 = 16, and the 10 s lifetime keeps them
    // all. Looping isn't set here, so this relies on it being on by default.
    Frames(7, 0.5);  // 3.5 s: cycles at 0, 1, 2, 3
    EXPECT_EQ(ps->ParticleCount(), 16);
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticles) {
    ParticleSystem* ps = Make();
    ps->gravityModifier = 1;
    ps->shape = ParticleSystem::Shape::Point;
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->Emit(1);
    Frames(10, 0.01);
    const auto& p = ps->Particles().at(0);
    // Ten steps of 0.01 s under 9.81 give a speed of 0.981 downwards.
    EXPECT_NEAR(p.velocity.y, -0.981f, 1e-4f);
    EXPECT_LT(p.position.y, 0);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectWorldParticlesStay) {
    for (auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        ParticleSystem* ps = Make();
        ps->simulationSpace = space;
        // A zero radius starts the particle at the emitter itself, so the x read below comes from
        // the move alone.
        ps->shapeRadius = 0;
        ps->Emit(1);
        ps->transform()->SetPosition({5, 0, 0});
        Vector3 w = ps->WorldPosition(ps->Particles().at(0));
        EXPECT_NEAR(w.x, space == ParticleSystem::SimulationSpace::Local ? 5.0f : 0.0f, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildren) {
    ParticleSystem* parent = Make("Parent");
    ParticleSystem* child = Make("Child", parent->transform());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->IsPlaying());
    // Play and Stop include the children unless told otherwise; false keeps the call to this
    // system.
    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, StopEmittingLetsLiveParticlesFinishAndClearRemovesThem) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 100;
    ps->Play();
    Frames(1, 0.1);
    int n = ps->ParticleCount();
    ASSERT_GT(n, 0);
    ps->Stop();
    // After an explicit Stop the system no longer counts as playing, even with live particles,
    // whereas one that merely ran past its duration still does. IsAlive is the call that covers
    // leftovers.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Frames(1, 0.1);
    EXPECT_EQ(ps->ParticleCount(), n) << "no new particles, old ones live on";
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, DestroyWhenStoppedRemovesTheObjectOnceTheLastParticleDied) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->bursts = {{0, 2}};
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    // The Ref turns false once the object is destroyed, so it can still be tested then, when a raw
    // pointer would dangle.
    Ref<GameObject> go = ps->gameObject();
    ps->Play();
    // At 0.5 s the 0.2 s duration is over, but the particles live for 1 s, so the object has to
    // stay. By 1.5 s they are gone and it must be too.
    Frames(5, 0.1);
    EXPECT_TRUE(go);
    Frames(10, 0.1);
    EXPECT_FALSE(go);
}

TEST_F(ParticleSystemTest, SimulateAdvancesByHandRepeatablyAndPauses) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 30;
    ps->startSpeed = {1, 3};
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 15);
    EXPECT_TRUE(ps->IsPaused());
    Vector3 first = ps->Particles()[3].position;
    Frames(3);
    EXPECT_EQ(ps->ParticleCount(), 15) << "paused after Simulate";
    ps->Simulate(0.5f);  // restart: same seed, same particles
    EXPECT_EQ(ps->Particles()[3].position, first);
    ps->Play();
    // Play carries on from the simulated 0.5 s instead of starting over: 15 + 30 * 0.1 = 18.
    Frames(1, 0.1);
    EXPECT_EQ(ps->ParticleCount(), 18);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 10;
    // Asking for 25 at once is allowed; the count stops at the limit of 10.
    ps->Emit(25);
    EXPECT_EQ(ps->ParticleCount(), 10);
}

}  // namespace
}  // namespace bw
