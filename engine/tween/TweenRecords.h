#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace bw {
class Transform;
}

// The tween system's storage, shared by the handle, sequence and manager sources. Not for game code.
namespace bw::detail::tweens {

inline constexpr int kDefaultTweens = 200;
inline constexpr int kDefaultSequences = 50;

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

State& S();
void EnsureHook();
Record* Find(std::uint32_t index, std::uint32_t generation);
void Release(std::uint32_t index);
// Ends a record; quiet skips its kill callback (a target that died).
void KillRecord(std::uint32_t index, bool quiet);
std::uint32_t Allocate(bool sequence);
float TotalDuration(const Record& r);
// Plays a record at `pos` seconds after its delay; `finished` when that is at or past its end.
void Evaluate(Record& r, float pos, bool& finished);
void CompleteRecord(std::uint32_t index);
Record* Get(const Tween& t);
// One frame of every running tween.
void Step(float deltaTime, float unscaledDeltaTime);

// For the sources that make tweens over their own kinds of target (the UI's).
// False, with the error logged, for a null target, a bad duration or an end that is not a number.
bool CheckTarget(const void* target, const char* what, float duration, bool finiteEnd);
// `setup` reads the start when the delay ends and returns the distance to cover; `apply` gets the eased
// fraction.
Tween MakeTween(const Object* target, float duration, std::function<float()> setup,
                std::function<void(float)> apply);
float DistF(float a, float b);
float LerpF(float a, float b, float t);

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

}  // namespace bw::detail::tweens
