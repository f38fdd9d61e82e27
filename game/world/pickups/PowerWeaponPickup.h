#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/screens/ads/Ground3DRVInteractionZone.h"

namespace Brackwater::GeneralGameplay {

class CollectableWeapon;

// The level-start offer beside the manhole: a power weapon on a ground ad circle, taken along as the
// run's bonus weapon once the rewarded video completes. The offered weapon rotates from level to level.
class PowerWeaponPickup : public Advertising::Ground3DRVInteractionZone {
public:
    static constexpr const char* kOfferCounterKey = "PowerWepOn";

    // The offered pick-up, a child of the zone: it lies still and untouchable until the grant.
    bw::Ref<CollectableWeapon> groundWeapon;

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;

    // The entry of `count` offered from the stored counter `b`, given which entries the level allows; -1
    // when none is.
    template <typename Allowed>
    static int ChooseEntry(int b, int count, Allowed allowed) {
        for (int i = 0; i < count; ++i) {
            const int entry = (((b + i) % count) + count) % count;
            if (allowed(entry)) return entry;
        }
        return -1;
    }

protected:
    void OnADCompleted() override;

private:
    bw::Task<> Offer();

    bool granted_ = false;
};

}  // namespace Brackwater::GeneralGameplay
