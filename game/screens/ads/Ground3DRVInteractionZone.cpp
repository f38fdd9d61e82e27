/*
 * Lets the player start a rewarded video by standing in a ground circle until it fills. Update
 * advances a timer from 0 to 1 while the player is inside and drains it outside, mirroring the
 * value to the animator. A full timer presses the linked ad button, whose completion event leads
 * back to OnADCompleted.
 */
#include "game/screens/ads/Ground3DRVInteractionZone.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/screens/ads/ADManager.h"
#include "game/screens/ads/RewardedADButton.h"

namespace Brackwater::Advertising {

Ground3DRVInteractionZone::Ground3DRVInteractionZone()
    : isFillingHash_(bw::Animator::StringToHash("Is Filling")),
      fillAmountHash_(bw::Animator::StringToHash("Fill Amount")) {}

void Ground3DRVInteractionZone::Reflect(bw::FieldVisitor& v) {
    WorldGroundPlayerTrigger::Reflect(v);
    bw::Field(v, "anim", anim);
    bw::Field(v, "adButton", adButton);
    bw::Field(v, "timerIncrement", timerIncrement);
}

void Ground3DRVInteractionZone::Start() {
    WorldGroundPlayerTrigger::Start();
    if (RewardedADButton* button = adButton.Get())
        completed_ = button->OnADViewCompleted.Subscribe([this] { OnADCompleted(); });
}

void Ground3DRVInteractionZone::OnDestroy() {
    completed_.Reset();
}

// True from the button's wait for a video through any full-screen ad, so standing in the circle
// cannot press again meanwhile.
bool Ground3DRVInteractionZone::HeldByAd() const {
    const ADManager* ads = ADManager::Instance();
    if (ads && ads->FullScreenADShowing()) return true;
    const RewardedADButton* button = adButton.Get();
    return button && button->IsWaitingForVideo();
}

void Ground3DRVInteractionZone::SetFill(float amount) {
    if (bw::Animator* a = anim.Get()) a->SetFloat(fillAmountHash_, amount);
}

void Ground3DRVInteractionZone::Update() {
    WorldGroundPlayerTrigger::Update();
    // Returning here freezes the fill where it is; it neither grows nor drains.
    if (!CanBeActivated || HeldByAd()) return;
    bw::Animator* a = anim.Get();
    // An increment of 0.5 fills the circle in about two seconds of game time.
    const float step = bw::Time::DeltaTime() * timerIncrement;
    if (playerInCircle_) {
        if (a) a->SetBool(isFillingHash_, true);
        playerTimer_ += step;
        SetFill(playerTimer_);
        if (playerTimer_ > 1.0f) {
            // Emptied before the press, so a player who stays inside must fill it again.
            playerTimer_ = 0.0f;
            SetFill(0.0f);
            if (RewardedADButton* button = adButton.Get()) button->OnButtonPressCompleted();
        }
        return;
    }
    if (a) a->SetBool(isFillingHash_, false);
    if (playerTimer_ > 0.0f) {
        playerTimer_ = std::max(0.0f, playerTimer_ - step);
        SetFill(playerTimer_);
    }
}

}  // namespace Brackwater::Advertising
