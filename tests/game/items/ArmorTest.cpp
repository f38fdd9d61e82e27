/*
 * Tests armor from a single stat line up to a whole stored inventory. The ArmorStatTest cases call
 * the value, rounding and text functions directly, while the ArmorInventory fixture builds a
 * manager around definitions made in memory. There the order is Define, Start, Wear: Start hands
 * over the definitions gathered so far, and Wear adds a piece and puts its instance ID into the
 * loadout. Sums, perks, merges and badges are then read from the manager, and the saved form from
 * Prefs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/ArmorLoadout.h"
#include "game/items/ArmorSave.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Managers {
namespace {
using GeneralGameplay::ArmorStat;
using GeneralGameplay::PremiumArmorStat;
using GeneralGameplay::ScriptableArmor;
using Stat = ArmorStat::Stat;
using Perk = PremiumArmorStat::Stat;
using Type = ScriptableArmor::ArmorType;

// Builds a line with a single range, where x is the amount at progress 0 and y the amount at
// progress 1.
ArmorStat Line(Stat stat, bool percent, bool increase, float x, float y) {
    ArmorStat line;
    line.ThisStat = stat;
    line.IsPercentageChange = percent;
    line.IsStatIncrease = increase;
    line.AllPositiveStatDetailRanges = {{x, y}};
    return line;
}

// Halfway from 0.05 to 0.15 is 0.1; progress outside 0 to 1 gives the nearer end and doesn't
// extrapolate.
TEST(ArmorStatTest, AmountFollowsClampedProgress) {
    const ArmorStat line = Line(Stat::Luck, true, true, 0.05f, 0.15f);
    EXPECT_FLOAT_EQ(line.GetStat(0.5f), 0.1f);
    EXPECT_FLOAT_EQ(line.GetStat(-1.0f), 0.05f);
    EXPECT_FLOAT_EQ(line.GetStat(2.0f), 0.15f);
}

TEST(ArmorStatTest, DisplayStrings) {
    struct Case {
        ArmorStat line;
        float p, next;
        bool isShort;
        std::string text;
    };
    // The green part shows the gain from p to next, and a next of -1 leaves it off. In the first
    // case 0.1 to 0.3 gives 20% at 0.5 and 22% at 0.6, hence +2%. Flat amounts are shown rounded
    // up: 12.2 reads 13 and 13.1 reads 14, hence +1. A line that decreases a stat still shows its
    // growth with a plus, and equal progress shows +0%.
    const Case cases[] = {
        {Line(Stat::Luck, true, true, 0.1f, 0.3f), 0.5f, 0.6f, false,
         "增加 战利品质量20%<color=green> (+2%)</color>"},
        {Line(Stat::Luck, true, true, 0.125f, 0.125f), 0, -1, true, "Loot +12.5%"},
        {Line(Stat::Luck, true, true, 0.125f, 0.125f), 0, -1, false, "增加 战利品质量12.5%"},
        {Line(Stat::Health, false, true, 24.3f, 24.3f), 0, -1, false, "增加 血量 25"},
        {Line(Stat::Health, false, false, 10, 20), 0, 0.5f, false, "减少 血量 10<color=green> (+5)</color>"},
        {Line(Stat::Health, false, false, 10, 20), 0, -1, true, "Health -10"},
        {Line(Stat::Health, false, true, 12.2f, 13.1f), 0, 1, true, "Health +13<color=green> (+1)</color>"},
        {Line(Stat::RunSpeed, true, true, 0.1f, 0.2f), 0.5f, 0.5f, true,
         "Run Speed +15%<color=green> (+0%)</color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line.GetDisplayString(c.p, c.next, c.isShort), c.text);
}

// A plain ceiling would turn 120.00001 into 121 and overstate the amount by one. A real excess
// such as 120.01 still goes up.
TEST(ArmorStatTest, CeilingIgnoresFloatNoise) {
    EXPECT_EQ(ArmorStat::CeilToWhole(120.00001f), 120);
    EXPECT_EQ(ArmorStat::CeilToWhole(120.01f), 121);
    EXPECT_EQ(ArmorStat::CeilToWhole(24.3f), 25);
    EXPECT_EQ(ArmorStat::CeilToWhole(0.1f * 50.0f), 5);
}

// Levels outside the perk's range still give a text, and an unknown perk gives an empty one. The
// upgrade cap is 10 at evolution 0 and 60 at evolution 5, where it stays for anything higher.
TEST(ArmorStatTest, PerkTextsAndLevelLimits) {
    EXPECT_EQ(PremiumArmorStat::GetAttributeName(Perk::MoreHealth, 0), "血量增加30%");
    EXPECT_EQ(PremiumArmorStat::GetAttributeName(Perk::MoreHealth, 7), "血量增加30%");
    EXPECT_EQ(PremiumArmorStat::GetAttributeName(Perk::InstantLoot, 2), "有25%的几率获得即时战利品");
    EXPECT_EQ(PremiumArmorStat::GetAttributeName(Perk::KillHeal, 1), "5% 击败时有机会治疗10点");
    EXPECT_EQ(PremiumArmorStat::GetAttributeName(Perk::None, 1), "");
    EXPECT_EQ(PremiumArmorStat::GetAttributeName(static_cast<Perk>(13), 1), "");
    EXPECT_EQ(ScriptableArmor::GetMaxUpgradeLevelForEvolutionLevel(0), 10);
    EXPECT_EQ(ScriptableArmor::GetMaxUpgradeLevelForEvolutionLevel(5), 60);
    EXPECT_EQ(ScriptableArmor::GetMaxUpgradeLevelForEvolutionLevel(99), 60);
}

// A manager with in-memory definitions: a helm with the given Common lines and a perk, and a chest.
class ArmorInventory : public test::ServicesTest {
protected:
    // Fills one detail entry, the Common one, so a piece's amounts come from these lines. Keeping
    // the pointer in defs_ keeps the definition alive for the test and lets Start find it.
    std::shared_ptr<ScriptableArmor> Define(const std::string& id, Type type, std::vector<ArmorStat> lines,
                                            Perk perk = Perk::None) {
        auto armor = std::make_shared<ScriptableArmor>();
        armor->ID = id;
        armor->ArmorName = id;
        armor->ThisArmorType = type;
        armor->PremiumArmorStat.ThisStat = perk;
        armor->AllDetails.resize(1);
        armor->AllDetails[0].AllStats = std::move(lines);
        defs_.push_back(armor);
        return armor;
    }
    // Copies defs_ into the manager once, so a definition made after this call is not in its list.
    ArmorInventoryManager* Start() {
        bw::GameObject* go = bw::GameObject::Create("ArmorInventoryManager");
        auto* m = go->AddComponent<ArmorInventoryManager>();
        for (const auto& def : defs_) {
            bw::AssetRef<ScriptableArmor> ref;
            ref.SetRaw(def);
            m->allScriptableArmor.push_back(ref);
        }
        return m;
    }
    // The slot stores an instance ID, not a pointer. Wearing a second piece of the same type takes
    // over the slot and leaves the first in the inventory.
    ArmorInventoryManager::ArmorSave* Wear(ArmorInventoryManager* m, ScriptableArmor& def, int level,
                                           int evolution) {
        auto* piece = m->AddArmorAndSave(&def, level, evolution, bw::AnalyticsReason::Other);
        m->LoadoutEquipped()->SetInventoryInstance(def.ThisArmorType, piece->InstanceID());
        return piece;
    }
    std::vector<std::shared_ptr<ScriptableArmor>> defs_;
};

TEST_F(ArmorInventory, StatSumsOfWornPieces) {
    struct Case {
        const char* name;
        std::vector<ArmorStat> helm, chest;
        int level;
        float base, expected;
    };
    // At evolution 0, progress is (level - 1) / 10, held to 1: level 6 gives 0.5, so 10 to 30 adds
    // 20, and level 11 gives 1. Flat amounts go in before percentages: (100 + 10) * 1.2 = 132,
    // where the other order would give 130. Percentage decreases multiply, 2 * 0.5 * 0.5 = 0.5;
    // added up, two halves would leave 0.
    const Case cases[] = {
        {"absolute at half progress", {Line(Stat::Health, false, true, 10, 30)}, {}, 6, 100, 120},
        {"absolute before the factor",
         {Line(Stat::Health, false, true, 10, 10)},
         {Line(Stat::Health, true, true, 0.2f, 0.2f)},
         1,
         100,
         132},
        {"decreases multiply",
         {Line(Stat::ReloadTime, true, false, 0.5f, 0.5f)},
         {Line(Stat::ReloadTime, true, false, 0.5f, 0.5f)},
         1,
         2,
         0.5f},
        {"full progress", {Line(Stat::RunSpeed, true, true, 0.1f, 0.3f)}, {}, 11, 10, 13},
        {"absolute decrease", {Line(Stat::Health, false, false, 5, 5)}, {}, 1, 100, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defs_.clear();
        auto helm = Define("helm", Type::Helm, c.helm);
        auto chest = Define("chest", Type::Chest, c.chest);
        ArmorInventoryManager* m = Start();
        Wear(m, *helm, c.level, 0);
        Wear(m, *chest, c.level, 0);
        const Stat stat = c.helm[0].ThisStat;
        EXPECT_FLOAT_EQ(m->GetStatFromType(stat, c.base), c.expected);
        // A stat that no worn piece has must return the base unchanged.
        EXPECT_FLOAT_EQ(m->GetStatFromType(Stat::CritPower, 1), 1);
        // One entry is expected even where helm and chest both carry the stat, so the list holds
        // no duplicates.
        EXPECT_EQ(m->GetAllStatsEquipped(), std::vector<Stat>{stat});
        // The manager must be gone before the next case starts another one. Wiping the prefs
        // afterwards keeps this case's pieces from being loaded there.
        bw::Object::DestroyImmediate(m->gameObject());
        bw::Prefs::DeleteAll();
    }
}

TEST_F(ArmorInventory, NothingWornAndMissingPiecesAddNothing) {
    auto helm = Define("helm", Type::Helm, {Line(Stat::Health, false, true, 10, 10)}, Perk::KillHeal);
    ArmorInventoryManager* m = Start();
    EXPECT_FLOAT_EQ(m->GetStatFromType(Stat::Health, 100), 100);
    EXPECT_TRUE(m->GetAllStatsEquipped().empty());
    // The slot is filled but its ID leads nowhere, so sum, perk and stat list must all treat it as
    // empty.
    m->LoadoutEquipped()->SetInventoryInstance(Type::Helm, 42);  // matches no piece
    EXPECT_FLOAT_EQ(m->GetStatFromType(Stat::Health, 100), 100);
    EXPECT_EQ(m->GetPremiumStatLevel(Perk::KillHeal), 0);
    EXPECT_FALSE(m->HasStatEquipped(Stat::Health));
}

TEST_F(ArmorInventory, UpgradeRefreshesTheCachedSum) {
    auto helm = Define("helm", Type::Helm, {Line(Stat::Health, false, true, 10, 30)});
    ArmorInventoryManager* m = Start();
    auto* piece = Wear(m, *helm, 1, 0);
    // This first read fills the cache at level 1, where progress is 0. Five upgrades reach level 6
    // and progress 0.5, so a cache that wasn't refreshed would still answer 110 below.
    EXPECT_FLOAT_EQ(m->GetStatFromType(Stat::Health, 100), 110);
    for (int i = 0; i < 5; ++i) piece->UpgradeThis("helm", false);
    EXPECT_FLOAT_EQ(m->GetStatFromType(Stat::Health, 100), 120);
    EXPECT_EQ(bw::Prefs::GetInt("FirstArmorLevel6", 0), 1);
}

TEST_F(ArmorInventory, PerkLevelsByEvolution) {
    auto helm = Define("helm", Type::Helm, {}, Perk::InstantLoot);
    auto chest = Define("chest", Type::Chest, {}, Perk::InstantLoot);
    ArmorInventoryManager* m = Start();
    struct Case {
        int helmEvolution, chestEvolution, level;
    };
    // A perk starts at evolution 3 with level 1 and stops at level 3: evolution 4 gives 2, while 5
    // and 9 both give 3. Two pieces with the same perk don't add up to more: 3 and 5 give 3, not 1
    // + 3. A chest evolution of -1 stands for an empty chest slot.
    for (const Case c : {Case{3, -1, 1}, Case{3, 5, 3}, Case{2, -1, 0}, Case{4, 2, 2}, Case{9, -1, 3}}) {
        Wear(m, *helm, 1, c.helmEvolution);
        if (c.chestEvolution >= 0)
            Wear(m, *chest, 1, c.chestEvolution);
        else
            m->LoadoutEquipped()->SetInventoryInstance(Type::Chest, -1);
        EXPECT_EQ(m->GetPremiumStatLevel(Perk::InstantLoot), c.level)
            << c.helmEvolution << "/" << c.chestEvolution;
        EXPECT_EQ(m->GetPremiumStatLevel(Perk::MoreHealth), 0);
    }
}

TEST_F(ArmorInventory, DamagedEvolutionGivesNoNaN) {
    auto helm = Define("helm", Type::Helm, {Line(Stat::Health, false, true, 10, 30)});
    ArmorInventoryManager* m = Start();
    // Level 31 is 30 steps over a span of 10, which is held to progress 1, so the line adds its
    // full 30.
    Wear(m, *helm, 31, -6);  // clamped to Common: progress 1
    EXPECT_FLOAT_EQ(m->GetStatFromType(Stat::Health, 100), 130);
}

TEST_F(ArmorInventory, MergeResultAndRefusals) {
    auto helm = Define("helm", Type::Helm, {});
    auto chest = Define("chest", Type::Chest, {});
    ArmorInventoryManager* m = Start();
    // IDs are handed out from 0 in the order of these calls, so the seven pieces take 0 to 6 and
    // the merged one gets 7.
    auto* a = m->AddArmorAndSave(helm.get(), 3, 2, bw::AnalyticsReason::Other);
    auto* b = m->AddArmorAndSave(helm.get(), 17, 2, bw::AnalyticsReason::Other);
    auto* c = m->AddArmorAndSave(helm.get(), 9, 2, bw::AnalyticsReason::Other);
    auto* otherRarity = m->AddArmorAndSave(helm.get(), 1, 1, bw::AnalyticsReason::Other);
    auto* otherDef = m->AddArmorAndSave(chest.get(), 1, 2, bw::AnalyticsReason::Other);
    auto* astral1 = m->AddArmorAndSave(helm.get(), 1, 5, bw::AnalyticsReason::Other);
    auto* astral2 = m->AddArmorAndSave(helm.get(), 1, 5, bw::AnalyticsReason::Other);
    m->LoadoutEquipped()->SetInventoryInstance(Type::Helm, b->InstanceID());

    using List = std::vector<ArmorInventoryManager::ArmorSave*>;
    // Refused in turn: a lone piece, mixed rarities, mixed definitions, one piece listed twice or
    // three times, and pieces already at evolution 5, the highest. Without the check for repeats,
    // a player could merge a piece with itself.
    EXPECT_FALSE(m->CanMerge(List{a}));
    EXPECT_FALSE(m->CanMerge(List{a, otherRarity}));
    EXPECT_FALSE(m->CanMerge(List{a, otherDef}));
    EXPECT_FALSE(m->CanMerge(List{a, a}));
    EXPECT_FALSE(m->CanMerge(List{a, a, a}));
    EXPECT_FALSE(m->CanMerge(List{astral1, astral2}));
    EXPECT_TRUE(m->CanMerge(List{a, b}));
    ArmorInventoryManager::ArmorSave* refused = nullptr;
    EXPECT_FALSE(m->TryMergeArmor(List{a, a, a}, refused));
    EXPECT_EQ(refused, nullptr);
    // A refused merge must leave the inventory as it was, with nothing removed.
    EXPECT_EQ(m->AllArmorSaves().size(), 7u);

    // The merge screen reads the removed pieces after the merge.
    std::vector<std::shared_ptr<ArmorInventoryManager::ArmorSave>> held;
    // Taking shared ownership in the callback keeps the removed pieces alive after the inventory
    // drops them; the raw pointers a, b and c don't do that.
    bw::Subscription keep =
        m->OnArmorRemoved.Subscribe([&](auto& s) { held.push_back(s.shared_from_this()); });
    ArmorInventoryManager::ArmorSave* merged = nullptr;
    ASSERT_TRUE(m->TryMergeArmor(List{a, b, c}, merged));
    ASSERT_NE(merged, nullptr);
    // The result is one evolution above its parts and keeps the highest upgrade level among them,
    // 17 from b, so no upgrades on the best piece are lost.
    EXPECT_EQ(merged->EvolutionLevel(), 3);
    EXPECT_EQ(merged->UpgradeLevel(), 17);
    EXPECT_EQ(merged->InstanceID(), 7);
    EXPECT_FALSE(merged->HasClearedNewFlag());
    // The worn helm b was used up, so its slot has to move to the new piece or it would point at
    // an ID that is gone.
    EXPECT_EQ(m->LoadoutEquipped()->GetInstanceIDForType(Type::Helm), merged->InstanceID());
    // Seven pieces less three merged plus one new makes five.
    EXPECT_EQ(m->AllArmorSaves().size(), 5u);
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[1]->UpgradeLevel(), 17);
    EXPECT_EQ(bw::Prefs::GetInt("NumArmorMerge", 0), 1);
    std::vector<std::string> merges;
    for (auto& line : Analytics("checkpoint"))
        if (std::string id = line["id"].get<std::string>(); id.rfind("ArmorMerge", 0) == 0)
            merges.push_back(id);
    EXPECT_EQ(merges, std::vector<std::string>{"ArmorMerge1"});
}

TEST_F(ArmorInventory, BadgesAndMergeCounts) {
    auto helm = Define("helm", Type::Helm, {});
    auto chest = Define("chest", Type::Chest, {});
    ArmorInventoryManager* m = Start();
    for (int i = 0; i < 3; ++i) m->AddArmorAndSave(helm.get(), 1, 0, bw::AnalyticsReason::Other);
    // These take IDs 3 to 6, after the three Common helms with 0 to 2.
    for (int i = 0; i < 4; ++i) m->AddArmorAndSave(helm.get(), 1, 1, bw::AnalyticsReason::Other);
    EXPECT_EQ(m->TotalMergesAvailable(), 1);
    EXPECT_TRUE(m->DoesHaveEmptySlotThatCanBeFilled());
    EXPECT_TRUE(m->DoesHaveMorePowerfulNewArmorUnequipped());
    m->LoadoutEquipped()->SetInventoryInstance(Type::Helm, 3);  // an Uncommon helm
    // The chest slot is still empty, but no chest piece is owned, so there is nothing to fill it
    // with. The remaining helms are at most Uncommon, so none beats the worn one.
    EXPECT_FALSE(m->DoesHaveEmptySlotThatCanBeFilled());
    EXPECT_FALSE(m->DoesHaveMorePowerfulNewArmorUnequipped());
    EXPECT_EQ(m->GetHighestRarity(false, true, false),
              GeneralGameplay::ScriptableWeapon::ItemRarity::Uncommon);
    m->ClearAllNewFlags();
    EXPECT_TRUE(m->GetAllNewArmor().empty());
}

TEST_F(ArmorInventory, UpgradeCostsFromTheCurves) {
    ArmorInventoryManager* m = Start();
    // Coin costs go up to the next ten: 123.4 becomes 130. Tickets at 120.00001 must stay at 120,
    // and so must a coin curve with the same tiny excess, which would otherwise jump to 130.
    m->costCurveForUpgrades = bw::AnimationCurve::Linear(0, 0, 10, 1234);  // 123.4 per level
    m->ticketCostCurveForUpgrades = bw::AnimationCurve::Linear(0, 0, 10, 1200.0001f);
    EXPECT_EQ(m->GetUpgradeCostForLevel(1), 130);
    EXPECT_EQ(m->GetTicketUpgradeCostForLevel(1), 120);
    m->costCurveForUpgrades = bw::AnimationCurve::Constant(0, 10, 120.00001f);
    EXPECT_EQ(m->GetUpgradeCostForLevel(3), 120);
}

TEST_F(ArmorInventory, FreeArmorOnceAndStoredForm) {
    auto helm = Define("helm", Type::Helm, {});
    ArmorInventoryManager* m = Start();
    m->defaultArmor.SetRaw(helm);
    // The second call must do nothing, because the pref set by the first one marks the gift as
    // given.
    m->CheckFreeArmor();
    m->CheckFreeArmor();
    ASSERT_EQ(m->AllArmorSaves().size(), 1u);
    // The stored counter is the next ID to hand out, so it reads 1 after piece 0.
    EXPECT_EQ(bw::Prefs::GetInt("ArmorInstanceID", 0), 1);
    EXPECT_EQ(bw::Prefs::GetInt("HasSpawnedDefaultArmor", 0), 1);
    // Comparing the raw text pins field names and order. Renaming a key here would leave existing
    // saves unreadable.
    EXPECT_EQ(
        bw::Prefs::GetString("ArmorLoad", ""),
        R"({"<ArmorID>k__BackingField":"helm","<UpgradeLevel>k__BackingField":1,"<InstanceID>k__BackingField":0,)"
        R"("<EvolutionLevel>k__BackingField":0,"<HasClearedNewFlag>k__BackingField":false})");
    // Six slots are written even when empty, with -1 for no piece; the free armor is added but not
    // worn.
    EXPECT_EQ(bw::Prefs::GetString("ArmorLoadout", ""),
              R"({"<Saves>k__BackingField":[{"<ArmorType>k__BackingField":0,"<Index>k__BackingField":-1},)"
              R"({"<ArmorType>k__BackingField":1,"<Index>k__BackingField":-1},)"
              R"({"<ArmorType>k__BackingField":2,"<Index>k__BackingField":-1},)"
              R"({"<ArmorType>k__BackingField":3,"<Index>k__BackingField":-1},)"
              R"({"<ArmorType>k__BackingField":4,"<Index>k__BackingField":-1},)"
              R"({"<ArmorType>k__BackingField":5,"<Index>k__BackingField":-1}]})");
}

TEST_F(ArmorInventory, DamagedStoreKeepsWhatItCannotRead) {
    const std::string good =
        R"({"<ArmorID>k__BackingField":"helm","<UpgradeLevel>k__BackingField":4,"<InstanceID>k__BackingField":8,)"
        R"("<EvolutionLevel>k__BackingField":1,"<HasClearedNewFlag>k__BackingField":true})";
    const std::string bad = R"({"<ArmorID>k__BackingField":7)";
    const std::string wrongType =
        R"({"<ArmorID>k__BackingField":"chest","<UpgradeLevel>k__BackingField":"2"})";
    // Four pieces between bars: valid JSON with text where a number belongs, a good one, an empty
    // one and one cut short. The prefs are set before Start because loading happens there.
    bw::Prefs::SetString("ArmorLoad", wrongType + "|" + good + "||" + bad);
    bw::Prefs::SetInt("ArmorInstanceID", 3);
    bw::Prefs::SetString(
        "ArmorLoadout",
        R"({"<Saves>k__BackingField":[{"<ArmorType>k__BackingField":9,"<Index>k__BackingField":8},)"
        R"({"<ArmorType>k__BackingField":2,"<Index>k__BackingField":8}]})");
    // Capturing begins before Start, or the errors logged while loading would be missed.
    bw::LogCapture log;
    auto helm = Define("helm", Type::Helm, {});
    ArmorInventoryManager* m = Start();
    EXPECT_TRUE(log.HasErrorContaining("unreadable"));
    ASSERT_EQ(m->AllArmorSaves().size(), 1u);
    // The stored counter 3 lies below the loaded ID 8, so it's raised to 8 + 1; otherwise a later
    // piece could be given an ID already in use.
    EXPECT_EQ(ArmorInventoryManager::instanceIDOn, 9);
    // The entry for type 9 matches no slot and is dropped, type 2 is the Meds slot, and slots not
    // stored come back as -1.
    EXPECT_EQ(m->LoadoutEquipped()->GetInstanceIDForType(Type::Meds), 8);
    EXPECT_EQ(m->LoadoutEquipped()->GetInstanceIDForType(Type::Helm), -1);
    m->Save();
    // Both unreadable pieces are written back word for word in their old places, so a save doesn't
    // destroy data it couldn't load. The empty piece is gone.
    EXPECT_EQ(bw::Prefs::GetString("ArmorLoad", ""), wrongType + "|" + good + "|" + bad);
    EXPECT_EQ(bw::Prefs::GetInt("ArmorInstanceID", 0), 9);
}

}  // namespace
}  // namespace Brackwater::Managers
