/*
 * Runs state machines that blend animation clips into a pose, layer by layer. Setting a controller
 * builds runtime copies of its parameters and states, with names resolved to indices; the first
 * step after that binds the clips to the transforms. A step advances the playing states, starts or
 * finishes transitions, then blends and applies the pose. Enabled animators sit in one shared list
 * that a frame hook walks, and the animation events passed on the way are collected and sent only
 * after that walk.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorControllerAsset.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace bw {

BW_COMPONENT(Animator);

namespace {

// The list lives in a function so that it is constructed on first use, whichever animator is
// enabled first.
std::vector<Animator*>& Active() {
    static std::vector<Animator*> list;
    return list;
}

void EnsureHook() {
    // A static local is initialised once, so the hook is added when the first animator is enabled
    // and later calls do nothing.
    static Subscription hook =
        Engine::AddHook(FramePhase::PreLateUpdate, 10, [] { Animator::UpdateAll(Time::DeltaTime()); });
}

const char* ParamTypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// A state can loop through many passes in one long frame; events fire for at most this many.
constexpr int kMaxPassesPerStep = 64;

}  // namespace

// 32-bit FNV-1a over the bytes of the name. The result depends on the name alone, so callers may
// compute it once and keep it in place of the string.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // Through unsigned char, so that a byte above 127 is not sign-extended into the upper bits
        // where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::Reflect(FieldVisitor& v) {
    Field(v, "controller", controllerRef_);
    Field(v, "speed", speed_);
    // A file names its controller by path; a copy of a live animator already shares the loaded one.
    if (v.IsLoading() && !controllerRef_.Get() && !controllerRef_.Path().empty()) {
        if (auto loaded = AnimatorControllerAsset::Load(controllerRef_.Path())) controllerRef_.Set(loaded);
    }
    // Only a different controller is set, because setting one rebuilds everything: parameters go
    // back to their defaults and layers to their default states.
    if (v.IsLoading() && controllerRef_.Get() != controller_) SetController(controllerRef_.Get());
}

void Animator::OnEnable() {
    EnsureHook();
    auto& list = Active();
    // The index is taken before the push, so it is the position this animator is about to get.
    // OnDisable relies on it to remove the entry without a search.
    activeIndex_ = static_cast<std::int32_t>(list.size());
    list.push_back(this);
}

void Animator::OnDisable() {
    auto& list = Active();
    if (activeIndex_ >= 0 && activeIndex_ < static_cast<std::int32_t>(list.size()) &&
        list[static_cast<std::size_t>(activeIndex_)] == this) {
        // Removal by moving the last entry into the gap: with A, B, C and B leaving, C goes to
        // index 1 and has its own index corrected before the list shrinks. When this animator is
        // itself the last one, the two assignments change nothing. The order of the list is
        // therefore not stable.
        list[static_cast<std::size_t>(activeIndex_)] = list.back();
        list[static_cast<std::size_t>(activeIndex_)]->activeIndex_ = activeIndex_;
        list.pop_back();
    }
    activeIndex_ = -1;
}

std::size_t Animator::ActiveCount() {
    return Active().size();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Broken references in a controller are reported once, however many characters share it.
    static std::set<std::pair<const AnimatorController*, std::string>> validated;
    // The insert succeeds only the first time a pair of address and name is seen. With the name in
    // the key, another controller that later gets the same address is still validated if it is
    // named differently.
    if (controller && validated.emplace(controller.get(), controller->name).second) controller->Validate();
    controller_ = std::move(controller);
    controllerRef_.Set(controller_);
    Build();
}

// Throws away all runtime state and derives it from the controller again. Parameters come first,
// because the states below look up their indices in params_. The binding is only cleared here; the
// next step sees bound_ as false and binds again.
void Animator::Build() {
    params_.clear();
    layers_.clear();
    binding_.Clear();
    bound_ = false;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters)
        params_.push_back(
            {p.name, StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const AnimatorLayer& layer : controller_->layers) {
        LayerRt l;
        l.weight = layer.weight;
        for (const AnimatorState& s : layer.states) {
            StateRt rt;
            // The runtime state points into the controller instead of copying from it. These
            // pointers hold because controller_ shares ownership, and as long as the controller's
            // lists are not changed while it is in use.
            rt.def = &s;
            rt.hash = StringToHash(s.name);
            rt.clip = s.clip.empty() ? nullptr : controller_->FindClip(s.clip);
            if (!s.clip.empty() && !rt.clip)
                Log::ErrorOnce("animator-clip:" + controller_->name + ":" + s.clip,
                               "Animator controller '" + controller_->name + "': state '" + s.name +
                                   "' plays unknown clip '" + s.clip + "'");
            for (const BlendMotion& m : s.blend) {
                // Further motions are dropped, since the weight arrays on the stack in
                // StateLength, EventClip and BlendState have exactly this many elements.
                if (rt.motions.size() == kMaxBlendMotions) break;
                const AnimationClip* clip = controller_->FindClip(m.clip);
                if (!clip)
                    Log::ErrorOnce("animator-clip:" + controller_->name + ":" + m.clip,
                                   "Animator controller '" + controller_->name + "': state '" + s.name +
                                       "' blends unknown clip '" + m.clip + "'");
                // A motion with an unknown clip is kept with a null clip: it still takes its share
                // of the weights and counts as one second long.
                rt.motions.push_back({clip, -1, m.x, m.y});
            }
            // MotionWeights looks for the two neighbours of x in a 1D blend and needs ascending
            // positions for that. A 2D blend works from distances, so its order does not matter.
            if (s.blendY.empty())
                std::stable_sort(rt.motions.begin(), rt.motions.end(),
                                 [](const Motion& a, const Motion& b) { return a.x < b.x; });
            for (std::size_t i = 0; i < params_.size(); ++i) {
                // Only Float parameters can drive speed or blending. An index that stays -1 means
                // no speed factor for speedParam and a blend position of 0 for paramX.
                if (params_[i].type != AnimatorParameterType::Float) continue;
                const int index = static_cast<int>(i);
                if (!s.speedParameter.empty() && params_[i].name == s.speedParameter) rt.speedParam = index;
                if (!s.blend.empty() && params_[i].name == s.blendX) rt.paramX = index;
                if (!s.blend.empty() && !s.blendY.empty() && params_[i].name == s.blendY) rt.paramY = index;
            }
            l.states.push_back(rt);
        }
        // Starts with the first state, which stays in place when the default name matches none. A
        // layer without states gets -1, which the stepping code skips.
        l.current.state = l.states.empty() ? -1 : 0;
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == layer.defaultState) l.current.state = static_cast<int>(i);
        layers_.push_back(std::move(l));
    }
}

void Animator::Rebind() {
    std::vector<const AnimationClip*> clips;
    if (controller_)
        for (const AnimationClip& c : controller_->clips) clips.push_back(&c);
    // Clips are passed in the controller's order, so a slot is simply the index of a clip in
    // controller_->clips. The pointer subtraction in slotOf relies on every clip pointer pointing
    // into that same list; a missing clip gets slot -1.
    binding_.Bind(transform(), clips);
    auto slotOf = [&](const AnimationClip* c) {
        return c ? static_cast<int>(c - controller_->clips.data()) : -1;
    };
    for (LayerRt& l : layers_) {
        for (StateRt& s : l.states) {
            s.slot = slotOf(s.clip);
            for (Motion& m : s.motions) m.slot = slotOf(m.clip);
        }
    }
    bound_ = true;
}

// ---- parameters ----

void Animator::ReportParam(const std::string& key, const std::string& what) const {
    const std::string owner = gameObject() ? gameObject()->Name() : std::string("?");
    const std::string ctrl = controller_ ? controller_->name : std::string();
    // The key holds the controller but not the object, so when many characters share a controller,
    // only the first one to make a given mistake is named in the log.
    Log::ErrorOnce("animator-param:" + ctrl + ":" + key, "Animator on '" + owner + "': " + what);
}

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* call) {
    // Casting const away is valid here, as this overload is not const and the parameter found
    // belongs to this very object.
    return const_cast<Param*>(FindParamConst(name, type, call));
}
Animator::Param* Animator::FindParam(int hash, AnimatorParameterType type, const char* call) {
    return const_cast<Param*>(FindParamConst(hash, type, call));
}

const Animator::Param* Animator::FindParamConst(std::string_view name, AnimatorParameterType type,
                                                const char* call) const {
    if (!controller_) {
        ReportParam("", "no controller to set parameter '" + std::string(name) + "' on");
        return nullptr;
    }
    for (const Param& p : params_) {
        if (p.name != name) continue;
        if (p.type != type) {
            // The call is part of the key, so using the same parameter wrongly through SetFloat
            // and through GetBool gives two reports.
            ReportParam(p.name + ":" + call, "parameter '" + p.name + "' is a " + ParamTypeName(p.type) +
                                                 ", not a " + ParamTypeName(type) + " (" + call + ")");
            return nullptr;
        }
        return &p;
    }
    ReportParam(std::string(name), "parameter '" + std::string(name) + "' does not exist");
    return nullptr;
}

const Animator::Param* Animator::FindParamConst(int hash, AnimatorParameterType type,
                                                const char* call) const {
    for (const Param& p : params_)
        if (p.hash == hash) return FindParamConst(p.name, type, call);
    ReportParam(std::to_string(hash), "no parameter has hash " + std::to_string(hash));
    return nullptr;
}

void Animator::SetFloat(std::string_view n, float v) {
    if (Param* p = FindParam(n, AnimatorParameterType::Float, "SetFloat")) p->f = v;
}
void Animator::SetFloat(int h, float v) {
    if (Param* p = FindParam(h, AnimatorParameterType::Float, "SetFloat")) p->f = v;
}
void Animator::SetInteger(std::string_view n, int v) {
    if (Param* p = FindParam(n, AnimatorParameterType::Int, "SetInteger")) p->i = v;
}
void Animator::SetInteger(int h, int v) {
    if (Param* p = FindParam(h, AnimatorParameterType::Int, "SetInteger")) p->i = v;
}
void Animator::SetBool(std::string_view n, bool v) {
    if (Param* p = FindParam(n, AnimatorParameterType::Bool, "SetBool")) p->b = v;
}
void Animator::SetBool(int h, bool v) {
    if (Param* p = FindParam(h, AnimatorParameterType::Bool, "SetBool")) p->b = v;
}
// A trigger uses the bool field and stays set until a transition that names it fires or
// ResetTrigger clears it. One set in the middle of a transition thus waits for the next
// evaluation.
void Animator::SetTrigger(std::string_view n) {
    if (Param* p = FindParam(n, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::SetTrigger(int h) {
    if (Param* p = FindParam(h, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (Param* p = FindParam(n, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::ResetTrigger(int h) {
    if (Param* p = FindParam(h, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
// A failed lookup gives 0 here as well as a log entry, so a caller can't tell it from a parameter
// that is 0; HasParameter can, and it logs nothing.
float Animator::GetFloat(std::string_view n) const {
    const Param* p = FindParamConst(n, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int h) const {
    const Param* p = FindParamConst(h, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view n) const {
    const Param* p = FindParamConst(n, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
int Animator::GetInteger(int h) const {
    const Param* p = FindParamConst(h, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
bool Animator::GetBool(std::string_view n) const {
    const Param* p = FindParamConst(n, AnimatorParameterType::Bool, "GetBool");
    return p ? p->b : false;
}
bool Animator::GetBool(int h) const {
    const Param* p = FindParamConst(h, AnimatorParameterType::Bool, "GetBool");
    return p ? p->b : false;
}
bool Animator::HasParameter(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return true;
    return false;
}

// ---- states ----

bool Animator::FindState(std::string_view name, int& layer, int& state) const {
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        // A negative layer searches all of them and is replaced by the layer found, which callers
        // then use as an index. A layer past the end matches nothing and ends in the same error as
        // an unknown name.
        if (layer >= 0 && li != layer) continue;
        const auto& states = layers_[static_cast<std::size_t>(li)].states;
        for (int si = 0; si < static_cast<int>(states.size()); ++si) {
            if (states[static_cast<std::size_t>(si)].def->name == name) {
                layer = li;
                state = si;
                return true;
            }
        }
    }
    const std::string owner = gameObject() ? gameObject()->Name() : std::string("?");
    Log::ErrorOnce(
        "animator-state:" + (controller_ ? controller_->name : std::string()) + ":" + std::string(name),
        "Animator on '" + owner + "': state '" + std::string(name) + "' does not exist");
    return false;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int s = -1;
    if (!FindState(state, layer, s)) return;
    LayerRt& l = layers_[static_cast<std::size_t>(layer)];
    // Drops a running transition too; otherwise its target would go on blending in and take over
    // from the state set here.
    l.next = Playing{};
    l.current = Playing{s, normalizedTime, true};
}

void Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
    int s = -1;
    if (!FindState(state, layer, s)) return;
    StartTransition(layers_[static_cast<std::size_t>(layer)], s, duration, normalizedTime);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        Log::Error("Animator: no layer " + std::to_string(layer));
        return;
    }
    layers_[static_cast<std::size_t>(layer)].weight = weight;
}

AnimatorStateInfo Animator::Info(const LayerRt& l, const Playing& p) const {
    AnimatorStateInfo info;
    // Without a state the result stays at its defaults with an empty name, which is what asking
    // for the next state gives outside a transition.
    if (p.state < 0) return info;
    const StateRt& s = l.states[static_cast<std::size_t>(p.state)];
    info.name = s.def->name;
    info.nameHash = s.hash;
    // For a blend state the length follows the current parameters, so it can differ between two
    // calls even when no step ran in between.
    info.length = StateLength(s);
    info.normalizedTime = p.norm;
    info.speed = StateSpeed(l, p.state);
    info.loop = StateLoops(s);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRt& l = layers_[static_cast<std::size_t>(layer)];
    return Info(l, l.current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRt& l = layers_[static_cast<std::size_t>(layer)];
    return Info(l, l.next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<std::size_t>(layer)].next.state >= 0;
}

// ---- stepping ----

float Animator::StateSpeed(const LayerRt& l, int state) const {
    const StateRt& s = l.states[static_cast<std::size_t>(state)];
    float speed = s.def->speed;
    if (s.speedParam >= 0) speed *= params_[static_cast<std::size_t>(s.speedParam)].f;
    return speed;
}

float Animator::ClipTime(const AnimationClip* clip, float norm) {
    if (!clip) return 0;
    // A looping clip uses only the fraction of the pass count: 2.25 passes of a 2 second clip give
    // 0.5 seconds. The branch below holds at the end instead: 1.5 passes give the full 2 seconds.
    if (clip->loop) return (norm - std::floor(norm)) * clip->length;
    return std::fmin(norm, 1.0f) * clip->length;
}

void Animator::MotionWeights(const StateRt& s, float* w) const {
    const std::size_t n = s.motions.size();
    for (std::size_t i = 0; i < n; ++i) w[i] = 0;
    if (n == 0) return;
    const float x = s.paramX >= 0 ? params_[static_cast<std::size_t>(s.paramX)].f : 0.0f;
    if (s.paramY < 0) {
        // 1D: between the two neighbours of x, held at the ends.
        if (x <= s.motions.front().x) {
            w[0] = 1;
            return;
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const float a = s.motions[i].x, b = s.motions[i + 1].x;
            // With motions at 0, 2 and 6 and x at 3, the first pair is passed over because 3 > 2.
            // The second gives t = (3 - 2) / (6 - 2) = 0.25, so the weights are 0, 0.75 and 0.25.
            if (x <= b) {
                const float t = b > a ? (x - a) / (b - a) : 1.0f;
                w[i] = 1 - t;
                w[i + 1] = t;
                return;
            }
        }
        w[n - 1] = 1;
        return;
    }
    // 2D: inverse squared distance, so a motion at the very point takes all of it.
    const float y = params_[static_cast<std::size_t>(s.paramY)].f;
    float sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = x - s.motions[i].x, dy = y - s.motions[i].y;
        const float d2 = dx * dx + dy * dy;
        // Keeps the division below away from zero. All weights are written again, because motions
        // before this one already hold raw values that were not divided by the sum.
        if (d2 < 1e-8f) {
            for (std::size_t j = 0; j < n; ++j) w[j] = j == i ? 1.0f : 0.0f;
            return;
        }
        w[i] = 1.0f / d2;
        sum += w[i];
    }
    // Two motions at distances 1 and 2 have raw weights 1 and 0.25; divided by the sum 1.25 they
    // become 0.8 and 0.2.
    for (std::size_t i = 0; i < n; ++i) w[i] /= sum;
}

float Animator::StateLength(const StateRt& s) const {
    if (s.motions.empty()) return s.clip && s.clip->length > 0 ? s.clip->length : 1.0f;
    float w[kMaxBlendMotions];
    MotionWeights(s, w);
    float length = 0;
    for (std::size_t i = 0; i < s.motions.size(); ++i)
        length +=
            w[i] * (s.motions[i].clip && s.motions[i].clip->length > 0 ? s.motions[i].clip->length : 1.0f);
    return length > 0 ? length : 1.0f;
}

bool Animator::StateLoops(const StateRt& s) const {
    if (s.motions.empty()) return s.clip && s.clip->loop;
    return s.motions.front().clip && s.motions.front().clip->loop;
}

const AnimationClip* Animator::EventClip(const StateRt& s) const {
    if (s.motions.empty()) return s.clip;
    float w[kMaxBlendMotions];
    MotionWeights(s, w);
    std::size_t best = 0;
    for (std::size_t i = 1; i < s.motions.size(); ++i)
        if (w[i] > w[best]) best = i;
    return s.motions[best].clip;
}

void Animator::BlendState(const StateRt& s, float norm, float weight) {
    if (s.motions.empty()) {
        // Every motion below gets the same normalised time, so clips of different lengths stay in
        // phase: at 0.5 each of them is halfway through.
        binding_.Blend(s.slot, ClipTime(s.clip, norm), weight);
        return;
    }
    float w[kMaxBlendMotions];
    MotionWeights(s, w);
    // Each motion moves the pose toward itself by its share of what was blended so far: a weighted mean.
    float sum = 0;
    for (std::size_t i = 0; i < s.motions.size(); ++i) {
        // Skipping weightless motions also keeps the sum above zero for the division below. With
        // weights 0.75 and 0.25 and a full state weight, the first motion moves the pose by 0.75 /
        // 0.75 = 1 and the second by 0.25 / 1 = 0.25.
        if (w[i] <= 0) continue;
        sum += w[i];
        const Motion& m = s.motions[i];
        binding_.Blend(m.slot, ClipTime(m.clip, norm), weight * w[i] / sum);
    }
}

void Animator::Advance(LayerRt& l, Playing& p, float dt, std::vector<PendingEvent>& events) {
    if (p.state < 0) return;
    const StateRt& s = l.states[static_cast<std::size_t>(p.state)];
    const float prev = p.norm;
    const bool fresh = p.fresh;
    // Time is counted in passes, not seconds: half a second of a 2 second state at speed 1 adds
    // 0.25. The count is not wrapped at 1, as the loops over passes and the exit times depend on
    // whole passes.
    p.norm += dt * StateSpeed(l, p.state) / StateLength(s);
    p.fresh = false;
    const AnimationClip* clip = EventClip(s);
    // A step that runs backwards sends no events, yet the time has moved and fresh is already
    // cleared.
    if (!clip || clip->events.empty() || p.norm < prev || !(clip->length > 0)) return;
    // The start of the step is excluded and its end included, so an event exactly on the border of
    // two steps fires once. The first step of a state includes its start as well, or an event at
    // time 0 would be missed.
    auto fires = [&](float t) { return (fresh ? t >= prev : t > prev) && t <= p.norm; };
    if (!clip->loop) {
        for (const AnimationEvent& e : clip->events)
            if (fires(e.time / clip->length)) events.push_back({Ref<GameObject>(gameObject()), e});
        return;
    }
    int first = static_cast<int>(std::floor(prev));
    int last = static_cast<int>(std::floor(p.norm));
    // Keeps the latest passes and drops the earliest: a step from 0 to 100.5 has last = 100, so
    // first becomes 37 and 64 passes remain.
    if (last - first >= kMaxPassesPerStep) first = last - kMaxPassesPerStep + 1;
    // Each pass shifts the event times by k. Going from 0.9 to 1.15 in a 2 second clip, an event
    // at 0.2 seconds lies at 0.1 in pass 0, which is behind, and at 1.1 in pass 1, which fires.
    for (int k = first; k <= last; ++k)
        for (const AnimationEvent& e : clip->events)
            if (fires(static_cast<float>(k) + e.time / clip->length))
                events.push_back({Ref<GameObject>(gameObject()), e});
}

// All conditions must hold, and an empty list does. A condition on a parameter that the controller
// lacks fails the whole transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Param* p = nullptr;
        for (const Param& q : params_)
            if (q.name == c.parameter) p = &q;
        if (!p) return false;
        float value = p->type == AnimatorParameterType::Float ? p->f : static_cast<float>(p->i);
        switch (c.mode) {
            case ConditionMode::If:
                if (!p->b) return false;
                break;
            case ConditionMode::IfNot:
                if (p->b) return false;
                break;
            case ConditionMode::Greater:
                if (!(value > c.threshold)) return false;
                break;
            case ConditionMode::Less:
                if (!(value < c.threshold)) return false;
                break;
            case ConditionMode::Equals:
                // The threshold is stored as a float and rounded to the nearest integer, so the
                // two are compared exactly.
                if (p->i != static_cast<int>(std::lround(c.threshold))) return false;
                break;
            case ConditionMode::NotEqual:
                if (p->i == static_cast<int>(std::lround(c.threshold))) return false;
                break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, float prevN, float nowN, bool fresh) const {
    if (!t.hasExitTime) return true;
    // From one pass on, the exit time is a point in the total count and stays reached: 1.5 holds
    // at 1.5 and at every later time.
    if (t.exitTime >= 1.0f) return nowN >= t.exitTime;
    // Below one pass the exit time comes round once per loop: it is reached in the step that crosses it.
    for (float k = std::floor(prevN); k <= std::floor(nowN); k += 1.0f) {
        // With an exit time of 0.75, a step from 1.7 to 1.8 tests 0 + k with k = 1 and finds 1.75
        // inside. If a condition only becomes true at 1.9, the transition waits for the step that
        // crosses 2.75.
        float at = k + t.exitTime;
        if ((fresh ? at >= prevN : at > prevN) && at <= nowN) return true;
    }
    return false;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        for (Param& p : params_)
            if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.b = false;
}

void Animator::StartTransition(LayerRt& l, int state, float duration, float offset) {
    Playing target{state, offset, true};
    // Without a duration the target replaces the current state at once, which also keeps zero out
    // of the division by l.duration.
    if (duration <= 0.0f) {
        l.current = target;
        l.next = Playing{};
        return;
    }
    // The current state keeps playing underneath until StepInto moves next into its place. A
    // transition already under way loses its target here and the blend starts again from zero.
    l.next = target;
    l.elapsed = 0;
    l.duration = duration;
}

void Animator::EvaluateTransitions(int layerIndex, float prevTime, bool prevFresh) {
    LayerRt& l = layers_[static_cast<std::size_t>(layerIndex)];
    // A running transition is not interrupted by another one: conditions are looked at again only
    // once it has finished.
    if (l.current.state < 0 || l.next.state >= 0) return;
    const AnimatorLayer& def = controller_->layers[static_cast<std::size_t>(layerIndex)];
    const StateRt& cur = l.states[static_cast<std::size_t>(l.current.state)];
    const float now = l.current.norm;
    auto tryFire = [&](const AnimatorTransition& t, bool fromAny) {
        int dest = -1;
        for (std::size_t i = 0; i < l.states.size(); ++i)
            if (l.states[i].def->name == t.destination) dest = static_cast<int>(i);
        if (dest < 0) return false;
        if (fromAny && dest == l.current.state && !t.canTransitionToSelf) return false;
        // A transition with neither a condition nor an exit time never fires; it would otherwise
        // leave its state on the first step.
        if (t.conditions.empty() && !t.hasExitTime) return false;
        if (!ConditionsHold(t) || !ExitTimeReached(t, prevTime, now, prevFresh)) return false;
        // Triggers are cleared only after all checks passed, so one that is waiting for an exit
        // time is not lost. Layers are evaluated in order, so a trigger used up by one layer is no
        // longer set for the layers after it.
        ConsumeTriggers(t);
        StartTransition(l, dest, t.duration, t.offset);
        return true;
    };
    // Transitions from any state go before those of the current state, and within a list the first
    // that fires wins; a layer starts at most one per step.
    for (const AnimatorTransition& t : def.anyStateTransitions)
        if (tryFire(t, true)) return;
    for (const AnimatorTransition& t : cur.def->transitions)
        if (tryFire(t, false)) return;
}

void Animator::StepInto(float deltaTime, std::vector<PendingEvent>& events) {
    if (!controller_) return;
    if (!bound_) Rebind();
    const float dt = deltaTime * speed_;
    for (int li = 0; li < LayerCount(); ++li) {
        LayerRt& l = layers_[static_cast<std::size_t>(li)];
        // Saved before Advance overwrites them, since the exit time test needs the whole span of
        // this step.
        const float prev = l.current.norm;
        const bool fresh = l.current.fresh;
        Advance(l, l.current, dt, events);
        if (l.next.state >= 0) {
            Advance(l, l.next, dt, events);
            l.elapsed += dt;
            if (l.elapsed >= l.duration) {
                // The target takes over with the time it has already played, so its clip goes on
                // without a jump. No new transition is evaluated in this step.
                l.current = l.next;
                l.next = Playing{};
            }
        } else {
            EvaluateTransitions(li, prev, fresh);
        }
    }
    // The pose is blended only after all layers have advanced, so it shows the states that this
    // step's transitions ended in.
    binding_.BeginFrame();
    for (int li = 0; li < LayerCount(); ++li) {
        const LayerRt& l = layers_[static_cast<std::size_t>(li)];
        // The first layer is the base and blends at full weight whatever weight is stored for it.
        const float w = li == 0 ? 1.0f : l.weight;
        if (l.current.state >= 0)
            BlendState(l.states[static_cast<std::size_t>(l.current.state)], l.current.norm, w);
        if (l.next.state >= 0 && l.duration > 0)
            BlendState(l.states[static_cast<std::size_t>(l.next.state)], l.next.norm,
                       w * std::fmin(1.0f, l.elapsed / l.duration));
    }
    binding_.Apply();
}

void Animator::Step(float deltaTime) {
    std::vector<PendingEvent> events;
    StepInto(deltaTime, events);
    // Events go out once the pose is applied. The loop uses only the local list, and an object
    // that is gone by the time its event comes up is skipped.
    for (PendingEvent& e : events)
        if (GameObject* go = e.receiver.Get()) AnimationEventTarget::Dispatch(go, e.event);
}

void Animator::UpdateAll(float deltaTime) {
    static std::vector<PendingEvent> events;
    events.clear();
    // No game code runs while the list is walked; the events go out afterwards, when they may change it.
    for (Animator* a : Active()) a->StepInto(deltaTime, events);
    std::vector<PendingEvent> sending;
    // The events move to a local list before they are sent, so a method that calls UpdateAll again
    // clears the static one and not the list being walked.
    sending.swap(events);
    for (PendingEvent& e : sending)
        if (GameObject* go = e.receiver.Get()) AnimationEventTarget::Dispatch(go, e.event);
}

}  // namespace bw
