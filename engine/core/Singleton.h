#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace bw {

template <typename T>
T* FindObjectOfType(bool includeInactive = false);

// Managers and scene services: one registered instance per class, held by weak handle so a manager
// destroyed with its scene counts as absent and the next scene's manager can register.
//   class AudioManager : public bw::Component, public bw::Singleton<AudioManager> { ... Awake():
//   CreateSingleton(true) }
template <typename T>
class Singleton {
public:
    static T* Instance() { return instance_.Get(); }
    static bool HasInstance() { return instance_.Get() != nullptr; }
    // For services that fall back to a scene search when their instance is unset or destroyed. While no
    // T exists at all the search cannot find one, so an absent service costs nothing per call.
    static T* InstanceOrFind() {
        if (!instance_.Get() && live_ > 0) instance_ = FindObjectOfType<T>(true);
        return instance_.Get();
    }
    static void ClearInstance() { instance_ = nullptr; }

protected:
    Singleton() { ++live_; }
    Singleton(const Singleton&) { ++live_; }
    Singleton& operator=(const Singleton&) = default;
    ~Singleton() { --live_; }

    // Registers this component. A second live instance logs the error and destroys its own object.
    // `persistent` keeps the object across scene loads.
    bool CreateSingleton(bool persistent = false) {
        T* self = static_cast<T*>(this);
        T* existing = instance_.Get();
        if (existing && existing != self) {
            Log::Error("Instance of this singleton already exists! New: " + self->gameObject()->Name() +
                       " | Existing: " + existing->gameObject()->Name());
            Object::Destroy(self->gameObject());
            return false;
        }
        instance_ = self;
        if (persistent) SceneManager::DontDestroyOnLoad(self->gameObject());
        return true;
    }
    // The variant with the error text of the loader: "Tried to create a second instance of this singleton!"
    bool CreateSingletonWithMessage(const std::string& message) {
        T* self = static_cast<T*>(this);
        T* existing = instance_.Get();
        if (existing && existing != self) {
            Log::Error(message);
            Object::Destroy(self->gameObject());
            return false;
        }
        instance_ = self;
        return true;
    }

private:
    static inline Ref<T> instance_;
    static inline int live_ = 0;  // Ts constructed and not yet freed
};

namespace detail {
template <typename T>
T* FindIn(GameObject* go, bool includeInactive) {
    if (!includeInactive && !go->ActiveInHierarchy()) return nullptr;
    for (auto& c : go->Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) {
            if (includeInactive || c->Enabled()) return t;
        }
    for (Transform* child : go->transform()->Children())
        if (T* t = FindIn<T>(child->gameObject(), includeInactive)) return t;
    return nullptr;
}
template <typename T>
void CollectIn(GameObject* go, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !go->ActiveInHierarchy()) return;
    for (auto& c : go->Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    for (Transform* child : go->transform()->Children())
        CollectIn<T>(child->gameObject(), includeInactive, out);
}
inline std::vector<Scene*> SearchScenes() {
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    if (Scene* p = SceneManager::PersistentScene()) scenes.push_back(p);
    return scenes;
}
}  // namespace detail

// The first component of type T in the loaded scenes (active objects only unless asked).
template <typename T>
T* FindObjectOfType(bool includeInactive) {
    for (Scene* s : detail::SearchScenes())
        for (GameObject* root : s->RootObjects())
            if (T* t = detail::FindIn<T>(root, includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : detail::SearchScenes())
        for (GameObject* root : s->RootObjects()) detail::CollectIn<T>(root, includeInactive, out);
    return out;
}

}  // namespace bw
