#pragma once
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/core/UICanvasElement.h"
#include "game/items/ScriptableGift.h"

namespace bw {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace bw

namespace Brackwater::GeneralGameplay {
class ExitHoleBonusPackageController;
}

namespace Brackwater::Advertising {
class RewardedADButton;
}

namespace Brackwater::UI {

class OnScreenReward;
class OnScreenRewardDisplayCurrency;

// The popup at a level's end when every gift slot is full: leave the gift, or open it at once for a
// rewarded ad and see what it held.
class CantHoldExtraGiftCanvas : public UICanvasElement {
public:
    static constexpr float kRevealStartSeconds = 0.15f;
    static constexpr float kRevealStepSeconds = 0.1f;

    std::vector<bw::Ref<bw::GameObject>> allRarityObjects;
    bw::Ref<bw::Image> displayPackage;
    bw::Ref<bw::Transform> rewardLayoutTransform;
    bw::Ref<bw::GameObject> baseParent;
    bw::Ref<bw::GameObject> openGiftParent;
    bw::AssetRef<bw::Template> weaponDisplay;
    bw::AssetRef<bw::Template> currencyDisplay;
    bw::AssetRef<bw::Template> charmDisplay;
    bw::AssetRef<bw::Template> armorDisplay;
    bw::Ref<bw::GameObject> exitButton;
    bw::Ref<Advertising::RewardedADButton> rewardedButton;
    bw::Ref<bw::Button> noThanksButton;
    bw::Ref<bw::Button> exitButtonButton;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    void Initialize(GeneralGameplay::ScriptableGift* gift,
                    GeneralGameplay::ExitHoleBonusPackageController* exitHole);
    void Activate() override;
    void Deactivate() override;

    void OnNoThanksPressed();
    void OnRewardedADCompleted();
    void OnExitButtonPressed();

    // Rolls the gift's table with `seed`, hands every item out at once and shows each as a card, revealed
    // one by one before the exit button comes. Valuables are paid as cash, on the cash card.
    void SpawnLootDisplays(GeneralGameplay::ScriptableLootTable* lootTable, int seed);
    bool Opened() const { return opened_; }
    const std::vector<bw::Ref<OnScreenReward>>& AllRewards() const { return allRewards; }

private:
    void Close();
    template <typename T>
    T* SpawnCard(bw::AssetRef<bw::Template>& cardTemplate, const char* kind);
    void AddCurrencyCard(const std::shared_ptr<ScriptableCurrency>& currency, float amount);
    bw::Task<> Reveal();

    std::vector<bw::Ref<OnScreenRewardDisplayCurrency>> allCurrencyDisplays;
    std::vector<bw::Ref<OnScreenReward>> allRewards;

    GeneralGameplay::ScriptableGift* gift_ = nullptr;
    bw::Ref<GeneralGameplay::ExitHoleBonusPackageController> exitHole_;
    bool opened_ = false;
    bw::Subscription watch_, ad_, noThanks_, exit_;
};

}  // namespace Brackwater::UI
