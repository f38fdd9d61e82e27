/*
 * Covers how zombies are set up in a level: cloning for a bonus weapon, the start and end of a
 * boss, and the player's stop during a boss introduction. Tests set the elite and boss flags right
 * after creation and then step frames, so that the zombies start with the flags in place. Results
 * are read from the registry's count, the game manager, Prefs and the analytics record.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Template.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerMovementController.h"
#include "tests/game/world/zombies/ZombieWorldFixture.h"

namespace Brackwater::test {
namespace {

class ZombieAssembly : public ZombieWorldTest {};

TEST_F(ZombieAssembly, ABonusWeaponClonesOnlyPlainZombiesAndTheCopiesRegister) {
    Bake();
    for (int i = 0; i < 3; ++i) MakeZombie({i * 2.0f, 0, 0});
    MakeZombie({0, 0, 4})->isElite = true;
    MakeZombie({0, 0, 8})->isBoss = true;
    MakeEnemy({6, 0, 6});
    MakeEnemy({-6, 0, 6});
    Frames(2);
    ASSERT_EQ(registry->RegisteredCount(), 7u);
    // A factor of 1 asks for no extra zombies, so the count has to stay at 7.
    registry->MultiplyZombieNumber(1.0f);
    Frames(2);
    EXPECT_EQ(registry->RegisteredCount(), 7u);
    registry->MultiplyZombieNumber(1.5f);  // ceil(0.5 x 7) = 4 copies of the three plain ones
    // The number of copies is worked out from all 7 registered enemies, but only the 3 plain
    // zombies are copied, so at least one of them is cloned more than once.
    Frames(2);
    EXPECT_EQ(registry->RegisteredCount(), 11u);
    int plain = 0;
    for (auto* z : bw::FindObjectsOfType<Zombie>())
        if (!z->IsBoss() && !z->IsElite()) ++plain;
    // 3 originals and 4 copies; a cloned boss or elite would leave this short.
    EXPECT_EQ(plain, 7);
}

TEST_F(ZombieAssembly, ABossWaitsForPlayAndMarksTheFirstBossLevelLeftOnce) {
    Bake();
    MakePlayer({0, 0, -10});
    Frames(2);
    StartPlay();
    Zombie* boss = MakeZombie({0, 0, 10});
    boss->isBoss = true;
    Frames(3);
    EXPECT_TRUE(gameManager->IsBoss());
    // It started during play: it waits for the next change to play.
    EXPECT_EQ(boss->ZombieStateManager()->State(), ZState::Chasing);
    // Idle is forced by hand so that the Chasing seen next can only come from the change of game
    // state.
    boss->ZombieStateManager()->SetState(ZState::Idle);
    gameManager->SetGameState(GState::InGame);
    EXPECT_EQ(boss->ZombieStateManager()->State(), ZState::Chasing);
    bw::Object::Destroy(boss->gameObject());
    Frames(1);
    // The key is written when the boss goes, and it is what keeps the second boss from sending
    // another checkpoint.
    EXPECT_EQ(bw::Prefs::GetInt(Zombie::kFirstBossKey), 1);
    Zombie* second = MakeZombie({0, 0, 10});
    second->isBoss = true;
    Frames(3);
    bw::Object::Destroy(second->gameObject());
    Frames(1);
    int checkpoints = 0;
    // The comparison adds 1 for a matching line and 0 for another.
    for (const auto& line : Analytics("checkpoint")) checkpoints += line["id"] == "FirstBoss";
    EXPECT_EQ(checkpoints, 1);
}

// The introduction stops the player until it ends; a boss that goes before then must not take the stop
// with it for good.
TEST_F(ZombieAssembly, ABossGoneMidIntroductionLeavesThePlayerFree) {
    Bake();
    bw::GameObject* player =
        bw::Template::Instantiate("templates/player/Player.json", {0, 0, -10}, bw::Quaternion::Identity());
    ASSERT_NE(player, nullptr);
    auto* movement = player->GetComponent<Player::PlayerMovementController>();
    ASSERT_NE(movement, nullptr);
    Frames(2);
    struct Case {
        const char* name;
        void (*lose)(bw::GameObject*);
    };
    const Case cases[] = {
        {"destroyed", [](bw::GameObject* go) { bw::Object::Destroy(go); }},
        {"deactivated", [](bw::GameObject* go) { go->SetActive(false); }},
    };
    // Both cases share one player, so a stop left behind by the first would also spoil the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zombie* boss = MakeZombie({0, 0, 10});
        boss->isBoss = true;
        Frames(3);
        // Without this the checks below would pass even if no introduction had ever stopped the
        // player.
        ASSERT_TRUE(movement->IsStopped());  // the introduction runs
        c.lose(boss->gameObject());
        Frames(1);
        EXPECT_FALSE(movement->IsStopped());
        EXPECT_TRUE(movement->CanMove());
    }
}

}  // namespace
}  // namespace Brackwater::test
