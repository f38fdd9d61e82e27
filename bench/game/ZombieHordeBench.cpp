/*
 * Measures what a frame full of chasing zombies costs in the engine and sets it against
 * DetourCrowd and Bullet driven directly. RunHorde builds the level, player and zombies, then a
 * second navmesh, crowd and BarePhysics world from the same geometry and spawn points. Every pass
 * of its frame loop moves the player, ticks the engine, then updates the bare crowd and steps
 * BarePhysics whenever 20 ms have built up. PhaseTimer splits the engine tick through hooks, and
 * the time left over counts as logic. Results leave as benchmark counters, where a ratio above 1
 * means the engine took longer.
 */
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/FrameStats.h"
#include "bench/support/HordeLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/world/zombies/ZombieController.h"
#include "game/world/zombies/ZombieManager.h"
#include "game/world/zombies/ZombieStateManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Brackwater::Zombies::ZombieController;
using Brackwater::Zombies::ZombieStateManager;
using bw::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
// One second of frames that adds nothing to the phase sums. The zombies picked as ragdolls are
// still alive and chasing during it.
constexpr int kWarmupFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr float kBareRetargetSeconds = 0.5f;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The player runs a loop around the middle of the level at 6 m/s.
Vector3 PlayerAt(int frame) {
    // Distance run divided by the radius gives the angle in radians. The 660 frames of a run cover
    // 11 s and 66 m, so the angle ends near 2.64, a little under half a loop.
    const float angle = static_cast<float>(frame) * kFrame * 6.0f / 25.0f;
    return {25.0f * std::cos(angle), 0.0f, 25.0f * std::sin(angle)};
}

// Bare Bullet: the same capsules moved kinematically to where the bare crowd put them, with one sight ray
// each per step against the level.
class BarePhysics {
public:
    BarePhysics() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity({0, -9.81f, 0});
    }
    ~BarePhysics() {
        // Bodies leave the world while both still exist. The members are then destroyed in reverse
        // order of declaration, bodies before the motion states and shapes they point to, and the
        // world before its solver, broadphase and dispatcher.
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    void AddBox(const bw::bench::LevelBox& b) {
        // Bullet takes half extents, while LevelBox holds full sizes: a box 4 m wide is passed as
        // 2.
        shapes_.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x / 2, b.size.y / 2, b.size.z / 2)));
        Add(0, shapes_.back().get(), b.center, false);
    }
    void AddCapsules(int n) {
        // One shape is shared by all capsules. Bullet's height leaves out the round caps, so the
        // full height is 1.0 + 2 * 0.4 = 1.8 m and the centre sits 0.9 m above the feet.
        shapes_.push_back(std::make_unique<btCapsuleShape>(0.4f, 1.0f));
        for (int i = 0; i < n; ++i) capsules_.push_back(Add(0, shapes_.back().get(), {0, 0.9f, 0}, true));
    }
    void Step(dtCrowd& crowd, Vector3 player) {
        for (std::size_t i = 0; i < capsules_.size(); ++i) {
            // Capsule i follows crowd slot i. This holds because a fresh crowd fills its slots in
            // order and RunHorde adds as many agents as capsules.
            const float* p = crowd.getAgent(static_cast<int>(i))->npos;
            btTransform t(btQuaternion::getIdentity(), btVector3(p[0], p[1] + 0.9f, p[2]));
            // The pose goes through the motion state because Bullet reads kinematic bodies from
            // there at the start of a step and derives their velocity from the change.
            capsules_[i]->getMotionState()->setWorldTransform(t);
        }
        // Zero substeps makes Bullet advance by exactly the time given, in one step. The caller
        // does the accumulating.
        world_.stepSimulation(0.02f, 0);
        for (std::size_t i = 0; i < capsules_.size(); ++i) {
            const btVector3 from(player.x, 1, player.z);
            // Read after the step, so the ray ends at the pose the step has just taken over from
            // the motion state.
            const btVector3 to = capsules_[i]->getWorldTransform().getOrigin();
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            world_.rayTest(from, to, ray);
            // The hit is not used for anything, so this keeps the optimizer from dropping the work
            // that leads to it.
            benchmark::DoNotOptimize(ray.hasHit());
        }
    }

private:
    btRigidBody* Add(float mass, btCollisionShape* shape, Vector3 at, bool kinematic) {
        motions_.push_back(std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z))));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions_.back().get(), shape);
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* rb = bodies_.back().get();
        if (kinematic) {
            // The flag is set before the body joins the world, since Bullet picks the default
            // collision filter from the flags at that moment.
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A sleeping kinematic body would no longer have its motion state read, and the
            // capsule would stop following its agent.
            rb->setActivationState(DISABLE_DEACTIVATION);
        }
        world_.addRigidBody(rb);
        return rb;
    }
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    // Declared after the four objects it holds pointers to, so that it is built last and destroyed
    // first.
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btRigidBody*> capsules_;
};

// Timestamps from engine hooks around the crowd, the animators and each physics step.
struct PhaseTimer {
    // Milliseconds summed since the last Reset. One tick may add several physics spans, which is
    // why the hooks add instead of assigning.
    double physics = 0, crowd = 0, anim = 0;
    // Start of the span being timed, shared by all hooks. The spans must not overlap, or one would
    // overwrite the start of another.
    Clock::time_point mark;
    std::vector<bw::Subscription> hooks;
    // Hooks come in pairs around the engine's own work, with the lower number expected to run
    // first. They capture this, so the timer must stay at the same address and the hooks must be
    // dropped before it dies.
    void Install() {
        auto start = [this] { mark = Clock::now(); };
        hooks.push_back(bw::Engine::AddHook(bw::FramePhase::FixedStep, -1, start));
        hooks.push_back(
            bw::Engine::AddHook(bw::FramePhase::FixedStep, 1, [this] { physics += Ms(mark, Clock::now()); }));
        hooks.push_back(bw::Engine::AddHook(bw::FramePhase::PreLateUpdate, -1, start));
        hooks.push_back(bw::Engine::AddHook(bw::FramePhase::PreLateUpdate, 5, [this] {
            crowd += Ms(mark, Clock::now());
            // The crowd span ends where the animator span begins, so one hook closes the first and
            // opens the second.
            mark = Clock::now();
        }));
        hooks.push_back(bw::Engine::AddHook(bw::FramePhase::PreLateUpdate, 15,
                                            [this] { anim += Ms(mark, Clock::now()); }));
    }
    void Reset() { physics = crowd = anim = 0; }
};

// `chasers` zombies from the walker template chase the running player; `ragdolls` more are killed as the
// measurement starts and fall, rest and sink meanwhile. Frames of ours and of the bare libraries alternate.
void RunHorde(benchmark::State& state, int chasers, int ragdolls) {
    for (auto _ : state) {
        bw::Engine::Reset();
        bw::SceneManager::CreateScene("Bench");
        const std::vector<bw::bench::LevelBox> boxes = bw::bench::HordeLevelBoxes();
        bw::NavMeshSurface* surface = bw::bench::BuildHordeLevel(boxes);
        bw::GameObject::Create("ZombieManager")->AddComponent<Brackwater::Managers::ZombieManager>();
        bw::GameObject* player = bw::GameObject::Create("Player");
        // The player stays inactive until its body, collider and controller are all attached, so
        // that it is activated as a complete object.
        player->SetActive(false);
        auto* body = player->AddComponent<bw::Rigidbody>();
        body->SetIsKinematic(true);
        player->AddComponent<bw::CapsuleCollider>()->SetCenter({0, 0.9f, 0});
        player->AddComponent<Brackwater::Player::PlayerController>();
        player->SetActive(true);
        player->transform()->SetPosition(PlayerAt(0));

        // The order carries meaning from here on: the first `chasers` points and zombies are the
        // chasers, the rest become ragdolls. The bare crowd starts from the same leading points.
        const std::vector<Vector3> spawns = bw::bench::HordeSpawnPoints(chasers + ragdolls);
        std::vector<ZombieController*> zombies;
        for (const Vector3& p : spawns) {
            bw::GameObject* go =
                bw::Template::Instantiate("templates/zombies/Walker.json", p, bw::Quaternion());
            zombies.push_back(go->GetComponent<ZombieController>());
        }
        bw::Engine::Tick(kFrame);
        // Future ragdolls are set chasing too, so with 250 and 50 the engine moves 300 zombies
        // during warm-up while the bare crowd has 250 agents.
        for (auto* z : zombies) z->ZombieStateManager()->SetState(ZombieStateManager::ZombieState::Chasing);

        // The bare libraries: a crowd of the chasers on the same mesh and a Bullet world of their capsules.
        bw::NavMeshBuildInput input;
        // The geometry and settings come from the engine's own surface, so both crowds walk on a
        // mesh built from the same input.
        surface->CollectGeometry(input);
        std::string error;
        std::unique_ptr<bw::NavMeshData> bareMesh =
            bw::NavMeshBuilder::Build(input, surface->settings, error);
        dtCrowd* crowd = bw::NavSystem::CreateCrowd(bareMesh->Mesh(), surface->settings.agentRadius);
        dtCrowdAgentParams params{};
        params.radius = 0.42f;
        params.height = 1.9f;
        params.maxAcceleration = 16;
        params.maxSpeed = 3.5f;
        // Both ranges scale with the radius: 0.42 * 12 is about 5 m for neighbours and walls, and
        // 0.42 * 30 is 12.6 m for shortening paths.
        params.collisionQueryRange = params.radius * 12;
        params.pathOptimizationRange = params.radius * 30;
        params.separationWeight = 2;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                             DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        for (int i = 0; i < chasers; ++i) {
            const float pos[3] = {spawns[static_cast<std::size_t>(i)].x,
                                  spawns[static_cast<std::size_t>(i)].y,
                                  spawns[static_cast<std::size_t>(i)].z};
            crowd->addAgent(pos, &params);
        }
        BarePhysics bare;
        for (const bw::bench::LevelBox& b : boxes) bare.AddBox(b);
        bare.AddCapsules(chasers);

        PhaseTimer phases;
        phases.Install();
        bw::bench::FrameStats ours, baseline;
        double crowdMs = 0, physicsMs = 0, animMs = 0, logicMs = 0, bareCrowdMs = 0, barePhysicsMs = 0;
        std::uint64_t pairSum = 0, steps = 0;
        double fixedClock = 0;
        // Comes to 30 frames. It is rounded because the float quotient can land just below 30,
        // which a plain cast would cut to 29.
        const int retargetEvery = static_cast<int>(std::lround(kBareRetargetSeconds / kFrame));
        std::uint64_t requestsBefore = 0;
        for (int f = 0; f < kWarmupFrames + kMeasuredFrames; ++f) {
            if (f == kWarmupFrames) {
                // Taken before the first measured tick, so path requests made during warm-up stay
                // out of paths_per_frame.
                requestsBefore = bw::NavMesh::PathRequestCount();
                // Ragdolls sit behind the chasers in the list: with 250 and 50 these are entries
                // 250 to 299. The huge amount is meant to kill in one hit, struck 1 m above the
                // zombie's position.
                for (int k = 0; k < ragdolls; ++k)
                    if (auto* z = zombies[static_cast<std::size_t>(chasers + k)])
                        z->HealthController()->HurtThis(-1e9f, z->transform()->Position() + Vector3(0, 1, 0),
                                                        {1, 2, 3}, HealthController::DamageType::Base, false);
            }
            const Vector3 target = PlayerAt(f);
            player->transform()->SetPosition(target);
            // The phase times must cover this one tick, as they are subtracted from its total
            // further down.
            phases.Reset();
            const auto tick0 = Clock::now();
            ours.Time([] { bw::Engine::Tick(kFrame); });
            const double frameMs = Ms(tick0, Clock::now());
            double bareCrowd = 0, barePhysics = 0;
            baseline.Time([&] {
                auto t0 = Clock::now();
                if (f % retargetEvery == 0) {
                    dtPolyRef ref = 0;
                    Vector3 nearest;
                    // The target is looked up on the mesh once and shared by all agents, so a
                    // retarget costs one nearest-point query plus one request per agent.
                    bareMesh->FindNearestAnywhere(target, ref, nearest);
                    const float pos[3] = {nearest.x, nearest.y, nearest.z};
                    for (int i = 0; i < crowd->getAgentCount(); ++i) crowd->requestMoveTarget(i, ref, pos);
                }
                crowd->update(kFrame, nullptr);
                auto t1 = Clock::now();
                fixedClock += kFrame;
                // Fixed steps of 20 ms against frames of 16.7 ms: the first frame builds up too
                // little and does no step, the second reaches 33.3 ms, steps once and keeps 13.3
                // ms. That gives about five steps in six frames.
                while (fixedClock >= 0.02) {
                    fixedClock -= 0.02;
                    bare.Step(*crowd, target);
                }
                auto t2 = Clock::now();
                bareCrowd = Ms(t0, t1);
                barePhysics = Ms(t1, t2);
            });
            if (f < kWarmupFrames) continue;
            crowdMs += phases.crowd;
            physicsMs += phases.physics;
            animMs += phases.anim;
            // A tick of 10 ms with 3 ms crowd, 2 ms physics and 1 ms animation leaves 4 ms of
            // logic.
            logicMs += frameMs - phases.crowd - phases.physics - phases.anim;
            bareCrowdMs += bareCrowd;
            barePhysicsMs += barePhysics;
            // Sampled once per measured frame after the tick, however many fixed steps ran in it,
            // so `steps` ends at 600.
            pairSum += bw::PhysicsWorld::Get().ContactPairCount();
            ++steps;
        }
        const double n = kMeasuredFrames;
        const double oursTotal = ours.Median();
        ours.Report(state, "ours");
        state.counters["ours_max_ms"] = ours.Max();
        baseline.Report(state, "bare");
        state.counters["ratio_median"] = oursTotal / baseline.Median();
        state.counters["crowd_ms"] = crowdMs / n;
        state.counters["physics_ms"] = physicsMs / n;
        state.counters["anim_ms"] = animMs / n;
        // Updates of the state machines, combat and health parts, coroutines and the rest of the frame.
        state.counters["logic_ms"] = logicMs / n;
        state.counters["bare_crowd_ms"] = bareCrowdMs / n;
        state.counters["bare_physics_ms"] = barePhysicsMs / n;
        state.counters["ratio_crowd"] = crowdMs / bareCrowdMs;
        state.counters["ratio_physics"] = physicsMs / barePhysicsMs;
        state.counters["paths_per_frame"] =
            static_cast<double>(bw::NavMesh::PathRequestCount() - requestsBefore) / n;
        state.counters["pairs_per_step"] = static_cast<double>(pairSum) / static_cast<double>(steps);
        state.counters["zombies"] = static_cast<double>(zombies.size());
        // The hooks point into the local timer, so they go before it leaves scope.
        phases.hooks.clear();
        // The crowd refers to bareMesh, which is still alive here and is released at the end of
        // the iteration.
        dtFreeCrowd(crowd);
        bw::Engine::Reset();
    }
}

void BM_Zombies300Chasing(benchmark::State& state) {
    RunHorde(state, 300, 0);
}
// One iteration is the whole scenario with its setup, so the time the library prints includes
// building the level. The per-frame figures are in the counters.
BENCHMARK(BM_Zombies300Chasing)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Zombies600Chasing(benchmark::State& state) {
    RunHorde(state, 600, 0);
}
BENCHMARK(BM_Zombies600Chasing)->Iterations(1)->Unit(benchmark::kMillisecond);

// The zombie total matches the 300 chaser case, but the bare side holds just the 250 chasers and
// has no counterpart for the ragdolls.
void BM_Zombies250ChasingWith50Ragdolls(benchmark::State& state) {
    RunHorde(state, 250, 50);
}
BENCHMARK(BM_Zombies250ChasingWith50Ragdolls)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
