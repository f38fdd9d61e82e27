/*
 * Declares a queue of tutorial entries and the subscriptions that go with them.
 * EnqueueTutorialTarget takes a target with its display settings and hands back the shared entry,
 * which Queue() and CurrentTarget() expose read-only. Targets and scene objects are held through
 * weak references, while entries are shared, so an entry can outlive the object it points at. Code
 * that reads an entry therefore has to allow for a missing target.
 */
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/tutorial/ITutorialTarget.h"

class TutorialArrowController;
class HealthController;

namespace Brackwater::Player::Tutorial {

class TutorialActivationTrackingAttacher;

// The player's queue of tutorial targets. Only the head entry is guided: a world target by one of two
// arrows near the player, a UI target by a pointing hand, optionally over a dark backdrop. Each target
// reports its own completion; the entry's callback runs and the next entry is shown.
class PlayerTutorialController : public bw::Component {
public:
    // Negative infinity works as "no lower limit": every finite height is above it, so a y of -50
    // passes just as 0 does and no separate flag is needed.
    static constexpr float kNoMinY = -std::numeric_limits<float>::infinity();

    // One queue entry. The target is held weakly: it reads as none once its object is gone.
    class TutorialDetail {
    public:
        enum class ArrowType { Gold = 0, White = 1 };

        // Takes its values in the same order as EnqueueTutorialTarget but has no defaults, so
        // optional offsets and positions must be resolved to plain vectors before an entry is
        // built.
        TutorialDetail(ITutorialTarget* target, std::function<void()> callback, bw::Vector3 offset,
                       float minYPosition, bool hasBackFill, bw::Vector3 blackFillPosition, ArrowType type,
                       float blackFillScale, std::optional<bw::Vector2> overridePointVector);

        ITutorialTarget* Target() const;
        // May be empty, and calling an empty std::function throws, so test it first. The reference
        // is good only while the entry lives.
        const std::function<void()>& Callback() const { return callback_; }
        bw::Vector3 Offset() const { return offset_; }
        // An empty optional means no override, which keeps a deliberate (0, 0) distinct from a
        // value not given.
        std::optional<bw::Vector2> OverridePointVector() const { return overridePointVector_; }
        float MinYPosition() const { return minYPosition_; }
        bool HasBackFill() const { return hasBackFill_; }
        bw::Vector3 BlackFillPosition() const { return blackFillPosition_; }
        float BlackFillScale() const { return blackFillScale_; }
        ArrowType Type() const { return type_; }

    private:
        // Stored as a component rather than as the interface, so Target() has to get back from one
        // to the other.
        bw::Ref<bw::Component> target_;
        std::function<void()> callback_;
        bw::Vector3 offset_;
        std::optional<bw::Vector2> overridePointVector_;
        float minYPosition_;
        bool hasBackFill_;
        bw::Vector3 blackFillPosition_;
        float blackFillScale_;
        ArrowType type_;
    };
    using ArrowType = TutorialDetail::ArrowType;

    // Set in the player template.
    bw::Ref<bw::GameObject> uiHandParent;
    bw::Ref<TutorialArrowController> tutorialArrowControllerGold;
    bw::Ref<TutorialArrowController> tutorialArrowControllerWhite;
    bw::Ref<bw::GameObject> canvasTransform;
    bw::Ref<bw::GameObject> blackFillParent;

    // With only a target given, the entry has no callback, no minimum height, no backdrop, the
    // gold arrow and a scale of 1. The returned pointer keeps the entry alive after it has left
    // the queue.
    std::shared_ptr<TutorialDetail> EnqueueTutorialTarget(
        ITutorialTarget* target, std::function<void()> callback = {}, std::optional<bw::Vector3> offset = {},
        float minYPostion = kNoMinY, bool hasBlackFill = false,
        std::optional<bw::Vector3> blackFillPosition = {}, ArrowType arrowType = ArrowType::Gold,
        float blackFillScale = 1.0f, std::optional<bw::Vector2> overridePointVector = {});
    void ForceLastAddedTutorial();
    void ForceFinishTutorial(ITutorialTarget* target);
    void ForceClearTutorial(ITutorialTarget* target);
    void DeactivateAll(HealthController* health = nullptr);

    // This is the live vector, not a copy: adding or removing entries during a loop over it can
    // invalidate the iterators.
    const std::vector<std::shared_ptr<TutorialDetail>>& Queue() const { return allTargets_; }
    // Null when no entry is current. The pointer is borrowed, so don't keep it past a change of
    // the current entry.
    const TutorialDetail* CurrentTarget() const { return currentTarget_.get(); }
    ::Brackwater::Player::Tutorial::TutorialActivationTrackingAttacher* TutorialActivationTrackingAttacher();

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RefreshTarget();
    void OnTargetActivationStatusChanged(bool status);
    void TutorialCompleted(ITutorialTarget* target);
    void Subscribe(ITutorialTarget* target);
    void UnsubscribeOnce(const ITutorialTarget* target);
    static void ClearArrow(TutorialArrowController* arrow);
    void HideGuides();

    std::vector<std::shared_ptr<TutorialDetail>> allTargets_;
    // Shares ownership with the queue, so the current entry stays valid even once it is erased
    // from allTargets_.
    std::shared_ptr<TutorialDetail> currentTarget_;
    // The qualified name is needed because the member function of the same name hides the class
    // inside this scope.
    bw::Ref<::Brackwater::Player::Tutorial::TutorialActivationTrackingAttacher> tracker_;
    bw::Subscription trackerSubscription_;
    bw::Subscription killedSubscription_;
    // Pairs a subscription with the target it belongs to. A vector of these allows several records
    // for one target.
    struct TargetSubscription {
        bw::Ref<bw::Component> target;
        bw::Subscription subscription;
    };
    std::vector<TargetSubscription> subscriptions_;
};

}  // namespace Brackwater::Player::Tutorial
