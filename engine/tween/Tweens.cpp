#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace bw {
namespace {

constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;

struct Child {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    float at = 0;
    std::function<void()> callback;  // set for a callback entry
};

// The common transform tweens skip the general setter: no call through std::function, no shared state.
enum class Direct : std::uint8_t { None, Position, LocalPosition, LocalScale };

// Hot fields first: one frame of a plain tween reads only the first few cache lines.
struct Record {
    std::uint32_t generation = 1;
    bool alive = false;
    bool nested = false;
    bool paused = false;
    bool hasTarget = false;
    bool unscaled = false;
    bool started = false;
    bool completeFired = false;
    bool isSequence = false;
    bool speedBased = false;
    Direct direct = Direct::None;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    ObjectId target;
    float elapsed = 0, delay = 0, duration = 0;
    float inverseDuration = 0, inverseOf = 0;  // a multiply per frame instead of two divides
    int loops = 1;
    int completedLoops = 0;
    int lastLoop = 0;
    Transform* transform = nullptr;
    Vector3 from3, to3;
    std::unique_ptr<AnimationCurve> curve;
    std::function<void()> onUpdate;
    // Captures the start value; returns the distance a speed-based tween covers.
    std::function<float()> setup;
    std::function<void(float)> apply;
    std::function<void()> onComplete, onKill;
    // Sequence timeline.
    std::vector<Child> children;
    float lastStart = 0, appendEnd = 0, seqPrev = -1;
};

struct State {
    std::vector<std::unique_ptr<Record>> records;  // slot 0 unused: index 0 means none
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> active;  // top-level tweens and sequences
    std::vector<std::uint32_t> pendingFree;
    int tweenCapacity = kDefaultTweens, sequenceCapacity = kDefaultSequences;
    int tweenCount = 0, sequenceCount = 0;
    bool activeChanged = false;  // something left the active list: compact it
    Subscription hook;
};

State& S() {
    static State s;
    return s;
}

void EnsureHook() {
    State& s = S();
    if (s.hook.Active()) return;
    s.hook = Engine::AddHook(FramePhase::PostLateUpdate, 0,
                             [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

Record* Find(std::uint32_t index, std::uint32_t generation) {
    State& s = S();
    if (index == 0 || index >= s.records.size()) return nullptr;
    Record* r = s.records[index].get();
    return r->alive && r->generation == generation ? r : nullptr;
}

void Release(std::uint32_t index) {
    Record& r = *S().records[index];
    r.setup = nullptr;
    r.apply = nullptr;
    r.onComplete = r.onUpdate = r.onKill = nullptr;
    r.children.clear();
    r.curve.reset();
    S().freeSlots.push_back(index);
}

void KillRecord(std::uint32_t index, bool quiet) {
    State& s = S();
    Record& r = *s.records[index];
    if (!r.alive) return;
    r.alive = false;
    s.activeChanged = true;
    ++r.generation;
    (r.isSequence ? s.sequenceCount : s.tweenCount)--;
    for (const Child& c : r.children) {
        if (c.callback) continue;
        if (Find(c.index, c.generation)) KillRecord(c.index, quiet);
    }
    if (!quiet && r.onKill) {
        auto fn = r.onKill;
        fn();
    }
    // Callbacks may be running right now (a setter that kills its own tween), and the slot may still be
    // listed as active: it is freed by the next update.
    s.pendingFree.push_back(index);
}

void GrowWarning(const char* what, int& capacity, int count) {
    if (count <= capacity) return;
    int grown = capacity * 2 > count ? capacity * 2 : count;
    Log::Warning(std::string("Tweens: more than ") + std::to_string(capacity) + " " + what +
                 " alive; capacity raised to " + std::to_string(grown));
    capacity = grown;
}

std::uint32_t Allocate(bool sequence) {
    EnsureHook();
    State& s = S();
    if (sequence) {
        GrowWarning("sequences", s.sequenceCapacity, ++s.sequenceCount);
    } else {
        GrowWarning("tweens", s.tweenCapacity, ++s.tweenCount);
    }
    std::uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        if (s.records.empty()) s.records.push_back(std::make_unique<Record>());
        index = static_cast<std::uint32_t>(s.records.size());
        s.records.push_back(std::make_unique<Record>());
    }
    Record& r = *s.records[index];
    std::uint32_t gen = r.generation;
    r = Record{};
    r.generation = gen;
    r.alive = true;
    r.isSequence = sequence;
    if (sequence) r.ease = Ease::Linear;
    s.active.push_back(index);
    return index;
}

float TotalDuration(const Record& r) {
    if (r.loops < 0) return INFINITY;
    return r.duration * static_cast<float>(r.loops);
}

void Evaluate(Record& r, float pos, bool& finished);

// Drives a sequence's timeline from its previous time to `s` (seconds into one loop).
void EvaluateTimeline(Record& seq, float s) {
    float prev = seq.seqPrev;
    seq.seqPrev = s;
    const bool atEnd = s >= seq.duration;
    // Copied indices: a callback may append to or kill the sequence.
    std::size_t count = seq.children.size();
    for (std::size_t i = 0; i < count && i < seq.children.size(); ++i) {
        Child c = seq.children[i];
        if (c.callback) {
            bool reached = c.at <= s && (prev < c.at || (c.at == 0 && prev < 0));
            if (reached && s >= prev) c.callback();
            if (!seq.alive) return;
            continue;
        }
        Record* child = Find(c.index, c.generation);
        if (!child) continue;
        if (child->hasTarget && !ObjectTable::Get(child->target)) {
            KillRecord(c.index, true);
            continue;
        }
        float local = s - c.at - child->delay;
        if (local < 0) {
            if (child->started && prev > s) {
                bool f = false;
                Evaluate(*child, 0, f);
                child->completeFired = false;
            }
            continue;
        }
        float total = TotalDuration(*child);
        // At the timeline's end every child ends too, whatever the rounding of the offsets.
        if (atEnd) local = total;
        bool fin = false;
        Evaluate(*child, local < total ? local : total, fin);
        if (fin && !child->completeFired) {
            child->completeFired = true;
            if (child->onComplete) child->onComplete();
        }
        if (!seq.alive) return;
    }
}

void Evaluate(Record& r, float pos, bool& finished) {
    if (!r.started) {
        r.started = true;
        float distance = 0;
        if (r.direct != Direct::None) {
            r.from3 = r.direct == Direct::Position        ? r.transform->Position()
                      : r.direct == Direct::LocalPosition ? r.transform->LocalPosition()
                                                          : r.transform->LocalScale();
            distance = Vector3::Distance(r.from3, r.to3);
        } else if (r.setup) {
            distance = r.setup();
        }
        // The duration given to a speed-based tween was its speed.
        if (r.speedBased && !r.isSequence) r.duration = r.duration > 0 ? distance / r.duration : 0.0f;
    }
    finished = false;
    int loop = 0;
    float t = 1;  // progress through the current loop
    if (r.duration <= 0) {
        finished = r.loops >= 0;
        loop = r.loops > 0 ? r.loops - 1 : 0;
    } else if (pos >= TotalDuration(r)) {
        finished = true;
        loop = r.loops - 1;
    } else {
        if (r.inverseOf != r.duration) {
            r.inverseDuration = 1.0f / r.duration;
            r.inverseOf = r.duration;
        }
        float q = pos * r.inverseDuration;
        float whole = std::floor(q);
        loop = static_cast<int>(whole);
        t = q - whole;
    }
    bool backwards = r.loopType == LoopType::Yoyo && (loop % 2) == 1;
    if (backwards) t = 1.0f - t;
    float eased = r.curve ? r.curve->Evaluate(t) : Easing::Evaluate(r.ease, t);
    if (r.isSequence) {
        if (loop != r.lastLoop) {
            // Close the loop that just ended before starting the next one.
            if (!(r.loopType == LoopType::Yoyo && (r.lastLoop % 2) == 1)) EvaluateTimeline(r, r.duration);
            if (r.loopType == LoopType::Restart) r.seqPrev = -1;
            r.lastLoop = loop;
        }
        EvaluateTimeline(r, eased * r.duration);
    } else if (r.direct != Direct::None) {
        Vector3 v = Vector3::LerpUnclamped(r.from3, r.to3, eased);
        switch (r.direct) {
            case Direct::Position:
                r.transform->SetPosition(v);
                break;
            case Direct::LocalPosition:
                r.transform->SetLocalPosition(v);
                break;
            case Direct::LocalScale:
                r.transform->SetLocalScale(v);
                break;
            case Direct::None:
                break;
        }
    } else if (r.apply) {
        r.apply(eased);
    }
    r.completedLoops = finished ? (r.loops < 0 ? 0 : r.loops) : loop;
    if (r.alive && r.onUpdate) r.onUpdate();
}

void CompleteRecord(std::uint32_t index) {
    Record& r = *S().records[index];
    if (r.loops < 0) r.loops = r.completedLoops + 1;
    bool fin = false;
    Evaluate(r, TotalDuration(r), fin);
    if (r.alive && !r.completeFired) {
        r.completeFired = true;
        if (r.onComplete) r.onComplete();
    }
    KillRecord(index, false);
}

Record* Get(const Tween& t) {
    return Find(t.Index(), t.Generation());
}

}  // namespace

// ---- handle ----

bool Tween::IsActive() const {
    return Get(*this) != nullptr;
}
bool Tween::IsPlaying() const {
    Record* r = Get(*this);
    return r && !r->paused;
}
float Tween::Duration() const {
    Record* r = Get(*this);
    return r ? r->duration : 0.0f;
}
float Tween::Elapsed() const {
    Record* r = Get(*this);
    return r ? std::fmax(0.0f, r->elapsed - r->delay) : 0.0f;
}
int Tween::CompletedLoops() const {
    Record* r = Get(*this);
    return r ? r->completedLoops : 0;
}
Tween Tween::SetEase(Ease ease) const {
    if (Record* r = Get(*this)) {
        r->ease = ease;
        r->curve.reset();
    }
    return *this;
}
Tween Tween::SetEase(const AnimationCurve& curve) const {
    if (Record* r = Get(*this)) r->curve = std::make_unique<AnimationCurve>(curve);
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    if (Record* r = Get(*this)) r->delay = std::fmax(0.0f, seconds);
    return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) const {
    if (Record* r = Get(*this)) {
        if (loops == 0 || loops < -1) {
            Log::Error("Tween: loops must be -1 (forever) or at least 1, got " + std::to_string(loops));
            return *this;
        }
        r->loops = loops;
        r->loopType = type;
    }
    return *this;
}
Tween Tween::SetUpdate(bool unscaledTime) const {
    if (Record* r = Get(*this)) r->unscaled = unscaledTime;
    return *this;
}
Tween Tween::SetSpeedBased(bool speedBased) const {
    if (Record* r = Get(*this)) {
        if (r->started) {
            Log::Error("Tween: SetSpeedBased after the tween started is ignored");
            return *this;
        }
        r->speedBased = speedBased;
    }
    return *this;
}
Tween Tween::OnComplete(std::function<void()> fn) const {
    if (Record* r = Get(*this)) r->onComplete = std::move(fn);
    return *this;
}
Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (Record* r = Get(*this)) r->onUpdate = std::move(fn);
    return *this;
}
Tween Tween::OnKill(std::function<void()> fn) const {
    if (Record* r = Get(*this)) r->onKill = std::move(fn);
    return *this;
}
void Tween::Pause() const {
    if (Record* r = Get(*this)) r->paused = true;
}
void Tween::Play() const {
    if (Record* r = Get(*this)) r->paused = false;
}
void Tween::Kill(bool complete) const {
    if (!Get(*this)) return;
    if (complete)
        CompleteRecord(index_);
    else
        KillRecord(index_, false);
}
void Tween::Complete() const {
    if (Get(*this)) CompleteRecord(index_);
}
Until Tween::Await() const {
    Tween self = *this;
    return Until([self] { return !self.IsActive(); });
}

// ---- sequence ----

namespace {
bool Adopt(Record& seq, const Tween& t, const char* op) {
    Record* c = Get(t);
    if (!c) {
        Log::Error(std::string("Sequence.") + op + ": the tween is not alive");
        return false;
    }
    if (c->nested || c->started || c == &seq) {
        Log::Error(std::string("Sequence.") + op + ": the tween already runs (on its own or in a sequence)");
        return false;
    }
    if (c->loops < 0) {
        Log::Error(std::string("Sequence.") + op +
                   ": a tween looping forever cannot be placed on a timeline");
        return false;
    }
    if (c->speedBased) {
        Log::Warning(std::string("Sequence.") + op + ": speed-based tweens play by duration in a sequence");
        c->speedBased = false;
    }
    c->nested = true;
    auto& act = S().active;
    for (auto it = act.begin(); it != act.end(); ++it)
        if (*it == t.Index()) {
            act.erase(it);
            break;
        }
    return true;
}

float ChildLength(const Tween& t) {
    Record* c = Get(t);
    return c ? c->delay + TotalDuration(*c) : 0.0f;
}

void Place(Record& seq, const Tween& t, float at) {
    seq.children.push_back(Child{t.Index(), t.Generation(), at, nullptr});
    float end = at + ChildLength(t);
    if (end > seq.duration) seq.duration = end;
}
}  // namespace

Sequence Sequence::Append(Tween t) const {
    Record* seq = Get(*this);
    if (!seq || !Adopt(*seq, t, "Append")) return *this;
    seq->lastStart = seq->appendEnd;
    Place(*seq, t, seq->appendEnd);
    seq->appendEnd += ChildLength(t);
    return *this;
}
Sequence Sequence::Join(Tween t) const {
    Record* seq = Get(*this);
    if (!seq || !Adopt(*seq, t, "Join")) return *this;
    Place(*seq, t, seq->lastStart);
    float end = seq->lastStart + ChildLength(t);
    if (end > seq->appendEnd) seq->appendEnd = end;
    return *this;
}
Sequence Sequence::Insert(float atSeconds, Tween t) const {
    Record* seq = Get(*this);
    if (!seq || !Adopt(*seq, t, "Insert")) return *this;
    seq->lastStart = std::fmax(0.0f, atSeconds);
    Place(*seq, t, seq->lastStart);
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
    if (Record* seq = Get(*this)) {
        seq->appendEnd += std::fmax(0.0f, seconds);
        if (seq->appendEnd > seq->duration) seq->duration = seq->appendEnd;
    }
    return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    if (Record* seq = Get(*this)) seq->children.push_back(Child{0, 0, seq->appendEnd, std::move(fn)});
    return *this;
}
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
    if (Record* seq = Get(*this)) {
        float at = std::fmax(0.0f, atSeconds);
        seq->children.push_back(Child{0, 0, at, std::move(fn)});
        if (at > seq->duration) seq->duration = at;
    }
    return *this;
}

// ---- manager ----

namespace {
Tween MakeTween(const Object* target, float duration, std::function<float()> setup,
                std::function<void(float)> apply) {
    std::uint32_t index = Allocate(false);
    Record& r = *S().records[index];
    r.duration = std::fmax(0.0f, duration);
    if (target) {
        r.hasTarget = true;
        r.target = target->Id();
    }
    r.setup = std::move(setup);
    r.apply = std::move(apply);
    return Tween(index, r.generation);
}

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(Vector3 v) {
    return v.IsFinite();
}
bool Finite(Color c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

bool CheckTarget(const void* target, const char* what, float duration, bool finiteEnd) {
    if (!target) {
        Log::Error(std::string("Tweens.") + what + ": the target is null");
        return false;
    }
    if (!std::isfinite(duration) || duration < 0) {
        Log::Error(std::string("Tweens.") + what +
                   ": the duration must be a number of seconds, not negative");
        return false;
    }
    if (!finiteEnd) {
        Log::Error(std::string("Tweens.") + what + ": the end value is not a number");
        return false;
    }
    return true;
}

// The shared shape of every tween that reads a start value and lerps towards `to`.
template <typename V, typename Read, typename Write, typename Lerp, typename Dist>
Tween MakeLerp(const Object* target, V to, float duration, Read read, Write write, Lerp lerp, Dist dist) {
    auto from = std::make_shared<V>();
    return MakeTween(
        target, duration,
        [from, read, dist, to] {
            *from = read();
            return dist(*from, to);
        },
        [from, write, lerp, to](float t) { write(lerp(*from, to, t)); });
}

Tween MakeDirect(Transform* t, Direct kind, Vector3 to, float duration) {
    Tween tw = MakeTween(t, duration, nullptr, nullptr);
    Record& r = *S().records[tw.Index()];
    r.direct = kind;
    r.transform = t;
    r.to3 = to;
    return tw;
}
float DistF(float a, float b) {
    return std::fabs(b - a);
}
float LerpF(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void Tweens::SetCapacity(int tweens, int sequences) {
    State& s = S();
    if (tweens < 1 || sequences < 0) {
        Log::Error("Tweens.SetCapacity: capacities must be positive, got " + std::to_string(tweens) +
                   " and " + std::to_string(sequences));
        return;
    }
    s.tweenCapacity = tweens;
    s.sequenceCapacity = sequences;
    std::size_t want = static_cast<std::size_t>(tweens + sequences) + 1;
    s.records.reserve(want);
    s.active.reserve(want);
    s.freeSlots.reserve(want);
    if (s.records.empty()) s.records.push_back(std::make_unique<Record>());
    while (s.records.size() < want) {
        s.freeSlots.insert(s.freeSlots.begin(), static_cast<std::uint32_t>(s.records.size()));
        s.records.push_back(std::make_unique<Record>());
    }
}
int Tweens::TweenCapacity() {
    return S().tweenCapacity;
}
int Tweens::SequenceCapacity() {
    return S().sequenceCapacity;
}
int Tweens::ActiveCount() {
    return S().tweenCount + S().sequenceCount;
}

Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
    if (!CheckTarget(t, "Move", duration, Finite(to))) return {};
    return MakeDirect(t, Direct::Position, to, duration);
}
Tween Tweens::LocalMove(Transform* t, Vector3 to, float duration) {
    if (!CheckTarget(t, "LocalMove", duration, Finite(to))) return {};
    return MakeDirect(t, Direct::LocalPosition, to, duration);
}
Tween Tweens::Jump(Transform* t, Vector3 to, float power, int numJumps, float duration) {
    if (!CheckTarget(t, "Jump", duration, Finite(to))) return {};
    if (numJumps < 1) {
        Log::Error("Tweens.Jump: numJumps must be at least 1, got " + std::to_string(numJumps));
        numJumps = 1;
    }
    auto from = std::make_shared<Vector3>();
    return MakeTween(
        t, duration,
        [t, from, to] {
            *from = t->Position();
            return Vector3::Distance(*from, to);
        },
        [t, from, to, power, numJumps](float e) {
            Vector3 p = Vector3::LerpUnclamped(*from, to, e);
            // Each hop is a parabola over its share of the path.
            float hop = e * static_cast<float>(numJumps);
            float f = hop - std::floor(hop);
            if (e >= 1.0f) f = 0;
            p.y += power * 4.0f * f * (1.0f - f);
            t->SetPosition(p);
        });
}
Tween Tweens::Rotate(Transform* t, Vector3 euler, float duration) {
    if (!CheckTarget(t, "Rotate", duration, Finite(euler))) return {};
    Quaternion to = Quaternion::Euler(euler);
    return MakeLerp(
        t, to, duration, [t] { return t->Rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
        [](Quaternion a, Quaternion b, float e) { return Quaternion::SlerpUnclamped(a, b, e); },
        [](Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); });
}
Tween Tweens::LocalRotate(Transform* t, Vector3 euler, float duration) {
    if (!CheckTarget(t, "LocalRotate", duration, Finite(euler))) return {};
    Quaternion to = Quaternion::Euler(euler);
    return MakeLerp(
        t, to, duration, [t] { return t->LocalRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
        [](Quaternion a, Quaternion b, float e) { return Quaternion::SlerpUnclamped(a, b, e); },
        [](Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); });
}
Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
    if (!CheckTarget(t, "Scale", duration, Finite(to))) return {};
    return MakeDirect(t, Direct::LocalScale, to, duration);
}
Tween Tweens::Scale(Transform* t, float to, float duration) {
    return Scale(t, Vector3{to, to, to}, duration);
}
Tween Tweens::AnchorPos(RectTransform* t, Vector2 to, float duration) {
    if (!CheckTarget(t, "AnchorPos", duration, Finite(to))) return {};
    return MakeLerp(
        t, to, duration, [t] { return t->AnchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); },
        [](Vector2 a, Vector2 b, float e) { return Vector2::LerpUnclamped(a, b, e); },
        [](Vector2 a, Vector2 b) { return Vector2::Distance(a, b); });
}
Tween Tweens::Fade(Graphic* g, float alpha, float duration) {
    if (!CheckTarget(g, "Fade", duration, Finite(alpha))) return {};
    return MakeLerp(
        g, alpha, duration, [g] { return g->GetColor().a; },
        [g](float a) { g->SetColor(g->GetColor().WithAlpha(a)); }, LerpF, DistF);
}
Tween Tweens::Fade(CanvasGroup* cg, float alpha, float duration) {
    if (!CheckTarget(cg, "Fade", duration, Finite(alpha))) return {};
    return MakeLerp(
        cg, alpha, duration, [cg] { return cg->Alpha(); }, [cg](float a) { cg->SetAlpha(a); }, LerpF, DistF);
}
Tween Tweens::ColorTo(Graphic* g, Color to, float duration) {
    if (!CheckTarget(g, "ColorTo", duration, Finite(to))) return {};
    return MakeLerp(
        g, to, duration, [g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); },
        [](Color a, Color b, float e) { return Color::LerpUnclamped(a, b, e); },
        [](Color a, Color b) {
            Color d = b - a;
            return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
        });
}
Tween Tweens::Fill(Image* img, float amount, float duration) {
    if (!CheckTarget(img, "Fill", duration, Finite(amount))) return {};
    return MakeLerp(
        img, amount, duration, [img] { return img->FillAmount(); }, [img](float v) { img->SetFillAmount(v); },
        LerpF, DistF);
}
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                 const Object* target) {
    if (!getter || !setter) {
        Log::Error("Tweens.To: a getter and a setter are required");
        return {};
    }
    if (!CheckTarget(&getter, "To", duration, Finite(to))) return {};
    return MakeLerp(target, to, duration, std::move(getter), std::move(setter), LerpF, DistF);
}

Sequence Tweens::NewSequence() {
    std::uint32_t index = Allocate(true);
    return Sequence(Tween(index, S().records[index]->generation));
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    State& s = S();
    std::vector<Tween> hit;
    for (std::size_t i = 1; i < s.records.size(); ++i) {
        Record& r = *s.records[i];
        if (r.alive && r.hasTarget && r.target == target->Id())
            hit.push_back(Tween(static_cast<std::uint32_t>(i), r.generation));
    }
    int n = 0;
    for (const Tween& t : hit) {
        if (!t.IsActive()) continue;
        t.Kill(complete);
        ++n;
    }
    return n;
}

int Tweens::KillAll(bool complete) {
    State& s = S();
    std::vector<Tween> all;
    for (std::uint32_t i : s.active) {
        Record& r = *s.records[i];
        if (r.alive) all.push_back(Tween(i, r.generation));
    }
    int n = 0;
    for (const Tween& t : all) {
        if (!t.IsActive()) continue;
        t.Kill(complete);
        ++n;
    }
    return n;
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    State& s = S();
    // Tweens created by callbacks during this pass start next frame.
    std::size_t count = s.active.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t index = s.active[i];
        Record& r = *s.records[index];
        if (!r.alive || r.paused || r.nested) continue;
        if (r.hasTarget && !ObjectTable::Get(r.target)) {
            KillRecord(index, true);
            continue;
        }
        r.elapsed += r.unscaled ? unscaledDeltaTime : deltaTime;
        float pos = r.elapsed - r.delay;
        if (pos < 0) continue;
        bool finished = false;
        Evaluate(r, pos, finished);
        if (finished && r.alive) {
            if (!r.completeFired) {
                r.completeFired = true;
                if (r.onComplete) r.onComplete();
            }
            KillRecord(index, false);
        }
    }
    if (s.activeChanged) {
        std::size_t w = 0;
        for (std::size_t i = 0; i < s.active.size(); ++i) {
            Record& r = *s.records[s.active[i]];
            if (r.alive && !r.nested) s.active[w++] = s.active[i];
        }
        s.active.resize(w);
        s.activeChanged = false;
    }
    for (std::uint32_t i : s.pendingFree) Release(i);
    s.pendingFree.clear();
}

void Tweens::Reset() {
    State& s = S();
    for (std::size_t i = 1; i < s.records.size(); ++i) {
        Record& r = *s.records[i];
        if (r.alive) KillRecord(static_cast<std::uint32_t>(i), true);
    }
    for (std::uint32_t i : s.pendingFree) Release(i);
    s.pendingFree.clear();
    s.active.clear();
    s.tweenCount = s.sequenceCount = 0;
    s.tweenCapacity = kDefaultTweens;
    s.sequenceCapacity = kDefaultSequences;
}

}  // namespace bw
