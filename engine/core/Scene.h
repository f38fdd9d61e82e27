#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace bw {

class GameObject;

// A named list of root objects. Scenes are owned by the SceneManager and outlive their unload as
// "not loaded" records, so a kept Scene* can always be asked IsLoaded().
class Scene {
public:
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    bool IsValid() const { return loaded_; }
    const std::vector<GameObject*>& RootObjects() const { return roots_; }
    std::size_t RootCount() const { return roots_.size(); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend struct ComponentLists;
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    void AddRoot(GameObject* go, int index = -1);
    void RemoveRoot(GameObject* go);

    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

// Loaded scenes, the active scene (where new objects go) and the scene of objects kept across loads.
class SceneManager {
public:
    // An empty, loaded scene; the first one made becomes active.
    static Scene* CreateScene(std::string name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static std::vector<Scene*> LoadedScenes();  // in load order, without the keep-across-loads scene
    static int SceneCount();
    // Tears a scene down at once: every destroy hook of the scene runs before any of its objects is freed.
    static void UnloadSceneImmediate(Scene* scene);
    // Moves a root object (or the root of the given object) into the scene that survives every load.
    static void DontDestroyOnLoad(GameObject* go);
    static Scene* PersistentScene();
    static void MoveGameObjectToScene(GameObject* go, Scene* scene);

    static Event<Scene*>& SceneLoaded();
    static Event<Scene*>& SceneUnloaded();
    static Event<Scene*, Scene*>& ActiveSceneChanged();

    // Scenes first, then the kept objects, so persistent managers outlive every scene object.
    static void UnloadAll();

private:
    friend class Engine;
    static void MarkLoaded(Scene* scene);
};

}  // namespace bw
