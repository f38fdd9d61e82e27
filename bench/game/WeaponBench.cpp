#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/ReloadManager.h"
#include "game/combat/projectiles/BulletController.h"
#include "game/combat/projectiles/ProjectileLayers.h"
#include "game/combat/weapons/GunController.h"
#include "game/core/ResourceManager.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"

// A level frame at 50 Hz with 300 registered targets and 200 bullets kept in flight through them, fired by a
// fast pistol or a 5-pellet shotgun. Baseline: the same world at 50 Hz with no gun firing; the frame costs
// are read against it. Counters: per-frame median and 99th percentile, heap allocations per shot, and the
// peak sizes of the casing pool.
namespace {

using Brackwater::Managers::ReloadManager;
using Brackwater::Managers::ResourceManager;
using Brackwater::Managers::ZombieManager;
using Brackwater::Player::BulletController;
using Brackwater::Player::GunController;

constexpr int kTargets = 300;
constexpr int kInFlight = 200;
constexpr double kStep = 1.0 / 50.0;

class Range {
public:
    Range() {
        bw::Engine::Reset();
        bw::AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
        bw::SceneManager::CreateScene("Bench");
        bw::Time::SetFixedDeltaTime(static_cast<float>(kStep));
        bw::GameObject* floor = bw::GameObject::Create("Floor");
        floor->SetLayer(3);
        floor->transform()->SetLocalScale({200, 1, 200});
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<bw::BoxCollider>();
        auto* layers = bw::GameObject::Create("Layers");
        layers->SetActive(false);
        auto* setup = layers->AddComponent<Brackwater::Player::ProjectileLayers>();
        for (int l = 0; l < 32; ++l)
            if (l != 3 && l != 7 && l != 16) setup->ignoredPairs.push_back({8, l});
        layers->SetActive(true);
        bw::GameObject::Create("ZombieManager")->AddComponent<ZombieManager>();
        bw::GameObject::Create("ReloadManager")->AddComponent<ReloadManager>();
        bw::GameObject* pools = bw::GameObject::Create("ResourceManager");
        pools->SetActive(false);
        bw::GameObject* casing =
            bw::Template::Instantiate("templates/weapons/Casing.json", pools->transform());
        casing->SetActive(false);
        resources = pools->AddComponent<ResourceManager>();
        resources->pools.push_back({"Casing", casing, 24});
        pools->SetActive(true);
        // Ten rows of thirty, 3 m to 30 m ahead; they never die.
        for (int i = 0; i < kTargets; ++i) {
            bw::Vector3 at(static_cast<float>(i % 30) - 15.0f, 0, 3.0f + static_cast<float>(i / 30) * 3.0f);
            bw::GameObject* t =
                bw::Template::Instantiate("templates/zombies/TargetDummy.json", at, bw::Quaternion());
            if (auto* h = t->GetComponent<Brackwater::Zombies::EnemyHealthController>())
                h->SetMaxHealth(1e30f);
        }
        bw::Engine::Tick(kStep);
    }
    ~Range() { bw::Engine::Reset(); }

    GunController* Gun(const char* templatePath) {
        bw::GameObject* go = bw::Template::Instantiate(templatePath, bw::Vector3(0, 1, 0), bw::Quaternion());
        auto* gun = go->GetComponent<GunController>();
        gun->Ammo = 1000000;
        gun->SetTotalAmmo(1000000);
        gun->SetCurrentAmmo(1000000);
        gun->CritChance01 = 0.1f;
        gun->damagePerShot = 10;
        bw::Engine::Tick(kStep);
        return gun;
    }
    static int Live() {
        int n = 0;
        for (auto* b : bw::FindObjectsOfType<BulletController>())
            if (!b->IsDestroyRequested()) ++n;
        return n;
    }
    ResourceManager* resources = nullptr;
};

void RunFrames(benchmark::State& state, GunController* gun) {
    bw::bench::FrameStats frames;
    long long allocations = 0;
    long long shots = 0;
    std::size_t peakCasings = 0;
    int spin = 0;
    for (auto _ : state) {
        if (gun) {
            // Keep the flight full: fire across the rows, alternating sides.
            int live = Range::Live();
            while (live < kInFlight) {
                const float x = static_cast<float>(spin++ % 31) - 15.0f;
                const long long before = bw::bench::AllocationCount();
                gun->ShootThis({x, 1, 40});
                allocations += bw::bench::AllocationCount() - before;
                ++shots;
                live += gun->NumberBulletsPerShot;
            }
        }
        frames.Time([] { bw::Engine::Tick(kStep); });
        if (auto* r = ResourceManager::Instance())
            peakCasings = std::max(peakCasings, r->GetObjectReferenceList("Casing").size());
    }
    frames.Report(state, "frame");
    state.counters["allocations_per_shot"] =
        shots ? static_cast<double>(allocations) / static_cast<double>(shots) : 0;
    state.counters["peak_casing_pool"] = static_cast<double>(peakCasings);
}

void BM_RangeFrameNoFire(benchmark::State& state) {
    Range range;
    RunFrames(state, nullptr);
}
BENCHMARK(BM_RangeFrameNoFire)->Iterations(100);

void BM_RangeFrameFastGun(benchmark::State& state) {
    Range range;
    GunController* gun = range.Gun("templates/weapons/pistol_legendary.json");
    gun->FireRateDelayBeforeFiring = 0.05f;
    RunFrames(state, gun);
}
BENCHMARK(BM_RangeFrameFastGun)->Iterations(100);

void BM_RangeFrameShotgunFivePellets(benchmark::State& state) {
    Range range;
    GunController* gun = range.Gun("templates/weapons/shotgun_common.json");
    gun->NumberBulletsPerShot = 5;
    RunFrames(state, gun);
}
BENCHMARK(BM_RangeFrameShotgunFivePellets)->Iterations(100);

}  // namespace
