/*
 * Keeps the process-wide registry of scenes and runs a first-in, first-out queue of asynchronous
 * loads and unloads, stepped by a frame-start hook. A load builds into a scene that is not yet in
 * the loaded list, waits at the ready point, and joins the list only at activation. Immediate
 * unloads, failed loads and the full reset share one teardown routine that runs destroy hooks
 * before freeing objects. Scene records stay allocated after an unload, so queued operations and
 * event handlers can still use their pointers until the full reset frees them.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/AsyncOperationState.h"
#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace bw {
namespace {
struct Scenes {
    // Owns the records; `loaded`, `active` and `persistent` only point into it. Scenes under
    // construction and the persistent scene are here too, but never in `loaded`.
    std::vector<std::unique_ptr<Scene>> all;  // every scene ever made; unloaded ones stay as records
    std::vector<Scene*> loaded;
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    int nextHandle = 1;
    std::deque<std::shared_ptr<AsyncOperation::State>> operations;
    SceneManager::SceneSource source;
    double sliceSeconds = 0.002;
    bool deterministic = false;
    Subscription hook;
};
// Built on the first call, so other static initialisers can use it whatever their order.
Scenes& S() {
    static Scenes s;
    return s;
}
}  // namespace

// The default index of -1 appends, as does one past the end: with three roots, 1 inserts before
// the second and 3 appends.
void Scene::AddRoot(GameObject* go, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(go);
    else
        roots_.insert(roots_.begin() + index, go);
}

void Scene::RemoveRoot(GameObject* go) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
}

Scene* SceneManager::CreateScene(std::string name) {
    auto& s = S();
    std::unique_ptr<Scene> scene(new Scene(std::move(name), s.nextHandle++));
    Scene* raw = scene.get();
    s.all.push_back(std::move(scene));
    s.loaded.push_back(raw);
    // The first scene becomes active without ActiveSceneChanged being raised. SceneLoaded is not
    // raised here either; that is left to MarkLoaded.
    if (!s.active) s.active = raw;
    return raw;
}

void SceneManager::MarkLoaded(Scene* scene) {
    SceneLoaded().Raise(scene);
}

Scene* SceneManager::GetActiveScene() {
    return S().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& s = S();
    // The persistent scene is refused even though it counts as loaded, so it can never become the
    // active one through this call.
    if (!scene || !scene->IsLoaded() || scene == s.persistent) {
        Log::Error("SetActiveScene: the scene is not loaded");
        return false;
    }
    if (s.active == scene) return true;
    Scene* previous = s.active;
    // Stored before the event, so a handler that asks for the active scene already gets the new
    // one.
    s.active = scene;
    ActiveSceneChanged().Raise(previous, scene);
    return true;
}

// Names need not be unique: the earliest loaded match wins. The persistent scene and scenes still
// being built are not searched.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* scene : S().loaded)
        if (scene->Name() == name) return scene;
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    return S().loaded;
}

int SceneManager::SceneCount() {
    return static_cast<int>(S().loaded.size());
}

Scene* SceneManager::PersistentScene() {
    return S().persistent;
}

// Destroy hooks may create new roots in the dying scene, so further passes pick those up. The cap
// of 8 keeps hooks that spawn every time from looping forever.
static void TearDown(Scene* scene) {
    // Phase one: every hook of the scene runs while all its objects still exist.
    for (int pass = 0; pass < 8 && !scene->RootObjects().empty(); ++pass) {
        // A copy, because hooks and frees can change the scene's own list during the loops.
        auto roots = scene->RootObjects();
        for (GameObject* root : roots) ComponentLists::RunDestroyHooks(root);
        // Phase two: free.
        for (GameObject* root : roots) ComponentLists::Free(root);
    }
}

void SceneManager::UnloadSceneImmediate(Scene* scene) {
    auto& s = S();
    if (!scene || !scene->IsLoaded()) return;
    TearDown(scene);
    // Cleared only after the teardown, so destroy hooks still see their scene as loaded, while
    // handlers of the events below see it as unloaded.
    scene->loaded_ = false;
    if (scene == s.persistent) {
        s.persistent = nullptr;
    } else {
        s.loaded.erase(std::remove(s.loaded.begin(), s.loaded.end(), scene), s.loaded.end());
    }
    if (s.active == scene) {
        // The longest-loaded remaining scene takes over. When none is left the active scene is
        // null, and handlers receive null as the new scene.
        s.active = s.loaded.empty() ? nullptr : s.loaded.front();
        ActiveSceneChanged().Raise(scene, s.active);
    }
    SceneUnloaded().Raise(scene);
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    auto& s = S();
    if (!s.persistent) {
        std::unique_ptr<Scene> scene(new Scene("DontDestroyOnLoad", s.nextHandle++));
        s.persistent = scene.get();
        s.all.push_back(std::move(scene));
    }
    // Only roots can change scene, so a child brings its whole hierarchy along.
    GameObject* root = go->transform()->Root()->gameObject();
    MoveGameObjectToScene(root, s.persistent);
}

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) {
    if (!go || !scene || !scene->IsLoaded()) {
        Log::Error("MoveGameObjectToScene: the object or scene is not valid");
        return;
    }
    if (go->transform()->Parent()) {
        Log::Error("MoveGameObjectToScene: '" + go->Name() + "' is not a root object");
        return;
    }
    // Leaving early keeps the object's place among the roots; removing and adding it again would
    // move it to the end.
    if (go->GetScene() == scene) return;
    if (go->GetScene()) go->GetScene()->RemoveRoot(go);
    scene->AddRoot(go);
    go->SetSceneRecursive(scene);
}

void SceneManager::UnloadAll() {
    auto& s = S();
    // Loads in flight are dropped with what they built so far; their scenes were never loaded.
    auto operations = std::move(s.operations);
    s.operations.clear();
    // Callers may still hold these operations, so each is marked done and failed and loses its
    // scene pointer before the records are freed. Their completed event is not raised.
    for (auto& op : operations) {
        if (op->kind == AsyncOperation::State::Kind::Load && op->scene && !op->scene->IsLoaded())
            TearDown(op->scene);
        op->job.reset();
        op->scene = nullptr;
        op->done = op->failed = true;
        op->error = "the engine was reset";
    }
    operations.clear();
    // Iterates a copy, since each unload erases from `s.loaded`. The newest scene goes first.
    auto loaded = s.loaded;
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) UnloadSceneImmediate(*it);
    if (s.persistent) UnloadSceneImmediate(s.persistent);
    // Scenes that were being built but never loaded or discarded still own objects.
    for (auto& scene : s.all)
        if (!scene->IsLoaded()) TearDown(scene.get());
    s.active = nullptr;
    // Frees the records, so no Scene* may be used after this call. Handle numbers keep counting up
    // and are not reused.
    s.all.clear();
    s.loaded.clear();
}

Event<Scene*>& SceneManager::SceneLoaded() {
    static Event<Scene*> e;
    return e;
}
Event<Scene*>& SceneManager::SceneUnloaded() {
    static Event<Scene*> e;
    return e;
}
Event<Scene*, Scene*>& SceneManager::ActiveSceneChanged() {
    static Event<Scene*, Scene*> e;
    return e;
}

}  // namespace bw

namespace bw {
namespace {
using OpState = AsyncOperation::State;

constexpr float kReady = 0.9f;
// The float just below 0.9, so a load at work never reads as ready.
const float kBelowReady = std::nextafter(kReady, 0.0f);

// Expects the operation to be off the queue already. All fields are final and the job is gone
// before handlers run, and a failure also ends with progress 1. Failed loads are logged here.
void Complete(const std::shared_ptr<OpState>& op, bool failed, std::string error = {}) {
    op->done = true;
    op->failed = failed;
    op->error = std::move(error);
    op->progress = 1.0f;
    op->job.reset();
    if (failed) Log::Error(op->error);
    op->completed.Raise(AsyncOperation(op));
}
}  // namespace

void SceneManager::EnsureHook() {
    auto& s = S();
    // Registered on first use and kept for the run: Engine::Reset clears objects, not hooks.
    if (!s.hook.Active()) s.hook = Engine::AddHook(FramePhase::FrameStart, 100, [] { ProcessOperations(); });
}

void SceneManager::SetSceneSource(SceneSource source) {
    S().source = std::move(source);
}

void SceneManager::SetLoadSliceSeconds(double seconds) {
    // A negative budget becomes 0; Step is still called each frame, so the load keeps advancing.
    S().sliceSeconds = seconds < 0 ? 0 : seconds;
}

double SceneManager::LoadSliceSeconds() {
    return S().sliceSeconds;
}

void SceneManager::SetDeterministicLoads(bool deterministic) {
    S().deterministic = deterministic;
}

bool SceneManager::DeterministicLoads() {
    return S().deterministic;
}

GameObject* SceneManager::CreateRoot(Scene* scene, std::string name) {
    if (!scene) {
        Log::Error("CreateRoot: no scene given for '" + name + "'");
        return nullptr;
    }
    auto* go = new GameObject(std::move(name), scene);
    scene->AddRoot(go);
    return go;
}

Scene* SceneManager::CreateBuildScene(std::string name) {
    auto& s = S();
    std::unique_ptr<Scene> scene(new Scene(std::move(name), s.nextHandle++));
    // A new scene starts out as loaded, so the flag is cleared here. Leaving it out of `loaded`
    // also hides it from name lookups and from single-mode unloading.
    scene->loaded_ = false;
    s.all.push_back(std::move(scene));
    return s.all.back().get();
}

void SceneManager::DiscardBuildScene(Scene* scene) {
    if (!scene || scene->IsLoaded()) {
        Log::Error("DiscardBuildScene: not a scene being built");
        return;
    }
    TearDown(scene);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto& s = S();
    EnsureHook();
    auto op = std::make_shared<OpState>();
    op->kind = OpState::Kind::Load;
    op->mode = mode;
    op->sceneName = std::string(name);
    std::string error;
    if (name.empty())
        error = "LoadSceneAsync: no scene name given";
    else if (!s.source)
        error = "LoadSceneAsync: no scene data source to load '" + op->sceneName + "' from";
    else if (!(op->job = s.source(op->sceneName, error)))
        error = "LoadSceneAsync: cannot load scene '" + op->sceneName + "': " + error;
    // The job is set only when a name and a source exist and the source accepts the name;
    // otherwise `error` holds the reason.
    if (op->job) {
        op->scene = CreateBuildScene(op->sceneName);  // built first, loaded at activation
    } else {
        // Fails on the next frame like any other load, so completion handlers see it.
        op->error = std::move(error);
        op->failed = true;
    }
    s.operations.push_back(op);
    return AsyncOperation(op);
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene* scene) {
    auto& s = S();
    if (!scene || !scene->IsLoaded()) {
        Log::Error("UnloadSceneAsync: the scene is not loaded");
        return {};
    }
    if (scene == s.persistent) {
        Log::Error("UnloadSceneAsync: the keep-across-loads scene cannot be unloaded");
        return {};
    }
    // Asking twice for the same scene returns the operation already queued, so both callers wait
    // on one unload.
    for (auto& queued : s.operations)
        if (queued->kind == OpState::Kind::Unload && queued->scene == scene) return AsyncOperation(queued);
    EnsureHook();
    auto op = std::make_shared<OpState>();
    op->kind = OpState::Kind::Unload;
    op->sceneName = scene->Name();
    op->scene = scene;
    s.operations.push_back(op);
    return AsyncOperation(op);
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error("UnloadSceneAsync: no loaded scene named '" + std::string(name) + "'");
        return {};
    }
    return UnloadSceneAsync(scene);
}

// One frame of the operation queue. Returns when the head operation still has work for later frames.
void SceneManager::ProcessOperations() {
    auto& s = S();
    // Failures and unloads finish at once and the loop goes on; a load ends the frame unless it
    // fails. With an unload, a refused load and a good load queued, one frame completes the first
    // two and gives the third its first step.
    while (!s.operations.empty()) {
        std::shared_ptr<OpState> op = s.operations.front();
        if (op->failed) {
            s.operations.pop_front();
            Complete(op, true, op->error);
            continue;
        }
        if (op->kind == OpState::Kind::Unload) {
            s.operations.pop_front();
            // An earlier operation or a direct call may have unloaded the scene meanwhile; the
            // operation then still completes as a success.
            if (op->scene->IsLoaded()) UnloadSceneImmediate(op->scene);
            Complete(op, false);
            continue;
        }
        Scene* scene = op->scene;
        if (!op->ready) {
            SceneLoadJob::Status status = op->job->Step(*scene, s.sliceSeconds);
            if (status == SceneLoadJob::Status::Failed) {
                // The text is copied out first because Complete destroys the job that holds it.
                std::string error =
                    "LoadSceneAsync: cannot load scene '" + op->sceneName + "': " + op->job->Error();
                s.operations.pop_front();
                TearDown(scene);
                op->scene = nullptr;
                Complete(op, true, std::move(error));
                continue;
            }
            if (status == SceneLoadJob::Status::Working) {
                // Work maps onto 0 to 0.9: half done reads 0.45, and a finished fraction that
                // still reports Working stays just under 0.9.
                op->progress = std::min(kBelowReady, kReady * op->job->Fraction());
                return;
            }
            // The ready point is seen by at least one frame before activation, even when it is allowed.
            op->ready = true;
            op->progress = kReady;
            return;
        }
        // The load stays at the head with progress 0.9, blocking everything queued behind it until
        // activation is allowed.
        if (!op->allowActivation) return;
        s.operations.pop_front();
        if (op->mode == LoadSceneMode::Single) {
            // Old scenes go only now, so they stay up during the whole build. With A, B and C
            // loaded and C active, the active scene changes from C to A, then to null, then to the
            // new scene.
            auto others = s.loaded;
            for (auto it = others.rbegin(); it != others.rend(); ++it) UnloadSceneImmediate(*it);
        }
        scene->loaded_ = true;
        s.loaded.push_back(scene);
        if (op->mode == LoadSceneMode::Single || !s.active) {
            Scene* previous = s.active;
            s.active = scene;
            ActiveSceneChanged().Raise(previous, scene);
        }
        // Objects wake once the scene is listed as loaded and, in single mode, active. SceneLoaded
        // follows, then the operation's own completion, which must come last because it releases
        // the job.
        op->job->Activate(*scene);
        SceneLoaded().Raise(scene);
        Complete(op, false);
        // One load's activation per frame; the next operation starts on the next frame.
        return;
    }
}

}  // namespace bw
