/*
 * Keeps live components in three per-frame call lists and a start queue, and collects the ids of
 * objects waiting to be destroyed, all in state shared by the whole file. A component is awoken,
 * then enabled, which queues it for Start; FlushStarts calls Start and only then puts it in the
 * call lists. Leaving a list punches a null hole, and Compact closes the holes later. Teardown
 * takes two calls in order: RunDestroyHooks tells the components, then Free detaches and deletes.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace bw {
namespace {
// Indexed by ComponentLists::List. Entries can be null between a Remove and the next Compact, so
// whoever walks a list must skip nulls.
std::vector<Component*> gLists[3];
std::size_t gHoles[3] = {0, 0, 0};
std::vector<Component*> gStartQueue;
// Entries before the cursor have already been taken by FlushStarts.
std::size_t gStartCursor = 0;
bool gFlushingStarts = false;
std::vector<ObjectId> gPendingDestroy;
// Same order as ComponentLists::List, since one index serves both.
constexpr std::uint32_t kMasks[3] = {kCallUpdate, kCallLateUpdate, kCallFixedUpdate};

// Parents before children, siblings in order. An explicit stack, not recursion: a deep hierarchy must
// not run out of call stack, and each object is visited once.
template <typename F>
void ForSubtree(GameObject* root, F&& f) {
    std::vector<GameObject*> pending{root};
    while (!pending.empty()) {
        GameObject* go = pending.back();
        pending.pop_back();
        f(go);
        const auto& children = go->transform()->Children();
        // Pushed in reverse so that the first child is popped first: for children A and B the
        // stack holds B, A, and all of A's subtree is done before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back((*it)->gameObject());
    }
}
}  // namespace

std::vector<Component*>& ComponentLists::Get(int list) {
    return gLists[list];
}

void ComponentLists::Add(Component* c) {
    std::uint32_t mask = c->type_ ? c->type_->callbacks : 0;
    for (int k = 0; k < 3; ++k) {
        // An index of 0 or more means the component is already in that list, so a repeated Add
        // changes nothing.
        if (!(mask & kMasks[k]) || c->listIndex_[k] >= 0) continue;
        c->listIndex_[k] = static_cast<std::int32_t>(gLists[k].size());
        gLists[k].push_back(c);
    }
}

// Nulls the slot instead of erasing it, so the listIndex_ of the other components stays right and
// a loop going by index loses nothing.
void ComponentLists::Remove(Component* c) {
    for (int k = 0; k < 3; ++k) {
        std::int32_t i = c->listIndex_[k];
        if (i < 0) continue;
        gLists[k][static_cast<std::size_t>(i)] = nullptr;
        c->listIndex_[k] = -1;
        ++gHoles[k];
    }
}

// Slides live entries down in order and rewrites their indices: [A, null, B] becomes [A, B], with
// B's index going from 2 to 1.
void ComponentLists::Compact() {
    for (int k = 0; k < 3; ++k) {
        if (gHoles[k] == 0) continue;
        auto& l = gLists[k];
        std::size_t w = 0;
        for (std::size_t r = 0; r < l.size(); ++r) {
            if (!l[r]) continue;
            l[r]->listIndex_[k] = static_cast<std::int32_t>(w);
            l[w++] = l[r];
        }
        l.resize(w);
        gHoles[k] = 0;
    }
    // During a flush the cursor is in use, so the used-up front of the queue is left for
    // FlushStarts to clear.
    if (!gFlushingStarts && gStartCursor > 0) {
        gStartQueue.erase(gStartQueue.begin(),
                          gStartQueue.begin() + static_cast<std::ptrdiff_t>(gStartCursor));
        gStartCursor = 0;
    }
}

void ComponentLists::QueueStart(Component* c) {
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    gStartQueue.push_back(c);
}

void ComponentLists::Unqueue(Component* c) {
    if (!c->startQueued_) return;
    c->startQueued_ = false;
    for (std::size_t i = gStartCursor; i < gStartQueue.size(); ++i)
        if (gStartQueue[i] == c) gStartQueue[i] = nullptr;
}

void ComponentLists::FlushStarts() {
    // A Start that lands here again may return at once, because the outer loop also reaches
    // whatever was queued meanwhile.
    if (gFlushingStarts) return;
    gFlushingStarts = true;
    while (gStartCursor < gStartQueue.size()) {
        Component* c = gStartQueue[gStartCursor++];
        if (!c) continue;
        // Cleared before the check below, so that a skipped component can be queued again by its
        // next enable.
        c->startQueued_ = false;
        // A component disabled before its turn waits for its next enable.
        if (c->started_ || !c->enableCalled_) continue;
        // Set before the call: a component that disables and re-enables itself inside Start goes
        // straight to the call lists, not back into the queue.
        c->started_ = true;
        c->Start();
        if (c->enableCalled_) Add(c);
    }
    gStartQueue.clear();
    gStartCursor = 0;
    gFlushingStarts = false;
}

void ComponentLists::Clear() {
    for (auto& l : gLists) {
        for (Component* c : l)
            if (c) c->listIndex_[0] = c->listIndex_[1] = c->listIndex_[2] = -1;
        l.clear();
    }
    for (auto& h : gHoles) h = 0;
    for (Component* c : gStartQueue)
        if (c) c->startQueued_ = false;
    gStartQueue.clear();
    gStartCursor = 0;
    gPendingDestroy.clear();
}

void ComponentLists::AwakeComponent(Component* c) {
    if (c->awoken_ || c->destroyRequested_) return;
    c->awoken_ = true;
    c->Awake();
}

void ComponentLists::EnableComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->enableCalled_ || !c->enabled_ || c->destroyed_ || !c->awoken_ || !go || !go->ActiveInHierarchy())
        return;
    // Set, and the component listed, before OnEnable runs, so a component that disables itself
    // there is taken out again and gets its OnDisable.
    c->enableCalled_ = true;
    // Only started components are in the per-frame lists, so the loops need no check.
    if (c->started_)
        Add(c);
    else
        QueueStart(c);
    c->OnEnable();
}

// Leaves a start queue entry in place; FlushStarts drops it when it finds enableCalled_ false.
void ComponentLists::DisableComponent(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    Remove(c);
    c->OnDisable();
}

void ComponentLists::RunDestroyHooks(Component* c) {
    c->destroyRequested_ = true;
    DisableComponent(c);
    Coroutines::StopAllOf(c);
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    } else {
        c->destroyed_ = true;
    }
}

// Two passes, so every component found in the subtree is disabled and has its coroutines stopped
// before the first OnDestroy runs. The index loops reread the size, so a hook that adds a
// component leaves no stale iterator.
void ComponentLists::RunDestroyHooks(GameObject* go) {
    ForSubtree(go, [](GameObject* g) {
        g->destroyRequested_ = true;
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            c->destroyRequested_ = true;
            DisableComponent(c);
            Coroutines::StopAllOf(c);
        }
    });
    ForSubtree(go, [](GameObject* g) {
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    });
}

void ComponentLists::Free(GameObject* go) {
    if (go->freed_) return;
    Transform* t = go->transform();
    if (t->parent_) {
        auto& siblings = t->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        t->parent_ = nullptr;
    } else if (go->scene_) {
        go->scene_->RemoveRoot(go);
    }
    // Every object of the subtree, detached, then deleted children first; each frees its own components.
    std::vector<GameObject*> order{go};
    // The vector grows while it is walked, hence the index. For R with child A and grandchild B it
    // ends as R, A, B, and the reverse loop deletes B, A, R.
    for (std::size_t i = 0; i < order.size(); ++i) {
        Transform* at = order[i]->transform();
        std::vector<Transform*> children = std::move(at->children_);
        at->children_.clear();
        for (Transform* child : children) {
            child->parent_ = nullptr;
            child->gameObject()->scene_ = nullptr;
            if (!child->gameObject()->freed_) order.push_back(child->gameObject());
        }
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        (*it)->freed_ = true;
        delete *it;
    }
}

void ComponentLists::Free(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go) return;
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // Taken out of the vector first, so the list is already consistent when the
            // component's destructor runs.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            return;  // owned frees it here
        }
    }
}

// Holds ids, not pointers, so an object freed before its turn leaves nothing dangling here.
void ComponentLists::QueueDestroy(ObjectId id) {
    gPendingDestroy.push_back(id);
}

// Leaves an empty queue behind; ids queued while the caller works through this batch form the next
// one.
std::vector<ObjectId> ComponentLists::TakePendingDestroys() {
    return std::exchange(gPendingDestroy, {});
}

}  // namespace bw
