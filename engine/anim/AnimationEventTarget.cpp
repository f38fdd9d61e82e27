/*
 * Keeps a list of callbacks under names and sends animation events to them by the event's function
 * name. Registration fills the list, which has one entry per name; dispatching walks the
 * components of a game object, picks those that are also event targets and lets each look the name
 * up in its own list. An event that none of them took is logged.
 */
#include "engine/anim/AnimationEventTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace bw {

// Wraps the method in a callback that drops the event, so the list holds a single callback type
// and invoking needs no case for methods without an argument.
void AnimationEventTarget::RegisterAnimationEvent(std::string name, std::function<void()> method) {
    RegisterAnimationEvent(std::move(name), std::function<void(const AnimationEvent&)>(
                                                [m = std::move(method)](const AnimationEvent&) { m(); }));
}

void AnimationEventTarget::RegisterAnimationEvent(std::string name,
                                                  std::function<void(const AnimationEvent&)> method) {
    for (auto& [n, m] : methods_) {
        if (n == name) {
            // Registering a name again replaces its method, so no name occurs twice and the
            // lookups can stop at the first match.
            m = std::move(method);
            return;
        }
    }
    methods_.emplace_back(std::move(name), std::move(method));
}

bool AnimationEventTarget::HasAnimationEvent(std::string_view name) const {
    for (auto& [n, m] : methods_)
        if (n == name) return true;
    return false;
}

bool AnimationEventTarget::InvokeAnimationEvent(const AnimationEvent& e) {
    for (auto& [n, m] : methods_) {
        if (n == e.function) {
            // A copy: the method may register or replace methods while it runs.
            auto call = m;
            call(e);
            return true;
        }
    }
    return false;
}

bool AnimationEventTarget::Dispatch(GameObject* receiver, const AnimationEvent& e) {
    if (!receiver) return false;
    bool received = false;
    // Refs, not pointers: a method may destroy components of this object.
    std::vector<Ref<Component>> components;
    for (Component* c : receiver->GetComponents<Component>()) components.emplace_back(c);
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || c->IsDestroyRequested()) continue;
        // The call stands left of the || so that it runs even when an earlier component received
        // the event; the other way round only the first one would get it.
        if (auto* target = dynamic_cast<AnimationEventTarget*>(c))
            received = target->InvokeAnimationEvent(e) || received;
    }
    if (!received)
        Log::ErrorOnce("animation-event:" + receiver->Name() + ":" + e.function,
                       "Animation event '" + e.function + "' on '" + receiver->Name() +
                           "' has no receiver: no component registered a method of that name");
    return received;
}

}  // namespace bw
