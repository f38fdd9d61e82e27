#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace Brackwater::Managers {

// Keeps the loot tables' rarity multiplier bound to the remote loot factor. Persistent.
class CohortexManager : public bw::Component, public bw::Singleton<CohortexManager> {
public:
    // Multiplies the loot roll's rarity draw; 1 until the binding's first call.
    static float RarityMultiplier() { return rarityMultiplier_; }
    static void ResetClassState() { rarityMultiplier_ = 1.0f; }

    void Awake() override;
    void Start() override;
    // Binds the loot factor, with an immediate first call.
    void OnInitialized();

private:
    static inline float rarityMultiplier_ = 1.0f;
    bw::Subscription initialized_;
    bw::Subscription lootFactor_;
};

}  // namespace Brackwater::Managers
