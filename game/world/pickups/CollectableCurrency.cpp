/*
 * Credits a coin to its currency at the moment of collection and then mirrors it as a card on the
 * fail screen. The worth set on the coin is used for the credit, the analytics event and the
 * currency card, so the three agree. Between spawn and rest, an added downward pull makes the coin
 * settle sooner.
 */
#include "game/world/pickups/CollectableCurrency.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/UICanvasManager.h"
#include "game/screens/FailGameCanvas.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::CollectableCurrency, CollectableCurrency);

namespace Brackwater::GeneralGameplay {

void CollectableCurrency::Reflect(bw::FieldVisitor& v) {
    GroundCollectable::Reflect(v);
    bw::Field(v, "currency", currency);
    bw::Field(v, "isLootItem", isLootItem);
    bw::Field(v, "loot", loot);
    bw::Field(v, "destroyOnCollect", destroyOnCollect);
    bw::Field(v, "lootObject", lootObject);
}

// A reused coin would otherwise keep the worth of its last use. A different worth must therefore
// be set after the spawn.
void CollectableCurrency::OnObjectSpawn() {
    GroundCollectable::OnObjectSpawn();
    valuePer_ = 1;
}

// Applied as an acceleration, so the coin's mass does not matter: a step of 0.02 s adds 0.1 to the
// downward speed.
void CollectableCurrency::FixedUpdate() {
    bw::Rigidbody* body = rb.Get();
    // A body that has (nearly) stopped is left alone: every push wakes it, and it would never settle.
    if (body && !body->IsKinematic() && !body->IsSleeping() &&
        body->Velocity().Magnitude() >= body->SleepThreshold())
        body->AddForce({0, -kExtraGravity, 0}, bw::ForceMode::Acceleration);
}

void CollectableCurrency::CollectThis() {
    // The credit does not depend on the fail screen or on scene teardown, so a coin paid out
    // during teardown still counts. Without a currency nothing is credited.
    if (ScriptableCurrency* c = currency.Get()) {
        c->IncrementValue(valuePer_, "", "", AnalyticsReason::Other);
        GameAnalyticsEventManager::AddCurrencyEvent(c->shared_from_this(), valuePer_, itemType_, itemID_,
                                                    flowReason_);
    }
    // The fail screen shows what was already credited; nothing is made while the scene tears down.
    if (!PayingOutOnDestroy())
        if (auto* screens = UI::UICanvasManager::Instance())
            if (auto* fail = screens->GetCanvasOfType<UI::FailGameCanvas>()) {
                // The flag chooses the card, and the matching asset must exist. A coin marked as
                // loot without a loot asset gets no card, yet its currency was credited above.
                if (isLootItem && loot.Get())
                    fail->TrySpawnLootElement(loot.Get(), false);
                else if (!isLootItem && currency.Get())
                    fail->TrySpawnCurrencyElement(currency.Get(), valuePer_, false);
            }
    if (bw::GameObject* shown = lootObject.Get()) shown->SetActive(false);
    RemoveSelf(destroyOnCollect);
}

}  // namespace Brackwater::GeneralGameplay
