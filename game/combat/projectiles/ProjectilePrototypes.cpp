/*
 * Builds each projectile template into an object once and copies that object for every later
 * spawn. Get looks in the cache and builds on a miss; Spawn instantiates what Get returns. The
 * prototypes sit under one inactive holder that outlasts scene changes.
 */
#include "game/combat/projectiles/ProjectilePrototypes.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/ObjectTreeBuilder.h"
#include "engine/data/Template.h"

namespace Brackwater::Player {
namespace {
bw::Transform* Holder() {
    static bw::Ref<bw::GameObject> holder;
    // Also true again if the holder was destroyed, in which case a new one is made.
    if (!holder) {
        if (!bw::SceneManager::GetActiveScene()) bw::SceneManager::CreateScene("Untitled");
        bw::GameObject* created = bw::GameObject::Create("Projectile prototypes");
        // Must be inactive before anything is built under it, or the prototypes would wake and act
        // as live projectiles.
        created->SetActive(false);
        bw::SceneManager::DontDestroyOnLoad(created);
        holder = created;
    }
    return holder->transform();
}

std::unordered_map<std::string, bw::Ref<bw::GameObject>>& Cache() {
    static std::unordered_map<std::string, bw::Ref<bw::GameObject>> cache;
    return cache;
}
}  // namespace

bw::GameObject* ProjectilePrototypes::Get(bw::Template& projectile) {
    // A template made in memory has no path: its address names it while it lives.
    const std::string key = projectile.Path().empty()
                                ? "@" + std::to_string(reinterpret_cast<std::uintptr_t>(&projectile))
                                : projectile.Path();
    // References into an unordered_map stay valid when it grows, so the slot can be filled after
    // the build. An empty slot, whether new or left by a destroyed prototype, leads to a build.
    bw::Ref<bw::GameObject>& slot = Cache()[key];
    if (bw::GameObject* built = slot.Get()) return built;
    bw::ObjectTreeBuilder builder({.file = projectile.Path()});
    builder.Add(projectile.Root(), nullptr, Holder());
    builder.BuildAll();
    // The root takes its own active flag, so copies come out live; under the inactive holder nothing wakes.
    builder.Activate();
    slot = builder.FirstRoot();
    return slot.Get();
}

bw::GameObject* ProjectilePrototypes::Spawn(bw::Template& projectile, bw::Vector3 position,
                                            bw::Quaternion rotation, bw::Transform* parent) {
    bw::GameObject* prototype = Get(projectile);
    return prototype ? bw::Instantiate(prototype, position, rotation, parent) : nullptr;
}

}  // namespace Brackwater::Player
