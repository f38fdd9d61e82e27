/*
 * Builds game objects, keeps their active state in step with their ancestors, and sends components
 * the wake, enable and disable calls that follow. Create and CreateInScene construct an object
 * that already holds its Transform and link it to a parent or to a scene's root list. Attach wakes
 * a component added to an object that is active in the hierarchy; RefreshActive wakes the
 * components of an object that becomes so. The lookups walk root objects depth first. Destruction
 * goes through ComponentLists, either queued by id or at once.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace bw {

// The Transform is marked as already awoken, enabled and started, and it is the first entry in
// components_; the destructor and the copying code rely on index 0 being the Transform.
GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) {
    SetName(std::move(name));
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->type_ = &ComponentTypeOf<Transform>("Transform");
    t->awoken_ = true;
    t->enableCalled_ = true;
    t->started_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Other components before the transform, newest first, as they were added.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

// A destroyed parent logs an error and the object becomes a root of the active scene instead, so
// the result is never null, unlike that of CreateInScene.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (parent) {
        if (parent->gameObject()->freed_ || !parent->gameObject()->GetScene()) {
            Log::Error("GameObject '" + name + "' cannot be created under a destroyed parent");
            parent = nullptr;
        }
    }
    Scene* scene = parent ? parent->gameObject()->GetScene() : SceneManager::GetActiveScene();
    if (!scene) scene = SceneManager::CreateScene("Untitled");
    auto* go = new GameObject(std::move(name), scene);
    if (parent) {
        // Set directly, without RefreshActive: the new object has no component to wake yet.
        go->activeInHierarchy_ = parent->gameObject()->ActiveInHierarchy();
        parent->children_.push_back(go->transform_);
        go->transform_->parent_ = parent;
    } else {
        scene->AddRoot(go);
    }
    return go;
}

GameObject* GameObject::CreateInScene(std::string name, Scene* scene) {
    if (!scene || !scene->IsLoaded()) {
        Log::Error("GameObject '" + name + "' cannot be created in a scene that is not loaded");
        return nullptr;
    }
    auto* go = new GameObject(std::move(name), scene);
    scene->AddRoot(go);
    return go;
}

// Under an inactive parent SetActive(true) stores the flag, but RefreshActive computes false &&
// true = false, sees no change and sends nothing until the parent is activated.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    if (freed_) return;
    activeSelf_ = active;
    Transform* parent = transform_->Parent();
    RefreshActive(parent ? parent->gameObject()->ActiveInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !freed_;
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks run, so a callback that calls SetActive or AddComponent sees the
    // new state.
    activeInHierarchy_ = now;
    if (now) {
        // Indexing with a fresh size check survives a callback that adds a component and makes the
        // vector reallocate. The loop stops once a callback deactivates the object, and the second
        // check keeps an Awake that does so from being followed by an enable.
        for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            ComponentLists::AwakeComponent(c);
            if (activeInHierarchy_) ComponentLists::EnableComponent(c);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            ComponentLists::DisableComponent(c);
            Coroutines::StopAllOf(c);
        }
    }
    // A callback above may have changed the state again; children follow what holds now.
    auto children = transform_->Children();
    // The parent check skips a child that a callback moved elsewhere in the meantime.
    for (Transform* child : children)
        if (child->Parent() == transform_) child->gameObject()->RefreshActive(activeInHierarchy_);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " for '" + Name() + "' is outside 0..31");
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    LayerChanged().Raise(this);
}

Event<GameObject*>& GameObject::LayerChanged() {
    static Event<GameObject*> e;
    return e;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        Log::Error("Unknown component type '" + std::string(typeName) + "' on '" + Name() + "'");
        return nullptr;
    }
    return AddComponent(*type);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (!type.create) {
        Log::Error("Component type '" + type.name +
                   "' cannot be created (abstract or without a default constructor)");
        return nullptr;
    }
    return Attach(type.create(), type);
}

// Takes ownership of c; when the call is refused, c is destroyed on return and the result is null.
// The component keeps a pointer to type, so type must outlive it. On an inactive object nothing
// wakes here; RefreshActive does that on activation.
Component* GameObject::Attach(std::unique_ptr<Component> c, const ComponentType& type) {
    if (freed_ || destroyRequested_) {
        Log::Error("Cannot add component '" + type.name + "' to the destroyed game object '" + Name() + "'");
        return nullptr;
    }
    if (type.type == std::type_index(typeid(Transform))) {
        Log::Error("'" + Name() + "' already has a Transform");
        return nullptr;
    }
    c->gameObject_ = this;
    c->type_ = &type;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        ComponentLists::AwakeComponent(raw);
        ComponentLists::EnableComponent(raw);
    }
    return raw;
}

// Only the scene_ pointers change; the scenes' root lists are left to the caller.
void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_->Children()) child->gameObject()->SetSceneRecursive(scene);
}

void GameObject::RequestDestroy() {
    ComponentLists::QueueDestroy(Id());
}

void GameObject::DestroyNow() {
    if (freed_) return;
    ComponentLists::RunDestroyHooks(this);
    ComponentLists::Free(this);
}

namespace {
// Pre-order search: an object is tested before its children, and an inactive one hides its whole
// subtree.
template <typename Pred>
GameObject* FindFirst(GameObject* go, Pred&& pred) {
    if (!go->ActiveInHierarchy()) return nullptr;
    if (pred(go)) return go;
    for (Transform* child : go->transform()->Children())
        if (GameObject* hit = FindFirst(child->gameObject(), pred)) return hit;
    return nullptr;
}

template <typename Pred>
GameObject* FindInScenes(Pred&& pred) {
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    // The persistent scene goes last, so a match in a loaded scene wins.
    if (Scene* p = SceneManager::PersistentScene()) scenes.push_back(p);
    for (Scene* s : scenes)
        for (GameObject* root : s->RootObjects())
            if (GameObject* hit = FindFirst(root, pred)) return hit;
    return nullptr;
}

void CollectTagged(GameObject* go, std::string_view tag, std::vector<GameObject*>& out) {
    if (!go->ActiveInHierarchy()) return;
    if (go->CompareTag(tag)) out.push_back(go);
    for (Transform* child : go->transform()->Children()) CollectTagged(child->gameObject(), tag, out);
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindInScenes([&](GameObject* g) { return g->Name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindInScenes([&](GameObject* g) { return g->CompareTag(tag); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    if (Scene* p = SceneManager::PersistentScene()) scenes.push_back(p);
    for (Scene* s : scenes)
        for (GameObject* root : s->RootObjects()) CollectTagged(root, tag, out);
    return out;
}

}  // namespace bw
