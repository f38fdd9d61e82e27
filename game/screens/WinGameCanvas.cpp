/*
 * Settles a won level and offers the player one of two ad rewards. Activate puts collected
 * weapons, armor and charms into their inventories, totals what was missed, and moves the missing
 * cards into their own row. It then shows either the claim for those cards or a bonus of cash and
 * skulls. The ad callbacks pay from missingItems, bonusCash and bonusSkulls, which Activate fills,
 * so it has to run before them. The flags claimPaid_ and bonusPaid_ limit each payment to one per
 * opening.
 */
#include "game/screens/WinGameCanvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyConverter.h"
#include "game/core/ScriptableCurrency.h"
#include "game/screens/OnScreenRewardArmor.h"
#include "game/screens/OnScreenRewardCharm.h"
#include "game/screens/OnScreenRewardDisplayCurrency.h"
#include "game/screens/OnScreenRewardLoot.h"
#include "game/screens/OnScreenRewardWeapon.h"
#include "game/screens/ads/RewardedADButton.h"
#include "game/screens/hud/CurrencyCanvas.h"
#include "game/world/pickups/CollectableCharm.h"
#include "game/world/pickups/CollectableCurrency.h"
#include "game/world/pickups/CollectableLoot.h"
#include "game/world/pickups/CollectableWeapon.h"

namespace Brackwater::UI {

BW_COMPONENT(WinGameCanvas);

using Managers::CurrencyManager;
using Managers::GameManager;

namespace {
bool SameCurrency(const ScriptableCurrency* a, const std::shared_ptr<ScriptableCurrency>& b) {
    // Matches by save key rather than by address, so two objects for the same currency count as
    // equal. Null on either side is no match, so a cash or skull currency that could not be found
    // collects no total.
    return a && b && a->SaveString == b->SaveString;
}
}  // namespace

void WinGameCanvas::Reflect(bw::FieldVisitor& v) {
    EndGameCanvas::Reflect(v);
    bw::Field(v, "youMissedObjects", youMissedObjects);
    bw::Field(v, "youMissedSpawnTransform", youMissedSpawnTransform);
    bw::Field(v, "missingItemsAnimator", missingItemsAnimator);
    bw::Field(v, "rewardedADParent", rewardedADParent);
    bw::Field(v, "bonusRewardObject", bonusRewardObject);
    bw::Field(v, "missingMoneyText", missingMoneyText);
    bw::Field(v, "bonusSkullsText", bonusSkullsText);
    bw::Field(v, "bonusCashText", bonusCashText);
    bw::Field(v, "missingADButton", missingADButton);
    bw::Field(v, "bonusADButton", bonusADButton);
}

void WinGameCanvas::Awake() {
    EndGameCanvas::Awake();
    // Each button leads to its own payout: the missing button to the claim of the missed cards,
    // the bonus button to cash and skulls.
    BindAdButton(missingADButton.Get());
    if (auto* b = missingADButton.Get())
        missingCompleted_ = b->OnADViewCompleted.Subscribe([this] { OnRVCompletedForMissing(); });
    BindAdButton(bonusADButton.Get());
    if (auto* b = bonusADButton.Get())
        bonusCompleted_ = b->OnADViewCompleted.Subscribe([this] { OnBonusRVCompleted(); });
}

// Armor and charm cards carry no value of their own, so a fixed amount per rarity stands in for it
// in the missed total. A missed Rare armor and a missed Epic charm add 200 + 400 = 600; Astral
// adds nothing.
float WinGameCanvas::MissedValueOfRarity(ScriptableWeapon::ItemRarity rarity) {
    switch (rarity) {
        case ScriptableWeapon::ItemRarity::Common:
            return 50;
        case ScriptableWeapon::ItemRarity::Uncommon:
            return 100;
        case ScriptableWeapon::ItemRarity::Rare:
            return 200;
        case ScriptableWeapon::ItemRarity::Epic:
            return 400;
        case ScriptableWeapon::ItemRarity::Legendary:
            return 1000;
        case ScriptableWeapon::ItemRarity::Astral:
            return 0;
    }
    return 0;
}

// Turns the pick-ups still on the ground into cards marked as missing, which is what the final
// true in each spawn call says.
void WinGameCanvas::FindAndAddAllMissingLootItems() {
    using namespace GeneralGameplay;
    for (GroundCollectable* pickup : bw::FindObjectsOfType<GroundCollectable>()) {
        // A pick-up already on its way to the player is not a missed one.
        if (!pickup->IsCollectable() || pickup->IsBeingCollected()) continue;
        // By exact kind: a skull is a currency pick-up but is not worth a card.
        const std::type_info& kind = typeid(*pickup);
        // The typeid of the dereferenced pointer is the object's real class, so a subclass matches
        // none of these branches. The exact match is also what makes the static_cast in each
        // branch valid.
        if (kind == typeid(CollectableCharm)) {
            if (auto* charm = static_cast<CollectableCharm*>(pickup)->Charm()) SpawnCharmElement(charm, true);
        } else if (kind == typeid(CollectableCurrency)) {
            auto* coin = static_cast<CollectableCurrency*>(pickup);
            // A coin pick-up can stand for a loot or for an amount of currency, and IsLootItem
            // decides which card it gets.
            if (coin->IsLootItem() && coin->Loot())
                TrySpawnLootElement(coin->Loot(), true);
            else if (!coin->IsLootItem() && coin->Currency())
                TrySpawnCurrencyElement(coin->Currency(), coin->ValuePer(), true);
        } else if (kind == typeid(CollectableLoot)) {
            if (auto* loot = static_cast<CollectableLoot*>(pickup)->Loot()) TrySpawnLootElement(loot, true);
        } else if (kind == typeid(CollectableWeapon)) {
            auto* weapon = static_cast<CollectableWeapon*>(pickup);
            // Power weapons get no card.
            if (!weapon->IsPowerWeapon && weapon->Weapon())
                SpawnWeaponElement(weapon->Weapon(), weapon->WeaponLevel(), true);
        }
    }
}

void WinGameCanvas::ShowMissedObjects(bool show) {
    for (auto& ref : youMissedObjects)
        if (bw::GameObject* o = ref.Get()) o->SetActive(show);
}

void WinGameCanvas::Activate() {
    // The missed copies of an earlier opening are this screen's own; a new opening makes them again.
    for (auto& ref : missingItems)
        if (OnScreenReward* old = ref.Get()) bw::Object::Destroy(old->gameObject());
    // Both payments open again with the screen; the ad callbacks set these flags to refuse a
    // second payment.
    claimPaid_ = false;
    bonusPaid_ = false;
    auto* currencies = CurrencyManager::Instance();
    const auto cash = currencies ? currencies->Cash() : nullptr;
    const auto skulls = currencies ? currencies->Skulls() : nullptr;

    // The gathered cards themselves (not their copies) settle: collected items reach their inventories.
    float missed = 0, missedLoot = 0, collectedCash = 0, collectedSkulls = 0;
    // Safe to repeat when the screen opens again, since SaveThis adds a card's item only once.
    // Missing weapons count with the value held by their card.
    for (auto& ref : AllWeaponDisplays())
        if (OnScreenRewardWeapon* card = ref.Get()) {
            if (card->IsMissing())
                missed += card->Value();
            else
                card->SaveThis(false);
        }
    for (auto& ref : AllArmorDisplays())
        if (OnScreenRewardArmor* card = ref.Get()) {
            if (card->IsMissing())
                missed += MissedValueOfRarity(card->Rarity());
            else
                card->SaveThis(false);
        }
    for (auto& ref : AllCharmDisplays())
        if (OnScreenRewardCharm* card = ref.Get()) {
            if (card->IsMissing())
                missed += MissedValueOfRarity(card->Rarity());
            else
                card->SaveThis(false);
        }
    // Collected loot is passed over because it pays through its won card. Missed loot is also
    // summed apart from the rest, since it feeds the cash bonus below.
    for (auto& ref : AllLootDisplays())
        if (OnScreenRewardLoot* card = ref.Get(); card && card->IsMissing()) {
            missedLoot += card->Value();
            missed += card->Value();
        }
    // Collected currency was credited at pick-up, so it is only added up here as the base of the
    // bonus. Currencies other than cash and skulls do not count towards it.
    for (auto& ref : AllCurrencyDisplays()) {
        OnScreenRewardDisplayCurrency* card = ref.Get();
        if (!card || !card->Currency()) continue;
        if (card->IsMissing())
            missed += card->Value();
        else if (SameCurrency(card->Currency().get(), cash))
            collectedCash += card->Value();
        else if (SameCurrency(card->Currency().get(), skulls))
            collectedSkulls += card->Value();
    }
    if (bw::Text* t = missingMoneyText.Get()) t->SetText(OnScreenRewardDisplayCurrency::AmountText(missed));

    EndGameCanvas::Activate();

    // The missing copies leave the main row now; its reveal sorts two frames later, without them.
    missingItems.clear();
    bool important = false;
    float small = 0;
    // The loop walks a copy of the list, so taking cards out of allRewardsUsed on the way cannot
    // upset the iteration.
    const auto copies = allRewardsUsed;
    for (auto& ref : copies) {
        OnScreenReward* copy = ref.Get();
        if (!copy || !copy->IsMissing()) continue;
        // One important card settles the choice, so the small amounts no longer need adding up
        // after it. A charm or a weapon is important by itself; loot and currency count by value,
        // and a currency above Uncommon is important whatever its amount.
        if (!important) {
            if (dynamic_cast<OnScreenRewardCharm*>(copy) || dynamic_cast<OnScreenRewardWeapon*>(copy)) {
                important = true;
            } else if (auto* loot = dynamic_cast<OnScreenRewardLoot*>(copy)) {
                small += loot->Value();
            } else if (auto* currency = dynamic_cast<OnScreenRewardDisplayCurrency*>(copy)) {
                small += currency->Value();
                if (currency->Rarity() > ScriptableWeapon::ItemRarity::Uncommon) important = true;
            }
        }
        // Cards are moved even when the row ends up hidden, because the main row must not show
        // them either way.
        MoveCard(copy, youMissedSpawnTransform.Get());
        missingItems.emplace_back(copy);
    }

    // A sum exactly at the limit still counts as small and leads to the bonus offer. The two
    // offers exclude each other: each branch hides what the other shows.
    if (important || small > kSmallMissedLimit) {
        ShowMissedObjects(true);
        if (bw::GameObject* bonus = bonusRewardObject.Get()) bonus->SetActive(false);
        if (youMissedSpawnTransform) StartCoroutine(DelayActivate(youMissedSpawnTransform));
    } else {
        // The bonus offer first appears at level 3. Its amounts are worked out below in any case.
        if (bw::GameObject* bonus = bonusRewardObject.Get())
            bonus->SetActive(GameManager::ActualLevelCurrent() > 2);
        // Three times the cash collected plus the missed loot, but at least the minimum: 400 cash
        // and 100 of missed loot give 3 * 500 = 1500, unless kMinimumBonusCash is higher.
        bonusCash = std::max(3 * (collectedCash + missedLoot), kMinimumBonusCash);
        bonusSkulls = std::max(3 * collectedSkulls, kMinimumBonusSkulls);
        using Utility::MoneyConverter;
        if (bw::Text* t = bonusSkullsText.Get())
            t->SetText(MoneyConverter::ReturnIdleMoneyString(bonusSkulls, 2, "", false));
        if (bw::Text* t = bonusCashText.Get())
            t->SetText(MoneyConverter::ReturnIdleMoneyString(bonusCash, 2, "", false));
        ShowMissedObjects(false);
    }
}

void WinGameCanvas::OnRVCompletedForMissing() {
    if (claimPaid_) return;
    // Set before anything is paid, so a repeated completion event pays nothing.
    claimPaid_ = true;
    if (bw::Animator* a = missingItemsAnimator.Get()) a->SetBool("Active", true);
    if (bw::GameObject* p = rewardedADParent.Get()) p->SetActive(false);
    // Everything at once, so leaving during the loot's sale loses nothing; only the sale stays animated.
    for (auto& ref : missingItems) {
        // The card may be gone by now; a dynamic_cast of null gives null, so such an entry falls
        // through every branch.
        OnScreenReward* card = ref.Get();
        if (auto* charm = dynamic_cast<OnScreenRewardCharm*>(card)) {
            charm->SaveThis(true);
        } else if (auto* currency = dynamic_cast<OnScreenRewardDisplayCurrency*>(card)) {
            // Missed currency was never picked up, so unlike the collected kind it is credited
            // here.
            if (currency->Currency())
                currency->Currency()->IncrementValue(currency->Value(), "Gameplay", "Missing",
                                                     bw::AnalyticsReason::RewardedVideoAd);
        } else if (auto* loot = dynamic_cast<OnScreenRewardLoot*>(card)) {
            // The win status has to come first: OnEntranceAnimationCompleted starts the sale only
            // on a won card. From here the card also pays by itself if it is destroyed before the
            // sale ends.
            loot->SetWinStatus(true);
            loot->OnEntranceAnimationCompleted();
        } else if (auto* weapon = dynamic_cast<OnScreenRewardWeapon*>(card)) {
            weapon->SaveThis(true);
        } else if (auto* armor = dynamic_cast<OnScreenRewardArmor*>(card)) {
            armor->SaveThis(true);
        }
    }
}

void WinGameCanvas::OnBonusRVCompleted() {
    if (bonusPaid_) return;
    auto* currencies = CurrencyManager::Instance();
    // Both currencies are checked before bonusPaid_ is set, so the bonus is never half paid and a
    // failure leaves it open for another completion.
    if (!currencies || !currencies->Cash() || !currencies->Skulls()) {
        bw::Log::Error("WinGameCanvas: the bonus needs the cash and skull currencies; nothing was paid");
        return;
    }
    bonusPaid_ = true;
    bw::GameObject* bonus = bonusRewardObject.Get();
    // The coins fly from the offer the player just took.
    const bw::Vector3 from = (bonus ? bonus : gameObject())->transform()->Position();
    if (bonus) bonus->SetActive(false);
    // Cash goes through CurrencyCanvas with a start position, while the skulls below are added to
    // their currency directly. Both use the amounts Activate worked out, the same ones the offer's
    // texts were made from.
    CurrencyCanvas::PayCash(bonusCash, from, "Gameplay", "Bonus", bw::AnalyticsReason::RewardedVideoAd);
    currencies->Skulls()->IncrementValue(bonusSkulls, "Gameplay", "Bonus",
                                         bw::AnalyticsReason::RewardedVideoAd);
}

}  // namespace Brackwater::UI
