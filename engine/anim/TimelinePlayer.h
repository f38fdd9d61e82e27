#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/PoseBinding.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace bw {

class TimelineAssetRef : public AssetRefBase {
public:
    const char* AssetTypeName() const override { return "TimelineAsset"; }
    std::shared_ptr<const TimelineAsset> Get() const {
        return std::static_pointer_cast<const TimelineAsset>(Raw());
    }
    void Set(std::shared_ptr<const TimelineAsset> a) {
        SetRaw(std::const_pointer_cast<TimelineAsset>(std::move(a)));
    }
};

// Which object a track drives.
struct TimelineBinding {
    std::string track;
    Ref<GameObject> target;
    void Reflect(FieldVisitor& v);
};

// What happens at the end of the timeline: stop (raising Stopped), hold the last frame, or start over.
enum class TimelineWrapMode { None, Hold, Loop };

// Plays a TimelineAsset over its duration in scaled game time. Signals are sent in time order, each once,
// even when one frame passes several: to the Signal event and, on a bound track, to the bound object's
// AnimationEventTarget methods of the signal's name.
class TimelinePlayer : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    const TimelineAsset* Asset() const { return asset_.get(); }
    void SetBinding(std::string_view track, GameObject* target);
    void SetWrapMode(TimelineWrapMode mode) { wrapMode_ = mode; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // From the start (or on from where it is, when already playing).
    void Play();
    // Back to the start; raises Stopped when it was playing.
    void Stop();
    bool IsPlaying() const { return playing_; }
    double Time() const { return time_; }
    // Jumps without sending the signals in between; the pose follows at the next update.
    void SetTime(double t);
    double Duration() const;

    // Raised when the timeline stops: at its end (wrap None) or through Stop.
    Event<> Stopped;
    Event<const std::string&> Signal;
    // For a coroutine: co_await player->WaitStopped() resumes once the timeline stops after this call.
    Until WaitStopped();

    void Step(float deltaTime);
    static void UpdateAll(float deltaTime);

private:
    struct TrackRt {
        Ref<GameObject> target;
        PoseBinding pose;
        std::vector<int> slots;  // per clip of the track: its slot in `pose`
    };
    void Build();
    GameObject* BindingOf(const std::string& track) const;
    void SendSignals(double from, double to, bool inclusiveFrom);
    void Evaluate();

    TimelineAssetRef assetRef_;
    std::shared_ptr<const TimelineAsset> asset_;
    std::vector<TimelineBinding> bindings_;
    std::vector<TrackRt> tracks_;
    TimelineWrapMode wrapMode_ = TimelineWrapMode::None;
    bool playOnAwake_ = false;
    bool built_ = false;
    bool playing_ = false;
    bool fresh_ = false;
    double time_ = 0;
    std::uint64_t stops_ = 0;
    std::int32_t activeIndex_ = -1;
};

}  // namespace bw
