#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Coroutine.h"
#include "engine/tween/Ease.h"

namespace bw {

enum class LoopType { Restart, Yoyo };

// A handle to a running tween (or sequence): an index and a generation, so a handle kept after the tween
// ended reads as inactive and every call on it does nothing. The setters return the handle for chaining:
//   Tweens::Move(t, target, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds of one loop, without the delay (speed-based tweens know it once they start).
    float Duration() const;
    // Seconds played since the delay ended, across loops.
    float Elapsed() const;
    int CompletedLoops() const;

    Tween SetEase(Ease ease) const;
    // A designer curve: its value over 0..1 is the progress.
    Tween SetEase(const AnimationCurve& curve) const;
    Tween SetDelay(float seconds) const;
    // -1 loops forever.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Unscaled time keeps playing while the game is paused with a time scale of 0.
    Tween SetUpdate(bool unscaledTime) const;
    // The tween's duration becomes a speed in units per second (degrees per second for rotations).
    Tween SetSpeedBased(bool speedBased = true) const;
    Tween OnComplete(std::function<void()> fn) const;
    Tween OnUpdate(std::function<void()> fn) const;
    Tween OnKill(std::function<void()> fn) const;

    void Pause() const;
    void Play() const;
    // Stops the tween where it stands (or at its end with complete = true, firing OnComplete).
    void Kill(bool complete = false) const;
    // Jumps to the end, fires OnComplete and kills (a tween looping forever ends its current loop).
    void Complete() const;

    // co_await tween.Await(): resumes once the tween was completed or killed.
    Until Await() const;

    std::uint32_t Index() const { return index_; }
    std::uint32_t Generation() const { return generation_; }
    explicit operator bool() const { return IsActive(); }
    // The tween system makes handles; a handle made up by hand simply reads as inactive.
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

protected:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace bw
