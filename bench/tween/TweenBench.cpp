/*
 * Measures what the tween system costs over a hand-written loop. Both run in each iteration on
 * their own set of objects, so a change in machine load tends to hit both, and the ratio of their
 * medians is reported.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/FrameStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace bw {
namespace {

// 500 looping local moves stepped by the tween system against a bare loop doing the same easing and lerp
// into the same transforms.
void BM_TweensAgainstBareInterpolation(benchmark::State& state) {
    constexpr int kCount = 500;
    Engine::Reset();
    Tweens::Reset();
    SceneManager::CreateScene("Bench");
    std::vector<Transform*> tweened, plain;
    for (int i = 0; i < kCount; ++i) {
        Transform* t = GameObject::Create("t")->transform();
        tweened.push_back(t);
        Tweens::LocalMove(t, {10, 5, float(i)}, 2.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
        plain.push_back(GameObject::Create("p")->transform());
    }
    // The bare loop keeps a clock per object, as each tween does.
    std::vector<float> elapsed(kCount, 0.0f);
    const float dt = 1.0f / 60;
    bench::FrameStats tweens, baseline;
    for (auto _ : state) {
        // Called directly instead of through an engine tick, so the rest of a frame stays out of
        // the figure.
        tweens.Time([&] { Tweens::Update(dt, dt); });
        baseline.Time([&] {
            for (int i = 0; i < kCount; ++i) {
                elapsed[i] += dt;
                // Two-second passes, each odd one played backwards: 3.5 s is pass 1 at 0.75,
                // mirrored to 0.25, the yoyo the tweens are set to.
                float loop = std::floor(elapsed[i] / 2.0f);
                float t = (elapsed[i] - loop * 2.0f) / 2.0f;
                if (static_cast<int>(loop) % 2 == 1) t = 1 - t;
                float e = Easing::Evaluate(Ease::InOutQuad, t);
                plain[i]->SetLocalPosition(Vector3::LerpUnclamped({}, {10, 5, float(i)}, e));
            }
            // Makes the compiler treat the written positions as observed, so it cannot drop the
            // stores.
            benchmark::ClobberMemory();
        });
    }
    tweens.Report(state, "tweens");
    baseline.Report(state, "bare");
    state.counters["ratio_median"] = tweens.Median() / baseline.Median();
    state.counters["tweens"] = kCount;
    Tweens::Reset();
    Engine::Reset();
}
BENCHMARK(BM_TweensAgainstBareInterpolation)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
