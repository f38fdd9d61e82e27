#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace bw {

class GameObject;

// Mixed into a component that receives animation events (and timeline signals) by name:
//   class ZombieAnimationController : public bw::Component, public bw::AnimationEventTarget {
//       void Awake() override { RegisterAnimationEvent("OnSwingAnimationCompleted", [this] { ... }); }
//   };
class AnimationEventTarget {
public:
    virtual ~AnimationEventTarget() = default;

    void RegisterAnimationEvent(std::string name, std::function<void()> method);
    void RegisterAnimationEvent(std::string name, std::function<void(const AnimationEvent&)> method);
    bool HasAnimationEvent(std::string_view name) const;
    // Calls the method of that name; false when this target has none.
    bool InvokeAnimationEvent(const AnimationEvent& e);

    // Sends the event to every target component on the object. When none has the method, logs an error
    // once for that object name and method; returns whether any received it.
    static bool Dispatch(GameObject* receiver, const AnimationEvent& e);

private:
    std::vector<std::pair<std::string, std::function<void(const AnimationEvent&)>>> methods_;
};

}  // namespace bw
