/*
 * Compares the engine's navigation agents with a plain DetourCrowd on the same level, and times
 * the navmesh bake separately. BM_Chase300Agents bakes a surface, samples spawn points on it, and
 * gives every engine agent a ChaseTarget that points at one shared target. A second mesh from the
 * same geometry carries the bare crowd, and each frame moves the target, then times the engine
 * tick and the bare update back to back. BM_Bake100mLevel reuses the level but times just the mesh
 * build.
 */
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBox.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"

namespace bw {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kAgents = 300;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmupFrames = 60;
constexpr int kMeasuredFrames = 900;
constexpr float kBareRetargetSeconds = 0.5f;

// Sets its agent's destination to the shared target every frame, as a chasing zombie does.
class ChaseTarget final : public Component {
public:
    // Both pointers must be set before the first tick, as Update follows them without a check. The
    // target is owned by the benchmark and has to outlive the component.
    const Vector3* target = nullptr;
    NavMeshAgent* agent = nullptr;
    void Update() override { agent->SetDestination(*target); }
};

// The player runs a loop around the middle of the level.
Vector3 TargetAt(int frame) {
    // The angle grows by 0.2 rad per second, so the 960 frames of a run, 16 s, cover 3.2 rad or
    // about half a loop.
    const float t = static_cast<float>(frame) * kFrame;
    const float angle = t * 6.0f / 30.0f;  // 6 m/s on a 30 m radius
    return Vector3{30.0f * std::cos(angle), 0.0f, 30.0f * std::sin(angle)};
}

void AddBox(Vector3 center, Vector3 size, NavArea area) {
    GameObject* go = GameObject::Create(area == NavArea::Walkable ? "Floor" : "Wall");
    go->transform()->SetPosition(center);
    auto* box = go->AddComponent<NavMeshBox>();
    box->size = size;
    box->area = area;
}

// 100 x 100 m: a floor, a grid of pillars and a few long walls with gaps.
void BuildLevel() {
    // The floor's top lies at y = 0: its centre is at -0.25 and it is 0.5 thick. Pillars and walls
    // are 2 m high and centred at 1, so they stand right on it.
    AddBox({0, -0.25f, 0}, {100, 0.5f, 100}, NavArea::Walkable);
    // A checkerboard of 40 pillars: 41 of the 81 cells have an even sum, and the centre cell is
    // left out. The 2.5 m offset puts cell (1, 1) at (12.5, 12.5).
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            if ((i + j) % 2 == 0 && !(i == 0 && j == 0))
                AddBox({i * 10.0f + 2.5f, 1, j * 10.0f + 2.5f}, {1.5f, 2, 1.5f}, NavArea::NotWalkable);
    AddBox({-20, 1, 15}, {30, 2, 1}, NavArea::NotWalkable);
    AddBox({25, 1, -15}, {30, 2, 1}, NavArea::NotWalkable);
    AddBox({15, 1, 25}, {1, 2, 30}, NavArea::NotWalkable);
    AddBox({-35, 1, -25}, {1, 2, 30}, NavArea::NotWalkable);
}

// Walks a grid of 30 columns, 3.1 m apart, in rows 9 m apart, and keeps the points that have
// navmesh within 1 m. The surface must be baked first. Rows 0 to 10 lie over the floor, which
// makes 330 candidates, and 300 of them must be accepted for the loop to end, so extra obstacles
// eat into that margin.
std::vector<Vector3> SpawnPoints() {
    std::vector<Vector3> points;
    for (int i = 0; static_cast<int>(points.size()) < kAgents; ++i) {
        const Vector3 p{-45.0f + static_cast<float>(i % 30) * 3.1f, 0.0f,
                        -45.0f + static_cast<float>(i / 30) * 9.0f};
        NavMeshHit hit;
        if (NavMesh::SamplePosition(p, hit, 1.0f)) points.push_back(hit.position);
    }
    return points;
}

dtCrowdAgentParams BareParams() {
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 3.5f;
    // With a radius of 0.5 m, neighbours are searched within 6 m and path shortcuts within 15 m.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    return p;
}

// Our agents, each re-targeted every frame through the engine, against a bare DetourCrowd of the same
// agents on the same mesh re-targeted every 0.5 s. Frames of the two alternate so both see the same machine.
void BM_Chase300Agents(benchmark::State& state) {
    for (auto _ : state) {
        Engine::Reset();
        SceneManager::CreateScene("Bench");
        BuildLevel();
        auto* surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
        // Baking is left to the explicit call below, which has to come before SpawnPoints samples
        // the mesh.
        surface->bakeOnLoad = false;
        surface->Bake();
        const std::vector<Vector3> spawns = SpawnPoints();

        Vector3 target = TargetAt(0);
        for (const Vector3& p : spawns) {
            GameObject* go = GameObject::Create("Zombie");
            go->transform()->SetPosition(p);
            auto* chase = go->AddComponent<ChaseTarget>();
            chase->agent = go->AddComponent<NavMeshAgent>();
            // All agents share the address of the local target, so assigning it once per frame
            // steers the whole group. Engine::Reset runs at the end, while the variable still
            // exists.
            chase->target = &target;
        }

        NavMeshBuildInput input;
        surface->CollectGeometry(input);
        std::string error;
        std::unique_ptr<NavMeshData> bareMesh = NavMeshBuilder::Build(input, surface->settings, error);
        dtCrowd* bare = NavSystem::CreateCrowd(bareMesh->Mesh(), surface->settings.agentRadius);
        const dtCrowdAgentParams params = BareParams();
        for (const Vector3& p : spawns) {
            const float pos[3] = {p.x, p.y, p.z};
            bare->addAgent(pos, &params);
        }
        auto retargetBare = [&](Vector3 t) {
            dtPolyRef ref = 0;
            Vector3 nearest;
            bareMesh->FindNearestAnywhere(t, ref, nearest);
            const float pos[3] = {nearest.x, nearest.y, nearest.z};
            // The agent count is the crowd's capacity and takes in empty slots, hence the check
            // for active ones.
            for (int i = 0; i < bare->getAgentCount(); ++i)
                if (bare->getAgent(i)->active) bare->requestMoveTarget(i, ref, pos);
        };

        double ours = 0, baseline = 0;
        const int retargetEvery = static_cast<int>(std::lround(kBareRetargetSeconds / kFrame));
        // Read before warm-up, unlike the timings, so the rate below divides by the time of all
        // 960 frames.
        const std::uint64_t requestsBefore = NavMesh::PathRequestCount();
        for (int f = 0; f < kWarmupFrames + kMeasuredFrames; ++f) {
            target = TargetAt(f);
            const auto t0 = Clock::now();
            Engine::Tick(kFrame);
            const auto t1 = Clock::now();
            // Retargeting is part of the bare time, as the engine's tick likewise includes its
            // SetDestination calls.
            if (f % retargetEvery == 0) retargetBare(target);
            bare->update(kFrame, nullptr);
            const auto t2 = Clock::now();
            if (f >= kWarmupFrames) {
                ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
                baseline += std::chrono::duration<double, std::milli>(t2 - t1).count();
            }
        }
        state.counters["agents"] = static_cast<double>(spawns.size());
        state.counters["ours_ms"] = ours / kMeasuredFrames;
        state.counters["bare_ms"] = baseline / kMeasuredFrames;
        state.counters["ratio"] = ours / baseline;
        // Searches per agent and second: 300 agents over 16 s make 4800 agent-seconds, so 9600
        // requests would give 2, the rate at which the bare crowd is retargeted.
        state.counters["searches_per_agent_s"] =
            static_cast<double>(NavMesh::PathRequestCount() - requestsBefore) /
            (static_cast<double>(spawns.size()) * (kWarmupFrames + kMeasuredFrames) * kFrame);
        state.counters["bake_ms"] = surface->LastBakeMilliseconds();
        dtFreeCrowd(bare);
        Engine::Reset();
    }
}
// A single iteration holds the bake and all frames, so the counters carry the per-frame results,
// not the time the library prints.
BENCHMARK(BM_Chase300Agents)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bake of that level from its collected geometry.
void BM_Bake100mLevel(benchmark::State& state) {
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    BuildLevel();
    auto* surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
    NavMeshBuildInput input;
    // Collected once outside the timed loop, so the iterations measure the build alone. The
    // surface itself is never baked here.
    surface->CollectGeometry(input);
    int polys = 0, tiles = 0;
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<NavMeshData> data = NavMeshBuilder::Build(input, surface->settings, error);
        // A failed build yields null and is reported as zero polygons and tiles. The counters keep
        // the values of the last iteration.
        polys = data ? data->PolygonCount() : 0;
        tiles = data ? data->TileCount() : 0;
        benchmark::DoNotOptimize(data.get());
    }
    state.counters["tiles"] = tiles;
    state.counters["polys"] = polys;
    Engine::Reset();
}
BENCHMARK(BM_Bake100mLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
