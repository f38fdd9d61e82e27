#pragma once
#include <string>

#include "engine/core/Coroutine.h"
#include "game/world/pickups/CollectableCurrency.h"

namespace Brackwater::GeneralGameplay {

// The skull every killed enemy drops: pooled, kicked away from the killing hit, with an aura while it lies.
class CollectableSkull : public CollectableCurrency {
public:
    static constexpr const char* kDefaultAura = "SkullLoot";
    static constexpr float kZombieLaunchFactor = -0.2f;

    std::string auraString = kDefaultAura;
    bool autoCollectThis = false;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    // Right after the pool hands the skull out: the killing hit's velocity flings it back a little.
    void OnZombieLaunch(bw::Vector3 velocity);

protected:
    void CollectThis() override;
    void OnAsleep() override;

private:
    bw::Task<> AutoCollect();
    bool woken_ = false;
};

}  // namespace Brackwater::GeneralGameplay
