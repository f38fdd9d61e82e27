/*
 * Maps animation event names to actions on this object. Awake registers the names, and each
 * handler passes on the event's string parameter, or a fixed index, to the matching method. The
 * toggle works on the assigned anim reference, while the other animator calls look for an Animator
 * through GetComponent.
 */
#include "game/core/SimpleAnimationCallbackHandler.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

BW_COMPONENT(SimpleAnimationCallbackHandler);

void SimpleAnimationCallbackHandler::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "additionalCallbackGameObjects", additionalCallbackGameObjects);
    bw::Field(v, "anim", anim);
}

// The strings are the names that animation events have to use, so renaming one here breaks the
// clips that fire it. The handlers capture this.
void SimpleAnimationCallbackHandler::Awake() {
    using E = const bw::AnimationEvent&;
    RegisterAnimationEvent("Destroy", [this] { Destroy(); });
    RegisterAnimationEvent("DeactivateThis", [this] { DeactivateThis(); });
    RegisterAnimationEvent("PlayAudio", [this](E e) { PlayAudio(e.stringParameter); });
    RegisterAnimationEvent("ToggleAnimationBool", [this](E e) { ToggleAnimationBool(e.stringParameter); });
    RegisterAnimationEvent("SetTrigger", [this](E e) { SetTrigger(e.stringParameter); });
    RegisterAnimationEvent("SetBoolTrue", [this](E e) { SetBoolTrue(e.stringParameter); });
    RegisterAnimationEvent("SetBoolFalse", [this](E e) { SetBoolFalse(e.stringParameter); });
    // Registers Trigger0 to Trigger6. The index is captured by value, so each handler keeps its
    // own number after the loop ends.
    for (int i = 0; i < 7; ++i)
        RegisterAnimationEvent("Trigger" + std::to_string(i), [this, i] { Trigger(i); });
}

void SimpleAnimationCallbackHandler::Destroy() {
    for (auto& r : additionalCallbackGameObjects) bw::Object::Destroy(r.Get());
    bw::Object::Destroy(gameObject());
}

void SimpleAnimationCallbackHandler::DeactivateThis() {
    // Empty references are skipped, and the handler's own object is switched off last, after the
    // extras.
    for (auto& r : additionalCallbackGameObjects)
        if (bw::GameObject* go = r.Get()) go->SetActive(false);
    gameObject()->SetActive(false);
}

void SimpleAnimationCallbackHandler::ToggleAnimationBool(const std::string& property) {
    bw::Animator* a = anim.Get();
    if (!a) {
        bw::Log::Error("Did not assign the Animator on " + gameObject()->Name() + "!");
        return;
    }
    // Flips the animator's current value, so firing the event twice restores the first state.
    a->SetBool(property, !a->GetBool(property));
}

void SimpleAnimationCallbackHandler::Trigger(int index) {
    // An index outside 0 to 6 is ignored; the negative test has to come before the cast to an
    // unsigned type.
    if (index >= 0 && index < 7) TriggerEvents[static_cast<std::size_t>(index)].Raise();
}

// These look the animator up at each call; `anim` serves only the toggle.
void SimpleAnimationCallbackHandler::SetTrigger(const std::string& trigger) {
    // Without an Animator this does nothing and logs nothing, unlike the toggle.
    if (auto* a = GetComponent<bw::Animator>()) a->SetTrigger(trigger);
}

void SimpleAnimationCallbackHandler::SetBoolTrue(const std::string& boolString) {
    if (auto* a = GetComponent<bw::Animator>()) a->SetBool(boolString, true);
}

void SimpleAnimationCallbackHandler::SetBoolFalse(const std::string& boolString) {
    if (auto* a = GetComponent<bw::Animator>()) a->SetBool(boolString, false);
}
