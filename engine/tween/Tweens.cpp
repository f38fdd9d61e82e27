/*
 * Builds tweens as pooled records in the shared state and hands out index-and-generation handles
 * to them. The factories check their input first, then take one of two paths: position, local
 * position and scale store a transform and an end value in the record, while the others store a
 * setup closure that reads the start and an apply closure that writes each eased step. Update
 * passes the frame times on to Step, which advances the records. The kill functions gather handles
 * before they end anything, and Reset empties the state without kill callbacks.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRecords.h"

namespace bw {
namespace {
// Runs during static initialization for its side effect, registering Reset with the engine; the
// bool itself is not read.
[[maybe_unused]] const bool kResetHook = Engine::AddResetHook(&Tweens::Reset);
}  // namespace

using namespace detail::tweens;

Tween detail::tweens::MakeTween(const Object* target, float duration, std::function<float()> setup,
                                std::function<void(float)> apply) {
    // Records are held by unique_ptr, so the reference taken next stays valid even if the records
    // vector grows later.
    std::uint32_t index = Allocate(false);
    Record& r = *S().records[index];
    // fmax returns its other argument when one is NaN, so a NaN duration becomes 0 just as a
    // negative one does.
    r.duration = std::fmax(0.0f, duration);
    if (target) {
        r.hasTarget = true;
        r.target = target->Id();
    }
    r.setup = std::move(setup);
    r.apply = std::move(apply);
    return Tween(index, r.generation);
}

namespace {
bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vector3 v) {
    return v.IsFinite();
}
}  // namespace

// Tests run in order and stop at the first failure, so one bad call logs one error. A duration of
// 0 is accepted.
bool detail::tweens::CheckTarget(const void* target, const char* what, float duration, bool finiteEnd) {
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

namespace {

// Passes no closures: the kind, transform and end value are all that the direct path stores. from3
// is left alone here because the start is not read at creation.
Tween MakeDirect(Transform* t, Direct kind, Vector3 to, float duration) {
    Tween tw = MakeTween(t, duration, nullptr, nullptr);
    Record& r = *S().records[tw.Index()];
    r.direct = kind;
    r.transform = t;
    r.to3 = to;
    return tw;
}
}  // namespace

float detail::tweens::DistF(float a, float b) {
    return std::fabs(b - a);
}
// Unclamped on purpose of overshooting eases: from 2 to 6, a fraction of 1.5 gives 8.
float detail::tweens::LerpF(float a, float b, float t) {
    return a + (b - a) * t;
}

void Tweens::SetCapacity(int tweens, int sequences) {
    State& s = S();
    if (tweens < 1 || sequences < 0) {
        Log::Error("Tweens.SetCapacity: capacities must be positive, got " + std::to_string(tweens) +
                   " and " + std::to_string(sequences));
        return;
    }
    s.tweenCapacity = tweens;
    s.sequenceCapacity = sequences;
    // One more than the sum, because slot 0 stays reserved for "none".
    std::size_t want = static_cast<std::size_t>(tweens + sequences) + 1;
    s.records.reserve(want);
    s.active.reserve(want);
    s.freeSlots.reserve(want);
    if (s.records.empty()) s.records.push_back(std::make_unique<Record>());
    // Only grows: smaller capacities leave existing records in place. Inserting at the front keeps
    // the lowest new index nearest the back; from an empty store, 2 tweens and 1 sequence make
    // slots 1 to 3 and a free list of 3, 2, 1.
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
    // Bad input returns a default handle before any record is allocated.
    if (!CheckTarget(t, "Move", duration, Finite(to))) return {};
    return MakeDirect(t, Direct::Position, to, duration);
}
Tween Tweens::LocalMove(Transform* t, Vector3 to, float duration) {
    if (!CheckTarget(t, "LocalMove", duration, Finite(to))) return {};
    return MakeDirect(t, Direct::LocalPosition, to, duration);
}
Tween Tweens::Jump(Transform* t, Vector3 to, float power, int numJumps, float duration) {
    if (!CheckTarget(t, "Jump", duration, Finite(to))) return {};
    // Too few jumps is logged but not fatal: the tween goes on with one hop.
    if (numJumps < 1) {
        Log::Error("Tweens.Jump: numJumps must be at least 1, got " + std::to_string(numJumps));
        numJumps = 1;
    }
    // Shared by both closures: setup fills it when the delay ends, and apply reads it on later
    // steps.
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
            // The fraction within the current hop. With 2 jumps, e = 0.25 gives hop = 0.5 and f =
            // 0.5, so 4 * f * (1 - f) is 1 and the lift is the full power; e = 0.5 gives f = 0, a
            // landing.
            float f = hop - std::floor(hop);
            // An ease that overshoots past 1 would otherwise start an extra hop; this keeps it on
            // the straight path.
            if (e >= 1.0f) f = 0;
            p.y += power * 4.0f * f * (1.0f - f);
            t->SetPosition(p);
        });
}
Tween Tweens::Rotate(Transform* t, Vector3 euler, float duration) {
    if (!CheckTarget(t, "Rotate", duration, Finite(euler))) return {};
    // Converted to a rotation once, so whole turns are lost: 370 degrees about one axis ends at
    // the same place as 10.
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
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                 const Object* target) {
    if (!getter || !setter) {
        Log::Error("Tweens.To: a getter and a setter are required");
        return {};
    }
    // The getter's address stands in for the target, since a null target is allowed here; only the
    // duration and the end value can fail.
    if (!CheckTarget(&getter, "To", duration, Finite(to))) return {};
    return MakeLerp(target, to, duration, std::move(getter), std::move(setter), LerpF, DistF);
}

Sequence Tweens::NewSequence() {
    std::uint32_t index = Allocate(true);
    return Sequence(Tween(index, S().records[index]->generation));
}

// A component passed as target matches only its own tweens, while a game object also matches those
// of its components. A null target kills nothing and returns 0.
int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    State& s = S();
    // Handles are collected first because killing can change the records while the loop is still
    // walking them.
    std::vector<Tween> hit;
    for (std::size_t i = 1; i < s.records.size(); ++i) {
        Record& r = *s.records[i];
        if (!r.alive || !r.hasTarget) continue;
        bool mine = r.target == target->Id();
        if (!mine) {
            auto* c = dynamic_cast<Component*>(ObjectTable::Get(r.target));
            mine = c && c->gameObject() == target;
        }
        if (mine) hit.push_back(Tween(static_cast<std::uint32_t>(i), r.generation));
    }
    int n = 0;
    for (const Tween& t : hit) {
        // An earlier kill in this loop may have ended this one already; skipping it keeps the
        // count right.
        if (!t.IsActive()) continue;
        t.Kill(complete);
        ++n;
    }
    return n;
}

// Walks the active list, so the result counts top-level tweens and sequences, not the nested ones.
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
    Step(deltaTime, unscaledDeltaTime);
}

void Tweens::Reset() {
    State& s = S();
    for (std::size_t i = 1; i < s.records.size(); ++i) {
        Record& r = *s.records[i];
        if (r.alive) KillRecord(static_cast<std::uint32_t>(i), true);
    }
    // Slots waiting to be freed are released now rather than left for a later step.
    for (std::uint32_t i : s.pendingFree) Release(i);
    s.pendingFree.clear();
    s.active.clear();
    // Zeroed after the kills and releases, so whatever those did to the counts does not carry
    // over.
    s.tweenCount = s.sequenceCount = 0;
    s.tweenCapacity = kDefaultTweens;
    s.sequenceCapacity = kDefaultSequences;
}

}  // namespace bw
