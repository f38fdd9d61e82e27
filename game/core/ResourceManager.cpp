/*
 * Keeps queues of ready-made copies and hands them out by tag. Init fills three maps under the
 * same tag: the queue, the template and, for bounded pools, the limit. SpawnFromPool takes the
 * front copy or makes a new one, activates and places it, and puts it at the back. Busy copies
 * therefore stay in their queue, and the active flag alone tells them from free ones.
 */
#include "game/core/ResourceManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/IPooledObject.h"

BW_COMPONENT_NAMED(Brackwater::Managers::ResourceManager, ResourceManager);

namespace Brackwater::Managers {

void ResourceManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "pools", pools);
}

void ResourceManager::Awake() {
    // A manager that is not accepted as the singleton builds no pools.
    if (!CreateSingleton(false)) return;
    Init();
}

bw::GameObject* ResourceManager::MakeCopy(bw::GameObject* prefab) {
    bw::GameObject* copy = bw::Instantiate(prefab);
    // A copy must enter its queue inactive, or SpawnFromPool would take it for a busy one.
    copy->SetActive(false);
    // Unloaded with the level, whichever scene was active when it was made.
    if (copy->GetScene() != gameObject()->GetScene())
        bw::SceneManager::MoveGameObjectToScene(copy, gameObject()->GetScene());
    return copy;
}

void ResourceManager::Init() {
    poolDictionary_.clear();
    objectReferenceDict_.clear();
    bounds_.clear();
    for (const Pool& pool : pools) {
        bw::GameObject* prefab = pool.prefab.Get();
        if (!prefab) {
            bw::Log::Error("ResourceManager: pool \"" + pool.tag + "\" has no template; skipped");
            continue;
        }
        // A second entry would replace the first queue, and the copies already made for it would
        // be lost to the pool.
        if (poolDictionary_.count(pool.tag)) {
            bw::Log::Error("ResourceManager: pool tag \"" + pool.tag +
                           "\" is listed twice; the first is kept");
            continue;
        }
        // With size 5, a maxSize of 3 is logged and ignored, 0 means no bound without a log line,
        // and 8 is stored.
        if (pool.maxSize < 0 || (pool.maxSize > 0 && pool.maxSize < pool.size)) {
            bw::Log::Error("ResourceManager: pool \"" + pool.tag + "\" has maxSize " +
                           std::to_string(pool.maxSize) + ", neither 0 nor at least its size " +
                           std::to_string(pool.size) + "; it grows without bound");
        } else if (pool.maxSize > 0) {
            bounds_[pool.tag] = pool.maxSize;
        }
        std::deque<bw::Ref<bw::GameObject>> queue;
        // A size of 0 leaves an empty queue that is still a valid pool: its first spawn makes the
        // first copy.
        for (int i = 0; i < pool.size; ++i) queue.push_back(MakeCopy(prefab));
        poolDictionary_[pool.tag] = std::move(queue);
        objectReferenceDict_[pool.tag] = prefab;
    }
}

bw::GameObject* ResourceManager::SpawnFromPool(const std::string& tag, bw::Vector3 position,
                                               bw::Transform* parent) {
    auto it = poolDictionary_.find(tag);
    if (it == poolDictionary_.end()) {
        bw::Log::Info(kPoolMissing + tag);
        return nullptr;
    }
    auto& queue = it->second;
    // A copy someone else destroyed (this frame included) is dropped, never handed out.
    while (!queue.empty() && (!queue.front().Get() || queue.front()->IsDestroyRequested())) queue.pop_front();

    bw::GameObject* object = nullptr;
    auto bound = bounds_.find(tag);
    // The queue holds busy and free copies alike, so its size is the pool's whole size. Stored
    // bounds are above 0, so a full queue has a front to look at. With a bound of 3 and a busy
    // front, 2 copies grow to 3, while 3 copies restart the front one.
    const bool full = bound != bounds_.end() && static_cast<int>(queue.size()) >= bound->second;
    if (full && queue.front()->ActiveSelf()) {
        // At the bound the oldest busy copy starts a new life: off and on again restarts its parts.
        object = queue.front().Get();
        queue.pop_front();
        object->SetActive(false);
    } else if (queue.empty() || queue.front()->ActiveSelf()) {
        // Growth, like the choice above, depends on the front copy only; those further back are
        // not looked at.
        bw::GameObject* prefab = objectReferenceDict_[tag].Get();
        if (!prefab) {
            bw::Log::Error("ResourceManager: the template of pool \"" + tag +
                           "\" was destroyed; nothing spawned");
            return nullptr;
        }
        object = MakeCopy(prefab);
    } else {
        object = queue.front().Get();
        queue.pop_front();
    }

    object->SetActive(true);
    object->transform()->SetPosition(position);
    if (parent) object->transform()->SetParent(parent, true);
    // OnObjectSpawn runs once the object is active, placed and parented, so it can rely on all
    // three. Only the first pooled component found is told.
    for (auto& c : object->Components())
        if (auto* pooled = dynamic_cast<IPooledObject*>(c.get())) {
            pooled->OnObjectSpawn();
            break;
        }
    // The object rejoins its queue last, so a spawn of the same tag from within OnObjectSpawn
    // cannot be given this object.
    queue.push_back(object);
    return object;
}

void ResourceManager::UpdatePool(const std::string& tag, bw::GameObject* prefab) {
    auto it = poolDictionary_.find(tag);
    if (it == poolDictionary_.end()) {
        bw::Log::Error("ResourceManager: UpdatePool for \"" + tag + "\", which has no pool; nothing changed");
        return;
    }
    if (!prefab) {
        bw::Log::Error("ResourceManager: UpdatePool for \"" + tag + "\" without a template; nothing changed");
        return;
    }
    auto& queue = it->second;
    // Counted before the queue is cleared, with entries whose copy is already gone, so the pool
    // keeps its length. Copies still in use are destroyed as well.
    std::size_t n = queue.size();
    for (auto& ref : queue)
        if (bw::GameObject* go = ref.Get()) bw::Object::Destroy(go);
    queue.clear();
    for (std::size_t i = 0; i < n; ++i) queue.push_back(MakeCopy(prefab));
}

// Lists busy and free copies in queue order, front first. An unknown tag gives an empty list
// without a log line.
std::vector<bw::GameObject*> ResourceManager::GetObjectReferenceList(const std::string& tag) const {
    std::vector<bw::GameObject*> out;
    auto it = poolDictionary_.find(tag);
    if (it == poolDictionary_.end()) return out;
    for (const auto& ref : it->second)
        if (bw::GameObject* go = ref.Get()) out.push_back(go);
    return out;
}

}  // namespace Brackwater::Managers
