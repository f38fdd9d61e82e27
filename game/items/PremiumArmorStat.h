#pragma once
#include <string>

#include "engine/core/Reflect.h"

namespace Brackwater::GeneralGameplay {

// The perk a definition may carry; it works at level 1 to 3 by the worn piece's evolution.
struct PremiumArmorStat {
    enum class Stat {
        None = 0,
        InstantLoot = 1,
        SuperCriticalPower = 2,
        KillHeal = 3,
        AvoidDamage = 4,
        LootMovementSpeed = 5,
        GoldenTags = 6,
        BigExplode = 7,
        GunDamage = 8,
        ComboHeals = 9,
        InstantReload = 10,
        HitKnockback = 11,
        MoreHealth = 12,
    };
    static constexpr int kLastStat = 12;

    Stat ThisStat = Stat::None;

    void Reflect(bw::FieldVisitor& v);

    // Level 1 and 2 give their texts, every other level the level-3 text; None and unknown perks give "".
    static std::string GetAttributeName(Stat stat, int level);
};

}  // namespace Brackwater::GeneralGameplay
