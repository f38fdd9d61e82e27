/*
 * Shows an amount of one currency on a card, with the currency's outlined picture. Initialize and
 * IncrementValue change the stored amount and both end in Refresh, which writes the text, so
 * number and display stay in step.
 */
#include "game/screens/OnScreenRewardDisplayCurrency.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ScriptableCurrency.h"

namespace Brackwater::UI {

BW_COMPONENT(OnScreenRewardDisplayCurrency);

void OnScreenRewardDisplayCurrency::Reflect(bw::FieldVisitor& v) {
    OnScreenReward::Reflect(v);
    bw::Field(v, "displayNumberText", displayNumberText);
    bw::Field(v, "displayImage", displayImage);
}

void OnScreenRewardDisplayCurrency::Initialize(float value, std::shared_ptr<ScriptableCurrency> currency) {
    numberOn = value;
    currency_ = std::move(currency);
    if (!currency_) bw::Log::Error("OnScreenRewardDisplayCurrency: initialised without a currency");
    if (currency_)
        if (auto sprite = LoadSprite(currency_->SpriteBlackOutline))
            if (bw::Image* image = displayImage.Get()) image->SetSprite(sprite);
    // Runs without a currency too, so the number is still shown when the picture cannot be.
    Refresh();
}

void OnScreenRewardDisplayCurrency::IncrementValue(float amount) {
    numberOn += amount;
    Refresh();
}

std::string OnScreenRewardDisplayCurrency::AmountText(float amount) {
    // Rounding up keeps a small fraction from showing as 0: 0.2 shows as 1 and 12.1 as 13, while
    // 12 stays 12. Only the text is rounded; numberOn keeps the fraction.
    return std::to_string(static_cast<long long>(std::ceil(amount)));
}

void OnScreenRewardDisplayCurrency::Refresh() {
    if (bw::Text* t = displayNumberText.Get()) t->SetText(AmountText(numberOn));
}

OnScreenRewardDisplayCurrency::ItemRarity OnScreenRewardDisplayCurrency::Rarity() const {
    // CurrencyRarity is a plain number, so it goes through ClampRarity to become an ItemRarity; a
    // missing currency counts as 0.
    return GeneralGameplay::ScriptableWeapon::ClampRarity(currency_ ? currency_->CurrencyRarity : 0);
}

OnScreenReward* OnScreenRewardDisplayCurrency::Duplicate() {
    auto* copy = CopyObject<OnScreenRewardDisplayCurrency>();
    if (!copy) return nullptr;
    copy->Initialize(numberOn, currency_);
    copy->SetIsMissing(IsMissing());
    return copy;
}

}  // namespace Brackwater::UI
