#pragma once
#include <memory>

#include "engine/core/Coroutine.h"
#include "game/items/ScriptableLoot.h"
#include "game/screens/OnScreenReward.h"

class ScriptableCurrency;
namespace bw {
class Image;
class Text;
}  // namespace bw

namespace Brackwater::UI {

// A count of one valuable. On a won screen it sells for cash after its entrance; a won card that goes
// before it sold (its screen closed, the scene unloaded, the app quit) pays its value then, so it pays
// exactly once.
class OnScreenRewardLoot : public OnScreenReward {
public:
    using ScriptableLoot = GeneralGameplay::ScriptableLoot;
    static constexpr float kSellDelay = 0.25f;
    static constexpr float kSellAnimation = 0.5f;

    void Initialize(int value, ScriptableLoot* loot);
    void IncrementValue(int amount);

    ItemRarity Rarity() const override;
    int SortOrderPriority() const override { return 4; }
    OnScreenReward* Duplicate() override;
    void OnEntranceAnimationCompleted() override;
    // Remembers the cash currency while won, so the payout does not depend on which manager goes first.
    void SetWinStatus(bool status) override;

    void Reflect(bw::FieldVisitor& v) override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    ScriptableLoot* Loot() const { return loot_; }
    float Value() const { return value; }
    int NumberOn() const { return numberOn; }

    bw::Ref<bw::Text> displayNameText;
    bw::Ref<bw::Text> displayValueText;
    bw::Ref<bw::Image> displayImage;
    std::vector<bw::Ref<bw::GameObject>> rarityObjects;

private:
    void Refresh();
    bw::Task<> Sell();
    void PayOnLeaving();

    ScriptableLoot* loot_ = nullptr;
    float value = 0;
    int numberOn = 0;
    std::shared_ptr<ScriptableCurrency> cash_;
};

}  // namespace Brackwater::UI
