/*
 * Tests the difficulty that carries over from level to level: a stored power level, a history of
 * ten results and a highest evaluation, all kept in Prefs, plus the loadout evaluation that moves
 * the power level. Most tests write the keys first, then build the manager and registry, send a
 * game state or ask for an evaluation, and read the keys back. That order matters because the
 * registry acts on stored values as it starts. Loadout tests also store their weapons before the
 * inventory template is instantiated, and need that inventory alive before weapon damage can be
 * looked up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/store/Prefs.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/items/ScriptableWeapon.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/items/WeaponLoadout.h"
#include "game/items/WeaponSave.h"
#include "tests/game/world/zombies/ZombiesFixture.h"

namespace Brackwater::test {
namespace {

using State = Managers::GameManager::GameState;

class WorldDifficulty : public ZombiesTest {
protected:
    // A level scene with its manager and registry, started.
    Managers::GameManager* StartLevel() {
        auto* gm = MakeGameManager();
        MakeRegistry();
        Frames(1);
        return gm;
    }
};

// Builds a ten-entry history of nine zeros and the given newest result, so Tens("1.000") is
// "0,0,0,0,0,0,0,0,0,1.000".
std::string Tens(const std::string& last) {
    std::string text;
    for (int i = 0; i < 9; ++i) text += "0,";
    return text + last;
}

TEST_F(WorldDifficulty, AResultShiftsTheHistoryAndMovesThePowerLevelOnce) {
    // Both keys are in place before StartLevel so that the level begins with them.
    bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, 100);
    bw::Prefs::SetInt("ActualLevelCurrent", 10);
    auto* gm = StartLevel();
    gm->SetGameState(State::FailGame);
    // No player in this scene: the result counts as full health. No loadout: E' = 0.
    EXPECT_EQ(bw::Prefs::GetString(ZombieManager::kHistoryKey), Tens("1.000"));
    // The power moves a fifth of the way to its target: the target is 30 x 1.15 = 34.5, so 100
    // falls by 13.1 to 86.9.
    const float expected = 100 + ((0 + 30) * 1.15f - 100) * 0.2f;
    EXPECT_NEAR(ZombieManager::WorldZombiePowerLevelCurrent(), expected, 1e-4f);
    // The value in use and the stored key have to agree, otherwise the next session would start
    // from a different power.
    EXPECT_NEAR(bw::Prefs::GetFloat(ZombieManager::kWorldPowerKey), expected, 1e-4f);
    // A revive and a win in the same scene count nothing more.
    gm->SetGameState(State::InGame);
    gm->SetGameState(State::WinGame);
    EXPECT_EQ(bw::Prefs::GetString(ZombieManager::kHistoryKey), Tens("1.000"));
    EXPECT_NEAR(ZombieManager::WorldZombiePowerLevelCurrent(), expected, 1e-4f);
}

TEST_F(WorldDifficulty, HistoryWritesKeepExactlyTheNewestTen) {
    // A history shorter than ten is discarded, not padded: "0.5,0.4" gives nine zeros and the new
    // result. A longer one keeps its last nine entries as written, so from twelve entries 4 to 12
    // remain and the unreadable "a" drops off the front. Only the new result is formatted to three
    // decimals.
    struct Case {
        const char* stored;
        const char* written;
    } cases[] = {
        {"", "0,0,0,0,0,0,0,0,0,0.250"},
        {"0.5,0.4", "0,0,0,0,0,0,0,0,0,0.250"},
        {"1,2,3,4,5,6,7,8,9,10", "2,3,4,5,6,7,8,9,10,0.250"},
        {"a,2,3,4,5,6,7,8,9,10,11,12", "4,5,6,7,8,9,10,11,12,0.250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        bw::Prefs::SetString(ZombieManager::kHistoryKey, c.stored);
        ZombieManager::OverwriteLastWinLoss(0.25f);
        EXPECT_EQ(bw::Prefs::GetString(ZombieManager::kHistoryKey), c.written);
    }
}

TEST_F(WorldDifficulty, ABonusLevelResultChangesNoKey) {
    // Set before StartLevel, since the registry takes its evaluation, here 500, from the bonus
    // level when it starts.
    Managers::SceneLoadManager::SetBonusLevelCurrent(Managers::SceneLoadManager::BonusLevel(
        {}, Managers::SceneLoadManager::BonusLevelType::Challenge, 500, "c"));
    bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, 300);
    auto* gm = StartLevel();
    EXPECT_FLOAT_EQ(ZombieManager::Instance()->CurrentEval(), 500);
    gm->SetGameState(State::WinGame);
    // The keys must be absent, not merely zero: a bonus result writes neither of them.
    EXPECT_FALSE(bw::Prefs::HasKey(ZombieManager::kHistoryKey));
    EXPECT_FALSE(bw::Prefs::HasKey(ZombieManager::kMaxEvalKey));
    EXPECT_FLOAT_EQ(bw::Prefs::GetFloat(ZombieManager::kWorldPowerKey), 300);
}

TEST_F(WorldDifficulty, ANormalLevelRaisesTheHighestPowerToldToPlayers) {
    struct Case {
        float stored;
        float power;
        float after;
    } cases[] = {{0, 100, 100}, {250, 100, 250}, {250, 400, 400}};
    for (const auto& c : cases) {
        // Each case needs a registry that starts anew, because the raise happens during its
        // start-up. The keys are therefore written after the reset and before MakeRegistry.
        bw::Engine::Reset();
        scene = bw::SceneManager::CreateScene("Level");
        ResetEnemyState();
        bw::Prefs::SetFloat(ZombieManager::kMaxEvalKey, c.stored);
        bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, c.power);
        MakeRegistry();
        EXPECT_FLOAT_EQ(bw::Prefs::GetFloat(ZombieManager::kMaxEvalKey), c.after);
    }
}

TEST_F(WorldDifficulty, APowerLevelThatIsNotANumberIsNeverStoredOrUsed) {
    bw::LogCapture log;
    bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, std::numeric_limits<float>::infinity());
    // An infinite stored value is replaced by the default of 100, and the error names the key.
    EXPECT_FLOAT_EQ(ZombieManager::WorldZombiePowerLevelCurrent(), 100);
    EXPECT_TRUE(log.HasErrorContaining("\"WorldZombiePowerLevelCurrent\" is not a finite number"));
    ZombieManager::SetWorldZombiePowerLevelCurrent(150);
    // Neither call may touch the 150 set just before, in memory or in the key.
    ZombieManager::SetWorldZombiePowerLevelCurrent(std::numeric_limits<float>::quiet_NaN());
    ZombieManager::SetWorldZombiePowerLevelCurrent(-std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(ZombieManager::WorldZombiePowerLevelCurrent(), 150);
    EXPECT_FLOAT_EQ(bw::Prefs::GetFloat(ZombieManager::kWorldPowerKey), 150);
}

TEST_F(WorldDifficulty, AnEmptyLoadoutEvaluatesToZero) {
    bw::Prefs::SetString(ZombieManager::kHistoryKey, "1,1,1,1,1,1,1,1,1,1");
    auto* registry = MakeRegistry();
    // With a perfect history and a curve fixed at 2 the skill factor isn't zero, so the zero
    // result comes from having no weapons. The exact comparison also rules out a NaN from dividing
    // by a zero weight.
    registry->powerSkillCurve = bw::AnimationCurve::Constant(0, 1, 2);
    EXPECT_EQ(registry->EvaluateWorldZombieValues(), 0);
}

// One weapon as the inventory saves it. The key names must match the stored format letter for
// letter, and the instance ID is what a loadout slot refers to.
std::string Record(const std::string& id, int instanceID, int level) {
    return R"({"<WeaponID>k__BackingField":")" + id + R"(","<WeaponLevel>k__BackingField":)" +
           std::to_string(level) + R"(,"<UpgradeLevel>k__BackingField":0,"<InstanceID>k__BackingField":)" +
           std::to_string(instanceID) +
           R"(,"<KillCount>k__BackingField":0,"<EvolutionLevel>k__BackingField":0,"<MergeLevel>k__BackingField":0,)"
           R"("<CharmID>k__BackingField":"","<HasClearedNewFlag>k__BackingField":true,)"
           R"("<AdditionalBaselineDamage>k__BackingField":0.0})";
}

// A loadout of four slots from (id, level) pairs, slot order; the rest of the slots empty.
void StoreLoadout(const std::vector<std::pair<std::string, int>>& weapons) {
    using Inventory = Managers::WeaponInventoryManager;
    // Records are joined by "|" and slots by ",", with -1 for an empty slot. Two weapons give two
    // records and the slots "0,1,-1,-1"; a weapon's instance ID is simply its position.
    std::string records, slots;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i < weapons.size()) {
            records += (i ? "|" : "") + Record(weapons[i].first, static_cast<int>(i), weapons[i].second);
            slots += (i ? "," : "") + std::to_string(i);
        } else {
            slots += ",-1";
        }
    }
    bw::Prefs::SetString(Inventory::kWeaponsKey, records);
    bw::Prefs::SetString(Inventory::kLoadoutsKey, R"({"weaponInstanceIDs":[)" + slots + "]}");
    bw::Prefs::SetInt(Inventory::kDefaultWeaponKey, 1);
    // Lies above the IDs 0 to 3 that the slots can use, so it clashes with none of them.
    bw::Prefs::SetInt(Inventory::kInstanceIdKey, 4);
}

// Reads the damage from the weapon's own definition, so expectations follow changes to the weapon
// data. It needs a running inventory manager and gives 0 for an unknown ID.
float Dps(const std::string& id, int level) {
    GeneralGameplay::ScriptableWeapon* def = nullptr;
    if (!Managers::WeaponInventoryManager::Instance()->TryGetWeaponFromID(id, def)) return 0;
    return def->GetWeaponController()->GetCalculatedDPS(level, 0, 0, 0, 0);
}

// The loadout's damage output, weighted so the best weapon counts three times, the worst once and each
// other twice, scaled by the skill curve at the mean of the last ten results. A higher level of the same
// gun always has the higher damage, so each case's weights are known without ranking anything here.
TEST_F(WorldDifficulty, TheEvaluationWeighsTheLoadoutsBestAndWorstWeapons) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> weapons;  // id, level; slot order
        std::vector<double> weights;                       // per weapon with a definition, slot order
    } cases[] = {
        {"one weapon counts three times", {{"pistol_common", 3}}, {3}},
        {"best last, worst in the middle",
         {{"pistol_common", 3}, {"pistol_common", 1}, {"pistol_common", 5}},
         {2, 1, 3}},
        {"a record without definition counts for nothing",
         {{"pistol_common", 3}, {"gone", 4}, {"pistol_common", 1}},
         {3, 1}},
        {"equal weapons: the first is both best and worst",
         {{"pistol_common", 2}, {"pistol_common", 2}},
         {3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture for each case, so the inventory and registry of the one before
        // can't leak into it.
        TearDown();
        SetUp();
        StoreLoadout(c.weapons);
        // Five wins in ten give a mean of 0.5, where the curve below, running from 1 to 2, yields
        // 1.5.
        bw::Prefs::SetString(ZombieManager::kHistoryKey, "1,1,1,1,1,0,0,0,0,0");
        bw::LogCapture log;
        bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json");
        Frames(1);
        auto* registry = MakeRegistry();
        registry->powerSkillCurve = bw::AnimationCurve::Linear(0, 1, 1, 2);  // skill 0.5: 1.5
        double sum = 0, count = 0;
        std::size_t w = 0;
        for (const auto& [id, level] : c.weapons) {
            // A weapon without a definition has no entry in weights, so the weight index must not
            // advance for it.
            if (id == "gone") continue;
            sum += c.weights[w] * Dps(id, level);
            count += c.weights[w++];
        }
        ASSERT_EQ(w, c.weights.size());
        // This is a weighted mean: for levels 3, 1 and 5 the sum is 2 x D3 + 1 x D1 + 3 x D5,
        // divided by 6. For a single weapon the 3 cancels out.
        EXPECT_NEAR(registry->EvaluateWorldZombieValues(), sum / count * 0.35 * 1.5, 1e-3);
    }
}

// P = 100, E' = 200, level 10 after a win: P becomes 100 + ((200 + 30) x 1.15 - 100) x 0.2 = 132.9.
TEST_F(WorldDifficulty, AWinAtLevelTenWithAnEvaluationOf200MovesThePowerFrom100To132Point9) {
    StoreLoadout({{"pistol_common", 3}});
    bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, 100);
    bw::Prefs::SetInt("ActualLevelCurrent", 10);
    bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json");
    // The inventory has to be up before Dps asks it for the pistol's definition below.
    Frames(1);
    auto* gm = MakeGameManager();
    auto* registry = MakeRegistry();
    // A flat skill curve chosen so that the one pistol evaluates to exactly 200.
    const float k = 200.0f / (0.35f * Dps("pistol_common", 3));
    // A lone weapon evaluates to its damage x 0.35 x skill, so a skill of k gives 200. Being flat,
    // the curve gives k whatever the history's mean is.
    registry->powerSkillCurve = bw::AnimationCurve::Linear(0, k, 1, k);
    Frames(1);
    // Confirms the starting figure first, so that a failure further down points to the power step
    // and not to the loadout.
    ASSERT_NEAR(registry->EvaluateWorldZombieValues(), 200, 1e-3);
    gm->SetGameState(State::WinGame);
    EXPECT_NEAR(ZombieManager::WorldZombiePowerLevelCurrent(), 132.9f, 1e-3f);
}

}  // namespace
}  // namespace Brackwater::test
