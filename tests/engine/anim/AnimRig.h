/*
 * Builds the small object tree and the controller parts that the animation tests share. Clips and
 * transitions name their targets by string, so the object names here are part of what the tests
 * check.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace bw::test {

// A character of primitives as the game builds them: Hero / Hips / UpperBody / ArmR.
inline GameObject* MakeRig(const std::string& name = "Hero") {
    GameObject* root = GameObject::Create(name);
    GameObject* hips = GameObject::Create("Hips", root->transform());
    GameObject* upper = GameObject::Create("UpperBody", hips->transform());
    upper->transform()->SetLocalPosition({0, 0.5f, 0});
    GameObject* arm = GameObject::Create("ArmR", upper->transform());
    arm->transform()->SetLocalPosition({0.3f, 0.2f, 0});
    return root;
}

// A clip that holds Hips at height y.
inline AnimationClip HoldClip(const std::string& name, float y, float length = 1, bool loop = true) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    // The curve has one value over the whole clip, so the height of Hips tells which clip is
    // playing, or in what mix, whatever the time within it.
    c.Curve("Hips", ClipProperty::PositionY, AnimationCurve::Constant(0, length, y));
    return c;
}

inline AnimatorState State(const std::string& name, const std::string& clip) {
    AnimatorState s;
    s.name = name;
    s.clip = clip;
    return s;
}

// With the defaults a transition waits for no exit time and has duration 0, so the new state takes
// over without a blend.
inline AnimatorTransition To(const std::string& dest, std::vector<AnimatorCondition> conditions,
                             bool hasExitTime = false, float exitTime = 1, float duration = 0) {
    AnimatorTransition t;
    t.destination = dest;
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    t.duration = duration;
    return t;
}

}  // namespace bw::test
