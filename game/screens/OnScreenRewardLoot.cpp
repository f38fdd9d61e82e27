/*
 * Shows a stack of one loot and, on a won screen, turns it into cash. SetWinStatus(true) arms the
 * payout through didWinGame, the end of the entrance animation starts Sell, and Sell pays after
 * its two waits. If the card is destroyed or the app quits first, PayOnLeaving pays instead. Both
 * routes clear didWinGame before paying, which is what keeps the value from being paid twice.
 */
#include "game/screens/OnScreenRewardLoot.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/MoneyConverter.h"
#include "game/core/ScriptableCurrency.h"
#include "game/screens/hud/CurrencyCanvas.h"

namespace Brackwater::UI {

BW_COMPONENT(OnScreenRewardLoot);

void OnScreenRewardLoot::Reflect(bw::FieldVisitor& v) {
    OnScreenReward::Reflect(v);
    bw::Field(v, "displayNameText", displayNameText);
    bw::Field(v, "displayValueText", displayValueText);
    bw::Field(v, "displayImage", displayImage);
    bw::Field(v, "rarityObjects", rarityObjects);
}

void OnScreenRewardLoot::Initialize(int count, ScriptableLoot* loot) {
    loot_ = loot;
    numberOn = count;
    if (!loot_) {
        bw::Log::Error("OnScreenRewardLoot: initialised without a loot");
        return;
    }
    if (auto sprite = LoadSprite(loot_->DisplaySprite))
        if (bw::Image* image = displayImage.Get()) image->SetSprite(sprite);
    ShowRarity(rarityObjects, static_cast<int>(loot_->Rarity));
    Refresh();
}

void OnScreenRewardLoot::IncrementValue(int amount) {
    numberOn += amount;
    Refresh();
}

void OnScreenRewardLoot::Refresh() {
    // Without a loot there is no name or unit value, so texts and value stay as they were.
    if (!loot_) return;
    std::string name = loot_->LootName;
    if (numberOn > 1) name += " x" + std::to_string(numberOn);
    if (bw::Text* t = displayNameText.Get()) t->SetText(name);
    // The value covers the whole stack: three pieces with a TotalValue of 10 give 30 and a name
    // ending in x3, while a single piece shows no count.
    value = loot_->TotalValue * static_cast<float>(numberOn);
    if (bw::Text* t = displayValueText.Get())
        t->SetText(Utility::MoneyConverter::ReturnIdleMoneyString(value, 2, "", false));
}

OnScreenRewardLoot::ItemRarity OnScreenRewardLoot::Rarity() const {
    return loot_ ? loot_->Rarity : ItemRarity::Common;
}

OnScreenReward* OnScreenRewardLoot::Duplicate() {
    auto* copy = CopyObject<OnScreenRewardLoot>();
    if (!copy) return nullptr;
    copy->Initialize(numberOn, loot_);
    copy->SetIsMissing(IsMissing());
    return copy;
}

void OnScreenRewardLoot::SetWinStatus(bool status) {
    OnScreenReward::SetWinStatus(status);
    // Clearing the status stops a payout still to come but leaves the cash currency already held.
    if (!status) return;
    auto* currencies = Managers::CurrencyManager::Instance();
    cash_ = currencies ? currencies->Cash() : nullptr;
    if (!cash_) bw::Log::Error("OnScreenRewardLoot: no cash currency; a won card cannot pay out");
}

void OnScreenRewardLoot::OnEntranceAnimationCompleted() {
    // The win screen also calls this directly for claimed cards, so a sale can start without an
    // entrance animation.
    if (didWinGame) StartCoroutine(Sell());
}

bw::Task<> OnScreenRewardLoot::Sell() {
    // The waits add up to 0.75 seconds, during which the card is still unpaid and didWinGame stays
    // set for PayOnLeaving.
    co_await bw::Seconds(kSellDelay);
    if (bw::Animator* a = anim.Get()) a->SetTrigger("Sell");
    co_await bw::Seconds(kSellAnimation);
    if (!didWinGame) co_return;  // paid by another route meanwhile
    // Cleared before the payment, so a later OnDestroy or quit finds nothing left to pay.
    didWinGame = false;
    if (cash_)
        CurrencyCanvas::PayCash(value, transform()->Position(), "Gameplay", "Loot",
                                bw::AnalyticsReason::Progression);
}

void OnScreenRewardLoot::PayOnLeaving() {
    // Quitting and destruction can both reach this for one card; only the first finds the flag
    // set.
    if (!didWinGame) return;
    didWinGame = false;
    if (!cash_) return;
    cash_->IncrementValue(value, "Gameplay", "Drop", bw::AnalyticsReason::RewardedVideoAd);
    // Stored now: the currency's deferred save may never tick again.
    cash_->Save();
}

void OnScreenRewardLoot::OnApplicationQuit() {
    PayOnLeaving();
}

void OnScreenRewardLoot::OnDestroy() {
    PayOnLeaving();
}

}  // namespace Brackwater::UI
