/*
 * Drives the frame: Tick advances time, runs the fixed steps that are due, then updates,
 * coroutines, late updates, rendering and destruction in a set order. Other layers join in through
 * hooks, kept per phase and sorted by order. Destruction is deferred, so objects queued during a
 * frame are freed together in FlushDestroyed. Reset and Quit tear down scenes and coroutines, and
 * StateHash condenses the scene state into one number. The hooks, delayed destroys and step
 * accumulator are shared state of the whole process.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace bw {
namespace {
struct Hook {
    std::uint64_t id;
    int order;
    std::function<void()> fn;
};

// Hooks of all phases and hash sources draw ids from one counter, so Remove can search every list
// by id without hitting an unrelated entry.
struct HookLists : detail::EventStateBase {
    std::vector<Hook> phases[static_cast<int>(FramePhase::Count)];
    std::vector<std::pair<std::uint64_t, std::function<std::uint64_t()>>> hashSources;
    std::uint64_t nextId = 0;
    void Remove(std::uint64_t id) override {
        for (auto& list : phases)
            list.erase(std::remove_if(list.begin(), list.end(), [id](const Hook& h) { return h.id == id; }),
                       list.end());
        hashSources.erase(std::remove_if(hashSources.begin(), hashSources.end(),
                                         [id](const auto& h) { return h.first == id; }),
                          hashSources.end());
    }
};

std::shared_ptr<HookLists>& Hooks() {
    static auto h = std::make_shared<HookLists>();
    return h;
}

// Holds an id, not a pointer, because the object may be destroyed by other means before it is due.
struct Scheduled {
    ObjectId id;
    double due;
};
std::vector<Scheduled> gScheduled;
// Frame time not yet used up by fixed steps, carried from one frame to the next.
double gAccumulator = 0;

void RunHooks(FramePhase phase) {
    auto keep = Hooks();
    auto& list = keep->phases[static_cast<int>(phase)];
    if (list.empty()) return;
    // Ids are copied first, as hooks may add or remove others while they run. One added now waits
    // for the next run of the phase.
    std::vector<std::uint64_t> ids;
    ids.reserve(list.size());
    for (auto& h : list) ids.push_back(h.id);
    for (std::uint64_t id : ids) {
        // Looked up again each time: a hook may remove a later one.
        auto& now = keep->phases[static_cast<int>(phase)];
        auto it = std::find_if(now.begin(), now.end(), [id](const Hook& h) { return h.id == id; });
        if (it == now.end()) continue;
        // Copied so that a hook which removes itself does not destroy the function it is running
        // in.
        auto fn = it->fn;
        fn();
    }
}

template <void (Component::*Call)()>
void CallList(int list) {
    auto& l = ComponentLists::Get(list);
    // Components added during the pass lie beyond n and are first called in a later one. The list
    // may grow meanwhile but must not shrink, since l[i] is not checked against the current size;
    // empty slots are skipped.
    const std::size_t n = l.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = l[i];
        if (c) (c->*Call)();
    }
}

template <typename F>
void ForEachComponent(F&& f) {
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    if (Scene* p = SceneManager::PersistentScene()) scenes.push_back(p);
    // Everything is gathered as Refs before the first call, because f may destroy objects or
    // change the hierarchy being walked. Components on inactive objects are included, so callers
    // filter for themselves.
    std::vector<Ref<Component>> all;
    std::function<void(GameObject*)> collect = [&](GameObject* go) {
        for (auto& c : go->Components()) all.emplace_back(c.get());
        for (Transform* child : go->transform()->Children()) collect(child->gameObject());
    };
    for (Scene* s : scenes)
        for (GameObject* root : s->RootObjects()) collect(root);
    for (auto& r : all)
        if (Component* c = r.Get()) f(c);
}

// Continues from the h passed in, so calls can be chained and their order affects the result.
std::uint64_t Fnv(std::uint64_t h, const void* data, std::size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t HashObject(std::uint64_t h, GameObject* go) {
    h = Fnv(h, go->Name().data(), go->Name().size());
    Transform* t = go->transform();
    Vector3 p = t->LocalPosition(), s = t->LocalScale();
    Quaternion r = t->LocalRotation();
    // Packed into a plain float array so that no padding bytes enter the hash. The bits are
    // hashed, not the values, so 0.0 and -0.0 give different results.
    float v[10] = {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z};
    h = Fnv(h, v, sizeof(v));
    unsigned char active = go->ActiveSelf() ? 1 : 0;
    h = Fnv(h, &active, 1);
    for (Transform* child : t->Children()) h = HashObject(h, child->gameObject());
    return h;
}
}  // namespace

Subscription Engine::AddHook(FramePhase phase, int order, std::function<void()> hook) {
    auto& h = Hooks();
    std::uint64_t id = ++h->nextId;
    auto& list = h->phases[static_cast<int>(phase)];
    // upper_bound places a hook after those of equal order, so ties run in the order they were
    // added: adding 0 to the orders 0, 10 gives 0, 0, 10 with the new one second.
    auto pos =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& x) { return o < x.order; });
    list.insert(pos, Hook{id, order, std::move(hook)});
    return Subscription(h, id);
}

Subscription Engine::AddStateHashSource(std::function<std::uint64_t()> source) {
    auto& h = Hooks();
    std::uint64_t id = ++h->nextId;
    h->hashSources.emplace_back(id, std::move(source));
    return Subscription(h, id);
}

// The order of the phases is what game code relies on: input from other threads first, physics
// before Update, coroutines between Update and LateUpdate, and destruction after rendering.
void Engine::Tick(double realDelta) {
    Time::BeginFrame(realDelta);
    // Services that raise work from other threads step first, so it is handed over this frame.
    RunHooks(FramePhase::FrameStart);
    MainThreadDispatcher::Drain();

    const float fixed = Time::FixedDeltaTime();
    gAccumulator += Time::DeltaTime();
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 stays for the next
    // frame. The tiny margin keeps rounding from delaying a step that is due.
    while (gAccumulator + 1e-9 >= fixed && steps < Time::MaxFixedStepsPerFrame()) {
        gAccumulator -= fixed;
        ++steps;
        Time::BeginFixedStep();
        // Start has to come before a component's first FixedUpdate. The flush is repeated before
        // Update for components that arrived during the steps or in a frame without any.
        ComponentLists::FlushStarts();
        CallList<&Component::FixedUpdate>(ComponentLists::FixedUpdate);
        RunHooks(FramePhase::FixedStep);
        Coroutines::ResumeFixedStep();
        Time::EndFixedStep();
    }
    // A long hitch drops the steps it could not run rather than snowballing.
    if (steps == Time::MaxFixedStepsPerFrame()) gAccumulator = std::min<double>(gAccumulator, fixed);

    ComponentLists::FlushStarts();
    CallList<&Component::Update>(ComponentLists::Update);
    Coroutines::ResumeFrame();
    RunHooks(FramePhase::PreLateUpdate);
    CallList<&Component::LateUpdate>(ComponentLists::LateUpdate);
    RunHooks(FramePhase::PostLateUpdate);
    RunHooks(FramePhase::Render);
    Coroutines::ResumeEndOfFrame();
    FlushDestroyed();
    RunHooks(FramePhase::EndOfFrame);
    // Done at the end of the frame, when no CallList pass is walking the lists.
    ComponentLists::Compact();
    Time::EndFrame();
}

void Engine::ScheduleDestroy(ObjectId id, float delay) {
    gScheduled.push_back({id, Time::TimeSinceStart() + delay});
}

void Engine::FlushDestroyed() {
    if (!gScheduled.empty()) {
        double now = Time::TimeSinceStart();
        std::vector<ObjectId> due;
        // Entries stay while they are not yet due and their object still exists; the others move
        // to the back and are dropped.
        auto it = std::stable_partition(gScheduled.begin(), gScheduled.end(), [now](const Scheduled& s) {
            return s.due > now && ObjectTable::Get(s.id) != nullptr;
        });
        for (auto d = it; d != gScheduled.end(); ++d) due.push_back(d->id);
        // Erased before the Destroy calls, so that a new delayed destroy made from within them
        // cannot disturb the partition.
        gScheduled.erase(it, gScheduled.end());
        for (ObjectId id : due) Object::Destroy(ObjectTable::Get(id));
    }
    // Hooks may destroy more: loop until the queue is empty. Within one batch all hooks run before any free.
    for (int guard = 0; guard < 64; ++guard) {
        std::vector<ObjectId> batch = ComponentLists::TakePendingDestroys();
        if (batch.empty()) break;
        for (ObjectId id : batch) {
            Object* o = ObjectTable::Get(id);
            if (auto* go = dynamic_cast<GameObject*>(o))
                ComponentLists::RunDestroyHooks(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                ComponentLists::RunDestroyHooks(c);
        }
        // Ids are looked up again because a hook or an earlier Free in this batch may have removed
        // the object. A null result fails both casts and is skipped.
        for (ObjectId id : batch) {
            Object* o = ObjectTable::Get(id);
            if (auto* go = dynamic_cast<GameObject*>(o))
                ComponentLists::Free(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                ComponentLists::Free(c);
        }
    }
}

namespace {
std::uint64_t gRunNumber = 0;
}

std::uint64_t Engine::RunNumber() {
    return gRunNumber;
}

// Scenes go first, so their objects can still run their destroy hooks while the lists and the
// clock are intact. Hooks, hash sources and event subscribers are not cleared here and carry over
// into the next run.
void Engine::Reset() {
    ++gRunNumber;
    SceneManager::UnloadAll();
    FlushDestroyed();
    Coroutines::Reset();
    ComponentLists::Clear();
    MainThreadDispatcher::Clear();
    // Due times belong to the old clock, which Time::Reset is about to restart.
    gScheduled.clear();
    gAccumulator = 0;
    quitRequested_ = false;
    Time::Reset();
}

void Engine::Quit() {
    // Components hear of the quit before the subscribers of Quitting, and both while the scenes
    // are still loaded.
    ForEachComponent([](Component* c) {
        if (c->IsActiveAndEnabled()) c->OnApplicationQuit();
    });
    Quitting().Raise();
    // Loads in flight end with what they built; routines waiting on them would wait for good, so they
    // end too, and nothing of either outlives the run.
    SceneManager::UnloadAll();
    Coroutines::Reset();
    // Runs after the coroutine reset, so objects destroyed by the destructors of coroutine frames
    // are freed as well.
    FlushDestroyed();
}

void Engine::SetFocus(bool hasFocus) {
    ForEachComponent([hasFocus](Component* c) {
        // Tested just before each call, so a component disabled by an earlier callback is left
        // out.
        if (c->IsActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
    });
    FocusChanged().Raise(hasFocus);
}

void Engine::SetPaused(bool paused) {
    ForEachComponent([paused](Component* c) {
        if (c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
    });
    PauseChanged().Raise(paused);
}

Event<bool>& Engine::FocusChanged() {
    static Event<bool> e;
    return e;
}

Event<bool>& Engine::PauseChanged() {
    static Event<bool> e;
    return e;
}

Event<>& Engine::Quitting() {
    static Event<> e;
    return e;
}

// The result depends on the order of scenes, roots, children and sources, so two runs match when
// all of these come in the same order with the same values. The persistent scene is hashed first.
std::uint64_t Engine::StateHash() {
    std::uint64_t h = 1469598103934665603ull;
    std::vector<Scene*> scenes;
    if (Scene* p = SceneManager::PersistentScene()) scenes.push_back(p);
    for (Scene* s : SceneManager::LoadedScenes()) scenes.push_back(s);
    for (Scene* s : scenes) {
        h = Fnv(h, s->Name().data(), s->Name().size());
        for (GameObject* root : s->RootObjects()) h = HashObject(h, root);
    }
    for (auto& [id, source] : Hooks()->hashSources) {
        std::uint64_t v = source();
        h = Fnv(h, &v, sizeof(v));
    }
    return h;
}

}  // namespace bw
