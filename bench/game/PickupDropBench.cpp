#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/FrameStats.h"
#include "bench/support/HordeLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/physics/Physics.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/ResourceManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/items/ScriptableLootTable.h"
#include "game/world/pickups/CollectableCurrency.h"
#include "game/world/pickups/CollectableSkull.h"
#include "game/world/zombies/ZombieController.h"
#include "game/world/zombies/ZombieManager.h"
#include "game/world/zombies/ZombieStateManager.h"

// Forty enemies die at once beside the player, each dropping a full spray of cash (35 coins) and its pooled
// skull, while 260 more chase it; every pick-up auto-collects. Frames are timed one by one from the kill
// to the frame the last coin is collected (median, 99th percentile, maximum). Baseline: the same level
// frames with nothing dropped. The level's layer matrix keeps loose pick-ups from meeting each other.
namespace {

using Brackwater::GeneralGameplay::CollectableCurrency;
using Brackwater::GeneralGameplay::CollectableSkull;
using Brackwater::GeneralGameplay::ScriptableLootTable;
using Brackwater::Managers::ResourceManager;
using Brackwater::Zombies::ZombieController;
using Brackwater::Zombies::ZombieStateManager;

constexpr int kKills = 40;
constexpr int kChasers = 260;
constexpr int kMaxFrames = 900;       // 15 s: every coin is in long before
constexpr int kBaselineFrames = 120;  // about as long as the coins take

class DropLevel {
public:
    DropLevel() {
        bw::Engine::Reset();
        bw::AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
        bw::SceneManager::CreateScene("Bench");
        bw::bench::BuildHordeLevel(bw::bench::HordeLevelBoxes());
        for (int l : {0, 7, 8, 13}) bw::Physics::IgnoreLayerCollision(13, l);
        bw::GameObject::Create("ZombieManager")->AddComponent<Brackwater::Managers::ZombieManager>();
        bw::GameObject* player =
            bw::Template::Instantiate("templates/player/Player.json", bw::Vector3(), bw::Quaternion());
        if (auto* pc = player->GetComponent<Brackwater::Player::PlayerController>())
            if (auto* health = pc->PlayerHealthController()) health->AddInvincibilityBlocker(this, false);
        bw::GameObject* skull = bw::Template::Instantiate("templates/pickups/Skull.json");
        skull->SetActive(false);
        bw::GameObject* go = bw::GameObject::Create("Pools");
        go->SetActive(false);
        pools = go->AddComponent<ResourceManager>();
        pools->pools.push_back({"Skull", skull, kKills});
        go->SetActive(true);
        std::vector<ZombieController*> zombies;
        for (const bw::Vector3& p : bw::bench::HordeSpawnPoints(kChasers))
            zombies.push_back(bw::Template::Instantiate("templates/zombies/Walker.json", p, bw::Quaternion())
                                  ->GetComponent<ZombieController>());
        bw::Engine::Tick(1.0 / 60.0);
        for (auto* z : zombies) z->ZombieStateManager()->SetState(ZombieStateManager::ZombieState::Chasing);
        cash = bw::AssetDatabase::Load<ScriptableCurrency>("data/currencies/Cash.json");
        drop.CurrencyDrops.emplace_back(cash, 35);
        for (int i = 0; i < 60; ++i) bw::Engine::Tick(1.0 / 60.0);
    }
    ~DropLevel() {
        bw::Engine::Reset();
        bw::Physics::ResetSettings();
    }

    // Forty kills in a ring of 5 m around the player, a typical bomb or horde clear.
    void KillAll() {
        for (int i = 0; i < kKills; ++i) {
            const float angle = static_cast<float>(i) * 6.2831853f / kKills;
            const bw::Vector3 at{5.0f * std::cos(angle), 1.0f, 5.0f * std::sin(angle)};
            auto* skull = pools->SpawnFromPool("Skull", at)->GetComponent<CollectableSkull>();
            skull->OnZombieLaunch({0, 0, 4});
            skull->SetCollectOnDrop(true);
            ScriptableLootTable::DoDrop(drop, at, "Gameplay", "Drop", bw::AnalyticsReason::Progression, true,
                                        -1, 0);
        }
    }
    static int CoinsLeft() {
        int n = 0;
        for (auto* c : bw::FindObjectsOfType<CollectableCurrency>())
            if (!c->IsDestroyRequested() && !c->IsCollected()) ++n;
        return n;
    }

    ResourceManager* pools = nullptr;
    std::shared_ptr<ScriptableCurrency> cash;
    ScriptableLootTable::DropRarity drop;
};

void Run(benchmark::State& state, bool withDrops) {
    bw::bench::FrameStats stats;
    int collectedAfter = 0;  // frames from the kill to the last coin
    for (auto _ : state) {
        state.PauseTiming();
        DropLevel level;
        state.ResumeTiming();
        stats.Time([&] {
            if (withDrops) level.KillAll();
            bw::Engine::Tick(1.0 / 60.0);
        });
        // With drops: until the last coin is in; without: about as many frames as that takes.
        int f = 1;
        const int frames = withDrops ? kMaxFrames : kBaselineFrames;
        for (; f < frames && (!withDrops || DropLevel::CoinsLeft() > 0); ++f)
            stats.Time([] { bw::Engine::Tick(1.0 / 60.0); });
        collectedAfter = f;
    }
    stats.Report(state, "frame");
    state.counters["frame_max_ms"] = stats.Max();
    state.counters["frames_to_last_coin"] = collectedAfter;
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
