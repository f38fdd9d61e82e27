/*
 * Declares a coin whose worth and analytics labels are set by the spawning code and read once at
 * collection.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/data/AssetRef.h"
#include "game/core/AnalyticsReason.h"
#include "game/core/ScriptableCurrency.h"
#include "game/items/ScriptableLoot.h"
#include "game/world/pickups/GroundCollectable.h"

namespace bw {
class GameObject;
}

namespace Brackwater::GeneralGameplay {

// A coin of one currency: credited the moment it is picked up.
class CollectableCurrency : public GroundCollectable {
public:
    // Downward acceleration added on top of the body's normal gravity while it moves.
    static constexpr float kExtraGravity = 5.0f;

    bw::AssetRef<ScriptableCurrency> currency;
    // Changes only which card the fail screen gets; the credit always goes to currency.
    bool isLootItem = false;
    bw::AssetRef<ScriptableLoot> loot;
    // Passed on to RemoveSelf after the visible part has been hidden.
    bool destroyOnCollect = true;
    bw::Ref<bw::GameObject> lootObject;

    void Reflect(bw::FieldVisitor& v) override;
    void FixedUpdate() override;
    void OnObjectSpawn() override;

    float ValuePer() const { return valuePer_; }
    void SetValuePer(float v) { valuePer_ = v; }
    const std::string& ItemType() const { return itemType_; }
    void SetItemType(std::string v) { itemType_ = std::move(v); }
    const std::string& ItemID() const { return itemID_; }
    void SetItemID(std::string v) { itemID_ = std::move(v); }
    AnalyticsReason FlowReason() const { return flowReason_; }
    void SetFlowReason(AnalyticsReason r) { flowReason_ = r; }
    ScriptableCurrency* Currency() { return currency.Get(); }
    ScriptableLoot* Loot() { return loot.Get(); }
    bool IsLootItem() const { return isLootItem; }

protected:
    void CollectThis() override;
    // Does nothing on purpose: a resting coin gets no beam.
    void OnAsleep() override {}

private:
    // Goes back to 1 at every spawn, so SetValuePer has to follow the spawn.
    float valuePer_ = 1;
    // This label, the ID and the flow reason go only into the analytics event, not into the credit
    // itself.
    std::string itemType_;
    std::string itemID_;
    AnalyticsReason flowReason_ = AnalyticsReason::Other;
};

}  // namespace Brackwater::GeneralGameplay
