#include <benchmark/benchmark.h>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/AdsKit.h"
#include "engine/platform/AnalyticsChannel.h"
#include "engine/platform/GameAnalyticsKit.h"

// What the platform adds to every frame. Baseline: draining an empty dispatcher, which each frame
// does anyway. Compare the others against it.
namespace bw {
namespace {

void BM_PlatformBaselineEmptyDrain(benchmark::State& state) {
    for (auto _ : state) MainThreadDispatcher::Drain();
}
BENCHMARK(BM_PlatformBaselineEmptyDrain);

// A frame in which the ads kit has nothing due: the usual case.
void BM_PlatformAdsAdvanceIdle(benchmark::State& state) {
    Reachability network;
    AdsKit kit(network);
    kit.Initialize();
    kit.Advance(2.0);
    for (auto _ : state) {
        kit.Advance(1.0 / 60.0);
        MainThreadDispatcher::Drain();
    }
}
BENCHMARK(BM_PlatformAdsAdvanceIdle);

// A frame in which the kit raises an event and it is handed to the main thread.
void BM_PlatformAdsAdvanceWithEvent(benchmark::State& state) {
    Reachability network;
    AdsSettings settings;
    settings.loadDelaySeconds = 0.0;
    AdsKit kit(network, settings);
    int handed = 0;
    auto sub = kit.OnAvailabilityChanged.SubscribeOnMainThread([&](AdFormat, bool) { ++handed; });
    kit.Initialize();
    bool fill = false;
    for (auto _ : state) {
        kit.SetFill(AdFormat::Rewarded, fill);
        fill = !fill;
        kit.Advance(1.0 / 60.0);
        MainThreadDispatcher::Drain();
    }
    benchmark::DoNotOptimize(handed);
}
BENCHMARK(BM_PlatformAdsAdvanceWithEvent);

// Queued analytics events (no file), to see what building and stamping one line costs.
void BM_PlatformAnalyticsQueueEvent(benchmark::State& state) {
    GameAnalyticsKit kit;
    for (auto _ : state) kit.ItemObtained("Pistol", 3, AnalyticsReason::Progression);
    benchmark::DoNotOptimize(kit.QueuedCount());
}
BENCHMARK(BM_PlatformAnalyticsQueueEvent);

}  // namespace
}  // namespace bw
