/*
 * Keeps tweens in reusable slots and advances them frame by frame. Step moves on the clock of each
 * independent, unpaused tween and passes its position to Evaluate, which finds the loop and
 * progress and applies the eased value. For a sequence, Evaluate calls EvaluateTimeline, which
 * evaluates the children in turn. KillRecord marks a record dead at once, but its slot is freed
 * only at the end of a Step, after the active list has dropped it.
 */
#include "engine/tween/TweenRecords.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace bw::detail::tweens {

State& S() {
    static State s;
    return s;
}

// Called for each allocation, so the frame hook is there from the first tween on and is added
// again only if it is no longer active.
void EnsureHook() {
    State& s = S();
    if (s.hook.Active()) return;
    s.hook = Engine::AddHook(FramePhase::PostLateUpdate, 0,
                             [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

Record* Find(std::uint32_t index, std::uint32_t generation) {
    State& s = S();
    // Slot 0 is never handed out, which makes a default handle (0, 0) read as inactive.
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
    // Marked dead before any callback runs: a kill from inside onKill returns at once, and the
    // sequence can no longer be appended to while its children are being walked.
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

// The capacity is only a threshold for the warning; the records grow by themselves. With a
// capacity of 200, the 201st tween raises it to 400.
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
        // Each record is a separate heap object, so references to it stay valid when a callback
        // creates tweens and this vector grows.
        s.records.push_back(std::make_unique<Record>());
    }
    Record& r = *s.records[index];
    // The generation must survive the reset. If slot 7 was killed at generation 3, the next tween
    // there gets 4, and the old handle (7, 3) stays inactive.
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

// Declared early because Evaluate and EvaluateTimeline call each other: a child may itself be a
// sequence.
void Evaluate(Record& r, float pos, bool& finished);

// Drives a sequence's timeline from its previous time to `s` (seconds into one loop).
void EvaluateTimeline(Record& seq, float s) {
    float prev = seq.seqPrev;
    seq.seqPrev = s;
    const bool atEnd = s >= seq.duration;
    // Copied indices: a callback may append to or kill the sequence.
    std::size_t count = seq.children.size();
    for (std::size_t i = 0; i < count && i < seq.children.size(); ++i) {
        // A copy, since a callback that appends may reallocate children while its own function is
        // still running.
        Child c = seq.children[i];
        if (c.callback) {
            // Fires when time passes over the callback going forward: a step from 0.4 to 0.6 fires
            // one at 0.5, the step from 0.6 to 0.8 does not. One at 0 needs a negative prev, such
            // as the -1 set for a restarted loop.
            bool reached = c.at <= s && (prev < c.at || (c.at == 0 && prev < 0));
            if (reached && s >= prev) c.callback();
            if (!seq.alive) return;
            continue;
        }
        Record* child = Find(c.index, c.generation);
        if (!child) continue;
        // The target object is gone, so the child is dropped without OnKill.
        if (child->hasTarget && !ObjectTable::Get(child->target)) {
            KillRecord(c.index, true);
            continue;
        }
        float local = s - c.at - child->delay;
        if (local < 0) {
            // Time is running backwards and is before the child's start: the child goes to its
            // position 0 and may fire OnComplete again on the next way forward.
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
        // A finished child is not killed here. It stays alive for a timeline that runs back over
        // it and ends with its sequence.
        if (fin && !child->completeFired) {
            child->completeFired = true;
            if (child->onComplete) child->onComplete();
        }
        if (!seq.alive) return;
    }
}

// Applies the value at pos, in seconds after the delay and across loops. It only reports the end
// through finished; firing OnComplete and killing are left to the caller.
void Evaluate(Record& r, float pos, bool& finished) {
    // Start values are read at the first evaluation, not at creation, so a tween appended after
    // another begins where that one left its target.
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
    // Avoids dividing by zero: t stays 1, so the end value is applied, and only a tween looping
    // forever stays unfinished.
    if (r.duration <= 0) {
        finished = r.loops >= 0;
        loop = r.loops > 0 ? r.loops - 1 : 0;
    } else if (pos >= TotalDuration(r)) {
        // With 3 loops of 2 seconds, pos = 6 is loop 2 at t = 1. The division below would give
        // loop 3 at t = 0, back at the start value.
        finished = true;
        loop = r.loops - 1;
    } else {
        // The reciprocal is cached and renewed when the duration changes, as when a sequence is
        // extended.
        if (r.inverseOf != r.duration) {
            r.inverseDuration = 1.0f / r.duration;
            r.inverseOf = r.duration;
        }
        // pos = 5 with a duration of 2 gives q = 2.5: loop 2, halfway through.
        float q = pos * r.inverseDuration;
        float whole = std::floor(q);
        loop = static_cast<int>(whole);
        t = q - whole;
    }
    // Loops count from 0, so odd ones run back; a yoyo with 2 loops ends at its start value.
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
    // Applying the value may have killed this tween, for instance from a callback on its timeline.
    if (r.alive && r.onUpdate) r.onUpdate();
}

// The index must belong to a live record; the callers in Tween check that first.
void CompleteRecord(std::uint32_t index) {
    Record& r = *S().records[index];
    // Gives an endless tween a finite end: with 2 loops completed it gets 3 and finishes the one
    // it is in.
    if (r.loops < 0) r.loops = r.completedLoops + 1;
    bool fin = false;
    Evaluate(r, TotalDuration(r), fin);
    if (r.alive && !r.completeFired) {
        // Set before the call, so an OnComplete that completes its own tween does not fire twice.
        r.completeFired = true;
        if (r.onComplete) r.onComplete();
    }
    KillRecord(index, false);
}

Record* Get(const Tween& t) {
    return Find(t.Index(), t.Generation());
}

// Next to Evaluate so that the compiler can inline it into the per-tween loop.
void Step(float deltaTime, float unscaledDeltaTime) {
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
        // Time beyond the delay is kept: 0.6 seconds elapsed with a delay of 0.5 starts the tween
        // at 0.1.
        float pos = r.elapsed - r.delay;
        if (pos < 0) continue;
        bool finished = false;
        Evaluate(r, pos, finished);
        // OnUpdate may have killed the tween during Evaluate; then OnComplete must not fire.
        if (finished && r.alive) {
            if (!r.completeFired) {
                r.completeFired = true;
                if (r.onComplete) r.onComplete();
            }
            KillRecord(index, false);
        }
    }
    // Compacts in place and keeps the order. This has to come before the release below: a freed
    // slot still listed here would be in the list twice once reused, and its tween would advance
    // twice per frame.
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

}  // namespace bw::detail::tweens
