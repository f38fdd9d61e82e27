#pragma once
#include "engine/anim/AnimationEventTarget.h"
#include "game/screens/EndGameCanvas.h"

namespace bw {
class Animator;
class Graphic;
}  // namespace bw
namespace Brackwater::Advertising {
class RewardedADButton;
}

namespace Brackwater::UI {

// The end screen of a lost level: shows what was gathered, may offer a revive for an ad (the Plus revive
// also hands out a bonus weapon), and otherwise Retry or Continue.
class FailGameCanvas : public EndGameCanvas, public bw::AnimationEventTarget {
public:
    static constexpr const char* kLastLossShownKey = "LastLossShown";
    static constexpr const char* kHealthOnKey = "HealthOn";
    static constexpr const char* kReviveOfferState = "ReviveOffer";
    static constexpr float kReviveLootValue = 250.0f;

    void Activate() override;
    // The ad grants of the two revive buttons; one revive per opening of the screen.
    void OnRevive();
    void OnReviveBonus();
    void OnRetryButtonPressed();
    // The end of the revive offer: its animation's event, or its timer when the event never comes.
    void OnReviveAnimationEnded();

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    bool IsPlusReviveOffered() const { return plusOffered_; }
    bool IsReviveOffered() const;

    bw::Ref<bw::RectTransform> failSpawnLayoutTransform;
    // A Graphic: this file's neighbours see the renderer's picture type, which shares the UI image's name.
    bw::Ref<bw::Graphic> reviveImage;
    bw::Ref<bw::GameObject> reviveParent;
    bw::Ref<bw::GameObject> exitParent;
    bw::Ref<bw::GameObject> retryButton;
    bw::Ref<Advertising::RewardedADButton> adButton;
    bw::Ref<Advertising::RewardedADButton> adButtonBonus;
    bw::AssetRef<ScriptableWeapon> bonusWeapon;
    bw::Ref<bw::GameObject> bonusReviveParent;
    bw::Ref<bw::GameObject> baseReviveParent;
    // Plays the revive offer (state "ReviveOffer") whose clip ends it with the event OnReviveAnimationEnded.
    bw::Ref<bw::Animator> reviveAnimator;

protected:
    bool IsWinScreen() const override { return false; }

private:
    bool ShouldOfferRevive() const;
    void ShowReviveOffer();
    bw::Task<> ReviveOfferTimer(int offer);
    bool Revive();

    bool plusOffered_ = false;
    bool revived_ = false;
    int offerOn_ = 0;  // counts openings of the offer, so an old timer cannot end a newer offer
    bw::Subscription reviveCompleted_;
    bw::Subscription reviveBonusCompleted_;
    bw::Subscription retryClick_;
};

}  // namespace Brackwater::UI
