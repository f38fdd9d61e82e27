#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Reflect.h"

namespace bw {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    void Reflect(FieldVisitor& v);
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If/IfNot test a bool or trigger; Greater/Less a float or int; Equals/NotEqual an int.
struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    void Reflect(FieldVisitor& v);
};

struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;     // normalised time of the source state; below 1 it is checked on every loop
    float duration = 0.1f;  // blend, seconds
    float offset = 0;       // normalised start time in the destination
    bool canTransitionToSelf = false;  // for transitions from any state
    void Reflect(FieldVisitor& v);
};

// One clip of a blend state, placed at a point of the blend parameters' space.
struct BlendMotion {
    std::string clip;
    float x = 0, y = 0;
    void Reflect(FieldVisitor& v);
};

struct AnimatorState {
    std::string name;
    std::string clip;  // a clip of the controller by name; empty holds the pose still
    // A blend state plays these instead of `clip`, weighted by where the float parameter blendX (and, for a
    // 2D blend, blendY) puts it among them; its clips share one normalised time.
    std::string blendX, blendY;
    std::vector<BlendMotion> blend;
    float speed = 1;
    std::string speedParameter;  // optional float parameter multiplying speed
    std::vector<AnimatorTransition> transitions;
    void Reflect(FieldVisitor& v);
};

// A layer blends over the layers before it with its weight (layer 0 always counts fully).
struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    void Reflect(FieldVisitor& v);
};

// The asset an Animator runs: parameters, layers of states with transitions, and the clips they play.
inline constexpr std::size_t kMaxBlendMotions = 16;

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimationClip> clips;

    void Reflect(FieldVisitor& v);

    const AnimationClip* FindClip(std::string_view clipName) const;
    // Logs every broken reference (unknown state, clip or parameter, a transition that can never fire);
    // true when there was none.
    bool Validate() const;

    // Builder helpers for code-made controllers.
    AnimatorController& Parameter(std::string paramName, AnimatorParameterType type);
    AnimatorLayer& Layer(std::string layerName, float weight = 1);
};

}  // namespace bw
