#pragma once
#include "game/screens/EndGameCanvas.h"

namespace bw {
class Animator;
}
namespace Brackwater::Advertising {
class RewardedADButton;
}

namespace Brackwater::UI {

// The end screen of a won level: settles the gathered items into the inventories, reveals the cards (won
// loot sells for cash), values what was left behind and offers either its claim or a bonus for an ad.
class WinGameCanvas : public EndGameCanvas {
public:
    static constexpr float kSmallMissedLimit = 200.0f;
    static constexpr float kMinimumBonusCash = 800.0f;
    static constexpr float kMinimumBonusSkulls = 25.0f;
    // Missed value of an armor piece or charm by rarity; Astral adds nothing.
    static float MissedValueOfRarity(ScriptableWeapon::ItemRarity rarity);

    void Activate() override;
    // The ad grants; each pays once per opening of the screen.
    void OnRVCompletedForMissing();
    void OnBonusRVCompleted();
    // At the exit's capture: missing cards for the pick-ups still lying in the level.
    void FindAndAddAllMissingLootItems();

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    float BonusCash() const { return bonusCash; }
    float BonusSkulls() const { return bonusSkulls; }
    const std::vector<bw::Ref<OnScreenReward>>& MissingItems() const { return missingItems; }

    std::vector<bw::Ref<bw::GameObject>> youMissedObjects;
    bw::Ref<bw::RectTransform> youMissedSpawnTransform;
    bw::Ref<bw::Animator> missingItemsAnimator;
    bw::Ref<bw::GameObject> rewardedADParent;
    bw::Ref<bw::GameObject> bonusRewardObject;
    bw::Ref<bw::Text> missingMoneyText;
    bw::Ref<bw::Text> bonusSkullsText;
    bw::Ref<bw::Text> bonusCashText;
    // The two rewarded-ad buttons whose completions grant the claim and the bonus.
    bw::Ref<Advertising::RewardedADButton> missingADButton;
    bw::Ref<Advertising::RewardedADButton> bonusADButton;

protected:
    bool IsWinScreen() const override { return true; }

private:
    void ShowMissedObjects(bool show);

    float bonusCash = 0;
    float bonusSkulls = 0;
    std::vector<bw::Ref<OnScreenReward>> missingItems;
    bool claimPaid_ = false;
    bool bonusPaid_ = false;
    bw::Subscription missingCompleted_;
    bw::Subscription bonusCompleted_;
};

}  // namespace Brackwater::UI
