#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/FrameStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/ResourceManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/items/ScriptableLootTable.h"
#include "game/world/pickups/CollectableSkull.h"

// Forty enemies die at once, each dropping a full spray of cash (35 coins) and its pooled skull; every
// pick-up auto-collects, so the measured frames hold the launch, the flight and the collection of all
// 1,440. Baseline: the same level frames with nothing dropped. Frames are timed one by one.
namespace {

using Brackwater::GeneralGameplay::CollectableSkull;
using Brackwater::GeneralGameplay::ScriptableLootTable;
using Brackwater::Managers::ResourceManager;

constexpr int kKills = 40;
constexpr int kFrames = 420;  // 7 s: every pick-up has landed by then

class DropLevel {
public:
    DropLevel() {
        bw::Engine::Reset();
        bw::AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
        bw::SceneManager::CreateScene("Bench");
        bw::GameObject* floor = bw::GameObject::Create("Floor");
        floor->transform()->SetLocalScale({200, 1, 200});
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<bw::BoxCollider>();
        bw::Template::Instantiate("templates/player/Player.json", bw::Vector3(), bw::Quaternion());
        bw::GameObject* skull = bw::Template::Instantiate("templates/pickups/Skull.json");
        skull->SetActive(false);
        bw::GameObject* go = bw::GameObject::Create("Pools");
        go->SetActive(false);
        pools = go->AddComponent<ResourceManager>();
        pools->pools.push_back({"Skull", skull, kKills});
        go->SetActive(true);
        cash = bw::AssetDatabase::Load<ScriptableCurrency>("data/currencies/Cash.json");
        drop.CurrencyDrops.emplace_back(cash, 35);
        for (int i = 0; i < 60; ++i) bw::Engine::Tick(1.0 / 60.0);
    }
    ~DropLevel() { bw::Engine::Reset(); }

    void KillAll() {
        for (int i = 0; i < kKills; ++i) {
            const bw::Vector3 at{static_cast<float>(i % 8) * 2.0f - 8.0f, 1.0f,
                                 6.0f + static_cast<float>(i / 8) * 2.0f};
            auto* skull = pools->SpawnFromPool("Skull", at)->GetComponent<CollectableSkull>();
            skull->OnZombieLaunch({0, 0, 4});
            skull->SetCollectOnDrop(true);
            ScriptableLootTable::DoDrop(drop, at, "Gameplay", "Drop", bw::AnalyticsReason::Progression, true,
                                        -1, 0);
        }
    }

    ResourceManager* pools = nullptr;
    std::shared_ptr<ScriptableCurrency> cash;
    ScriptableLootTable::DropRarity drop;
};

void Run(benchmark::State& state, bool withDrops) {
    bw::bench::FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        DropLevel level;
        state.ResumeTiming();
        stats.Time([&] {
            if (withDrops) level.KillAll();
            bw::Engine::Tick(1.0 / 60.0);
        });
        for (int f = 1; f < kFrames; ++f) stats.Time([] { bw::Engine::Tick(1.0 / 60.0); });
    }
    stats.Report(state, "frame");
    state.counters["frame_max_ms"] = stats.Max();
}

void BM_LevelFramesWithoutDrops(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_LevelFramesWithoutDrops)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_FortyKillsDropAndCollect(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_FortyKillsDropAndCollect)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
