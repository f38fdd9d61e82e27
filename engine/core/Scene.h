#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <functional>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace bw {

class GameObject;
class SceneLoadJob;

// A named list of root objects. Scenes are owned by the SceneManager and outlive their unload as
// "not loaded" records, so a kept Scene* can always be asked IsLoaded().
class Scene {
public:
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    // False while the scene is still being built by a load, and after it was unloaded.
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

    // Starts loading scene `name` from the data layer; the work runs over the next frames. Operations run
    // in the order they were started: one whose activation is held keeps the later ones waiting.
    static AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene on the next frame; an empty operation (and an error) when it is not loaded.
    static AsyncOperation UnloadSceneAsync(Scene* scene);
    static AsyncOperation UnloadSceneAsync(std::string_view name);
    // Where loads get their work: the data layer installs a factory that answers null (and an error text)
    // for a scene that does not exist.
    using SceneSource =
        std::function<std::unique_ptr<SceneLoadJob>(const std::string& name, std::string& error)>;
    static void SetSceneSource(SceneSource source);
    // Main-thread time a load may spend building per frame.
    static void SetLoadSliceSeconds(double seconds);
    static double LoadSliceSeconds();
    // Loads that take the same frames on every run (headless runs and replays): parsing is waited for and
    // the build advances by a fixed amount of work per frame instead of by time.
    static void SetDeterministicLoads(bool deterministic);
    static bool DeterministicLoads();
    // A root object in a scene that is loaded or still being built by a load.
    static GameObject* CreateRoot(Scene* scene, std::string name);
    // A scene that is never loaded: objects built into it never wake (the data check builds there).
    // Discarding tears it down without unload events.
    static Scene* CreateBuildScene(std::string name);
    static void DiscardBuildScene(Scene* scene);

    static Event<Scene*>& SceneLoaded();
    static Event<Scene*>& SceneUnloaded();
    static Event<Scene*, Scene*>& ActiveSceneChanged();

    // Scenes first, then the kept objects, so persistent managers outlive every scene object.
    static void UnloadAll();

private:
    friend class Engine;
    static void MarkLoaded(Scene* scene);
    static void ProcessOperations();
    static void EnsureHook();
};

}  // namespace bw
