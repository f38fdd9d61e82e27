/*
 * Plays a list of timed entries, each a camera shake or a scale kick. PlayFeedbacks fills running_
 * with one state per entry, matched by index, and Update walks both lists against a shared clock
 * until no entry is left. StopFeedbacks, also called on disable and before each replay, restores
 * the scales still swinging.
 */
#include "engine/feedback/FeedbackPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/feedback/ShakeSink.h"

namespace bw {

BW_COMPONENT(FeedbackPlayer);

void FeedbackEntry::Reflect(FieldVisitor& v) {
    Field(v, "kind", kind);
    Field(v, "delay", delay);
    Field(v, "duration", duration);
    Field(v, "velocity", velocity);
    Field(v, "target", target);
    Field(v, "punch", punch);
    Field(v, "vibrato", vibrato);
}

void FeedbackPlayer::Reflect(FieldVisitor& v) {
    Field(v, "entries", entries_);
    Field(v, "unscaledTime", unscaledTime_);
}

Transform* FeedbackPlayer::TargetOf(const FeedbackEntry& e) const {
    if (e.target) return e.target.Get();
    return transform();
}

void FeedbackPlayer::PlayFeedbacks() {
    StopFeedbacks();
    // Must follow StopFeedbacks: the base scales read below would otherwise be taken in the middle
    // of an old kick.
    running_.assign(entries_.size(), Running{});
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const FeedbackEntry& e = entries_[i];
        // Written as negations so that NaN fails as well.
        if (!(e.duration > 0) || !(e.delay >= 0)) {
            Log::ErrorOnce("feedback-entry:" + gameObject()->Name() + ":" + std::to_string(i),
                           "FeedbackPlayer on '" + gameObject()->Name() + "': entry " + std::to_string(i) +
                               " needs a duration above 0 and a delay of 0 or more");
            running_[i].done = true;
            continue;
        }
        // Read for every kick before one fires, so a later kick on the same target records the
        // resting scale too.
        if (Transform* t = TargetOf(e); e.kind == FeedbackKind::ScaleKick && t)
            running_[i].baseScale = t->LocalScale();
    }
    time_ = 0;
    playing_ = true;
    // Entries without a delay fire within this call.
    Update();
}

void FeedbackPlayer::StopFeedbacks() {
    // Entries() hands out the list for changes, so both sizes bound the loop.
    for (std::size_t i = 0; i < running_.size() && i < entries_.size(); ++i) {
        const FeedbackEntry& e = entries_[i];
        if (e.kind == FeedbackKind::ScaleKick && running_[i].fired && !running_[i].done)
            if (Transform* t = TargetOf(e)) t->SetLocalScale(running_[i].baseScale);
    }
    running_.clear();
    playing_ = false;
}

void FeedbackPlayer::Update() {
    if (!playing_) return;
    bool anyLeft = false;
    for (std::size_t i = 0; i < entries_.size() && i < running_.size(); ++i) {
        const FeedbackEntry& e = entries_[i];
        Running& r = running_[i];
        if (r.done) continue;
        // Set before the entry is handled, so playing_ turns false one pass after the last entry
        // ends.
        anyLeft = true;
        if (time_ < e.delay) continue;
        if (e.kind == FeedbackKind::CameraShake) {
            if (ShakeSink* sink = ShakeSink::Current())
                sink->AddImpulse(e.velocity, e.duration);
            else
                Log::ErrorOnce("feedback-no-sink",
                               "FeedbackPlayer: no camera takes shakes (no ShakeSink registered)");
            // Done at once, as the sink gets the duration along with the impulse.
            r.fired = r.done = true;
            continue;
        }
        Transform* t = TargetOf(e);
        if (!t) {
            r.done = true;
            continue;
        }
        r.fired = true;
        const float u = (time_ - e.delay) / e.duration;
        // Writes the exact base back, since a frame rarely lands on u = 1.
        if (u >= 1.0f) {
            t->SetLocalScale(r.baseScale);
            r.done = true;
            continue;
        }
        // A sine of `vibrato` half swings, at least one, fading linearly to zero. With vibrato 3,
        // punch 0.2 and u = 0.5 the swing is -1 * 0.5, so a base scale of 1 becomes 0.9.
        const float swing = std::sin(Mathf::PI * static_cast<float>(std::max(1, e.vibrato)) * u) * (1.0f - u);
        t->SetLocalScale(r.baseScale + Vector3::Scale(r.baseScale, e.punch) * swing);
    }
    playing_ = anyLeft;
    // Advanced last, so the first pass sees time 0.
    time_ += unscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
}

}  // namespace bw
