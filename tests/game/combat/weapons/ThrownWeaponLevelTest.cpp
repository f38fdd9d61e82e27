#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/projectiles/ExplosionController.h"
#include "game/combat/projectiles/ThrowableBombController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "tests/game/world/zombies/ZombiesFixture.h"

namespace Brackwater::test {
namespace {

using Managers::GameManager;
using Managers::SceneLoadManager;
using Inventory = Managers::WeaponInventoryManager;

// The first level through the loader with one stored weapon on the belt.
class ThrownWeaponLevel : public ZombiesTest {
protected:
    void SetUp() override {
        ZombiesTest::SetUp();
        bw::SceneManager::SetDeterministicLoads(true);
    }
    void TearDown() override {
        bw::SceneManager::SetDeterministicLoads(false);
        ZombiesTest::TearDown();
    }
    static void StoreOnlyWeapon(const std::string& id) {
        bw::Prefs::SetInt(GameManager::kDoneTutorialKey, 1);
        bw::Prefs::SetInt(Inventory::kDefaultWeaponKey, 1);
        bw::Prefs::SetInt(Inventory::kInstanceIdKey, 1);
        bw::Prefs::SetString(
            Inventory::kWeaponsKey,
            "{\"<WeaponID>k__BackingField\":\"" + id +
                "\",\"<WeaponLevel>k__BackingField\":5,\"<UpgradeLevel>k__BackingField\":0,"
                "\"<InstanceID>k__BackingField\":0,\"<KillCount>k__BackingField\":0,"
                "\"<EvolutionLevel>k__BackingField\":0,\"<MergeLevel>k__BackingField\":0,"
                "\"<CharmID>k__BackingField\":\"\",\"<HasClearedNewFlag>k__BackingField\":true,"
                "\"<AdditionalBaselineDamage>k__BackingField\":0.0}");
        bw::Prefs::SetString(Inventory::kLoadoutsKey,
                             "{\"weaponInstanceIDs\":[0,-1,-1,-1]}|{\"weaponInstanceIDs\":[-1,-1,-1,-1]}|"
                             "{\"weaponInstanceIDs\":[-1,-1,-1,-1]}|{\"weaponInstanceIDs\":[-1,-1,-1,-1]}");
    }
    GameManager* StartFirstLevel() {
        bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Single);
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            GameManager* gm = GameManager::Instance();
            if (gm && gm->HasStarted() && ZombieManager::Instance() &&
                ZombieManager::Instance()->HasStarted() &&
                !bw::SceneManager::GetSceneByName(SceneLoadManager::kLoaderScene))
                return gm;
        }
        return nullptr;
    }
    // The player walks up the level throwing at what it meets; the number of frames with a bomb in the air
    // and with a blast alive show that the weapon was used.
    std::uint64_t Run(const std::string& weapon, int& flightFrames, int& blastFrames) {
        StoreOnlyWeapon(weapon);
        bw::Random::InitState(11);
        GameManager* gm = StartFirstLevel();
        EXPECT_TRUE(gm);
        if (!gm) return 0;
        gm->SetGameState(GameManager::GameState::InGame);
        auto* player = Player::PlayerController::Instance();
        flightFrames = blastFrames = 0;
        for (int f = 0; f < 420; ++f) {
            if (player) player->transform()->SetPosition({0, 0, -15.0f + f * 0.03f});
            Frames(1);
            if (!bw::FindObjectsOfType<Player::ThrowableBombController>().empty()) ++flightFrames;
            if (!bw::FindObjectsOfType<ExplosionController>().empty()) ++blastFrames;
        }
        return bw::Engine::StateHash();
    }
};

TEST_F(ThrownWeaponLevel, AScriptedFightWithALobbedWeaponRepeatsExactly) {
    // The physics world lives for the whole process and keeps its solver and broadphase state across
    // engine resets, so the process's first level run settles a few bodies differently from later ones:
    // one run first, so the two compared runs start alike.
    int flights = 0, blasts = 0;
    Run("grenade_epic", flights, blasts);
    Restart();
    for (const char* weapon : {"grenadelauncher_epic", "grenade_epic"}) {
        SCOPED_TRACE(weapon);
        const std::uint64_t first = Run(weapon, flights, blasts);
        EXPECT_GT(flights, 0);
        EXPECT_GT(blasts, 0);
        Restart();
        int flightsAgain = 0, blastsAgain = 0;
        const std::uint64_t second = Run(weapon, flightsAgain, blastsAgain);
        EXPECT_EQ(first, second);
        EXPECT_EQ(flights, flightsAgain);
        EXPECT_EQ(blasts, blastsAgain);
        Restart();
    }
}

}  // namespace
}  // namespace Brackwater::test
