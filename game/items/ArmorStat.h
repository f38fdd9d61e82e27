#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Brackwater::GeneralGameplay {

// One stat line of an armor detail: raises or lowers one player stat by an absolute amount or a fraction,
// growing linearly with the owning piece's upgrade progress.
struct ArmorStat {
    // Values 5, 6 and 7 are unused: stored data keeps these numbers.
    enum class Stat {
        Health = 0,
        Luck = 1,
        LootSpeed = 2,
        LootRange = 3,
        CritPower = 4,
        ReloadTime = 8,
        GunDamage = 9,
        RunSpeed = 10,
        ExplosiveDamage = 11,
        MeleeDamage = 12,
    };
    static constexpr Stat kAllStats[] = {
        Stat::Health,     Stat::Luck,      Stat::LootSpeed, Stat::LootRange,       Stat::CritPower,
        Stat::ReloadTime, Stat::GunDamage, Stat::RunSpeed,  Stat::ExplosiveDamage, Stat::MeleeDamage};

    Stat ThisStat = Stat::Health;
    bool IsPercentageChange = false;
    bool IsStatIncrease = true;
    // Only element 0 is read: x at progress 0, y at progress 1, both positive magnitudes.
    std::vector<bw::Vector2> AllPositiveStatDetailRanges;

    void Reflect(bw::FieldVisitor& v);

    float GetStat(float upgradePercent01) const;
    // A negative next progress means no green preview of the gain.
    std::string GetDisplayString(float upgradePercent01, float nextUpgradePercent01, bool isShort) const;

    static std::string FormatNumber(float value, std::string_view formatter);
    // Whole-number ceiling that ignores float noise (120.00001 stays 120).
    static int CeilToWhole(float value);

    static std::string_view StatName(Stat stat);
    static std::string_view StatDescriptionShort(Stat stat);
    static std::string_view StatDescriptionLong(Stat stat);
    static bool IsStatDisplayedAsPercent(Stat stat);

private:
    bw::Vector2 Range() const;
};

}  // namespace Brackwater::GeneralGameplay
