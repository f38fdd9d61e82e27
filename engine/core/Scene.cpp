#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace bw {
namespace {
struct Scenes {
    std::vector<std::unique_ptr<Scene>> all;  // every scene ever made; unloaded ones stay as records
    std::vector<Scene*> loaded;
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    int nextHandle = 1;
};
Scenes& S() {
    static Scenes s;
    return s;
}
}  // namespace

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
    if (!scene || !scene->IsLoaded() || scene == s.persistent) {
        Log::Error("SetActiveScene: the scene is not loaded");
        return false;
    }
    if (s.active == scene) return true;
    Scene* previous = s.active;
    s.active = scene;
    ActiveSceneChanged().Raise(previous, scene);
    return true;
}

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

static void TearDown(Scene* scene) {
    // Phase one: every hook of the scene runs while all its objects still exist.
    for (int pass = 0; pass < 8 && !scene->RootObjects().empty(); ++pass) {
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
    scene->loaded_ = false;
    if (scene == s.persistent) {
        s.persistent = nullptr;
    } else {
        s.loaded.erase(std::remove(s.loaded.begin(), s.loaded.end(), scene), s.loaded.end());
    }
    if (s.active == scene) {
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
    if (go->GetScene() == scene) return;
    if (go->GetScene()) go->GetScene()->RemoveRoot(go);
    scene->AddRoot(go);
    go->SetSceneRecursive(scene);
}

void SceneManager::UnloadAll() {
    auto& s = S();
    auto loaded = s.loaded;
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) UnloadSceneImmediate(*it);
    if (s.persistent) UnloadSceneImmediate(s.persistent);
    s.active = nullptr;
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
