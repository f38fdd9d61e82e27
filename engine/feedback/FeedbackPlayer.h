#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace bw {

class Transform;

enum class FeedbackKind { CameraShake, ScaleKick };

// One step of a feedback sequence, starting `delay` seconds after Play. A camera shake sends `velocity`
// over `duration` to the ShakeSink; a scale kick punches the target's scale by `punch` and lets it swing
// back over `duration` (`vibrato` half swings).
struct FeedbackEntry {
    FeedbackKind kind = FeedbackKind::CameraShake;
    float delay = 0;
    float duration = 0.2f;
    Vector3 velocity{0, -0.3f, 0};
    Ref<Transform> target;  // none: this object
    Vector3 punch{0.2f, 0.2f, 0.2f};
    int vibrato = 3;
    void Reflect(FieldVisitor& v);
};

// Plays a configured sequence of camera shakes and scale kicks (a small hit, a big hit, a shot).
class FeedbackPlayer : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override { StopFeedbacks(); }

    std::vector<FeedbackEntry>& Entries() { return entries_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // Starts over from the beginning (a kick in progress snaps back first).
    void PlayFeedbacks();
    // Ends the sequence and puts every kicked scale back.
    void StopFeedbacks();
    bool IsPlaying() const { return playing_; }

private:
    struct Running {
        bool fired = false;
        bool done = false;
        Vector3 baseScale;
    };
    Transform* TargetOf(const FeedbackEntry& e) const;

    std::vector<FeedbackEntry> entries_;
    bool unscaledTime_ = false;
    std::vector<Running> running_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace bw
