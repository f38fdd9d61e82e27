/*
 * Times a level frame plus the spawning of 17 effects, once with new copies and delayed
 * destruction, once with a ResourceManager pool whose objects return by being deactivated.
 * LevelWorld supplies the same floor, player and inactive prefab to both, and Spot gives both the
 * same sequence of positions.
 */
#include <benchmark/benchmark.h>

#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ResourceManager.h"

// A level frame with the player running and 1,000 short-lived effects a second (17 a frame at 60 fps),
// each living 30 frames. Baseline: the same effects made by Instantiate and removed by Destroy; compare
// the pooled run against it.
namespace {

using Brackwater::Managers::ResourceManager;

constexpr int kPerFrame = 17;
// At 60 ticks a second this is half a second, the delay given to Destroy; the pooled run counts
// the same life in objects, 17 x 30 = 510.
constexpr int kLifeFrames = 30;

class LevelWorld {
public:
    LevelWorld() {
        bw::Engine::Reset();
        // The player template's path is relative to this root, so it is set before anything is
        // instantiated.
        bw::AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
        bw::SceneManager::CreateScene("Bench");
        bw::GameObject* floor = bw::GameObject::Create("Floor");
        floor->transform()->SetLocalScale({200, 1, 200});
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<bw::BoxCollider>();
        bw::Template::Instantiate("templates/player/Player.json", bw::Vector3(), bw::Quaternion());
        prefab = bw::GameObject::Create("Blood");
        prefab->AddComponent<bw::MeshFilter>();
        prefab->AddComponent<bw::MeshRenderer>();
        prefab->SetActive(false);
    }
    ~LevelWorld() { bw::Engine::Reset(); }
    bw::GameObject* prefab = nullptr;
};

// Walks a 20 by 20 grid row by row and starts over after 400: i = 437 gives x = 17 and z = 21 % 20
// = 1.
bw::Vector3 Spot(int i) {
    return {static_cast<float>(i % 20), 0.5f, static_cast<float>(i / 20 % 20)};
}

void BM_EffectsByInstantiateAndDestroy(benchmark::State& state) {
    LevelWorld world;
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPerFrame; ++i, ++n) {
            bw::GameObject* go = bw::Instantiate(world.prefab, Spot(n), bw::Quaternion());
            go->SetActive(true);
            bw::Object::Destroy(go, kLifeFrames / 60.0f);
        }
        bw::Engine::Tick(1.0 / 60.0);
    }
}
// The library chooses the iteration count, so the first frames, with fewer effects alive, are
// timed as well.
BENCHMARK(BM_EffectsByInstantiateAndDestroy);

void BM_EffectsFromPool(benchmark::State& state) {
    LevelWorld world;
    bw::GameObject* go = bw::GameObject::Create("ResourceManager");
    // Stays inactive until the pool is listed, so the manager first becomes active with its list
    // filled.
    go->SetActive(false);
    auto* pools = go->AddComponent<ResourceManager>();
    pools->pools.push_back({"Blood", world.prefab, kPerFrame * kLifeFrames});
    go->SetActive(true);
    std::deque<bw::GameObject*> live;
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPerFrame; ++i, ++n) live.push_back(pools->SpawnFromPool("Blood", Spot(n)));
        // The oldest frame's effects end and go back by deactivating.
        while (static_cast<int>(live.size()) > kPerFrame * kLifeFrames) {
            // The deque is in spawn order, so the front is the oldest.
            live.front()->SetActive(false);
            live.pop_front();
        }
        bw::Engine::Tick(1.0 / 60.0);
    }
}
BENCHMARK(BM_EffectsFromPool);

}  // namespace
