/*
 * Runs a queue of tutorial hints and shows one at a time, with a hand for UI targets and an arrow
 * for targets in the world. EnqueueTutorialTarget adds an entry and subscribes to its completion,
 * RefreshTarget shows the front entry when nothing is current, and a tracker object attached to
 * the target reports when the guide should show or hide. Completing or clearing an entry resets
 * currentTarget_ before calling RefreshTarget, which otherwise returns early. Entries and
 * subscriptions refer to targets weakly, so a target may be destroyed while it is queued.
 */
#include "game/combat/player/PlayerTutorialController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/tutorial/TutorialActivationTrackingAttacher.h"
#include "game/tutorial/TutorialArrowController.h"
#include "game/world/ExitHole.h"

BW_COMPONENT_NAMED(Brackwater::Player::Tutorial::PlayerTutorialController, PlayerTutorialController);

namespace Brackwater::Player::Tutorial {

namespace {
// Gets from the stored component back to the interface. A null or a component of another kind
// gives null, which callers read as a target that is gone.
ITutorialTarget* AsTarget(bw::Component* c) {
    return c ? dynamic_cast<ITutorialTarget*>(c) : nullptr;
}
}  // namespace

PlayerTutorialController::TutorialDetail::TutorialDetail(ITutorialTarget* target,
                                                         std::function<void()> callback, bw::Vector3 offset,
                                                         float minYPosition, bool hasBackFill,
                                                         bw::Vector3 blackFillPosition, ArrowType type,
                                                         float blackFillScale,
                                                         std::optional<bw::Vector2> overridePointVector)
    : target_(target ? target->TargetComponent() : nullptr),
      callback_(std::move(callback)),
      offset_(offset),
      overridePointVector_(overridePointVector),
      minYPosition_(minYPosition),
      hasBackFill_(hasBackFill),
      blackFillPosition_(blackFillPosition),
      blackFillScale_(blackFillScale),
      type_(type) {}

ITutorialTarget* PlayerTutorialController::TutorialDetail::Target() const {
    return AsTarget(target_.Get());
}

namespace {
// The data names each arrow's object: the arrows are template instances inside the player template, and
// their components cannot be named by id from outside them.
void ArrowField(bw::FieldVisitor& v, const char* name, bw::Ref<TutorialArrowController>& arrow) {
    // Serves loading and saving alike: the object is filled from the present arrow, the visitor
    // may read or replace it, and the arrow is then looked up again from the result.
    bw::Ref<bw::GameObject> object = arrow ? arrow->gameObject() : nullptr;
    bw::Field(v, name, object);
    bw::GameObject* go = object.Get();
    arrow = go ? go->GetComponent<TutorialArrowController>() : nullptr;
}
}  // namespace

void PlayerTutorialController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "uiHandParent", uiHandParent);
    ArrowField(v, "tutorialArrowControllerGold", tutorialArrowControllerGold);
    ArrowField(v, "tutorialArrowControllerWhite", tutorialArrowControllerWhite);
    bw::Field(v, "canvasTransform", canvasTransform);
    bw::Field(v, "blackFillParent", blackFillParent);
}

void PlayerTutorialController::Awake() {
    if (bw::GameObject* hand = uiHandParent.Get()) hand->SetActive(false);
    // The guides follow by code, not by parenting; a screen canvas under a moving player would move too.
    for (TutorialArrowController* arrow :
         {tutorialArrowControllerGold.Get(), tutorialArrowControllerWhite.Get()}) {
        if (!arrow) continue;
        // Cleared first so that no arrow is left pointing somewhere before the first hint is
        // queued.
        ClearArrow(arrow);
        arrow->transform()->SetParent(nullptr, true);
    }
    // Once detached, the canvas is no longer destroyed along with the player, which is why
    // OnDestroy removes it and the arrows by name.
    if (bw::GameObject* canvas = canvasTransform.Get()) canvas->transform()->SetParent(nullptr, true);
    if (bw::GameObject* fill = blackFillParent.Get()) fill->SetActive(false);
}

void PlayerTutorialController::Start() {
    // Death empties the queue. The handler captures this, so OnDestroy drops the subscription.
    if (auto* health = GetComponent<PlayerHealthController>())
        killedSubscription_ = health->OnKilled.Subscribe([this](HealthController& h) { DeactivateAll(&h); });
    // A hole that opened before this player existed (an empty level, a revive) still gets its arrow.
    if (auto* hole = GeneralGameplay::ExitHole::Instance(); hole && hole->IsOpen())
        EnqueueTutorialTarget(hole, {}, {}, kNoMinY, false, {}, ArrowType::White);
}

void PlayerTutorialController::OnDestroy() {
    // Subscriptions go before the objects, so destroying the guides cannot call back into this
    // half-closed controller.
    trackerSubscription_.Reset();
    killedSubscription_.Reset();
    subscriptions_.clear();
    for (TutorialArrowController* arrow :
         {tutorialArrowControllerGold.Get(), tutorialArrowControllerWhite.Get()})
        if (arrow) bw::Object::Destroy(arrow->gameObject());
    if (bw::GameObject* canvas = canvasTransform.Get()) bw::Object::Destroy(canvas);
}

TutorialActivationTrackingAttacher* PlayerTutorialController::TutorialActivationTrackingAttacher() {
    // The tracker hangs on the current target and can be destroyed with it, so it is created on
    // demand and again after a loss. Assigning the new subscription replaces the one to the old
    // tracker.
    if (auto* tracker = tracker_.Get(); tracker && !tracker->IsDestroyRequested()) return tracker;
    auto* go = bw::GameObject::Create("Tutorial Activation Tracker {Spaened Object}", transform());
    // The full path is needed because inside this class the short name means the method, not the
    // type.
    auto* tracker = go->AddComponent<::Brackwater::Player::Tutorial::TutorialActivationTrackingAttacher>();
    tracker_ = tracker;
    trackerSubscription_ = tracker->OnActivationStatusChanged.Subscribe(
        [this](bool on) { OnTargetActivationStatusChanged(on); });
    return tracker;
}

// Adds one subscription per queued entry, and UnsubscribeOnce takes one away. The target must not
// be null.
void PlayerTutorialController::Subscribe(ITutorialTarget* target) {
    subscriptions_.push_back(
        {target->TargetComponent(),
         target->OnTutorialCompletedEvent().Subscribe([this](ITutorialTarget* t) { TutorialCompleted(t); })});
}

void PlayerTutorialController::UnsubscribeOnce(const ITutorialTarget* target) {
    // Compares live targets: a reference whose target has gone gives null and so does not match
    // the one passed in.
    auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                           [&](const TargetSubscription& s) { return AsTarget(s.target.Get()) == target; });
    if (it != subscriptions_.end()) subscriptions_.erase(it);
}

std::shared_ptr<PlayerTutorialController::TutorialDetail> PlayerTutorialController::EnqueueTutorialTarget(
    ITutorialTarget* target, std::function<void()> callback, std::optional<bw::Vector3> offset,
    float minYPostion, bool hasBlackFill, std::optional<bw::Vector3> blackFillPosition, ArrowType arrowType,
    float blackFillScale, std::optional<bw::Vector2> overridePointVector) {
    bw::Vector3 scaled;
    if (offset) {
        const bw::GameObject* canvas = canvasTransform.Get();
        // The offset is given in canvas units and multiplied by the canvas scale: (0, 100, 0) at a
        // scale of 0.5 becomes (0, 50, 0). Without a canvas it is used as it is.
        scaled = *offset * (canvas ? canvas->transform()->LocalScale().x : 1.0f);
    }
    auto detail = std::make_shared<TutorialDetail>(target, std::move(callback), scaled, minYPostion,
                                                   hasBlackFill, blackFillPosition.value_or(bw::Vector3()),
                                                   arrowType, blackFillScale, overridePointVector);
    allTargets_.push_back(detail);
    if (target) Subscribe(target);
    // Does nothing while another hint is showing, so the new entry waits its turn.
    RefreshTarget();
    return detail;
}

void PlayerTutorialController::ClearArrow(TutorialArrowController* arrow) {
    // An arrow with a null target has nothing to point at; this is how arrows are hidden here,
    // while the hand is switched off as an object.
    if (arrow) arrow->SetTarget(nullptr, std::nullopt, kNoMinY);
}

void PlayerTutorialController::HideGuides() {
    if (bw::GameObject* hand = uiHandParent.Get()) hand->SetActive(false);
    ClearArrow(tutorialArrowControllerGold.Get());
    ClearArrow(tutorialArrowControllerWhite.Get());
}

void PlayerTutorialController::RefreshTarget() {
    // A hint in progress is not replaced. Code that wants another one shown has to reset
    // currentTarget_ first, as ForceLastAddedTutorial does.
    if (currentTarget_ && !allTargets_.empty()) return;
    // Entries hold their targets weakly; one whose target is gone has nothing left to show.
    std::erase_if(allTargets_, [](const std::shared_ptr<TutorialDetail>& e) { return !e->Target(); });
    if (allTargets_.empty()) {
        HideGuides();
        if (bw::GameObject* fill = blackFillParent.Get()) fill->SetActive(false);
        // Reached with a current entry when the queue was emptied around it; left in place, it
        // would keep LateUpdate moving the hand.
        currentTarget_.reset();
        return;
    }
    currentTarget_ = allTargets_.front();
    if (bw::GameObject* fill = blackFillParent.Get()) {
        fill->SetActive(currentTarget_->HasBackFill());
        fill->transform()->SetPosition(currentTarget_->BlackFillPosition());
        const float s = currentTarget_->BlackFillScale();
        fill->transform()->SetLocalScale({s, s, s});
    }
    // Target cannot be null here, since entries without one were removed just above.
    bw::Transform* anchor = currentTarget_->Target()->TutorialArrowTargetTransform();
    auto* tracker = TutorialActivationTrackingAttacher();
    if (anchor) {
        tracker->AttachToObject(anchor);
        // The present state is passed on directly, so the guide appears at once instead of waiting
        // for the tracker's next event.
        OnTargetActivationStatusChanged(tracker->gameObject()->ActiveInHierarchy());
    } else {
        // A target without a transform has no place to point at, so the guides are hidden while
        // the entry stays current until it is completed or cleared.
        OnTargetActivationStatusChanged(false);
    }
}

void PlayerTutorialController::OnTargetActivationStatusChanged(bool status) {
    // The tracker's event can arrive while the player is being torn down, when the guides may be
    // gone.
    if (IsDestroyRequested() || !gameObject()) return;
    ITutorialTarget* target = currentTarget_ ? currentTarget_->Target() : nullptr;
    // Being inactive hides the guides but keeps the entry, so they come back when the target is
    // active again.
    if (!status || !target) {
        HideGuides();
        return;
    }
    if (target->IsUIElement()) {
        if (bw::GameObject* hand = uiHandParent.Get()) hand->SetActive(true);
        // The hand and the arrows exclude each other; switching from a world target to a UI one
        // would otherwise leave an arrow behind.
        ClearArrow(tutorialArrowControllerGold.Get());
        ClearArrow(tutorialArrowControllerWhite.Get());
        return;
    }
    const ArrowType type = currentTarget_->Type();
    if (type != ArrowType::Gold && type != ArrowType::White) {
        if (bw::GameObject* hand = uiHandParent.Get()) hand->SetActive(false);
        return;
    }
    if (bw::GameObject* hand = uiHandParent.Get()) hand->SetActive(false);
    TutorialArrowController* shown =
        (type == ArrowType::White ? tutorialArrowControllerWhite : tutorialArrowControllerGold).Get();
    // Clears the arrow of the other colour, which may still be showing the previous hint.
    ClearArrow((type == ArrowType::White ? tutorialArrowControllerGold : tutorialArrowControllerWhite).Get());
    if (shown)
        shown->SetTarget(target->TutorialArrowTargetTransform(), currentTarget_->Offset(),
                         currentTarget_->MinYPosition());
}

void PlayerTutorialController::TutorialCompleted(ITutorialTarget* target) {
    if (!target) return;
    // Lets the RefreshTarget at the end move on; with an entry still current it would return at
    // once.
    if (currentTarget_ && currentTarget_->Target() == target) currentTarget_.reset();
    // Removes each entry of this target, from the back so that an erase does not disturb the
    // indices still to come.
    for (int i = static_cast<int>(allTargets_.size()) - 1; i >= 0; --i) {
        // A callback can shorten the queue. If it empties a queue of three while i is 2, the erase
        // below is skipped and the indices 1 and 0 are passed over here.
        if (i >= static_cast<int>(allTargets_.size())) continue;
        // Held while its callback runs: the callback may change the queue.
        std::shared_ptr<TutorialDetail> entry = allTargets_[static_cast<std::size_t>(i)];
        if (entry->Target() != target) continue;
        if (entry->Callback()) entry->Callback()();
        if (i < static_cast<int>(allTargets_.size())) allTargets_.erase(allTargets_.begin() + i);
    }
    UnsubscribeOnce(target);
    RefreshTarget();
}

// Takes the same path as a real completion, so the callbacks run. ForceClearTutorial drops entries
// without running them.
void PlayerTutorialController::ForceFinishTutorial(ITutorialTarget* target) {
    if (allTargets_.empty() || !target) return;
    TutorialCompleted(target);
}

void PlayerTutorialController::ForceClearTutorial(ITutorialTarget* target) {
    if (allTargets_.empty()) return;
    for (int i = static_cast<int>(allTargets_.size()) - 1; i >= 0; --i) {
        ITutorialTarget* entryTarget = allTargets_[static_cast<std::size_t>(i)]->Target();
        // A null target matches every entry and so clears the whole queue.
        if (target && entryTarget != target) continue;
        if (entryTarget) UnsubscribeOnce(entryTarget);
        // Tested before the erase. When the entry's target is already gone both sides are null, so
        // a dead current entry is let go as well.
        if (currentTarget_ && currentTarget_->Target() == entryTarget) currentTarget_.reset();
        allTargets_.erase(allTargets_.begin() + i);
    }
    RefreshTarget();
}

void PlayerTutorialController::ForceLastAddedTutorial() {
    if (allTargets_.empty()) return;
    std::shared_ptr<TutorialDetail> last = allTargets_.back();
    // Moves the newest entry to the front and keeps the order of the others: A, B, C becomes C, A,
    // B. The hint that was showing stays queued and gets another turn later.
    allTargets_.insert(allTargets_.begin(), last);
    allTargets_.pop_back();
    // Without this reset RefreshTarget would keep showing the old hint.
    currentTarget_.reset();
    RefreshTarget();
}

void PlayerTutorialController::DeactivateAll(HealthController*) {
    // Every subscription ends with the queue: the targets outlive the player and must not call a dead one.
    allTargets_.clear();
    subscriptions_.clear();
    currentTarget_.reset();
    // With the queue empty this hides the guides and the black fill; no callbacks run on this
    // path.
    RefreshTarget();
}

void PlayerTutorialController::LateUpdate() {
    if (!currentTarget_) return;
    ITutorialTarget* target = currentTarget_->Target();
    // The target was destroyed without completing. RefreshTarget drops its entry and shows the
    // next one.
    if (!target) {
        currentTarget_.reset();
        RefreshTarget();
        return;
    }
    bw::GameObject* hand = uiHandParent.Get();
    if (!target || !target->IsUIElement() || !hand) return;
    bw::Transform* anchor = target->TutorialArrowTargetTransform();
    if (!anchor) return;
    bw::Transform* t = hand->transform();
    // The hand follows its anchor each frame, because UI elements can move or animate. Arrows were
    // given their target's transform and need nothing here.
    t->SetPosition(anchor->Position() + currentTarget_->Offset());
    bw::Vector3 up;
    if (auto v = currentTarget_->OverridePointVector())
        up = {v->x, v->y, 0.0f};
    else
        up = bw::Vector3(static_cast<float>(bw::Screen::Width()) * 0.5f,
                         static_cast<float>(bw::Screen::Height()) * 0.5f, 0.0f) -
             t->Position();
    // Keeps the turn in the screen plane, so the hand does not tilt in depth.
    up.z = 0.0f;
    // A hand exactly at the centre has no direction to point in and keeps its last rotation.
    if (up.SqrMagnitude() > 0.0f) t->SetRotation(bw::Quaternion::LookRotation(bw::Vector3::Forward(), up));
}

}  // namespace Brackwater::Player::Tutorial
