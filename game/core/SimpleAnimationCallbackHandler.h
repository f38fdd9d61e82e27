#pragma once
#include <array>
#include <vector>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace bw {
class Animator;
}

// Targets for the animation events of its object: destroy or deactivate it with its extra objects, drive
// the animator's bools and triggers, and seven event lists that scenes and code bind to.
class SimpleAnimationCallbackHandler : public bw::Component, public bw::AnimationEventTarget {
public:
    std::vector<bw::Ref<bw::GameObject>> additionalCallbackGameObjects;
    std::array<bw::Event<>, 7> TriggerEvents;  // TriggerEvent0 .. TriggerEvent6

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    void Destroy();
    void DeactivateThis();
    void PlayAudio(const std::string& tag) {}
    void ToggleAnimationBool(const std::string& property);
    void Trigger(int index);
    void SetTrigger(const std::string& trigger);
    void SetBoolTrue(const std::string& boolString);
    void SetBoolFalse(const std::string& boolString);

    bw::Ref<bw::Animator> anim;
};
