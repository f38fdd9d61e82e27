/*
 * Gathers reward cards while a level runs and presents copies of them when an end screen opens.
 * The row and its lists are static, so every end screen works on the same gathered cards, while
 * the copies belong to the screen that made them. The spawn calls fill the row, Activate
 * duplicates its cards, and a coroutine sorts and reveals the duplicates. Continue drops the row,
 * clears the save and reloads the level, in some cases only after an interstitial has closed.
 */
#include "game/screens/EndGameCanvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DVR.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/screens/OnScreenRewardArmor.h"
#include "game/screens/OnScreenRewardCharm.h"
#include "game/screens/OnScreenRewardDisplayCurrency.h"
#include "game/screens/OnScreenRewardLoot.h"
#include "game/screens/OnScreenRewardWeapon.h"
#include "game/screens/ads/ADManager.h"
#include "game/screens/ads/RewardedADButton.h"

namespace Brackwater::UI {

using Managers::GameManager;

void EndGameCanvas::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "worldDayText", worldDayText);
    bw::Field(v, "currencyDisplay", currencyDisplay);
    bw::Field(v, "weaponDisplay", weaponDisplay);
    bw::Field(v, "charmDisplay", charmDisplay);
    bw::Field(v, "lootDisplay", lootDisplay);
    bw::Field(v, "armorDisplay", armorDisplay);
    bw::Field(v, "layoutGroupForDisplayElements", layoutGroupForDisplayElements);
    bw::Field(v, "continueButton", continueButton);
}

void EndGameCanvas::Awake() {
    if (bw::Button* b = continueButton.Get())
        continueClick_ = b->OnClick.Subscribe([this] { OnContinueButtonPressed(); });
}

void EndGameCanvas::BindAdButton(Advertising::RewardedADButton* adButton) {
    if (adButton) adButtonClicks_.push_back(adButton->ListenToButton());
}

void EndGameCanvas::ResetClassState() {
    currentLayoutGroupDisplay.Reset();
    allCurrencyDisplays.clear();
    allWeaponDisplays.clear();
    allCharmDisplays.clear();
    allLootDisplays.clear();
    allArmorDisplays.clear();
    allRewards.clear();
}

// ---- Gathering ------------------------------------------------------------------------------------------

bw::GameObject* EndGameCanvas::EnsureHiddenRow() {
    // While the row lives it is reused, so this can be called before every card without losing
    // earlier ones.
    if (bw::GameObject* row = currentLayoutGroupDisplay.Get()) return row;
    // The lists referred to cards of a row that is gone.
    ResetClassState();
    bw::GameObject* row = nullptr;
    if (bw::RectTransform* source = layoutGroupForDisplayElements.Get()) {
        row = bw::Instantiate(source->gameObject());
        // Only the row itself: cards this screen shows are not gathered ones.
        bw::Transform* t = row->transform();
        // Counting down keeps the remaining indices valid while children are removed.
        for (int i = t->ChildCount() - 1; i >= 0; --i)
            bw::Object::DestroyImmediate(t->GetChild(i)->gameObject());
    } else {
        bw::Log::Error("EndGameCanvas " + gameObject()->Name() +
                       ": no layoutGroupForDisplayElements; the gathered cards go in a plain row");
        row = bw::RectTransform::Create("Rewards")->gameObject();
    }
    row->SetName("HeldRewards");
    row->SetActive(true);
    // The lists are static and outlast a scene, so the row must too; otherwise the next call would
    // find it gone and start again with empty lists.
    bw::SceneManager::DontDestroyOnLoad(row);
    currentLayoutGroupDisplay = row;
    return row;
}

template <typename T>
T* EndGameCanvas::SpawnCard(bw::AssetRef<bw::Template>& cardTemplate, const char* kind) {
    // Null means the failure has been logged: no template, no instance, or an instance without a
    // T. Callers return on null before Remember, so the lists get no null entries.
    bw::Template* t = cardTemplate.Get();
    if (!t) {
        bw::Log::Error("EndGameCanvas " + gameObject()->Name() + ": no " + kind + " card template");
        return nullptr;
    }
    bw::GameObject* go = t->Instantiate(EnsureHiddenRow()->transform());
    T* card = go ? go->GetComponent<T>() : nullptr;
    if (!card) {
        bw::Log::Error("EndGameCanvas " + gameObject()->Name() + ": the " + kind +
                       " card template has no card");
        // The instance already hangs in the held row, where Activate would copy it if it carried
        // some other kind of reward card.
        if (go) bw::Object::DestroyImmediate(go);
    }
    return card;
}

template <typename T>
void EndGameCanvas::Remember(T* card, std::vector<bw::Ref<T>>& list) {
    // The typed list serves stacking and the fail screen's revive decision; the common list holds
    // cards of all kinds.
    list.emplace_back(card);
    allRewards.emplace_back(card);
}

void EndGameCanvas::TrySpawnCurrencyElement(ScriptableCurrency* currency, float amount, bool isMissing) {
    if (!currency) {
        bw::Log::Error("EndGameCanvas.TrySpawnCurrencyElement: no currency");
        return;
    }
    // Must come before the search: when the old row is gone this clears the lists, so the loop
    // sees only cards of the present row.
    EnsureHiddenRow();
    for (auto& ref : allCurrencyDisplays) {
        OnScreenRewardDisplayCurrency* card = ref.Get();
        // Won and missing amounts stay on separate cards. Won amounts of 10 and then 5 in one
        // currency give one card, raised by 5; a missing 5 after that makes a second card.
        if (card && card->Currency().get() == currency && card->IsMissing() == isMissing) {
            card->IncrementValue(amount);
            return;
        }
    }
    auto* card = SpawnCard<OnScreenRewardDisplayCurrency>(currencyDisplay, "currency");
    if (!card) return;
    // The card takes a shared pointer, so the currency must already be owned by one.
    card->Initialize(amount, currency->shared_from_this());
    card->SetIsMissing(isMissing);
    Remember(card, allCurrencyDisplays);
}

void EndGameCanvas::SpawnWeaponElement(ScriptableWeapon* weapon, int level, bool isMissing) {
    if (!weapon) {
        bw::Log::Error("EndGameCanvas.SpawnWeaponElement: no weapon");
        return;
    }
    auto* card = SpawnCard<OnScreenRewardWeapon>(weaponDisplay, "weapon");
    if (!card) return;
    card->Initialize(weapon, level);
    card->SetIsMissing(isMissing);
    Remember(card, allWeaponDisplays);
}

void EndGameCanvas::SpawnCharmElement(ScriptableCharm* charm, bool isMissing) {
    if (!charm) {
        bw::Log::Error("EndGameCanvas.SpawnCharmElement: no charm");
        return;
    }
    auto* card = SpawnCard<OnScreenRewardCharm>(charmDisplay, "charm");
    if (!card) return;
    card->Initialize(charm);
    card->SetIsMissing(isMissing);
    Remember(card, allCharmDisplays);
}

void EndGameCanvas::SpawnArmorElement(ScriptableArmor* armor, bool isMissing, int evolutionLevel) {
    // Asked before anything is spawned, so a refused armor leaves no unfinished card in the row.
    if (!OnScreenRewardArmor::HasDetail(armor, evolutionLevel)) return;
    auto* card = SpawnCard<OnScreenRewardArmor>(armorDisplay, "armor");
    if (!card) return;
    card->Initialize(armor, evolutionLevel);
    card->SetIsMissing(isMissing);
    Remember(card, allArmorDisplays);
}

void EndGameCanvas::TrySpawnLootElement(ScriptableLoot* loot, bool isMissing) {
    if (!loot) {
        bw::Log::Error("EndGameCanvas.TrySpawnLootElement: no loot");
        return;
    }
    EnsureHiddenRow();
    for (auto& ref : allLootDisplays) {
        OnScreenRewardLoot* card = ref.Get();
        if (card && card->Loot() == loot && card->IsMissing() == isMissing) {
            // Each call stands for one piece: three pick-ups of the same loot make a card that
            // starts at 1 and is raised twice.
            card->IncrementValue(1);
            return;
        }
    }
    auto* card = SpawnCard<OnScreenRewardLoot>(lootDisplay, "loot");
    if (!card) return;
    card->Initialize(1, loot);
    card->SetIsMissing(isMissing);
    Remember(card, allLootDisplays);
}

void EndGameCanvas::ClearHeldRewards() {
    // Destroyed before the reset, which drops the reference needed to find the row.
    if (bw::GameObject* row = currentLayoutGroupDisplay.Get()) bw::Object::Destroy(row);
    ResetClassState();
}

// ---- Opening and the reveal -----------------------------------------------------------------------------

void EndGameCanvas::Activate() {
    bw::RectTransform* own = layoutGroupForDisplayElements.Get();
    if (own) {
        bw::Transform* t = own->transform();
        // The screen can open more than once, so cards left from an earlier opening are removed
        // first.
        for (int i = t->ChildCount() - 1; i >= 0; --i) bw::Object::Destroy(t->GetChild(i)->gameObject());
    }
    allRewardsUsed.clear();
    if (bw::GameObject* held = currentLayoutGroupDisplay.Get()) {
        // The children are held in a list of their own, so creating and moving duplicates does not
        // disturb the walk.
        const auto children = held->transform()->Children();
        for (bw::Transform* child : children) {
            auto* card = child->gameObject()->GetComponent<OnScreenReward>();
            if (!card) continue;  // the reveal skips such a child too
            // The gathered card stays in the held row and only its duplicate is shown, so a level
            // that goes on after a revive still has its rewards for the next end screen.
            OnScreenReward* copy = card->Duplicate();
            if (!copy) continue;
            if (own) copy->transform()->SetParent(own->transform(), false);
            allRewardsUsed.emplace_back(copy);
            // The claim is taken from the gathered card, not the copy, and is tested last, so a
            // fail screen or a missing card never reaches TakeWinClaim.
            if (IsWinScreen() && !card->IsMissing() && card->TakeWinClaim()) copy->SetWinStatus(true);
        }
    }
    gameObject()->SetActive(true);
    if (own) StartCoroutine(DelayActivate(own));
    if (bw::Text* label = worldDayText.Get())
        label->SetText(GameManager::GetWorldDisplayString(IsWinScreen() ? -1 : 0));
}

void EndGameCanvas::Deactivate() {
    gameObject()->SetActive(false);
}

bw::Task<> EndGameCanvas::DelayActivate(bw::Ref<bw::RectTransform> row) {
    // The wait lets a derived Activate finish moving and removing copies, and gives the layout
    // time to settle before the row is sorted and measured.
    co_await bw::EndOfFrame();
    co_await bw::EndOfFrame();
    AdjustLayoutGroup(row.Get());
    co_await bw::Seconds(kRevealDelay);
    // The row and its child count are checked again on each turn because either can change during
    // the waits. After sorting, three cards appear at about 0.35, 0.45 and 0.55 seconds; a child
    // without a card adds no delay.
    for (int i = 0; row && i < row->transform()->ChildCount(); ++i) {
        auto* card = row->transform()->GetChild(i)->gameObject()->GetComponent<OnScreenReward>();
        if (!card) continue;
        card->ActivateThis();
        co_await bw::Seconds(kRevealStep);
    }
}

void EndGameCanvas::AdjustLayoutGroup(bw::RectTransform* row) {
    if (!row) return;
    std::vector<OnScreenReward*> cards = row->gameObject()->GetComponentsInChildren<OnScreenReward>(false);
    // Higher rarity comes first, then lower priority; the stable sort keeps equal cards in their
    // former order. Rarity and priority pairs (2,5), (3,9), (2,1) become (3,9), (2,1), (2,5).
    std::stable_sort(cards.begin(), cards.end(), [](const OnScreenReward* a, const OnScreenReward* b) {
        if (a->Rarity() != b->Rarity()) return a->Rarity() > b->Rarity();
        return a->SortOrderPriority() < b->SortOrderPriority();
    });
    // Indices are given in rising order, so placing a card does not shift those already placed.
    for (std::size_t i = 0; i < cards.size(); ++i)
        cards[i]->transform()->SetSiblingIndex(static_cast<int>(i));
    bw::Transform* parent = row->transform()->Parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<bw::RectTransform>() : nullptr;
    if (!parentRect) return;
    const float rowWidth = row->Size().x;
    const float parentWidth = parentRect->Size().x;
    if (rowWidth > parentWidth) {
        bw::Vector3 p = row->transform()->LocalPosition();
        // Moves a too wide row by half its excess. A row of 1000 centred in a parent of 800 gets x
        // = 100, which brings both left edges together, so the overflow is on the right and the
        // first cards stay in view.
        p.x = (rowWidth - parentWidth) / 2;
        row->transform()->SetLocalPosition(p);
    }
}

void EndGameCanvas::MoveCard(OnScreenReward* card, bw::RectTransform* row) {
    if (card && row) card->transform()->SetParent(row->transform(), false);
}

void EndGameCanvas::DestroyCopy(OnScreenReward* card) {
    if (!card) return;
    // This erases from allRewardsUsed, so a caller must not be iterating that vector itself.
    allRewardsUsed.erase(std::remove_if(allRewardsUsed.begin(), allRewardsUsed.end(),
                                        [card](const bw::Ref<OnScreenReward>& r) { return r.Get() == card; }),
                         allRewardsUsed.end());
    bw::Object::Destroy(card->gameObject());
}

// ---- Leaving --------------------------------------------------------------------------------------------

bool EndGameCanvas::TryClose() {
    // Only the first caller gets true, so a double press cannot clear and reload twice.
    if (isClosing) return false;
    isClosing = true;
    return true;
}

void EndGameCanvas::OnContinueButtonPressed() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        bw::Log::Error("EndGameCanvas: Continue without a level GameManager");
        return;
    }
    // Comes after the manager check, so a press without a manager does not use up the one close.
    if (!TryClose()) return;
    // The held row survives scene loads, so without this its cards would turn up at the end of the
    // next run.
    ClearHeldRewards();
    gm->ClearSave(IsWinScreen());
    Managers::SceneLoadManager::SetLaunchSewer(true);
    auto* ads = Advertising::ADManager::Instance();
    // OnInterstitialTrigger is last in the chain, so it is called only when the other conditions
    // hold. When it returns true the reload waits for the closing event; otherwise it follows at
    // once.
    if (IsWinScreen() && ::DVR::InterstitialPlacement().Value() == 2 && ads &&
        ads->OnInterstitialTrigger(true)) {
        interstitialClosed_ = ads->InterstitialADClosed.Subscribe([this] { ReloadGame(); });
        return;
    }
    ReloadGame();
}

void EndGameCanvas::ReloadGame() {
    // Ends the subscription first, so an interstitial closed later does not reload again.
    interstitialClosed_.Reset();
    if (GameManager* gm = GameManager::Instance()) gm->ReloadGame();
}

}  // namespace Brackwater::UI
