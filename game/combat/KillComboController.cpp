/*
 * Counts kills into a streak, keeps it alive with a draining timer and pays out when the timer
 * ends. Increment feeds SetValueOn, which refills the timer, and Update drains it until Expire
 * closes the streak. A streak long enough to pay starts an exit, during which kills gather in
 * backupCombo_ instead. OnExitAnimationCompleted, reached by the clip's event or by elapsed time,
 * turns those kills into the next streak.
 */
#include "game/combat/KillComboController.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/core/UICanvasManager.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/screens/hud/CurrencyCanvas.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"

BW_COMPONENT(KillComboController);

namespace {
constexpr const char* kKillFormat = "{0} 击败";
constexpr const char* kBonusFormat = "<color=white>金币 </color>{0}<sprite=0>";
}  // namespace

float KillComboController::HealFor(int perkLevel) {
    switch (perkLevel) {
        case 1:
            return 10;
        case 2:
            return 15;
        case 3:
            return 20;
        default:
            return 0;
    }
}

KillComboController::KillComboController()
    : activeHash_(bw::Animator::StringToHash("Active")),
      incrementHash_(bw::Animator::StringToHash("Increment")) {
    RegisterAnimationEvent("OnExitAnimationCompleted", [this] { OnExitAnimationCompleted(); });
}

void KillComboController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "killText", killText);
    bw::Field(v, "bonusXPText", bonusXPText);
    bw::Field(v, "anim", anim);
    bw::Field(v, "timerBurnDown", timerBurnDown);
    bw::Field(v, "exitAnimationLength", exitAnimationLength);
}

void KillComboController::Start() {
    // In the hub there is no registry and the widget never counts.
    if (auto* registry = Brackwater::Managers::ZombieManager::Instance()) {
        zombieKilled_ = registry->OnZombieKilled.Subscribe([this] { Increment(); });
        counting_ = true;
    }
}

void KillComboController::OnDestroy() {
    // Enemies dying in the teardown must not reach a destroyed widget.
    zombieKilled_.Reset();
    counting_ = false;
}

// Compares clock times instead of counting frames, so an exit can run out while Update is not
// being called.
bool KillComboController::ExitTimedOut() const {
    return isExiting_ && bw::Time::TimeSinceStart() >= exitStartedAt_ + exitAnimationLength;
}

void KillComboController::Increment() {
    // A hidden widget runs no frames; an exit whose clip could not finish ends by
    // its length here.
    if (ExitTimedOut()) OnExitAnimationCompleted();
    // Kills during the exit are kept apart so the streak being paid stays closed; two of them make
    // the next streak start at 2.
    if (isExiting_)
        ++backupCombo_;
    else
        SetValueOn(currentCombo_ + 1);
}

void KillComboController::SetValueOn(int value) {
    remainingTime_ = TotalTime;
    currentCombo_ = value;
    if (auto* t = killText.Get()) t->SetText(bw::TextFormat::Format(kKillFormat, value));
    auto* player = Brackwater::Player::PlayerController::Instance();
    auto* health = player ? player->PlayerHealthController() : nullptr;
    // Heals on crossing 20, not on being above it: 19 to 20 heals, 20 to 21 does not. A jump from
    // 0 to 22 out of the backup count also crosses. A crossing without a heal, such as at 0
    // health, is not made up later in the streak.
    if (health && value >= kHealStreak && lastCheckedCombo_ < kHealStreak && health->Health() > 0) {
        int level = 0;
        if (auto* armor = Brackwater::Managers::ArmorInventoryManager::Instance())
            level =
                armor->GetPremiumStatLevel(Brackwater::GeneralGameplay::PremiumArmorStat::Stat::ComboHeals);
        if (float heal = HealFor(level); heal > 0) health->HealThis(heal);
    }
    lastCheckedCombo_ = value;
    if (value >= BaseCombo) {
        if (auto* a = anim.Get()) {
            a->SetBool(activeHash_, true);
            a->SetTrigger(incrementHash_);
        }
    }
}

void KillComboController::Update() {
    if (ExitTimedOut()) OnExitAnimationCompleted();
    if (remainingTime_ <= 0) return;
    // The longer streak drains faster: at 20 kills the rate is 1.5, so the full 3 seconds last
    // only 2.
    remainingTime_ -= bw::Time::DeltaTime() * DrainRate(currentCombo_);
    if (auto* bar = timerBurnDown.Get())
        bar->SetValueWithoutNotify(std::clamp(remainingTime_ / TotalTime, 0.0f, 1.0f));
    if (remainingTime_ <= 0) Expire();
}

void KillComboController::Expire() {
    if (currentCombo_ >= BaseCombo) {
        isExiting_ = true;
        exitStartedAt_ = bw::Time::TimeSinceStart();
        // Worked out while currentCombo_ still holds the streak, as it is zeroed below; 15 kills
        // give 75.
        const int payout = PayoutFor(currentCombo_);
        if (auto* t = bonusXPText.Get()) t->SetText(bw::TextFormat::Format(kBonusFormat, payout));
        PayOut(payout);
        if (auto* a = anim.Get()) a->SetBool(activeHash_, false);
    }
    currentCombo_ = 0;
    // Without this reset the next streak would count as having passed 20 already and could not
    // heal.
    lastCheckedCombo_ = 0;
}

void KillComboController::PayOut(int payout) {
    const bw::Vector3 from =
        bonusXPText.Get() ? bonusXPText->transform()->Position() : transform()->Position();
    Brackwater::UI::CurrencyCanvas::PayCash(static_cast<float>(payout), from, "Gameplay", "KillCombo",
                                            AnalyticsReason::Other);
}

void KillComboController::OnExitAnimationCompleted() {
    if (!isExiting_) return;  // the clip's event after the exit already ended by its length
    // The animator goes back to its start state before SetValueOn, since a backup count of 15 or
    // more sets the active flag and the trigger again at once.
    if (auto* a = anim.Get(); a && a->Controller() && !a->Controller()->layers.empty()) {
        const auto& layer = a->Controller()->layers[0];
        const std::string& state =
            layer.defaultState.empty() && !layer.states.empty() ? layer.states[0].name : layer.defaultState;
        if (!state.empty()) a->Play(state, 0);
        a->Step(0);
    }
    // Runs even with a backup of 0: the timer is refilled, drains once and expires without paying,
    // as 0 is below BaseCombo.
    SetValueOn(backupCombo_);
    isExiting_ = false;
    backupCombo_ = 0;
}
