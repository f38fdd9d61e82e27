#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseBinding.h"
#include "engine/core/Component.h"

namespace bw {

// A reference to a shared controller asset, resolved by the data layer (or set from code).
class AnimatorControllerRef : public AssetRefBase {
public:
    const char* AssetTypeName() const override { return "AnimatorController"; }
    std::shared_ptr<const AnimatorController> Get() const {
        return std::static_pointer_cast<const AnimatorController>(Raw());
    }
    void Set(std::shared_ptr<const AnimatorController> c) {
        SetRaw(std::const_pointer_cast<AnimatorController>(std::move(c)));
    }
};

struct AnimatorStateInfo {
    std::string name;
    int nameHash = 0;
    float normalizedTime = 0;  // passes so far: 2.25 is a quarter into the third pass
    float length = 0;          // seconds of one pass
    float speed = 1;           // the state's speed times its speed parameter
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Plays an AnimatorController on the children of its object. Runs after Update and the coroutines, before
// LateUpdate, so LateUpdate code (aim, look-at) sees this frame's pose. A disabled animator holds its pose
// and state and goes on from there when enabled again.
class Animator : public Component {
public:
    static int StringToHash(std::string_view name);

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    // Binds the clips to the children again (after the hierarchy changed).
    void Rebind();

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Parameters. An unknown name or a call of the wrong kind logs an error once and changes nothing.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state at once (layer -1: the first layer that has it).
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // Blends to a state over `duration` seconds.
    void CrossFade(std::string_view state, float duration, int layer = -1, float normalizedTime = 0);

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Advances this animator alone (tests, tools); the frame hook updates every enabled one.
    void Step(float deltaTime);
    // Every enabled animator, then the animation events their clips passed.
    static void UpdateAll(float deltaTime);
    static std::size_t ActiveCount();

private:
    struct Param {
        std::string name;
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Motion {
        const AnimationClip* clip = nullptr;
        int slot = -1;
        float x = 0, y = 0;
    };
    struct StateRt {
        const AnimatorState* def = nullptr;
        const AnimationClip* clip = nullptr;
        int slot = -1;
        int hash = 0;
        int speedParam = -1;
        std::vector<Motion> motions;  // a blend state's clips (1D: in order of x)
        int paramX = -1, paramY = -1;
    };
    struct Playing {
        int state = -1;
        float norm = 0;     // normalised time since the state began: 2.25 is a quarter into the third pass
        bool fresh = true;  // nothing of it was played yet: events at its start time still fire
    };
    struct LayerRt {
        std::vector<StateRt> states;
        Playing current;
        Playing next;
        float elapsed = 0, duration = 0;
        float weight = 1;
    };
    struct PendingEvent {
        Ref<GameObject> receiver;
        AnimationEvent event;
    };

    void Build();
    Param* FindParam(std::string_view name, AnimatorParameterType type, const char* call);
    Param* FindParam(int hash, AnimatorParameterType type, const char* call);
    const Param* FindParamConst(std::string_view name, AnimatorParameterType type, const char* call) const;
    const Param* FindParamConst(int hash, AnimatorParameterType type, const char* call) const;
    void ReportParam(const std::string& key, const std::string& what) const;
    bool FindState(std::string_view name, int& layer, int& state) const;
    float StateSpeed(const LayerRt& l, int state) const;
    static float ClipTime(const AnimationClip* clip, float norm);
    // Blend weights of a blend state's motions for the current parameters; they sum to 1.
    void MotionWeights(const StateRt& s, float* weights) const;
    float StateLength(const StateRt& s) const;
    bool StateLoops(const StateRt& s) const;
    // The clip whose events a state sends: its clip, or the heaviest motion of a blend.
    const AnimationClip* EventClip(const StateRt& s) const;
    void BlendState(const StateRt& s, float norm, float weight);
    void Advance(LayerRt& l, Playing& p, float dt, std::vector<PendingEvent>& events);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, float prev, float now, bool fresh) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void StartTransition(LayerRt& l, int state, float duration, float offset);
    void EvaluateTransitions(int layerIndex, float prevTime, bool prevFresh);
    AnimatorStateInfo Info(const LayerRt& l, const Playing& p) const;
    void StepInto(float deltaTime, std::vector<PendingEvent>& events);

    AnimatorControllerRef controllerRef_;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<LayerRt> layers_;
    PoseBinding binding_;
    bool bound_ = false;
    float speed_ = 1;
    std::int32_t activeIndex_ = -1;
};

}  // namespace bw
