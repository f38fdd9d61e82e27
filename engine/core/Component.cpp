/*
 * Holds the table of component types and passes a component's requests on to the shared services.
 * A type is entered once, then found by name or by C++ type. A component keeps its own state
 * flags, while ComponentLists and Coroutines do the work of enabling, destroying and running
 * routines. Destruction has two routes: RequestDestroy queues an id that Engine::FlushDestroyed
 * handles later, and DestroyNow runs the hooks and frees on the spot.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace bw {
namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
};
// Built on first use, because BW_COMPONENT registers from static initialisers in other source
// files, and C++ does not fix their order.
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& r = Reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// The first registration of a type wins and later ones get it back. References handed out stay
// valid as the maps grow, since each type has its own heap block that is not removed again.
const ComponentType& ComponentRegistry::Register(ComponentType type) {
    auto& r = Reg();
    if (auto it = r.byType.find(type.type); it != r.byType.end()) return *it->second;
    std::string name = type.name;
    if (r.byName.count(name)) {
        Log::Error("Two component types share the name '" + name + "'; the second is known by its C++ name");
        name = type.type.name();
        type.name = name;
    }
    auto owned = std::make_unique<ComponentType>(std::move(type));
    ComponentType* raw = owned.get();
    r.byName.emplace(name, std::move(owned));
    r.byType.emplace(raw->type, raw);
    return *raw;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : Reg().byName) out.push_back(t.get());
    return out;
}

std::string DemangledTypeName(const std::type_info& info) {
    int status = 0;
    char* d = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : info.name();
    std::free(d);
    return out;
}

// Coroutine records hold a raw pointer to their owner, so StopAllOf has to clear it before this
// memory goes.
Component::~Component() {
    ComponentLists::Remove(this);
    ComponentLists::Unqueue(this);
    if (!coroutines_.empty()) Coroutines::StopAllOf(this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::Tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->Tag() : none;
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

const std::string& Component::TypeName() const {
    static const std::string unknown = "Component";
    return type_ ? type_->name : unknown;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // While the object is inactive, or once OnDestroy has run, the stored flag is all that changes
    // and no hook is called.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || destroyed_) return;
    if (enabled) {
        // Awake is requested before enable to keep the lifecycle order, as a component that was
        // disabled until now may not have awoken yet.
        ComponentLists::AwakeComponent(this);
        ComponentLists::EnableComponent(this);
    } else {
        ComponentLists::DisableComponent(this);
    }
}

Coroutine Component::StartCoroutine(Task<> task) {
    return Coroutines::Start(this, std::move(task));
}

void Component::StopCoroutine(Coroutine c) {
    Coroutines::Stop(c);
}

void Component::StopAllCoroutines() {
    Coroutines::StopAllOf(this);
}

void Component::RequestDestroy() {
    if (dynamic_cast<Transform*>(this)) {
        // A refused request must not leave the transform marked as being destroyed.
        destroyRequested_ = false;
        Log::Error("Destroying the transform component is not permitted. Destroy the game object instead.");
        return;
    }
    // Queued by id rather than pointer, since the component may be gone by the time the queue is
    // worked off.
    ComponentLists::QueueDestroy(Id());
}

void Component::DestroyNow() {
    if (dynamic_cast<Transform*>(this)) {
        Log::Error("Destroying the transform component is not permitted. Destroy the game object instead.");
        return;
    }
    destroyRequested_ = true;
    ComponentLists::RunDestroyHooks(this);
    ComponentLists::Free(this);
}

}  // namespace bw
