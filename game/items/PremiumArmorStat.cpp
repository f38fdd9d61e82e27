/*
 * Holds the Chinese display texts of the armor perks, one row per perk with three texts for levels
 * 1 to 3, and picks one by perk and level. The rows follow the order of the Stat enum, so the two
 * have to change together: raising kLastStat without adding a row would leave null texts in the
 * table.
 */
#include "game/items/PremiumArmorStat.h"

#include <array>

namespace Brackwater::GeneralGameplay {

namespace {
using Texts = std::array<const char*, 3>;
// Indexed by perk value - 1.
constexpr std::array<Texts, PremiumArmorStat::kLastStat> kTexts{{
    {"10%的几率获得即时战利品", "有25%的几率获得即时战利品", "50%的几率获得即时战利品"},
    {"暴击有25%的几率造成300%伤害，而不是200%", "暴击有50%的几率造成300%伤害，而不是200%",
     "暴击造成的伤害从200%改为300%"},
    {"5% 击败时有机会治疗10点", "10% 击败时有机会治疗10点", "15% 击败时有机会治疗10点"},
    {"10%的几率受到0伤害", "20%的几率受到0伤害", "35%的几率受到0伤害"},
    {"获得物品使移动速度提高10%，持续10秒", "获得物品使移动速度提高20%，持续10秒",
     "获得物品使移动速度提高30%，持续10秒"},
    {"敌人有5%的几率掉落金牌(500金币物品)", "敌人有10%的几率掉落金牌(500金币物品)",
     "敌人有15%的几率掉落金牌(500金币物品)"},
    {"爆炸有10%的几率增加25%", "爆炸有20%的几率增加25%", "爆炸有30%的几率增加25%"},
    {"枪支造成的伤害增加10%", "枪支造成的伤害增加20%", "枪支造成的伤害增加30%"},
    {"连续击败20个敌人或更高，治愈10生命", "连续击败20个敌人或更高，治愈15生命",
     "连续击败20个敌人或更高，治愈20生命"},
    {"击败有5%的几率重新装弹", "击败有10%的几率重新装弹", "击败有15%的几率重新装弹"},
    {"被敌人击中会把他们打回去", "被敌人击中会将他们击退并造成伤害", "被敌人击中会击退敌人并造成巨大伤害"},
    {"血量增加10%", "血量增加20%", "血量增加30%"},
}};
}  // namespace

void PremiumArmorStat::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "ThisStat", ThisStat);
}

// GunDamage is 8, so at level 2 it reads row 7, column 1: the 20% gun damage text.
std::string PremiumArmorStat::GetAttributeName(Stat stat, int level) {
    const int index = static_cast<int>(stat);
    // Keeps None and values past the table from indexing outside it.
    if (index < 1 || index > kLastStat) return {};
    const int column = level == 1 ? 0 : level == 2 ? 1 : 2;
    return kTexts[static_cast<std::size_t>(index - 1)][static_cast<std::size_t>(column)];
}

}  // namespace Brackwater::GeneralGameplay
