/*
 * Measures an asynchronous load of a 2,000-object JSON scene against building the same objects in
 * code. MakeSceneRoot writes the file. Each iteration then times the direct build, ticks the
 * engine until the load is ready but held back, and times the single tick that activates it. The
 * counters keep the values of the last iteration, and the previous asset root is put back at the
 * end.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "bench/support/FrameStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"

namespace bw {
namespace {

// Its fields span a float, an int, a vector, a list and an object reference, so a load has to
// handle each kind. The names in Reflect are the keys MakeSceneRoot writes; change them together.
class BenchPart : public Component {
public:
    float speed = 0;
    int hits = 0;
    Vector3 offset;
    std::vector<int> steps;
    Ref<GameObject> buddy;
    void Reflect(FieldVisitor& v) override {
        Field(v, "speed", speed);
        Field(v, "hits", hits);
        Field(v, "offset", offset);
        Field(v, "steps", steps);
        Field(v, "buddy", buddy);
    }
};
// The scene file names this type by the string "BenchPart", so the class and that string must stay
// the same.
BW_COMPONENT(BenchPart);

constexpr int kRoots = 200;
constexpr int kChildren = 9;  // 200 roots x (1 + 9) = 2,000 objects

// Writes the scene once into a temporary assets root.
std::string MakeSceneRoot() {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "bw_bench_scene";
    fs::create_directories(root / "scenes");
    nlohmann::json objects = nlohmann::json::array();
    // Only roots get ids, root r having r + 1; each part's buddy refers to the id of its own root.
    int id = 1;
    for (int r = 0; r < kRoots; ++r) {
        nlohmann::json node = {{"id", id++}, {"name", "Root" + std::to_string(r)}, {"position", {r, 0, 0}}};
        nlohmann::json children = nlohmann::json::array();
        for (int c = 0; c < kChildren; ++c) {
            // nlohmann::json turns a brace list made only of string-led pairs into an object and
            // any other into an array: offset becomes an object with x, y and z, steps the array
            // [1,2,3].
            nlohmann::json fields = {{"speed", 0.5 * c},
                                     {"hits", c},
                                     {"offset", {{"x", 1}, {"y", 2}, {"z", 3}}},
                                     {"steps", {1, 2, 3}},
                                     {"buddy", {{"ref", node["id"]}}}};
            children.push_back({{"name", "Part" + std::to_string(c)},
                                {"rotation", {0, 10 * c, 0}},
                                {"components", {{{"type", "BenchPart"}, {"fields", fields}}}}});
        }
        // Must come before the push_back, which stores a copy of the node.
        node["children"] = children;
        objects.push_back(node);
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is returned. It would not create the directory itself, hence the earlier
    // create_directories.
    std::ofstream(root / "scenes" / "Big.json") << nlohmann::json{{"objects", objects}}.dump();
    return root.string();
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The baseline: the same 2,000 objects built directly in code, in one go.
double BuildDirectlyMs() {
    // Resetting here and again at the end leaves no direct-build objects in the engine when the
    // load is timed.
    Engine::Reset();
    SceneManager::CreateScene("Direct");
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < kRoots; ++r) {
        GameObject* root = GameObject::Create("Root" + std::to_string(r));
        root->transform()->SetLocalPosition({static_cast<float>(r), 0, 0});
        for (int c = 0; c < kChildren; ++c) {
            GameObject* part = GameObject::Create("Part" + std::to_string(c), root->transform());
            part->transform()->SetLocalRotation(Quaternion::Euler({0, 10.0f * c, 0}));
            auto* p = part->AddComponent<BenchPart>();
            p->speed = 0.5f * c;
            p->hits = c;
            p->offset = {1, 2, 3};
            p->steps = {1, 2, 3};
            p->buddy = root;
        }
    }
    // Read before the reset, so teardown is not counted.
    double ms = Ms(std::chrono::steady_clock::now() - t0);
    Engine::Reset();
    return ms;
}

void BM_SceneLoad2000(benchmark::State& state) {
    const std::string previousRoot = AssetDatabase::Root();
    AssetDatabase::SetRoot(MakeSceneRoot());
    SceneManager::SetLoadSliceSeconds(0.002);
    double toReady = 0, activation = 0, longest = 0, direct = 0, frames = 0;
    bench::FrameStats loadFrames;
    for (auto _ : state) {
        // Starts the samples afresh, so the report covers one load and not all five.
        loadFrames = {};
        direct = BuildDirectlyMs();
        SceneManager::CreateScene("Boot");
        auto start = std::chrono::steady_clock::now();
        AsyncOperation op = SceneManager::LoadSceneAsync("Big", LoadSceneMode::Additive);
        // Set before the first tick, so activation can't slip into the loading time and is
        // measured alone below.
        op.SetAllowSceneActivation(false);
        frames = 0;
        // IsDone also ends the wait if the operation finishes without stopping at 0.9.
        while (op.Progress() < 0.9f && !op.IsDone()) {
            // Ticks follow each other without sleeping, so the frame count depends on how fast the
            // machine runs them while the load proceeds.
            loadFrames.Time([] { Engine::Tick(1.0 / 60.0); });
            ++frames;
        }
        toReady = Ms(std::chrono::steady_clock::now() - start);
        longest = loadFrames.Max();
        op.SetAllowSceneActivation(true);
        auto a0 = std::chrono::steady_clock::now();
        Engine::Tick(1.0 / 60.0);
        activation = Ms(std::chrono::steady_clock::now() - a0);
        // Activation has exactly one tick to finish. SkipWithError doesn't leave the function, so
        // the reset below still runs.
        if (!op.IsDone() || op.Failed()) state.SkipWithError("the scene did not load");
        Engine::Reset();
    }
    state.counters["objects"] = kRoots * (1 + kChildren);
    state.counters["to_0.9_ms"] = toReady;
    state.counters["frames_to_0.9"] = frames;
    state.counters["activation_frame_ms"] = activation;
    // Frames before activation; most are empty ones waiting for the parse on the worker thread.
    state.counters["longest_build_frame_ms"] = longest;
    state.counters["direct_build_ms"] = direct;
    state.counters["to_0.9_vs_direct"] = direct > 0 ? toReady / direct : 0;
    loadFrames.Report(state, "load_frame");
    AssetDatabase::SetRoot(previousRoot);
}
BENCHMARK(BM_SceneLoad2000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
