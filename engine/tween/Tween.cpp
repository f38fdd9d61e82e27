/*
 * Lets a handle read and change the record it refers to. Methods look the record up with Get,
 * which returns null once the tween has ended, so a late call changes nothing and the getters
 * return false or zero. Setters mostly store values that Evaluate and Step read later, while Kill
 * and Complete act at once.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenRecords.h"

namespace bw {

using namespace detail::tweens;

bool Tween::IsActive() const {
    return Get(*this) != nullptr;
}
// A tween still waiting out its delay counts as playing.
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
        // Evaluate prefers a curve to the ease, so a curve left here would hide the new shape.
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
        // A refused count leaves both the old loops and the old loop type in place.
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
        // The first evaluation has already turned the speed into a duration; switching afterwards
        // would give the stored number the wrong meaning.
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
    // CompleteRecord and KillRecord take a bare index and do not compare generations. Without this
    // check an old handle could end a newer tween that reuses the slot.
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
    // The condition is checked after this call has returned, so it holds its own copy of the
    // handle. It is already true for a tween that has ended.
    Tween self = *this;
    return Until([self] { return !self.IsActive(); });
}

}  // namespace bw
