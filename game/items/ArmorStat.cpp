/*
 * Works out the size of an armor stat line from upgrade progress and builds the text that shows
 * it. GetStat and GetDisplayString interpolate over the same range with progress clamped to 0..1,
 * so both work from the same amount. Names and descriptions come from one constant table, looked
 * up by stat.
 */
#include "game/items/ArmorStat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/TextFormat.h"

namespace Brackwater::GeneralGameplay {

namespace {
// GetDisplayString joins these texts to sign and number without adding spaces, so any spacing has
// to be in the texts. asPercent only answers IsStatDisplayedAsPercent; the display text goes by
// the stat line's own IsPercentageChange.
struct StatTexts {
    ArmorStat::Stat stat;
    std::string_view name;
    std::string_view shortText;
    std::string_view longText;
    bool asPercent;
};

constexpr StatTexts kTexts[] = {
    {ArmorStat::Stat::Health, "血量", "Health ", " 血量 ", false},
    {ArmorStat::Stat::Luck, "运气", "Loot ", " 战利品质量", true},
    {ArmorStat::Stat::LootSpeed, "掉落物概率", "Loot Speed ", " 掉落物概率 ", true},
    {ArmorStat::Stat::LootRange, "掉落物概率", "Loot Range ", " 掉落物概率 ", true},
    {ArmorStat::Stat::CritPower, "暴击率", "Crit Damage ", " 暴击率 ", true},
    {ArmorStat::Stat::ReloadTime, "装填速度", "Reload Speed ", " 装填速度 ", true},
    {ArmorStat::Stat::GunDamage, "Gun Damage", "Gun Damage ", " 枪支伤害 ", true},
    {ArmorStat::Stat::RunSpeed, "移动速度", "Run Speed ", " 移动速度 ", true},
    {ArmorStat::Stat::ExplosiveDamage, "爆炸伤害", "Explosive Damage ", " 爆炸伤害 ", true},
    {ArmorStat::Stat::MeleeDamage, "Melee Damage", "Melee Damage ", " 近战伤害 ", true},
};

// Null for a stat the table lacks, such as the unused values 5 to 7; the lookups at the end turn
// that into an empty text or false.
const StatTexts* Find(ArmorStat::Stat stat) {
    for (const StatTexts& t : kTexts)
        if (t.stat == stat) return &t;
    return nullptr;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void ArmorStat::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "ThisStat", ThisStat);
    bw::Field(v, "IsPercentageChange", IsPercentageChange);
    bw::Field(v, "IsStatIncrease", IsStatIncrease);
    bw::Field(v, "AllPositiveStatDetailRanges", AllPositiveStatDetailRanges);
}

bw::Vector2 ArmorStat::Range() const {
    return AllPositiveStatDetailRanges.empty() ? bw::Vector2{0, 0} : AllPositiveStatDetailRanges[0];
}

float ArmorStat::GetStat(float upgradePercent01) const {
    const bw::Vector2 r = Range();
    // The result is a magnitude; IsStatIncrease is not applied here. A range of 10 to 30 at
    // progress 0.25 gives 10 + 0.25 * 20 = 15, and a line without ranges gives 0.
    return r.x + Clamp01(upgradePercent01) * (r.y - r.x);
}

std::string ArmorStat::GetDisplayString(float upgradePercent01, float nextUpgradePercent01,
                                        bool isShort) const {
    const float p = Clamp01(upgradePercent01);
    const bool preview = nextUpgradePercent01 >= 0.0f;
    const float next = preview ? Clamp01(nextUpgradePercent01) : p;
    const bw::Vector2 r = Range();
    const float amount = r.x + p * (r.y - r.x);
    // With a range of 0.1 to 0.3, progress 0.5 and next progress 0.75, amount is 0.2 and gain
    // 0.05, shown as 20% and a green +5%.
    const float gain = (r.x + next * (r.y - r.x)) - amount;
    const char* sign = isShort ? (IsStatIncrease ? "+" : "-") : (IsStatIncrease ? "增加" : "减少");
    const std::string shortText(StatDescriptionShort(ThisStat));
    const std::string longText(StatDescriptionLong(ThisStat));

    std::string text;
    if (IsPercentageChange) {
        const std::string number = FormatNumber(amount * 100.0f, "{0:0.#}");
        text = isShort ? shortText + sign + number + "%" : sign + longText + number + "%";
        if (preview) text += "<color=green> (+" + FormatNumber(gain * 100.0f, "{0:0.#}") + "%)</color>";
    } else {
        // Amount and gain are rounded up separately, so 10.4 with a gain of 2.3 shows as 11 and
        // +3.
        const int number = CeilToWhole(amount);
        text = isShort ? bw::TextFormat::Format("{0}{1}{2}", shortText, sign, number)
                       : bw::TextFormat::Format("{0}{1}{2}", sign, longText, number);
        if (preview) text += bw::TextFormat::Format("<color=green> (+{0})</color>", CeilToWhole(gain));
    }
    return text;
}

std::string ArmorStat::FormatNumber(float value, std::string_view formatter) {
    return bw::TextFormat::Format(formatter, value);
}

int ArmorStat::CeilToWhole(float value) {
    if (!std::isfinite(value)) return 0;
    const float nearest = std::round(value);
    // The tolerance is 0.0001 or two float steps, whichever is larger, because large floats lie
    // further apart than a small fixed tolerance: near 100000 one step is about 0.0078. A real
    // fraction still rounds up, so 120.3 gives 121.
    const float tolerance = std::max(
        1e-4f,
        2.0f * (std::nextafter(std::fabs(value), std::numeric_limits<float>::max()) - std::fabs(value)));
    const float up = std::fabs(value - nearest) <= tolerance ? nearest : std::ceil(value);
    // Kept inside the int range, since converting a float beyond it to int is undefined.
    return static_cast<int>(std::clamp(up, -2.0e9f, 2.0e9f));
}

std::string_view ArmorStat::StatName(Stat stat) {
    const StatTexts* t = Find(stat);
    return t ? t->name : std::string_view();
}
std::string_view ArmorStat::StatDescriptionShort(Stat stat) {
    const StatTexts* t = Find(stat);
    return t ? t->shortText : std::string_view();
}
std::string_view ArmorStat::StatDescriptionLong(Stat stat) {
    const StatTexts* t = Find(stat);
    return t ? t->longText : std::string_view();
}
bool ArmorStat::IsStatDisplayedAsPercent(Stat stat) {
    const StatTexts* t = Find(stat);
    return t && t->asPercent;
}

}  // namespace Brackwater::GeneralGameplay
