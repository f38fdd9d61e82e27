/*
 * Shows a currency's balance as text. Start subscribes to the currency's change event and then
 * sends the present value through the same UpdateDisplayValue, so the text is right before the
 * first change. Without a currency nothing is subscribed or written.
 */
#include "game/screens/hud/SimpleCurrencyDisplayElement.h"

#include "engine/ui/Text.h"
#include "game/core/MoneyConverter.h"

BW_COMPONENT_NAMED(Brackwater::UI::SimpleCurrencyDisplayElement, SimpleCurrencyDisplayElement);

namespace Brackwater::UI {

void SimpleCurrencyDisplayElement::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "currency", currency);
    bw::Field(v, "cashText", cashText);
}

void SimpleCurrencyDisplayElement::Start() {
    ScriptableCurrency* c = currency.Get();
    if (!c) return;
    changed_ = c->ValueChanged.Subscribe([this](float value) { UpdateDisplayValue(value); });
    UpdateDisplayValue(c->Value());
}

void SimpleCurrencyDisplayElement::UpdateDisplayValue(float value) {
    if (bw::Text* t = cashText.Get())
        t->SetText(Utility::MoneyConverter::ReturnIdleMoneyString(value, 2, "", false));
}

}  // namespace Brackwater::UI
