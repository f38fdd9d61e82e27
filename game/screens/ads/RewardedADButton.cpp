/*
 * Turns a press into a grant, paid for with one held ticket or with a watched video.
 * OnButtonClicked filters the press and either starts the press animation or goes straight to
 * OnButtonPressCompleted, which raises OnADViewCompleted for a ticket or waits for the video's
 * completion. waiting_ spans the video and blocks further presses until OnVideoCompleted or a
 * failed start clears it. Separately, changes in ticket count and video availability feed
 * SetStatus, which drives the animator and StatusUpdated.
 */
#include "game/screens/ads/RewardedADButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/screens/ads/ADManager.h"

namespace Brackwater::Advertising {

BW_COMPONENT(RewardedADButton);

void RewardedADButton::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "ADLocation", adLocation_);
    bw::Field(v, "anim", anim);
    bw::Field(v, "ticketParent", ticketParent);
    bw::Field(v, "playLoadParent", playLoadParent);
    bw::Field(v, "builtInDelay", builtInDelay);
}

void RewardedADButton::OnEnable() {
    RefreshActivateStates();
    StartCoroutine(ReportOpportunity());
    // Set again on each enable, so a press within the first half second after the button appears
    // is ignored, whatever value was loaded for the field.
    builtInDelay = 0.5f;
}

bw::Task<> RewardedADButton::ReportOpportunity() {
    // The location is read only after these three frames, so a SetADLocation call made just after
    // enabling still reaches the report.
    for (int i = 0; i < 3; ++i) co_await bw::EndOfFrame();
    GameAnalyticsEventManager::OnRVOpportunitySuggested(adLocation_);
}

void RewardedADButton::TriggerIsShown() {
    GameAnalyticsEventManager::OnRVOpportunitySuggested(adLocation_);
}

void RewardedADButton::Start() {
    ADManager* ads = ADManager::Instance();
    if (!ads) return;
    statusSubscription_ =
        ads->RewardedVideoStatusChanged.Subscribe([this](bool on) { RewardedVideoIsAvailable(on); });
    if (auto* currencies = Managers::CurrencyManager::Instance()) ticketCurrency_ = currencies->ADTickets();
    if (ticketCurrency_)
        ticketSubscription_ =
            ticketCurrency_->ValueChanged.Subscribe([this](float) { RefreshActivateStates(); });
    RefreshActivateStates();
}

void RewardedADButton::Update() {
    // Unscaled time, so slowing or stopping game time does not prolong the delay.
    if (builtInDelay > 0.0f) builtInDelay -= bw::Time::UnscaledDeltaTime();
    // Polls after a refresh that found no ADManager, then refreshes once when the manager exists.
    if (recheckADManager_ && ADManager::Instance()) {
        recheckADManager_ = false;
        RefreshActivateStates();
    }
}

void RewardedADButton::OnDestroy() {
    ticketSubscription_.Reset();
    statusSubscription_.Reset();
    completionSubscription_.Reset();
}

bool RewardedADButton::HasTickets() const {
    return ticketCurrency_ && ticketCurrency_->Value() > 0.0f;
}

// Tickets outrank video: with 2 tickets, ticketParent is on, playLoadParent is off and
// availability is not asked. With 0 the two swap and the status comes from the video, then from
// the network. Until Start has fetched ticketCurrency_, only the latter part runs.
void RewardedADButton::RefreshActivateStates() {
    ADManager* ads = ADManager::Instance();
    if (!ads) {
        recheckADManager_ = true;
        return;
    }
    if (ticketCurrency_) {
        const bool tickets = HasTickets();
        if (tickets) SetStatus(RewardedADButtonStatus::Rewarded);
        if (bw::GameObject* t = ticketParent.Get()) {
            t->SetActive(tickets);
            if (bw::Animator* a = anim.Get()) a->SetBool("IsTicket", tickets);
        }
        if (bw::GameObject* p = playLoadParent.Get()) p->SetActive(!tickets);
        if (tickets) return;
    }
    if (ads->IsRewardedVideoAvailable())
        SetStatus(RewardedADButtonStatus::Rewarded);
    else if (bw::Platform::Network().IsReachable())
        SetStatus(RewardedADButtonStatus::WaitingRewarded);
    else
        SetStatus(RewardedADButtonStatus::NoConnection);
}

void RewardedADButton::SetStatus(RewardedADButtonStatus status) {
    bw::Animator* a = anim.Get();
    // Held tickets keep the button ready even when the video becomes unavailable. buttonStatus_
    // keeps its last value and StatusUpdated stays silent in that case.
    if (HasTickets()) {
        if (a) a->SetBool("Ready", true);
        return;
    }
    buttonStatus_ = status;
    if (a && a->gameObject()->ActiveInHierarchy())
        a->SetBool("Ready", status == RewardedADButtonStatus::Rewarded);
    StatusUpdated.Raise(status);
}

void RewardedADButton::RewardedVideoIsAvailable(bool status) {
    SetStatus(status ? RewardedADButtonStatus::Rewarded : RewardedADButtonStatus::WaitingRewarded);
}

bw::Subscription RewardedADButton::ListenToButton() {
    auto* button = gameObject()->GetComponent<bw::Button>();
    if (!button) return {};
    // A weak handle instead of this: the subscription belongs to the caller and may outlive the
    // button.
    bw::Ref<RewardedADButton> self(this);
    return button->OnClick.Subscribe([self] {
        if (RewardedADButton* b = self.Get()) b->OnButtonClicked();
    });
}

void RewardedADButton::OnButtonClicked() {
    if (builtInDelay > 0.0f || waiting_) return;
    if (!HasTickets()) {
        ADManager* ads = ADManager::Instance();
        const bool available = ads && ads->IsRewardedVideoAvailable();
        if (!available) {
            if (bw::Platform::Network().IsReachable())
                OnADAttempedWhenNoAD.Raise();
            else
                OnADAttempedWhenNoInternet.Raise();
            if (buttonStatus_ != RewardedADButtonStatus::Rewarded) return;
        }
    }
    // With an animator this only fires the trigger; OnButtonPressCompleted must then be called
    // separately for anything to be granted or played.
    if (bw::Animator* a = anim.Get())
        a->SetTrigger("Pressed");
    else
        OnButtonPressCompleted();
}

void RewardedADButton::OnButtonPressCompleted() {
    if (waiting_) return;
    if (HasTickets()) {
        // The grant may destroy this button: hold the currency ourselves.
        std::shared_ptr<ScriptableCurrency> tickets = ticketCurrency_;
        OnADViewCompleted.Raise();
        tickets->IncrementValue(-1.0f, "RewardedAD", "Skip", AnalyticsReason::RewardedVideoAd);
        tickets->Save();
        // Spending the last ticket (1 to 0) sets the warning flag; going from 3 to 2 does not.
        if (tickets->Value() <= 0.0f) bw::Prefs::SetInt(kTicketWarningKey, 1);
        return;
    }
    ADManager* ads = ADManager::Instance();
    // Asked again because availability may have changed since the click, for instance during the
    // press animation.
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    waiting_ = true;
    // Subscribed before playing, so a completion raised inside TryPlayRewardedVideo is not missed.
    // If the video does not start, both the subscription and waiting_ are undone, or the button
    // would stay blocked.
    completionSubscription_ =
        ads->RewardedVideoCompleted.Subscribe([this](bool earned) { OnVideoCompleted(earned); });
    if (!ads->TryPlayRewardedVideo(adLocation_)) {
        completionSubscription_.Reset();
        waiting_ = false;
    }
}

void RewardedADButton::OnVideoCompleted(bool earned) {
    // Done before the grant, which may destroy this button.
    completionSubscription_.Reset();
    waiting_ = false;
    if (earned) OnADViewCompleted.Raise();
}

}  // namespace Brackwater::Advertising
