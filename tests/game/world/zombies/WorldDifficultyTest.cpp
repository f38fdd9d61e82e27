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

std::string Tens(const std::string& last) {
    std::string text;
    for (int i = 0; i < 9; ++i) text += "0,";
    return text + last;
}

TEST_F(WorldDifficulty, AResultShiftsTheHistoryAndMovesThePowerLevelOnce) {
    bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, 100);
    bw::Prefs::SetInt("ActualLevelCurrent", 10);
    auto* gm = StartLevel();
    gm->SetGameState(State::FailGame);
    // No player in this scene: the result counts as full health. No loadout: E' = 0.
    EXPECT_EQ(bw::Prefs::GetString(ZombieManager::kHistoryKey), Tens("1.000"));
    const float expected = 100 + ((0 + 30) * 1.15f - 100) * 0.2f;
    EXPECT_NEAR(ZombieManager::WorldZombiePowerLevelCurrent(), expected, 1e-4f);
    EXPECT_NEAR(bw::Prefs::GetFloat(ZombieManager::kWorldPowerKey), expected, 1e-4f);
    // A revive and a win in the same scene count nothing more.
    gm->SetGameState(State::InGame);
    gm->SetGameState(State::WinGame);
    EXPECT_EQ(bw::Prefs::GetString(ZombieManager::kHistoryKey), Tens("1.000"));
    EXPECT_NEAR(ZombieManager::WorldZombiePowerLevelCurrent(), expected, 1e-4f);
}

TEST_F(WorldDifficulty, HistoryWritesKeepExactlyTheNewestTen) {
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
    Managers::SceneLoadManager::SetBonusLevelCurrent(Managers::SceneLoadManager::BonusLevel(
        {}, Managers::SceneLoadManager::BonusLevelType::Challenge, 500, "c"));
    bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, 300);
    auto* gm = StartLevel();
    EXPECT_FLOAT_EQ(ZombieManager::Instance()->CurrentEval(), 500);
    gm->SetGameState(State::WinGame);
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
        NewRun();
        scene = bw::SceneManager::CreateScene("Level");
        bw::Prefs::SetFloat(ZombieManager::kMaxEvalKey, c.stored);
        bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, c.power);
        MakeRegistry();
        EXPECT_FLOAT_EQ(bw::Prefs::GetFloat(ZombieManager::kMaxEvalKey), c.after);
    }
}

TEST_F(WorldDifficulty, APowerLevelThatIsNotANumberIsNeverStoredOrUsed) {
    bw::LogCapture log;
    bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(ZombieManager::WorldZombiePowerLevelCurrent(), 100);
    EXPECT_TRUE(log.HasErrorContaining("\"WorldZombiePowerLevelCurrent\" is not a finite number"));
    ZombieManager::SetWorldZombiePowerLevelCurrent(150);
    ZombieManager::SetWorldZombiePowerLevelCurrent(std::numeric_limits<float>::quiet_NaN());
    ZombieManager::SetWorldZombiePowerLevelCurrent(-std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(ZombieManager::WorldZombiePowerLevelCurrent(), 150);
    EXPECT_FLOAT_EQ(bw::Prefs::GetFloat(ZombieManager::kWorldPowerKey), 150);
}

TEST_F(WorldDifficulty, AnEmptyLoadoutEvaluatesToZero) {
    bw::Prefs::SetString(ZombieManager::kHistoryKey, "1,1,1,1,1,1,1,1,1,1");
    auto* registry = MakeRegistry();
    registry->powerSkillCurve = bw::AnimationCurve::Constant(0, 1, 2);
    EXPECT_EQ(registry->EvaluateWorldZombieValues(), 0);
}

std::string Record(const std::string& id, int instanceID, int level) {
    return R"({"<WeaponID>k__BackingField":")" + id + R"(","<WeaponLevel>k__BackingField":)" +
           std::to_string(level) + R"(,"<UpgradeLevel>k__BackingField":0,"<InstanceID>k__BackingField":)" +
           std::to_string(instanceID) +
           R"(,"<KillCount>k__BackingField":0,"<EvolutionLevel>k__BackingField":0,"<MergeLevel>k__BackingField":0,)"
           R"("<CharmID>k__BackingField":"","<HasClearedNewFlag>k__BackingField":true,)"
           R"("<AdditionalBaselineDamage>k__BackingField":0.0})";
}

// The loadout's damage output, weighted so the best weapon counts three times and the worst once, scaled by
// the skill curve at the mean of the last ten results; records without a definition count for nothing.
TEST_F(WorldDifficulty, TheEvaluationWeighsTheLoadoutsBestAndWorstWeapons) {
    using Inventory = Managers::WeaponInventoryManager;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> weapons;  // id, level; slot order
    } cases[] = {
        {"one weapon", {{"pistol_common", 3}}},
        {"three weapons", {{"pistol_common", 3}, {"shotgun_common", 2}, {"sniper_common", 5}}},
        {"a record without definition", {{"pistol_common", 3}, {"gone", 4}, {"shotgun_common", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::string records, slots;
        for (std::size_t i = 0; i < 4; ++i) {
            if (i < c.weapons.size()) {
                records +=
                    (i ? "|" : "") + Record(c.weapons[i].first, static_cast<int>(i), c.weapons[i].second);
                slots += (i ? "," : "") + std::to_string(i);
            } else {
                slots += ",-1";
            }
        }
        bw::Prefs::SetString(Inventory::kWeaponsKey, records);
        bw::Prefs::SetString(Inventory::kLoadoutsKey, R"({"weaponInstanceIDs":[)" + slots + "]}");
        bw::Prefs::SetInt(Inventory::kDefaultWeaponKey, 1);
        bw::Prefs::SetInt(Inventory::kInstanceIdKey, 4);
        bw::Prefs::SetString(ZombieManager::kHistoryKey, "1,1,1,1,1,0,0,0,0,0");
        bw::LogCapture log;
        bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json");
        Frames(1);
        auto* registry = MakeRegistry();
        registry->powerSkillCurve = bw::AnimationCurve::Linear(0, 1, 1, 2);  // skill 0.5: 1.5

        std::vector<float> dps;
        for (const auto& [id, level] : c.weapons) {
            GeneralGameplay::ScriptableWeapon* def = nullptr;
            if (!Inventory::Instance()->TryGetWeaponFromID(id, def)) continue;
            dps.push_back(def->GetWeaponController()->GetCalculatedDPS(level, 0, 0, 0, 0));
        }
        ASSERT_FALSE(dps.empty());
        std::size_t best = 0, worst = 0;
        for (std::size_t i = 1; i < dps.size(); ++i) {
            if (dps[i] > dps[best]) best = i;
            if (dps[i] < dps[worst]) worst = i;
        }
        double sum = 0, count = 0;
        for (std::size_t i = 0; i < dps.size(); ++i) {
            double weight = i == best ? 3 : i == worst ? 1 : 2;
            sum += weight * dps[i];
            count += weight;
        }
        EXPECT_NEAR(registry->EvaluateWorldZombieValues(), sum / count * 0.35 * 1.5, 1e-3);
    }
}

}  // namespace
}  // namespace Brackwater::test
