/*
 * Plays timelines by advancing a clock each frame, sending the signals it passed and then posing
 * or toggling the bound objects. Enabled players sit in a shared list that one late-update hook
 * walks, calling Step on each. Step sends signals before it stores the new time and evaluates, and
 * checks after each batch whether a receiver destroyed or stopped the player. Per-track runtime
 * data is built lazily: a change of asset or binding clears built_, and the next Evaluate
 * rebuilds.
 */
#include "engine/anim/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/TimelineAssetFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace bw {

BW_COMPONENT(TimelinePlayer);

namespace {

// Raw pointers: a player must leave through OnDisable before it dies.
std::vector<TimelinePlayer*>& Active() {
    static std::vector<TimelinePlayer*> list;
    return list;
}

// The static subscription is made on the first call, so enabling more players adds no further
// hooks.
void EnsureHook() {
    // After the animators: a timeline's animation tracks win over the animator's pose.
    static Subscription hook =
        Engine::AddHook(FramePhase::PreLateUpdate, 20, [] { TimelinePlayer::UpdateAll(Time::DeltaTime()); });
}

struct Fired {
    double time;
    std::size_t track;
    const TimelineSignal* signal;
};

// A very short looping timeline cannot spin a long frame into thousands of passes.
constexpr int kMaxLoopsPerStep = 64;

}  // namespace

void TimelineBinding::Reflect(FieldVisitor& v) {
    Field(v, "track", track);
    Field(v, "target", target);
}

void TimelinePlayer::Reflect(FieldVisitor& v) {
    Field(v, "asset", assetRef_);
    Field(v, "bindings", bindings_);
    Field(v, "wrapMode", wrapMode_);
    Field(v, "playOnAwake", playOnAwake_);
    if (v.IsLoading()) {
        // A file names its timeline by path; a copy of a live player already shares the loaded one.
        if (!assetRef_.Get() && !assetRef_.Path().empty())
            if (auto loaded = TimelineAssetFile::Load(assetRef_.Path())) assetRef_.Set(loaded);
        // Whatever was loaded, the runtime tracks may refer to the previous asset or bindings, so
        // they are rebuilt.
        asset_ = assetRef_.Get();
        built_ = false;
    }
}

void TimelinePlayer::Start() {
    if (playOnAwake_ && !playing_) Play();
}

void TimelinePlayer::OnEnable() {
    EnsureHook();
    auto& list = Active();
    activeIndex_ = static_cast<std::int32_t>(list.size());
    list.push_back(this);
}

// Removes by moving the last player into the freed place, which costs the same for a list of any
// length but does not keep order. The moved player's index must be updated with it. When this
// player is itself the last, the move does nothing and the pop removes it.
void TimelinePlayer::OnDisable() {
    auto& list = Active();
    auto i = static_cast<std::size_t>(activeIndex_);
    if (activeIndex_ >= 0 && i < list.size() && list[i] == this) {
        list[i] = list.back();
        list[i]->activeIndex_ = activeIndex_;
        list.pop_back();
    }
    activeIndex_ = -1;
}

void TimelinePlayer::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    asset_ = std::move(asset);
    assetRef_.Set(asset_);
    built_ = false;
}

void TimelinePlayer::SetBinding(std::string_view track, GameObject* target) {
    for (TimelineBinding& b : bindings_) {
        if (b.track == track) {
            b.target = target;
            built_ = false;
            return;
        }
    }
    bindings_.push_back({std::string(track), Ref<GameObject>(target)});
    built_ = false;
}

GameObject* TimelinePlayer::BindingOf(const std::string& track) const {
    for (const TimelineBinding& b : bindings_)
        if (b.track == track) return b.target.Get();
    return nullptr;
}

double TimelinePlayer::Duration() const {
    return asset_ ? asset_->duration : 0.0;
}

void TimelinePlayer::Build() {
    tracks_.clear();
    // Set before the asset check, so a player without an asset does not rebuild on each
    // evaluation.
    built_ = true;
    if (!asset_) return;
    // tracks_ runs parallel to the asset's tracks: each track adds an entry, even a signal track
    // or one without a target, because Evaluate pairs them by index.
    for (const TimelineTrack& track : asset_->tracks) {
        TrackRt rt;
        GameObject* target = BindingOf(track.name);
        rt.target = target;
        if (track.type == TimelineTrackType::Animation && target) {
            std::vector<const AnimationClip*> clips;
            for (const TimelineClip& c : track.clips) {
                const AnimationClip* clip = asset_->FindClip(c.clip);
                if (!clip)
                    Log::ErrorOnce("timeline-clip:" + asset_->name + ":" + c.clip,
                                   "Timeline '" + asset_->name + "': track '" + track.name +
                                       "' plays unknown clip '" + c.clip + "'");
                // An unknown clip is pushed as null to keep the places aligned: Evaluate blends by
                // the clip's index in the track.
                clips.push_back(clip);
            }
            rt.pose.Bind(target->transform(), clips);
        }
        // A signal track may go unbound, since its signals still reach the Signal event.
        if (track.type != TimelineTrackType::Signal && !target)
            Log::ErrorOnce("timeline-binding:" + asset_->name + ":" + track.name,
                           "Timeline '" + asset_->name + "': track '" + track.name + "' has no bound object");
        tracks_.push_back(std::move(rt));
    }
}

void TimelinePlayer::Play() {
    if (!asset_) {
        Log::Error("TimelinePlayer on '" + gameObject()->Name() + "': Play without a timeline asset");
        return;
    }
    if (playing_) return;
    playing_ = true;
    // Lets the first step include signals at exactly time 0.
    fresh_ = true;
    time_ = 0;
}

void TimelinePlayer::Stop() {
    time_ = 0;
    if (!playing_) return;
    playing_ = false;
    // The count and the flag change before the event is raised, so a handler may call Play again
    // and waiters still see this stop.
    ++stops_;
    Stopped.Raise();
}

void TimelinePlayer::SetTime(double t) {
    // Without an asset the duration is 0, so the time becomes 0.
    time_ = std::clamp(t, 0.0, Duration());
    fresh_ = true;
}

Until TimelinePlayer::WaitStopped() {
    Ref<TimelinePlayer> self(this);
    // Compares a count rather than IsPlaying, so a stop followed by a restart between two polls is
    // not missed.
    const std::uint64_t seen = stops_;
    // A destroyed player counts as stopped: the waiter must not hang on it.
    return Until([self, seen] { return !self || self->stops_ != seen; });
}

// Sends the signals in (from, to], or [from, to] when inclusiveFrom is set. The open start keeps a
// signal on a frame boundary from going out twice: with steps 0 to 0.5 and 0.5 to 1, a signal at
// 0.5 belongs to the first.
void TimelinePlayer::SendSignals(double from, double to, bool inclusiveFrom) {
    std::vector<Fired> fired;
    for (std::size_t ti = 0; ti < asset_->tracks.size(); ++ti) {
        const TimelineTrack& track = asset_->tracks[ti];
        if (track.type != TimelineTrackType::Signal) continue;
        for (const TimelineSignal& s : track.signals) {
            double t = s.time;
            if ((inclusiveFrom ? t >= from : t > from) && t <= to) fired.push_back({t, ti, &s});
        }
    }
    // Stable, so signals at the same time keep the order of their tracks, then their order within
    // the track.
    std::stable_sort(fired.begin(), fired.end(),
                     [](const Fired& a, const Fired& b) { return a.time < b.time; });
    // The asset is held: a receiver may stop the player or swap its asset.
    auto keep = asset_;
    Ref<TimelinePlayer> self(this);
    for (const Fired& f : fired) {
        if (!self) return;
        Signal.Raise(f.signal->name);
        if (GameObject* target = BindingOf(keep->tracks[f.track].name)) {
            AnimationEvent e;
            e.time = static_cast<float>(f.time);
            e.function = f.signal->name;
            AnimationEventTarget::Dispatch(target, e);
        }
    }
}

void TimelinePlayer::Evaluate() {
    if (!built_) Build();
    // After a rebuild without an asset tracks_ is empty, and the first test ends the loop before
    // asset_ is read.
    for (std::size_t ti = 0; ti < tracks_.size() && ti < asset_->tracks.size(); ++ti) {
        const TimelineTrack& track = asset_->tracks[ti];
        TrackRt& rt = tracks_[ti];
        GameObject* target = rt.target.Get();
        if (!target) continue;
        if (track.type == TimelineTrackType::Activation) {
            bool on = false;
            // The end is exclusive: a clip at 1 lasting 2 turns the object on at 1 and off at 3.
            // Overlapping clips are joined by the or.
            for (const TimelineClip& c : track.clips)
                on = on || (time_ >= c.start && time_ < c.start + c.duration);
            if (target->ActiveSelf() != on) target->SetActive(on);
        } else if (track.type == TimelineTrackType::Animation) {
            rt.pose.BeginFrame();
            for (std::size_t ci = 0; ci < track.clips.size(); ++ci) {
                const TimelineClip& c = track.clips[ci];
                // Unlike activation, the end is inclusive, so a clip that ends with the timeline
                // still poses its last frame there.
                if (time_ < c.start || time_ > c.start + c.duration) continue;
                const AnimationClip* clip = asset_->FindClip(c.clip);
                if (!clip) continue;
                // Time into the clip: with clipIn 0.5, speed 2 and start 1, timeline time 2 gives
                // 0.5 + 1 * 2 = 2.5.
                float t = c.clipIn + static_cast<float>(time_ - c.start) * c.speed;
                if (clip->loop && clip->length > 0) t = std::fmod(t, clip->length);
                rt.pose.Blend(static_cast<int>(ci), t, 1.0f);
            }
            rt.pose.Apply();
        }
    }
}

void TimelinePlayer::Step(float deltaTime) {
    if (!playing_ || !asset_) return;
    const double duration = std::max(0.0, static_cast<double>(asset_->duration));
    double from = time_;
    bool inclusive = fresh_;
    fresh_ = false;
    double to = time_ + deltaTime;
    Ref<TimelinePlayer> self(this);
    // Each pass finishes one round. With duration 2, time 1.5 and a step of 1, it sends (1.5, 2],
    // then leaves to at 0.5 for the final [0, 0.5]. The test for a positive duration keeps the
    // loop from running forever.
    for (int loops = 0; to >= duration && wrapMode_ == TimelineWrapMode::Loop && duration > 0; ++loops) {
        // Past the limit signals are dropped, but the time is still reduced so the phase stays
        // right.
        if (loops < kMaxLoopsPerStep) SendSignals(from, duration, inclusive);
        if (!self || !playing_) return;
        to -= duration;
        from = 0;
        inclusive = true;
    }
    if (to >= duration && wrapMode_ != TimelineWrapMode::Loop) {
        SendSignals(from, duration, inclusive);
        if (!self || !playing_) return;
        // The last frame is evaluated before Stop resets the time. With Hold the player keeps
        // playing and comes here each step; from then equals duration, so no signal is sent again.
        time_ = duration;
        Evaluate();
        if (wrapMode_ == TimelineWrapMode::None) Stop();
        return;
    }
    SendSignals(from, to, inclusive);
    if (!self || !playing_) return;
    time_ = to;
    Evaluate();
}

void TimelinePlayer::UpdateAll(float deltaTime) {
    // By handle: a signal may disable or destroy other players.
    std::vector<Ref<TimelinePlayer>> players(Active().begin(), Active().end());
    for (auto& p : players)
        if (TimelinePlayer* t = p.Get(); t && t->IsActiveAndEnabled()) t->Step(deltaTime);
}

}  // namespace bw
