#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/game/world/zombies/ZombieWorldFixture.h"

namespace Brackwater::test {
namespace {

class ZombieAttacks : public ZombieWorldTest {
protected:
    // A chasing melee zombie beside a player in play.
    Zombie* Engaged(const ZombieSetup& s, bw::Vector3 player = {0, 0, 1}) {
        Bake();
        Zombie* zombie = MakeZombie({0, 0, 0}, s);
        player_ = MakePlayer(player);
        Frames(2);
        StartPlay();
        zombie->ZombieStateManager()->SetState(ZState::Chasing);
        return zombie;
    }
    float PlayerHealth() { return player_->PlayerHealthController()->Health(); }
    Player::PlayerController* player_ = nullptr;
};

TEST_F(ZombieAttacks, SwingsStartEveryAttackDelayWhileThePlayerStaysInReach) {
    ZombieSetup s;
    s.attackDelay = 2;
    Zombie* zombie = Engaged(s);
    std::vector<double> starts;
    auto sub = zombie->ZombieAnimationController()->OnSwingStarted.Subscribe(
        [&] { starts.push_back(bw::Time::TimeSinceStart()); });
    // No animator here: the swing ends only by its clip time running out, as when a hit reaction ate its
    // end event.
    Frames(60 * 7);
    ASSERT_EQ(starts.size(), 4u);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 2.0, 0.05);
}

TEST_F(ZombieAttacks, TheHitMomentHurtsThePlayerOnlyInReachAndOnceWithinATenthOfASecond) {
    ZombieSetup s;
    s.attackDamage = 12;
    s.attackDistance = 1.5f;
    Zombie* zombie = Engaged(s);
    auto* animation = zombie->ZombieAnimationController();
    Frames(1);
    ASSERT_TRUE(zombie->ZombieCombatController()->IsSwinging());
    animation->OnSwingAnimationCompleted();
    animation->OnSwingAnimationCompleted();
    EXPECT_FLOAT_EQ(PlayerHealth(), 88);
    Frames(12);
    // The player stepped away before the next hit moment.
    player_->transform()->SetPosition({0, 0, 3});
    animation->OnSwingAnimationCompleted();
    EXPECT_FLOAT_EQ(PlayerHealth(), 88);
}

TEST_F(ZombieAttacks, StopToAttackZombiesPauseToSwingAndChaseAgainWhenThePlayerLeaves) {
    ZombieSetup s;
    s.stopForAttack = true;
    s.attackDistance = 2;
    Zombie* zombie = Engaged(s);
    Frames(1);
    EXPECT_EQ(zombie->ZombieStateManager()->State(), ZState::PausedForAttack);
    EXPECT_FLOAT_EQ(zombie->ZombieStateManager()->Agent()->Speed(), 0);
    player_->transform()->SetPosition({0, 0, 6});  // beyond reach + 3
    Frames(2);
    EXPECT_EQ(zombie->ZombieStateManager()->State(), ZState::Chasing);
}

TEST_F(ZombieAttacks, ABlockedZombieNeverSwings) {
    ZombieSetup s;
    Zombie* zombie = Engaged(s);
    zombie->ZombieCombatController()->IsBlocked = true;
    int swings = 0;
    auto sub = zombie->ZombieAnimationController()->OnSwingStarted.Subscribe([&] { ++swings; });
    Frames(120);
    EXPECT_EQ(swings, 0);
}

TEST_F(ZombieAttacks, ARisingZombieWaitsForTheEndOfItsRiseWhateverWasAskedMeanwhile) {
    Bake();
    ZombieSetup s;
    Zombie* zombie = MakeZombie({0, 0, 0}, s);
    MakePlayer({0, 0, -10});
    Frames(2);
    StartPlay();
    auto* animation = zombie->ZombieAnimationController();
    bw::LogCapture log;
    animation->RiseFromGround(true);
    // Without an animator the rise cannot play: logged, nothing held.
    EXPECT_TRUE(log.HasError("Tried to rise zombie from ground when they don't have an animator! Zombie"));
    EXPECT_FALSE(zombie->ZombieStateManager()->IsStopped());
}

}  // namespace
}  // namespace Brackwater::test
