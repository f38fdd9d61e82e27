/*
 * Defines the node of the scene tree: it owns its components, caches whether it is active in the
 * hierarchy, and answers typed component queries. The query templates rest on GetComponent or
 * GetComponents, which match by dynamic_cast, so asking for a base class finds the components
 * derived from it. The variants for children and parents repeat that along the Transform links.
 * Those templates, and the Component ones that forward to them, stand after the include of
 * Transform.h because they need both classes complete.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bw {

class Scene;
class Transform;

// An object in a scene: a Transform, an active flag, a layer (0..31), a tag and components. Created into
// the active scene (or under a parent) and owned by it; destroyed through Object::Destroy.
class GameObject : public Object {
public:
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Null, with an error logged, when scene is null or not loaded.
    static GameObject* CreateInScene(std::string name, Scene* scene);

    Transform* transform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    template <typename T>
    T* AddComponent();
    // By the name a type registered with BW_COMPONENT; null (and an error) for an unknown name.
    Component* AddComponent(std::string_view typeName);
    Component* AddComponent(const ComponentType& type);

    template <typename T>
    T* GetComponent() const;
    // out is written either way: it becomes null when there is no such component.
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    // Entry 0 is the Transform; a loop over the other components starts at 1.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // First active object with this name / tag in the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Raised whenever any object's layer changes (physics re-filters its bodies).
    static Event<GameObject*>& LayerChanged();

protected:
    void RequestDestroy() override;
    void DestroyNow() override;

private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    friend class Component;
    // Clone writes activeSelf_ of the copies directly, so that no component wakes before its
    // fields are copied.
    friend class Instantiator;
    friend struct ComponentLists;
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    Component* Attach(std::unique_ptr<Component> c, const ComponentType& type);
    // Re-evaluates active-in-hierarchy for this subtree and sends the calls that follow from it.
    void RefreshActive(bool parentActive);
    void SetSceneRecursive(Scene* scene);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    // Held by pointer, so a Component* stays valid when the vector grows.
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own flag, which keeps its value while an ancestor is inactive.
    bool activeSelf_ = true;
    // Cached result of activeSelf_ and the parent's cached value, so RefreshActive must run when
    // either changes. Example: activeSelf_ true under an inactive parent gives false.
    bool activeInHierarchy_ = true;
    bool freed_ = false;
};

// T is constructed before Attach checks the object, so on a destroyed object the constructor still
// runs, then the instance is dropped and null returned.
template <typename T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    const ComponentType& type = ComponentTypeOf<T>();
    return static_cast<T*>(Attach(std::make_unique<T>(), type));
}

// Returns the first match in the order of adding and passes over components marked destroyed_.
template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
}

}  // namespace bw

#include "engine/core/Transform.h"

namespace bw {

// The object itself comes first, then each child's subtree in turn, so a deep match under the
// first child beats a direct match on the second. Without includeInactive an inactive object ends
// the search of its subtree.
template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->Children()) {
        auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

// Starts at the object itself and climbs to the root; inactive ancestors count as well.
template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// A component not attached to an object has a null gameObject_ and finds nothing.
template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace bw
