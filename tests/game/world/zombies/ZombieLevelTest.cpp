/*
 * Loads a real level through the loader scene and runs it frame by frame, once up to its win and
 * once as a check that two runs match. ZombieLevel keeps loads deterministic during each test,
 * StartFirstLevel waits until the managers are up, and Enemies takes a snapshot of the registry.
 * The tests then switch the game to InGame and drive it with damage or a moving player.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/world/zombies/ZombieStateManager.h"
#include "tests/game/world/zombies/ZombiesFixture.h"

namespace Brackwater::test {
namespace {

using Managers::GameManager;
using Managers::SceneLoadManager;
using State = Zombies::ZombieStateManager::ZombieState;

// A real level scene through the loader, with the calls the exit hole will make.
class ZombieLevel : public ZombiesTest {
protected:
    void SetUp() override {
        ZombiesTest::SetUp();
        bw::SceneManager::SetDeterministicLoads(true);
    }
    void TearDown() override {
        // The switch is static and would outlast this fixture, so it is set back here.
        bw::SceneManager::SetDeterministicLoads(false);
        ZombiesTest::TearDown();
    }
    // The first level after the tutorial, loaded and started.
    GameManager* StartFirstLevel() {
        bw::Prefs::SetInt(GameManager::kDoneTutorialKey, 1);
        bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Single);
        // The load gets up to 600 frames; after that the result is null, so callers check it. The
        // loader scene has to be gone too, or a test could act while it is still loaded.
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
    // Copied into a vector so that a caller can kill enemies while looping over the result. The
    // registry must exist.
    std::vector<Enemy*> Enemies() {
        std::vector<Enemy*> all;
        ZombieManager::Instance()
            ->GetZombiesInRadius({}, std::numeric_limits<float>::infinity(), false)
            .CopyTo(all);
        return all;
    }
};

TEST_F(ZombieLevel, KillingEveryZombieFinishesTheLevelAndTheExitWinsIt) {
    GameManager* gm = StartFirstLevel();
    ASSERT_TRUE(gm);
    ASSERT_EQ(bw::SceneManager::GetActiveScene()->Name(), "World1_Level1_1");
    std::vector<Enemy*> enemies = Enemies();
    ASSERT_GE(enemies.size(), 4u);
    gm->SetGameState(GameManager::GameState::InGame);
    Frames(30);
    int finished = 0;
    auto s = ZombieManager::Instance()->OnLevelFinished.Subscribe([&] { ++finished; });
    // Asks for the list again, as the registry may have changed in the 30 frames since the first
    // one. Infinite damage kills at whatever health the registry has set.
    for (Enemy* e : Enemies())
        e->HealthController()->HurtThis(-std::numeric_limits<float>::infinity(), e->transform()->Position(),
                                        {0, 1, 2}, HealthController::DamageType::Base, true);
    EXPECT_EQ(finished, 1);
    Frames(60);
    EXPECT_EQ(ZombieManager::Instance()->RegisteredCount(), 0u);
    gm->WinGame();
    EXPECT_EQ(gm->CurrentGameState(), GameManager::GameState::WinGame);
    EXPECT_NE(bw::Prefs::GetString(ZombieManager::kHistoryKey), "");
}

TEST_F(ZombieLevel, ZombiesChaseTheRunningPlayerTheSameWayOnEveryRun) {
    auto run = [&] {
        // Seeded before the load, so that random draws made while loading repeat as well.
        bw::Random::InitState(7);
        GameManager* gm = StartFirstLevel();
        EXPECT_TRUE(gm);
        // ASSERT_TRUE cannot be used in a lambda that returns a value, so the failure is recorded
        // above and the run ends here with 0.
        if (!gm) return std::uint64_t{0};
        gm->SetGameState(GameManager::GameState::InGame);
        auto* player = Player::PlayerController::Instance();
        for (int f = 0; f < 240; ++f) {
            // Moves the player from z = -15 to -15 + 239 * 0.08 = 4.12, the same way in both runs.
            if (player) player->transform()->SetPosition({0, 0, -15.0f + f * 0.08f});
            Frames(1);
        }
        int chasing = 0;
        for (Enemy* e : Enemies())
            if (e->ZombieStateManager() && e->ZombieStateManager()->State() == State::Chasing) ++chasing;
        EXPECT_GT(chasing, 0);
        return bw::Engine::StateHash();
    };
    std::uint64_t first = run();
    Restart();
    std::uint64_t second = run();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace Brackwater::test
