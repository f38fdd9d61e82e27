#pragma once
#include <memory>

#include "game/screens/OnScreenReward.h"

class ScriptableCurrency;
namespace bw {
class Image;
class Text;
}  // namespace bw

namespace Brackwater::UI {

// An amount of one currency. It only displays: the currency was credited when it was picked up.
class OnScreenRewardDisplayCurrency : public OnScreenReward {
public:
    void Initialize(float value, std::shared_ptr<ScriptableCurrency> currency);
    void IncrementValue(float amount);

    ItemRarity Rarity() const override;
    int SortOrderPriority() const override { return 5; }
    OnScreenReward* Duplicate() override;
    void Reflect(bw::FieldVisitor& v) override;

    const std::shared_ptr<ScriptableCurrency>& Currency() const { return currency_; }
    float Value() const { return numberOn; }
    // The amount as shown: rounded up to a whole number.
    static std::string AmountText(float amount);

    bw::Ref<bw::Text> displayNumberText;
    bw::Ref<bw::Image> displayImage;

private:
    void Refresh();

    std::shared_ptr<ScriptableCurrency> currency_;
    float numberOn = 0;
};

}  // namespace Brackwater::UI
