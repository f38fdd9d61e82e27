#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace bw {

class Component;
class GameObject;

// The engine's internal bookkeeping of live components: per-frame call lists, the start queue and the
// deferred-destroy queue. Not for game code.
struct ComponentLists {
    enum List { Update = 0, LateUpdate = 1, FixedUpdate = 2 };
    static std::vector<Component*>& Get(int list);
    static void Add(Component* c);
    static void Remove(Component* c);
    static void Compact();
    static void QueueStart(Component* c);
    static void Unqueue(Component* c);
    // Runs Start for every queued component that is still active and enabled, in queue order; components
    // enabled by a Start join the same flush.
    static void FlushStarts();
    static void Clear();

    static void AwakeComponent(Component* c);
    static void EnableComponent(Component* c);
    static void DisableComponent(Component* c);
    // Disable and OnDestroy for a whole subtree (phase one of a teardown).
    static void RunDestroyHooks(GameObject* go);
    static void RunDestroyHooks(Component* c);
    // Phase two: detach from parent or scene and free.
    static void Free(GameObject* go);
    static void Free(Component* c);

    static void QueueDestroy(ObjectId id);
    static std::vector<ObjectId> TakePendingDestroys();
};

}  // namespace bw
