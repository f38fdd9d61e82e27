#pragma once
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/core/UICanvasElement.h"
#include "game/items/ScriptableArmor.h"
#include "game/items/ScriptableCharm.h"
#include "game/items/ScriptableLoot.h"
#include "game/items/ScriptableWeapon.h"

class ScriptableCurrency;
namespace bw {
class Button;
class RectTransform;
class Text;
}  // namespace bw

namespace Brackwater::Advertising {
class RewardedADButton;
}

namespace Brackwater::UI {

class OnScreenReward;
class OnScreenRewardArmor;
class OnScreenRewardCharm;
class OnScreenRewardDisplayCurrency;
class OnScreenRewardLoot;
class OnScreenRewardWeapon;

// The screen under the win and fail screens. During a level it gathers reward cards in one hidden row that
// outlives the level's scene loads; when it opens it shows copies of them, sorted and revealed one by one.
class EndGameCanvas : public UICanvasElement {
public:
    using ScriptableWeapon = GeneralGameplay::ScriptableWeapon;
    using ScriptableCharm = GeneralGameplay::ScriptableCharm;
    using ScriptableArmor = GeneralGameplay::ScriptableArmor;
    using ScriptableLoot = GeneralGameplay::ScriptableLoot;

    static constexpr float kRevealDelay = 0.35f;
    static constexpr float kRevealStep = 0.1f;

    // The card calls of the pick-ups; any end screen of the scene takes them, with its own card templates.
    // Currency amounts and loot counts stack per definition and IsMissing; the other kinds never stack.
    void TrySpawnCurrencyElement(ScriptableCurrency* currency, float amount, bool isMissing);
    void SpawnWeaponElement(ScriptableWeapon* weapon, int level, bool isMissing);
    void SpawnCharmElement(ScriptableCharm* charm, bool isMissing);
    // An evolution the armor has no detail for is logged and makes no card.
    void SpawnArmorElement(ScriptableArmor* armor, bool isMissing, int evolutionLevel);
    void TrySpawnLootElement(ScriptableLoot* loot, bool isMissing);

    void Activate() override;
    void Deactivate() override;
    void OnContinueButtonPressed();

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    bool IsClosing() const { return isClosing; }
    const std::vector<bw::Ref<OnScreenReward>>& AllRewardsUsed() const { return allRewardsUsed; }

    // The gathered cards, held by the hidden row.
    static bw::GameObject* CurrentLayoutGroupDisplay() { return currentLayoutGroupDisplay.Get(); }
    static const std::vector<bw::Ref<OnScreenReward>>& AllRewards() { return allRewards; }
    static const std::vector<bw::Ref<OnScreenRewardDisplayCurrency>>& AllCurrencyDisplays() {
        return allCurrencyDisplays;
    }
    static const std::vector<bw::Ref<OnScreenRewardWeapon>>& AllWeaponDisplays() { return allWeaponDisplays; }
    static const std::vector<bw::Ref<OnScreenRewardCharm>>& AllCharmDisplays() { return allCharmDisplays; }
    static const std::vector<bw::Ref<OnScreenRewardLoot>>& AllLootDisplays() { return allLootDisplays; }
    static const std::vector<bw::Ref<OnScreenRewardArmor>>& AllArmorDisplays() { return allArmorDisplays; }
    // A new app run (tests): the row and the lists are forgotten, not destroyed.
    static void ResetClassState();

    bw::Ref<bw::Text> worldDayText;
    bw::AssetRef<bw::Template> currencyDisplay;
    bw::AssetRef<bw::Template> weaponDisplay;
    bw::AssetRef<bw::Template> charmDisplay;
    bw::AssetRef<bw::Template> lootDisplay;
    bw::AssetRef<bw::Template> armorDisplay;
    bw::Ref<bw::RectTransform> layoutGroupForDisplayElements;
    bw::Ref<bw::Button> continueButton;

protected:
    // True on the win screen: its cards are won, Continue restarts the level from its first scene and may
    // show an interstitial.
    virtual bool IsWinScreen() const = 0;

    static void ClearHeldRewards();
    // Sorts `row`, then reveals its cards one by one.
    bw::Task<> DelayActivate(bw::Ref<bw::RectTransform> row);
    static void AdjustLayoutGroup(bw::RectTransform* row);
    // Moves a copy into another row of this screen.
    static void MoveCard(OnScreenReward* card, bw::RectTransform* row);
    // Destroys a copy this screen shows and forgets it.
    void DestroyCopy(OnScreenReward* card);
    // A press of the button on the ad button's object plays its video.
    void BindAdButton(Advertising::RewardedADButton* adButton);
    // Retry and Continue close the screen once between them.
    bool TryClose();
    void ReloadGame();

    bool isClosing = false;
    std::vector<bw::Ref<OnScreenReward>> allRewardsUsed;

private:
    bw::GameObject* EnsureHiddenRow();
    template <typename T>
    T* SpawnCard(bw::AssetRef<bw::Template>& cardTemplate, const char* kind);
    template <typename T>
    static void Remember(T* card, std::vector<bw::Ref<T>>& list);

    static inline bw::Ref<bw::GameObject> currentLayoutGroupDisplay;
    static inline std::vector<bw::Ref<OnScreenRewardDisplayCurrency>> allCurrencyDisplays;
    static inline std::vector<bw::Ref<OnScreenRewardWeapon>> allWeaponDisplays;
    static inline std::vector<bw::Ref<OnScreenRewardCharm>> allCharmDisplays;
    static inline std::vector<bw::Ref<OnScreenRewardLoot>> allLootDisplays;
    static inline std::vector<bw::Ref<OnScreenRewardArmor>> allArmorDisplays;
    static inline std::vector<bw::Ref<OnScreenReward>> allRewards;

    bw::Subscription continueClick_;
    std::vector<bw::Subscription> adButtonClicks_;
    bw::Subscription interstitialClosed_;
};

}  // namespace Brackwater::UI
