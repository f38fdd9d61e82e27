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
#include "engine/physics/Physics.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/ReloadManager.h"
#include "game/combat/projectiles/BulletController.h"
#include "game/combat/projectiles/ProjectileLayers.h"
#include "game/combat/weapons/GunController.h"
#include "game/core/ResourceManager.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"

// A level frame at 50 Hz with 300 registered targets, guns firing across the rows at their own rates (and a
// stress case of five guns at 20 shots a second each), with the level's layer matrix and casing pool.
// Baseline: the same world at 50 Hz with no gun firing; the frame costs are read against it. Counters:
// per-frame median, 99th percentile and maximum, the bullets really in flight, heap allocations per shot,
// and the peak of live casings against the pool's bound.
namespace {

using Brackwater::Managers::ReloadManager;
using Brackwater::Managers::ResourceManager;
using Brackwater::Managers::ZombieManager;
using Brackwater::Player::BulletController;
using Brackwater::Player::GunController;

constexpr int kTargets = 300;
constexpr double kStep = 1.0 / 50.0;
constexpr int kCasingBound = 64;  // the level scenes' bound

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
        // The level's matrix: projectiles meet only ground, enemies and walls; loose pieces (casings and
        // pick-ups on layer 13) never meet each other.
        auto* layers = bw::GameObject::Create("Layers");
        layers->SetActive(false);
        auto* setup = layers->AddComponent<Brackwater::Player::ProjectileLayers>();
        for (int l = 0; l < 32; ++l)
            if (l != 3 && l != 7 && l != 16) setup->ignoredPairs.push_back({8, l});
        for (int l : {0, 7, 8, 13}) setup->ignoredPairs.push_back({13, l});
        layers->SetActive(true);
        bw::GameObject::Create("ZombieManager")->AddComponent<ZombieManager>();
        bw::GameObject::Create("ReloadManager")->AddComponent<ReloadManager>();
        bw::GameObject* pools = bw::GameObject::Create("ResourceManager");
        pools->SetActive(false);
        bw::GameObject* casing =
            bw::Template::Instantiate("templates/weapons/Casing.json", pools->transform());
        casing->SetActive(false);
        resources = pools->AddComponent<ResourceManager>();
        resources->pools.push_back({"Casing", casing, 24, kCasingBound});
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
    ~Range() {
        bw::Engine::Reset();
        bw::Physics::ResetSettings();  // the layer matrix would outlive the reset into later benchmarks
    }

    GunController* Gun(const char* templatePath, float x) {
        bw::GameObject* go = bw::Template::Instantiate(templatePath, bw::Vector3(x, 1, 0), bw::Quaternion());
        auto* gun = go->GetComponent<GunController>();
        gun->Ammo = 1000000;
        gun->SetTotalAmmo(1000000);
        gun->SetCurrentAmmo(1000000);
        gun->CritChance01 = 0.1f;
        gun->damagePerShot = 10;
        bw::Engine::Tick(kStep);
        return gun;
    }
    static int LiveBullets() {
        int n = 0;
        for (auto* b : bw::FindObjectsOfType<BulletController>())
            if (!b->IsDestroyRequested()) ++n;
        return n;
    }
    int LiveCasings() const {
        int n = 0;
        for (bw::GameObject* go : resources->GetObjectReferenceList("Casing"))
            if (go->ActiveSelf()) ++n;
        return n;
    }
    ResourceManager* resources = nullptr;
};

// One gun firing every `interval` seconds of game time.
struct Trigger {
    GunController* gun;
    double interval;
    double wait = 0;
};

void RunFrames(benchmark::State& state, Range& range, std::vector<Trigger> triggers) {
    bw::bench::FrameStats frames;
    long long allocations = 0, shots = 0, inFlightSum = 0, samples = 0;
    int peakCasings = 0, peakInFlight = 0;
    int spin = 0;
    for (auto _ : state) {
        for (Trigger& t : triggers) {
            // Across the rows, alternating sides; a gun never fires faster than its interval allows.
            for (t.wait -= kStep; t.wait <= 0; t.wait += t.interval) {
                const float x = static_cast<float>(spin++ % 31) - 15.0f;
                const long long before = bw::bench::AllocationCount();
                t.gun->ShootThis({x, 1, 40});
                allocations += bw::bench::AllocationCount() - before;
                ++shots;
            }
        }
        frames.Time([] { bw::Engine::Tick(kStep); });
        const int live = Range::LiveBullets();
        inFlightSum += live;
        ++samples;
        peakInFlight = std::max(peakInFlight, live);
        peakCasings = std::max(peakCasings, range.LiveCasings());
    }
    frames.Report(state, "frame");
    state.counters["frame_max_ms"] = frames.Max();
    state.counters["shots_per_s"] = static_cast<double>(shots) / (static_cast<double>(samples) * kStep);
    state.counters["bullets_in_flight"] =
        samples ? static_cast<double>(inFlightSum) / static_cast<double>(samples) : 0;
    state.counters["bullets_in_flight_peak"] = peakInFlight;
    state.counters["allocations_per_shot"] =
        shots ? static_cast<double>(allocations) / static_cast<double>(shots) : 0;
    state.counters["peak_live_casings"] = peakCasings;
    state.counters["casing_bound"] = kCasingBound;
}

void BM_RangeFrameNoFire(benchmark::State& state) {
    Range range;
    RunFrames(state, range, {});
}
BENCHMARK(BM_RangeFrameNoFire)->Iterations(250);

void OwnRate(benchmark::State& state, const char* templatePath) {
    Range range;
    GunController* gun = range.Gun(templatePath, 0);
    RunFrames(state, range, {{gun, gun->FireRateDelayBeforeFiring}});
}

void BM_RangeFramePistolAtItsRate(benchmark::State& state) {
    OwnRate(state, "templates/weapons/pistol_legendary.json");
}
BENCHMARK(BM_RangeFramePistolAtItsRate)->Iterations(250);

void BM_RangeFrameShotgunAtItsRate(benchmark::State& state) {
    OwnRate(state, "templates/weapons/shotgun_common.json");
}
BENCHMARK(BM_RangeFrameShotgunAtItsRate)->Iterations(250);

// Five pistols at 20 shots a second each: hordes and the fastest guns to come.
void BM_RangeFrameFiveGunsTwentyShotsASecond(benchmark::State& state) {
    Range range;
    std::vector<Trigger> triggers;
    for (int i = 0; i < 5; ++i)
        triggers.push_back(
            {range.Gun("templates/weapons/pistol_legendary.json", static_cast<float>(i - 2)), 0.05});
    RunFrames(state, range, triggers);
}
BENCHMARK(BM_RangeFrameFiveGunsTwentyShotsASecond)->Iterations(250);

}  // namespace
