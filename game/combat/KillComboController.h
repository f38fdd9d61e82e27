#pragma once
#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace bw {
class Animator;
class Slider;
class Text;
}  // namespace bw

// The kill-streak widget of the level screen. Every enemy that leaves the
// registry extends the streak and refills a timer that drains faster the longer
// the streak; from 15 kills it shows itself, and when the timer runs out a
// streak of 15 or more pays 5 coins per kill and plays the widget's exit. With
// the combo-heal perk, reaching 20 kills heals the player once per streak.
class KillComboController : public bw::Component, public bw::AnimationEventTarget {
public:
    static constexpr float TotalTime = 3.0f;
    static constexpr int BaseCombo = 15;
    static constexpr int kCoinsPerKill = 5;
    static constexpr int kHealStreak = 20;

    // How many seconds of the timer one second of play drains.
    static float DrainRate(int combo) { return 1.0f + static_cast<float>(combo) / 40.0f; }
    // The heal of the combo-heal perk at its level (0 when the perk is not worn).
    static float HealFor(int perkLevel);
    static int PayoutFor(int combo) { return combo >= BaseCombo ? kCoinsPerKill * combo : 0; }

    KillComboController();
    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Increment();
    void OnExitAnimationCompleted();

    int CurrentCombo() const { return currentCombo_; }
    int BackupCombo() const { return backupCombo_; }
    float RemainingTime() const { return remainingTime_; }
    bool IsExiting() const { return isExiting_; }
    bool IsCounting() const { return counting_; }

    bw::Ref<bw::Text> killText;
    bw::Ref<bw::Text> bonusXPText;
    bw::Ref<bw::Animator> anim;
    bw::Ref<bw::Slider> timerBurnDown;
    // The exit clip's length: the exit ends after it even if the clip's event
    // never comes (the widget was hidden or reset meanwhile).
    float exitAnimationLength = 0.5f;

private:
    void SetValueOn(int value);
    void Expire();
    void PayOut(int payout);
    bool ExitTimedOut() const;

    int activeHash_ = 0;
    int incrementHash_ = 0;
    float remainingTime_ = 0;
    int currentCombo_ = 0;
    int backupCombo_ = 0;
    int lastCheckedCombo_ = 0;
    bool isExiting_ = false;
    double exitStartedAt_ = 0;
    bool counting_ = false;
    bw::Subscription zombieKilled_;
};
