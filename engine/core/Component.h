#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace bw {

class GameObject;
class Transform;
class Component;
// Physics types, defined by the physics layer; the calls are declared here so every component gets them.
class Collider;
struct Collision;

enum ComponentCallback : std::uint32_t {
    kCallUpdate = 1u << 0,
    kCallLateUpdate = 1u << 1,
    kCallFixedUpdate = 1u << 2,
};

// What the engine knows of a component type: its name in scene files, how to make one, and which per-frame
// calls it overrides (only those are called).
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::uint32_t callbacks = 0;
    // Registered under a name at start-up (BW_COMPONENT); false for a type first met by AddComponent<T>,
    // which is known only from then on.
    bool named = false;
};

class ComponentRegistry {
public:
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static const ComponentType& Register(ComponentType type);
    static std::vector<const ComponentType*> All();
};

template <typename T>
std::uint32_t CallbacksOf();

template <typename T>
const ComponentType& ComponentTypeOf(const char* name = nullptr);

// Base of every behaviour on a GameObject. The lifecycle calls follow the frame order of the engine:
// Awake (once, at creation or first activation), OnEnable/OnDisable on every change of active-and-enabled,
// Start (once, before the first Update), FixedUpdate/Update/LateUpdate, OnDestroy (only if awoken).
//
// gameObject() and transform() are lower case so they do not hide the class names.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enableCalled_; }
    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // Starts a coroutine owned by this component: it stops when the object is deactivated or this
    // component is destroyed (not when the component is only disabled).
    Coroutine StartCoroutine(Task<> task);
    template <typename T>
    Coroutine StartCoroutine(Task<T> task);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // Fields that scene files set and Instantiate copies.
    virtual void Reflect(FieldVisitor& v) {}
    const ComponentType* Type() const { return type_; }
    const std::string& TypeName() const;

    // Lifecycle. Public so engine layers can call them; game code overrides them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

protected:
    void RequestDestroy() override;
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Engine;
    friend class Coroutines;
    friend struct ComponentLists;
    friend void DetachFromOwnerImpl(Component*);
    template <typename T>
    friend const ComponentType& ComponentTypeOf(const char*);

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;  // OnDestroy ran
    std::int32_t listIndex_[3] = {-1, -1, -1};

public:
    // The scheduler's bookkeeping of this component's coroutines.
    std::vector<CoroutineRecord*> coroutines_;
};

namespace detail {
template <typename T>
Task<> DiscardResult(Task<T> task) {
    co_await task;
}
}  // namespace detail

template <typename T>
Coroutine Component::StartCoroutine(Task<T> task) {
    if constexpr (std::is_void_v<T>)
        return StartCoroutine(std::move(task));
    else
        return StartCoroutine(detail::DiscardResult(std::move(task)));
}

// A derived class that declares Update gets &T::Update of its own type; one that inherits it gets
// Component's. Works through intermediate bases too.
template <typename T>
std::uint32_t CallbacksOf() {
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kCallUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kCallLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kCallFixedUpdate;
    return m;
}

std::string DemangledTypeName(const std::type_info& info);

template <typename T>
const ComponentType& ComponentTypeOf(const char* name) {
    static const ComponentType& type = [name]() -> const ComponentType& {
        if (const ComponentType* existing = ComponentRegistry::Find(std::type_index(typeid(T))))
            return *existing;
        ComponentType t;
        t.name = name ? std::string(name) : DemangledTypeName(typeid(T));
        t.named = name != nullptr;
        t.type = std::type_index(typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        t.callbacks = CallbacksOf<T>();
        return ComponentRegistry::Register(std::move(t));
    }();
    return type;
}

}  // namespace bw

// Registers a component type under its class name so scene and template files can name it.
#define BW_COMPONENT(T) \
    static const ::bw::ComponentType& bw_component_registration_##T = ::bw::ComponentTypeOf<T>(#T)
// For a class inside a namespace, give the file name: BW_COMPONENT_NAMED(Brackwater::Managers::GameManager,
// GameManager)
#define BW_COMPONENT_NAMED(T, NAME) \
    static const ::bw::ComponentType& bw_component_registration_##NAME = ::bw::ComponentTypeOf<T>(#NAME)
