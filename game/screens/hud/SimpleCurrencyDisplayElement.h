/*
 * Ties one currency to one text through a single subscription, made in Start and reset in
 * OnDestroy because its handler captures this component and must not run after it is gone.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/AssetRef.h"
#include "game/core/ScriptableCurrency.h"

namespace bw {
class Text;
}

namespace Brackwater::UI {

// A text that keeps showing one currency's balance.
class SimpleCurrencyDisplayElement : public bw::Component {
public:
    bw::AssetRef<ScriptableCurrency> currency;
    bw::Ref<bw::Text> cashText;

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override { changed_.Reset(); }
    void UpdateDisplayValue(float value);

private:
    bw::Subscription changed_;
};

}  // namespace Brackwater::UI
