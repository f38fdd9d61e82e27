/*
 * Offers a gift that does not fit and, after a rewarded ad, hands out its contents and shows them
 * as cards. Initialize binds the gift and its exit hole, and Activate shows the offer page. From
 * there the player either declines, which closes the popup, or completes the ad, which grants the
 * loot, swaps to the opened page and starts the card reveal. The items are granted before any card
 * exists, so cards are display only and a missing one costs the player nothing. The exit button
 * comes last and closes the popup.
 */
#include "game/screens/hud/CantHoldExtraGiftCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/core/UICanvasManager.h"
#include "game/screens/OnScreenRewardArmor.h"
#include "game/screens/OnScreenRewardCharm.h"
#include "game/screens/OnScreenRewardDisplayCurrency.h"
#include "game/screens/OnScreenRewardWeapon.h"
#include "game/screens/ads/RewardedADButton.h"
#include "game/screens/hud/GiftContents.h"
#include "game/world/ExitHoleBonusPackageController.h"

BW_COMPONENT_NAMED(Brackwater::UI::CantHoldExtraGiftCanvas, CantHoldExtraGiftCanvas);

namespace Brackwater::UI {

namespace {
void Show(bw::Ref<bw::GameObject>& o, bool on) {
    if (bw::GameObject* go = o.Get()) go->SetActive(on);
}
}  // namespace

void CantHoldExtraGiftCanvas::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "allRarityObjects", allRarityObjects);
    bw::Field(v, "displayPackage", displayPackage);
    bw::Field(v, "rewardLayoutTransform", rewardLayoutTransform);
    bw::Field(v, "baseParent", baseParent);
    bw::Field(v, "openGiftParent", openGiftParent);
    bw::Field(v, "weaponDisplay", weaponDisplay);
    bw::Field(v, "currencyDisplay", currencyDisplay);
    bw::Field(v, "charmDisplay", charmDisplay);
    bw::Field(v, "armorDisplay", armorDisplay);
    bw::Field(v, "exitButton", exitButton);
    bw::Field(v, "rewardedButton", rewardedButton);
    bw::Field(v, "noThanksButton", noThanksButton);
    bw::Field(v, "exitButtonButton", exitButtonButton);
}

void CantHoldExtraGiftCanvas::Awake() {
    if (Advertising::RewardedADButton* b = rewardedButton.Get()) {
        // The rewarded button does not listen to its own clicks; holding this subscription is what
        // makes presses reach it. The grant arrives separately through ad_.
        watch_ = b->ListenToButton();
        ad_ = b->OnADViewCompleted.Subscribe([this] { OnRewardedADCompleted(); });
    }
    if (bw::Button* b = noThanksButton.Get())
        noThanks_ = b->OnClick.Subscribe([this] { OnNoThanksPressed(); });
    if (bw::Button* b = exitButtonButton.Get())
        exit_ = b->OnClick.Subscribe([this] { OnExitButtonPressed(); });
}

void CantHoldExtraGiftCanvas::Initialize(GeneralGameplay::ScriptableGift* gift,
                                         GeneralGameplay::ExitHoleBonusPackageController* exitHole) {
    gift_ = gift;
    exitHole_ = exitHole;
    // Lets the popup be used for another gift, since an opened one refuses further ad completions.
    // The gift is kept as a raw pointer and must stay alive until the ad has completed.
    opened_ = false;
    if (!gift) return;
    if (bw::Image* image = displayPackage.Get(); image && !gift->DisplaySprite.empty())
        image->SetSprite(bw::Sprite::Find(gift->DisplaySprite));
    // The rarity value is the index into allRarityObjects, so the list must follow the enum's
    // order. Rarity 2 shows element 2 and hides the others; a value past the end hides them all.
    const int rarity = static_cast<int>(gift->Rarity);
    for (std::size_t i = 0; i < allRarityObjects.size(); ++i)
        Show(allRarityObjects[i], static_cast<int>(i) == rarity);
}

void CantHoldExtraGiftCanvas::Activate() {
    gameObject()->SetActive(true);
    Show(baseParent, true);
    Show(openGiftParent, false);
}

void CantHoldExtraGiftCanvas::Deactivate() {
    gameObject()->SetActive(false);
}

// Goes through the canvas manager when there is one, and hides this object directly otherwise.
void CantHoldExtraGiftCanvas::Close() {
    if (auto* screens = UICanvasManager::Instance())
        screens->DeactivateCanvas<CantHoldExtraGiftCanvas>();
    else
        Deactivate();
}

void CantHoldExtraGiftCanvas::OnNoThanksPressed() {
    GeneralGameplay::ExitHoleBonusPackageController* package = exitHole_.Get();
    if (!package) return;
    package->SetDoClaim(false);
    Close();
}

void CantHoldExtraGiftCanvas::OnRewardedADCompleted() {
    // One grant per Initialize: opened_ is raised before the loot is handed out, so a second
    // completion ends here.
    if (!exitHole_ || !gift_ || opened_) return;
    opened_ = true;
    // The frame count serves as the seed, so the roll depends on the moment the ad completes.
    SpawnLootDisplays(gift_->LootTable.Get(), static_cast<int>(bw::Time::FrameCount()));
    Show(baseParent, false);
    Show(openGiftParent, true);
}

void CantHoldExtraGiftCanvas::OnExitButtonPressed() {
    Close();
    if (GeneralGameplay::ExitHoleBonusPackageController* package = exitHole_.Get()) package->SetDoClaim(true);
}

// Creates a card in the row and records it for the reveal. Returns null after logging when the
// template, the row or the card component is missing, so callers must test the result before
// initializing it.
template <typename T>
T* CantHoldExtraGiftCanvas::SpawnCard(bw::AssetRef<bw::Template>& cardTemplate, const char* kind) {
    bw::Template* t = cardTemplate.Get();
    bw::Transform* row = rewardLayoutTransform.Get();
    if (!t || !row) {
        bw::Log::Error(std::string("CantHoldExtraGiftCanvas: no ") + (t ? "card row" : kind) +
                       (t ? "" : " card template") + "; the item is handed out without a card");
        return nullptr;
    }
    bw::GameObject* go = t->Instantiate(row);
    T* card = go ? go->GetComponent<T>() : nullptr;
    if (!card) {
        bw::Log::Error(std::string("CantHoldExtraGiftCanvas: the ") + kind + " card template has no card");
        // Removes the object just created, so a template without the right component leaves no
        // stray entry in the row.
        if (go) bw::Object::DestroyImmediate(go);
        return nullptr;
    }
    // The order of this list is the order in which Reveal turns the cards on.
    allRewards.emplace_back(card);
    return card;
}

// Keeps one card per currency, matched by pointer. A cash drop of 50 followed by a valuable worth
// 120 creates one cash card with 50 and then raises it by 120.
void CantHoldExtraGiftCanvas::AddCurrencyCard(const std::shared_ptr<ScriptableCurrency>& currency,
                                              float amount) {
    for (auto& ref : allCurrencyDisplays)
        if (OnScreenRewardDisplayCurrency* card = ref.Get(); card && card->Currency() == currency) {
            card->IncrementValue(amount);
            return;
        }
    if (auto* card = SpawnCard<OnScreenRewardDisplayCurrency>(currencyDisplay, "currency")) {
        card->Initialize(amount, currency);
        allCurrencyDisplays.emplace_back(card);
    }
}

// Grant hands everything out first; the rest only reads the returned drop to build cards.
void CantHoldExtraGiftCanvas::SpawnLootDisplays(GeneralGameplay::ScriptableLootTable* lootTable, int seed) {
    const GiftContents::Granted granted =
        lootTable ? GiftContents::Grant(*lootTable, seed) : GiftContents::Granted{};
    const auto& drop = granted.drop;
    if (!drop) {
        bw::Log::Error(
            lootTable ? "CantHoldExtraGiftCanvas: the gift's loot table gave no bundle; nothing handed out"
                      : "CantHoldExtraGiftCanvas: the gift has no loot table; nothing handed out");
        // Reveal is not started on this path, so the exit button has to be shown here or the
        // player could not leave the opened page.
        Show(exitButton, true);
        return;
    }
    // The cards show what was handed out, in the order it was: currencies, weapons, charms, armor.
    for (const auto& entry : drop->CurrencyDrops)
        if (const auto currency = entry.GetCurrency())
            AddCurrencyCard(currency, static_cast<float>(entry.NumberCurrency));
    // All weapons in the drop share the one level that Grant returned.
    for (auto& ref : drop->WeaponDrops)
        if (GeneralGameplay::ScriptableWeapon* weapon = ref.Get())
            if (auto* card = SpawnCard<OnScreenRewardWeapon>(weaponDisplay, "weapon"))
                card->Initialize(weapon, granted.weaponLevel);
    for (auto& ref : drop->CharmDrops)
        if (GeneralGameplay::ScriptableCharm* charm = ref.Get())
            if (auto* card = SpawnCard<OnScreenRewardCharm>(charmDisplay, "charm")) card->Initialize(charm);
    for (auto& entry : drop->ArmorDrops) {
        GeneralGameplay::ScriptableArmor* piece = entry.Armor.Get();
        // An evolution without a look gets no card (the card check says so); the piece was still handed out.
        if (piece && OnScreenRewardArmor::HasDetail(piece, entry.Rarity))
            if (auto* card = SpawnCard<OnScreenRewardArmor>(armorDisplay, "armor"))
                card->Initialize(piece, entry.Rarity);
    }
    // Valuables were paid as cash: they show on the cash card.
    auto* currencies = Managers::CurrencyManager::Instance();
    // Runs after the currency drops, so a cash card made there is reused and the sum of several
    // valuables lands on it.
    for (auto& ref : drop->LootDrops)
        if (GeneralGameplay::ScriptableLoot* loot = ref.Get(); loot && currencies && currencies->Cash())
            AddCurrencyCard(currencies->Cash(), loot->TotalValue);
    // Started once the cards are all in allRewards, because Reveal works from a copy of that list.
    StartCoroutine(Reveal());
}

// With three cards, they appear at about 0.15, 0.25 and 0.35 s and the exit button at 0.45 s,
// since the step wait also follows the last card.
bw::Task<> CantHoldExtraGiftCanvas::Reveal() {
    Show(exitButton, false);
    co_await bw::Seconds(kRevealStartSeconds);
    // Copied because the loop suspends between cards; a card added to allRewards meanwhile could
    // reallocate the vector and invalidate the iteration.
    const auto cards = allRewards;
    for (auto& ref : cards) {
        // A card may have been destroyed during the waits. Its turn still takes the usual step.
        if (OnScreenReward* card = ref.Get()) card->ActivateThis();
        co_await bw::Seconds(kRevealStepSeconds);
    }
    Show(exitButton, true);
}

}  // namespace Brackwater::UI
