#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class ScriptableCurrency;
namespace bw {
class Animator;
}

namespace Brackwater::Advertising {

// The one control through which the player gets anything for a rewarded video. Screens bind their
// grant to OnADViewCompleted. Held ad tickets replace the video, one per grant.
class RewardedADButton : public bw::Component {
public:
    enum class RewardedADButtonStatus { Basic = 0, Rewarded = 1, WaitingRewarded = 2, NoConnection = 3 };
    static constexpr const char* kTicketWarningKey = "TicketWarning";

    bw::Event<> OnADViewCompleted;
    bw::Event<> OnADAttempedWhenNoInternet;
    bw::Event<> OnADAttempedWhenNoAD;
    bw::Event<RewardedADButtonStatus> StatusUpdated;

    // Editor fields.
    bw::Ref<bw::Animator> anim;
    bw::Ref<bw::GameObject> ticketParent;
    bw::Ref<bw::GameObject> playLoadParent;
    float builtInDelay = 0.5f;

    const std::string& ADLocation() const { return adLocation_; }
    void SetADLocation(std::string location) { adLocation_ = std::move(location); }
    RewardedADButtonStatus ButtonStatus() const { return buttonStatus_; }
    // From the press that starts a video until that video's completion.
    bool IsWaitingForVideo() const { return waiting_; }

    void OnButtonClicked();
    void OnButtonPressCompleted();
    // Presses of the button on this object reach OnButtonClicked while the subscription lives; none without
    // a button.
    [[nodiscard]] bw::Subscription ListenToButton();
    void RefreshActivateStates();
    void RewardedVideoIsAvailable(bool status);
    void TriggerIsShown();

    void Reflect(bw::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool HasTickets() const;
    void SetStatus(RewardedADButtonStatus status);
    void OnVideoCompleted(bool earned);
    bw::Task<> ReportOpportunity();

    std::string adLocation_ = "UNDEFINED";
    RewardedADButtonStatus buttonStatus_ = RewardedADButtonStatus::Basic;
    std::shared_ptr<ScriptableCurrency> ticketCurrency_;
    bool recheckADManager_ = false;
    bool waiting_ = false;
    bw::Subscription statusSubscription_;
    bw::Subscription ticketSubscription_;
    bw::Subscription completionSubscription_;
};

}  // namespace Brackwater::Advertising
