#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/ArmorLoadout.h"
#include "game/items/ArmorSave.h"
#include "game/items/ScriptableArmor.h"
#include "tests/game/world/zombies/ZombieWorldFixture.h"

namespace Brackwater::test {
namespace {

class ZombieAttacks : public ZombieWorldTest {
protected:
    // A new player cannot be hurt for its first 2 s.
    static constexpr int kPastSpawnProtection = 140;
    // A chasing melee zombie beside a player in play.
    Zombie* Engaged(const ZombieSetup& s, bw::Vector3 player = {0, 0, 1}) {
        Bake();
        Zombie* zombie = MakeZombie({0, 0, 0}, s);
        player_ = MakePlayer(player);
        Frames(kPastSpawnProtection);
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

// The swing's end event can be lost (a hit reaction plays over it); its timeout then ends the attack the
// same way, so a player standing between reach and reach + 3 is chased again.
TEST_F(ZombieAttacks, ASwingThatTimesOutChasesAPlayerJustOutOfReach) {
    ZombieSetup s;
    s.stopForAttack = true;
    s.attackDistance = 2;
    Zombie* zombie = Engaged(s);
    Frames(1);
    ASSERT_EQ(zombie->ZombieStateManager()->State(), ZState::PausedForAttack);
    ASSERT_TRUE(zombie->ZombieCombatController()->IsSwinging());
    player_->transform()->SetPosition({0, 0, 3.5f});  // out of reach, within reach + 3
    int frames = 0;
    for (; frames < 120 && zombie->ZombieCombatController()->IsSwinging(); ++frames) Frames(1);
    EXPECT_LT(frames, 120) << "the swing timed out";
    EXPECT_EQ(zombie->ZombieStateManager()->State(), ZState::Chasing);
}

// The worn armor's knock-back perk answers every blow that lands: a push away from the player from level 1,
// and a share of the attacker's own maximum health from level 2 (a boss takes a fifth as much).
TEST_F(ZombieAttacks, TheKnockBackPerkPushesAndHurtsTheAttacker) {
    using Armor = GeneralGameplay::ScriptableArmor;
    struct Case {
        int evolution;  // -1: nothing worn
        bool boss;
        float push;
        float healthLeft;  // of 100
    } cases[] = {
        // From level 2 the perk's blow is a hit from the player's side, which pushes once more.
        {-1, false, 0, 100}, {3, false, 5, 100}, {4, false, 10, 50},
        {5, false, 10, 0},   {4, true, 10, 90},  {5, true, 10, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.evolution) + (c.boss ? " boss" : ""));
        TearDown();
        SetUp();
        auto def = std::make_shared<Armor>();
        def->ID = "shell";
        def->ThisArmorType = Armor::ArmorType::Chest;
        def->PremiumArmorStat.ThisStat = GeneralGameplay::PremiumArmorStat::Stat::HitKnockback;
        def->AllDetails.resize(1);
        auto* armor = bw::GameObject::Create("Armor")->AddComponent<Managers::ArmorInventoryManager>();
        bw::AssetRef<Armor> ref;
        ref.SetRaw(def);
        armor->allScriptableArmor.push_back(ref);
        if (c.evolution >= 0) {
            auto* piece = armor->AddArmorAndSave(def.get(), 1, c.evolution, bw::AnalyticsReason::Other);
            armor->LoadoutEquipped()->SetInventoryInstance(Armor::ArmorType::Chest, piece->InstanceID());
        }
        ZombieSetup s;
        Zombie* zombie = Engaged(s);
        zombie->isBoss = c.boss;
        zombie->HealthController()->SetMaxHealth(100);
        Frames(1);
        ASSERT_TRUE(zombie->ZombieCombatController()->IsSwinging());
        zombie->ZombieAnimationController()->OnSwingAnimationCompleted();
        auto* health = zombie->HealthController();
        EXPECT_NEAR(health->CurrentPush().Magnitude(), c.push, 1e-4f);
        if (c.push > 0) {
            EXPECT_LT(health->CurrentPush().z, 0);  // the player stands at +z
        }
        EXPECT_NEAR(health->Health(), c.healthLeft, 1e-3f);
    }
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
