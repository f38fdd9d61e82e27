/*
 * Maps the animator's data structs to named fields, checks a finished controller for names that
 * lead nowhere, and lets code assemble one piece by piece. States, clips and parameters refer to
 * each other by name only, and each lookup here is a linear search where the first match wins.
 * Validate walks layers, then states, then transitions, and keeps going after an error so that one
 * run logs the problems together. It changes nothing in the controller and reports through the log
 * and its return value.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace bw {

// The three defaults are visited whatever the type is, so changing a parameter's type does not
// drop the values held for the others.
void AnimatorParameter::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "type", type);
    Field(v, "defaultFloat", defaultFloat);
    Field(v, "defaultInt", defaultInt);
    Field(v, "defaultBool", defaultBool);
}

void AnimatorCondition::Reflect(FieldVisitor& v) {
    Field(v, "parameter", parameter);
    Field(v, "mode", mode);
    Field(v, "threshold", threshold);
}

void AnimatorTransition::Reflect(FieldVisitor& v) {
    Field(v, "destination", destination);
    Field(v, "conditions", conditions);
    Field(v, "hasExitTime", hasExitTime);
    Field(v, "exitTime", exitTime);
    Field(v, "duration", duration);
    Field(v, "offset", offset);
    Field(v, "canTransitionToSelf", canTransitionToSelf);
}

void BlendMotion::Reflect(FieldVisitor& v) {
    Field(v, "clip", clip);
    Field(v, "x", x);
    Field(v, "y", y);
}

void AnimatorState::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "clip", clip);
    Field(v, "blendX", blendX);
    Field(v, "blendY", blendY);
    Field(v, "blend", blend);
    Field(v, "speed", speed);
    Field(v, "speedParameter", speedParameter);
    Field(v, "transitions", transitions);
}

void AnimatorLayer::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "weight", weight);
    Field(v, "defaultState", defaultState);
    Field(v, "states", states);
    Field(v, "anyStateTransitions", anyStateTransitions);
}

void AnimatorController::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "parameters", parameters);
    Field(v, "layers", layers);
    Field(v, "clips", clips);
}

// The result points into the clips vector, so adding or removing clips can leave it dangling. Null
// means no clip has that name.
const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (const AnimationClip& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

namespace {

const AnimatorParameter* FindParameter(const AnimatorController& c, std::string_view name) {
    for (const AnimatorParameter& p : c.parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// Looks in one layer only, which is why a transition or default state cannot name a state of
// another layer.
bool HasState(const AnimatorLayer& layer, std::string_view name) {
    for (const AnimatorState& s : layer.states)
        if (s.name == name) return true;
    return false;
}

bool ValidateTransition(const AnimatorController& c, const AnimatorLayer& layer, const AnimatorTransition& t,
                        const std::string& where) {
    bool ok = true;
    // Captures ok by reference: a failed check is logged and remembered, and the remaining checks
    // still run.
    auto fail = [&](const std::string& what) {
        Log::Error("Animator controller '" + c.name + "', " + where + ": " + what);
        ok = false;
    };
    if (!HasState(layer, t.destination)) fail("unknown destination state '" + t.destination + "'");
    // With neither a condition nor an exit time, nothing would decide when the transition fires.
    if (t.conditions.empty() && !t.hasExitTime) fail("a transition without conditions needs an exit time");
    for (const AnimatorCondition& cond : t.conditions) {
        const AnimatorParameter* p = FindParameter(c, cond.parameter);
        if (!p) {
            fail("unknown parameter '" + cond.parameter + "'");
            // The mode check below reads p->type, so an unknown parameter has to be left here.
            continue;
        }
        bool boolish = p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
        bool modeBool = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
        bool modeInt = cond.mode == ConditionMode::Equals || cond.mode == ConditionMode::NotEqual;
        // The first test pairs If/IfNot with Bool and Trigger, and the other modes with Float and
        // Int. The second narrows Equals/NotEqual to Int. A Bool with Greater fails the first
        // (true against false); a Float with Equals passes it (false against false) but fails the
        // second; an Int with Less passes both.
        if (boolish != modeBool || (modeInt && p->type != AnimatorParameterType::Int))
            fail("condition mode does not fit parameter '" + cond.parameter + "'");
    }
    return ok;
}

}  // namespace

bool AnimatorController::Validate() const {
    bool ok = true;
    for (const AnimatorLayer& layer : layers) {
        // An empty layer does not end the pass. If it also names a default state, that name cannot
        // be found and a second error follows.
        if (layer.states.empty()) {
            Log::Error("Animator controller '" + name + "': layer '" + layer.name + "' has no states");
            ok = false;
        }
        if (!layer.defaultState.empty() && !HasState(layer, layer.defaultState)) {
            Log::Error("Animator controller '" + name + "': layer '" + layer.name +
                       "' has an unknown default state '" + layer.defaultState + "'");
            ok = false;
        }
        // The call stands to the left of && on purpose: with ok first, short-circuiting would skip
        // the remaining transitions after one failure and their errors would not be logged. The
        // loop over a state's own transitions relies on the same order.
        for (const AnimatorTransition& t : layer.anyStateTransitions)
            ok = ValidateTransition(*this, layer, t, "any state -> " + t.destination) && ok;
        for (const AnimatorState& s : layer.states) {
            // An empty clip name is valid and means a still pose. The name is checked even when
            // the state also has blend motions.
            if (!s.clip.empty() && !FindClip(s.clip)) {
                Log::Error("Animator controller '" + name + "': state '" + s.name + "' plays unknown clip '" +
                           s.clip + "'");
                ok = false;
            }
            // The limit is inclusive: 16 motions pass and 17 are reported.
            if (s.blend.size() > kMaxBlendMotions) {
                Log::Error("Animator controller '" + name + "': state '" + s.name + "' blends more than " +
                           std::to_string(kMaxBlendMotions) + " clips");
                ok = false;
            }
            for (const BlendMotion& m : s.blend) {
                if (!FindClip(m.clip)) {
                    Log::Error("Animator controller '" + name + "': state '" + s.name +
                               "' blends unknown clip '" + m.clip + "'");
                    ok = false;
                }
            }
            // Iterates over addresses so that the body can tell the axes apart by pointer. Without
            // motions neither axis is checked. With motions, an empty blendY marks a 1D blend and
            // is skipped, while blendX is looked up even when empty, since a blend needs at least
            // one axis.
            for (const std::string* axis : {&s.blendX, &s.blendY}) {
                if (s.blend.empty() || (axis == &s.blendY && axis->empty())) continue;
                const AnimatorParameter* p = FindParameter(*this, *axis);
                if (!p || p->type != AnimatorParameterType::Float) {
                    Log::Error("Animator controller '" + name + "': state '" + s.name + "' blends by '" +
                               *axis + "', which is not a float parameter");
                    ok = false;
                }
            }
            if (!s.speedParameter.empty()) {
                const AnimatorParameter* p = FindParameter(*this, s.speedParameter);
                // The null test must come first, as an unknown name and a parameter of another
                // type share one message.
                if (!p || p->type != AnimatorParameterType::Float) {
                    Log::Error("Animator controller '" + name + "': state '" + s.name +
                               "' has speed parameter '" + s.speedParameter + "', which is not a float");
                    ok = false;
                }
            }
            for (const AnimatorTransition& t : s.transitions)
                ok = ValidateTransition(*this, layer, t, s.name + " -> " + t.destination) && ok;
        }
    }
    return ok;
}

// Returns the controller itself, so calls can be chained. The default values stay at zero and
// false; a caller who wants others sets them on the entry in parameters.
AnimatorController& AnimatorController::Parameter(std::string paramName, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(paramName);
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

// The returned reference points into the layers vector, and the next call may reallocate it. Fill
// in one layer before adding another, or fetch it again by index.
AnimatorLayer& AnimatorController::Layer(std::string layerName, float weight) {
    AnimatorLayer l;
    l.name = std::move(layerName);
    l.weight = weight;
    layers.push_back(std::move(l));
    return layers.back();
}

}  // namespace bw
