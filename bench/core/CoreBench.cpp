/*
 * Measures three kinds of frame cost: updating many components, copying and destroying small
 * hierarchies, and resuming many coroutines. Each benchmark resets the engine, fills a new scene,
 * times its frames through FrameStats and resets again, so its objects don't weigh on the next
 * one. Only the component benchmark has baselines, two plain loops that differ in how their
 * objects lie in memory.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/FrameStats.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace bw {
namespace {

class Spinner : public Component {
public:
    float angle = 0;
    float speed = 1;
    void Reflect(FieldVisitor& v) override {
        Field(v, "angle", angle);
        Field(v, "speed", speed);
    }
    // Fetches the frame time for each component, while the plain versions receive it as an
    // argument, so that call is part of the engine's side.
    void Update() override { angle += speed * Time::DeltaTime(); }
};

// The baseline: the same state and work behind a virtual call, in a plain vector.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update(float dt) = 0;
};
// Allocated one after another with nothing between, these tend to sit close together, which
// favours the cache.
struct PlainSpinner : PlainBase {
    float angle = 0, speed = 1;
    void Update(float dt) override { angle += speed * dt; }
};
// The same work in an object laid out like a component (its state behind the base's bookkeeping) and
// allocated among its entity's other allocations, as real objects are.
struct ScatteredSpinner : PlainBase {
    // Never read. It pushes angle and speed as far into the object as a Component's size would.
    char bookkeeping[sizeof(Component)] = {};
    float angle = 0, speed = 1;
    void Update(float dt) override { angle += speed * dt; }
};

void BM_ComponentUpdateAgainstPlainLoop(benchmark::State& state) {
    constexpr int kCount = 10000;
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    for (int i = 0; i < kCount; ++i) GameObject::Create("s")->AddComponent<Spinner>();
    std::vector<std::unique_ptr<PlainBase>> plain, scattered;
    std::vector<std::unique_ptr<char[]>> fillers;
    for (int i = 0; i < kCount; ++i) plain.push_back(std::make_unique<PlainSpinner>());
    for (int i = 0; i < kCount; ++i) {
        // The filler spaces consecutive spinners by about one entity's allocations. The vector
        // must keep the fillers: if they were freed here, the allocator could give their space to
        // the next spinner and close the gap.
        fillers.push_back(std::make_unique<char[]>(sizeof(GameObject) + sizeof(Transform)));
        scattered.push_back(std::make_unique<ScatteredSpinner>());
    }
    Time::SetTimeScale(0);  // no fixed steps: the frame's cost is the update pass
    // Takes first-frame work out of the samples.
    Engine::Tick(1.0 / 60);
    bench::FrameStats engine, baseline, laidOut;
    for (auto _ : state) {
        engine.Time([] { Engine::Tick(1.0 / 60); });
        baseline.Time([&] {
            for (auto& p : plain) p->Update(1.0f / 60);
            benchmark::ClobberMemory();
        });
        laidOut.Time([&] {
            for (auto& p : scattered) p->Update(1.0f / 60);
            benchmark::ClobberMemory();
        });
    }
    engine.Report(state, "engine");
    baseline.Report(state, "plain");
    state.counters["ratio_median"] = engine.Median() / baseline.Median();
    // Read with ratio_median, this separates the cost of memory layout from the cost of the
    // engine's own dispatch.
    state.counters["ratio_vs_same_layout"] = engine.Median() / laidOut.Median();
    Engine::Reset();
}
BENCHMARK(BM_ComponentUpdateAgainstPlainLoop)->Iterations(300)->Unit(benchmark::kMillisecond);

// Each frame makes 1,000 copies of a ten-object template, requests their destruction and ticks
// once. The tick is inside the timed block, so work that Destroy leaves to the frame is counted
// too.
void BM_InstantiateAndDestroyTemplates(benchmark::State& state) {
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    GameObject* original = GameObject::Create("template");
    original->AddComponent<Spinner>();
    for (int i = 0; i < 9; ++i) GameObject::Create("part", original->transform())->AddComponent<Spinner>();
    // Keeps the template's own ten spinners out of the measured frames; each copy is switched on
    // by itself.
    original->SetActive(false);
    bench::FrameStats frames;
    for (auto _ : state) {
        frames.Time([&] {
            for (int i = 0; i < 1000; ++i) {
                GameObject* copy = Instantiate(original, nullptr);
                copy->SetActive(true);
                Object::Destroy(copy);
            }
            Engine::Tick(1.0 / 60);
        });
    }
    frames.Report(state, "frame");
    // 1,000 copies of 1 + 9 objects, written by hand, so it must follow any change to either loop.
    state.counters["objects_per_frame"] = 10000;
    Engine::Reset();
}
BENCHMARK(BM_InstantiateAndDestroyTemplates)->Iterations(30)->Unit(benchmark::kMillisecond);

// Never finishes by itself: each resume goes round the loop once and suspends again, so the number
// of waiting coroutines stays constant from frame to frame.
Task<> Sleeper() {
    for (;;) co_await NextFrame();
}

void BM_ResumeSuspendedCoroutines(benchmark::State& state) {
    constexpr int kCount = 100000;
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    // Has no Update of its own; it only gives the coroutines a component to run on.
    class Host : public Component {};
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < kCount; ++i) host->StartCoroutine(Sleeper());
    Time::SetTimeScale(0);
    bench::FrameStats frames;
    for (auto _ : state) frames.Time([] { Engine::Tick(1.0 / 60); });
    frames.Report(state, "frame");
    state.counters["coroutines"] = kCount;
    Engine::Reset();
}
BENCHMARK(BM_ResumeSuspendedCoroutines)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
