/*
 * Checks how the player's health starts, falls and ends: maximum from armor and perk, spawn
 * protection, dodging, pushes, death, falling out of the level and the hub without health. Each
 * test sets up level, armor and stored values first, then spawns and steps frames. Tests that need
 * a hit to land first wait 125 frames, just past the two seconds of protection.
 */
#include <cmath>
#include <limits>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerGFXController.h"
#include "tests/game/combat/player/PlayerHealthFixture.h"

namespace Brackwater::Player::test {
namespace {

using bw::Vector3;

struct StartCase {
    const char* name;
    float armorHealth;  // added to the base of 100; 0 wears nothing
    int moreHealthLevel;
    // Health stored before the spawn; empty means nothing is stored and the player starts at the
    // maximum.
    std::optional<int> healthOn;
    float max, health;
};

class PlayerStartHealth : public PlayerHealthTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PlayerStartHealth, MaximumFromArmorAndPerkAndHealthFromTheStore) {
    const StartCase& c = GetParam();
    StartLevel();
    if (c.armorHealth != 0 || c.moreHealthLevel != 0)
        Wear(Stat::Health, false, c.armorHealth, Perk::MoreHealth, c.moreHealthLevel);
    // Has to be stored before Spawn, since the starting health is worked out from it.
    if (c.healthOn) bw::Prefs::SetInt(PlayerHealthController::kHealthOnKey, *c.healthOn);
    Spawn();
    EXPECT_FLOAT_EQ(health->MaxHealth(), c.max);
    EXPECT_FLOAT_EQ(health->Health(), c.health);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerStartHealth,
    ::testing::Values(StartCase{"nothing", 0, 0, std::nullopt, 100, 100},
                      StartCase{"perk2_stored_below", 50, 2, 90, 180, 90},
                      StartCase{"perk2_stored_above", 50, 2, 500, 180, 180},
                      StartCase{"perk1", 0, 1, std::nullopt, 110, 110},
                      StartCase{"perk3", 0, 3, std::nullopt, 130, 130},
                      StartCase{"fraction_not_rounded_up_past_max", 10.4f, 0, std::nullopt, 110.4f, 110.4f}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerHealthTest, ImmuneForTwoSecondsAfterEachSpawn) {
    StartLevel();
    Spawn();
    Frames(1);
    EXPECT_TRUE(health->IsImmune());
    Hurt(30);
    EXPECT_FLOAT_EQ(health->Health(), 100);
    Frames(110);  // 1.85 s
    Hurt(30);
    EXPECT_FLOAT_EQ(health->Health(), 100);
    // 123 frames since the spawn, or 2.05 s, so the protection has just ended.
    Frames(12);
    EXPECT_FALSE(health->IsImmune());
    Hurt(30);
    EXPECT_FLOAT_EQ(health->Health(), 70);
}

TEST_F(PlayerHealthTest, DodgeChanceFromTheAvoidDamagePerk) {
    const float expected[] = {0, 0.1f, 0.2f, 0.35f};
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        Restart();
        MakeFloor();
        StartLevel();
        // Restart drops the scene with the old armor manager; null makes Wear create a new one.
        armor = nullptr;
        if (level > 0) Wear(Stat::Luck, true, 0, Perk::AvoidDamage, level);
        Spawn();
        Frames(1);
        EXPECT_FLOAT_EQ(health->DodgeChance(), expected[level]);
    }
}

TEST_F(PlayerHealthTest, DodgedHitsStillReactAndAboutAThirdAreDodged) {
    StartLevel();
    Wear(Stat::Luck, true, 0, Perk::AvoidDamage, 3);
    Spawn();
    Frames(125);
    ASSERT_FALSE(health->IsImmune());
    int dodged = 0;
    const int hits = 400;
    for (int i = 0; i < hits; ++i) {
        // Pushes add up, so pushing by the opposite of the current push brings it to zero before
        // each hit.
        movement->PushThis(movement->CurrentPush() * -1.0f);
        Hurt(1, {1, 0, 0});
        // A full push for this velocity is 15, and it is required of dodged hits too.
        ASSERT_GT(movement->CurrentPush().x, 14.0f) << "hit " << i;
        if (health->Health() == 100) ++dodged;
        // Brings a landed hit back to 100, so that the next pass can again tell a dodge by full
        // health.
        health->HealThis(1);
    }
    // With 400 hits the standard deviation is about 0.024, so 0.08 allows more than three of them.
    EXPECT_NEAR(dodged / static_cast<float>(hits), 0.35f, 0.08f);
}

// The push is 15 times the velocity with y dropped, and its length is kept: {0.5, 3, -2} gives
// {7.5, 0, -30}. A hit straight down pushes nowhere.
TEST_F(PlayerHealthTest, AHitPushesAlongItsHorizontalDirection) {
    struct Case {
        Vector3 velocity, push;
    } cases[] = {{{1, 0, 0}, {15, 0, 0}}, {{0, -5, 0}, {0, 0, 0}}, {{0.5f, 3, -2}, {7.5f, 0, -30}}};
    StartLevel();
    Spawn();
    Frames(125);
    for (const Case& c : cases) {
        movement->PushThis(movement->CurrentPush() * -1.0f);
        Hurt(1, c.velocity);
        EXPECT_NEAR((movement->CurrentPush() - c.push).Magnitude(), 0, 1e-4f);
    }
}

TEST_F(PlayerHealthTest, DeathLosesTheLevelAndLeavesARagdoll) {
    StartLevel();
    Spawn({3, 0, 4});
    Frames(125);
    // Fetched before the death, because the model leaves the player then and outlives it as the
    // ragdoll.
    bw::GameObject* model = anim->playerGFX()->gameObject();
    bw::Ref<bw::GameObject> playerRef = player;
    // Infinite damage kills whatever the maximum health is.
    health->HurtThis(-std::numeric_limits<float>::infinity(), {3, 1, 4}, {0, 0, 5},
                     HealthController::DamageType::Base, false);
    EXPECT_EQ(manager->CurrentGameState(), Managers::GameManager::GameState::FailGame);
    // The player is destroyed by a later frame, so its position can still be read here.
    EXPECT_NEAR((PlayerHealthController::DiePosition - player->transform()->Position()).Magnitude(), 0,
                1e-5f);
    EXPECT_EQ(model->transform()->Parent(), nullptr);
    Frames(2);
    EXPECT_FALSE(playerRef);
    EXPECT_EQ(PlayerController::Instance(), nullptr);
    EXPECT_EQ(model->GetComponent<bw::Animator>(), nullptr);
    auto* body = model->GetComponentInChildren<bw::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic());
    Frames(60);
    EXPECT_LT(model->transform()->Find("Hips")->Position().y, 0.9f);  // it falls over
}

TEST_F(PlayerHealthTest, FallingOutOfTheLevelReturnsToTheSpawnPointKeepingTheFallSpeed) {
    StartLevel();
    Spawn({2, 5, 1});
    Frames(1);
    auto* body = player->GetComponent<bw::Rigidbody>();
    // Far from the spawn point on x and z, so the return shows on both axes.
    player->transform()->SetPosition({40, -15.5f, 40});
    body->SetVelocity({0, -12, 0});
    Frames(1);
    EXPECT_NEAR(player->transform()->Position().x, 2, 0.01f);
    EXPECT_NEAR(player->transform()->Position().z, 1, 0.01f);
    EXPECT_LT(body->Velocity().y, -11.0f);
}

TEST_F(PlayerHealthTest, InTheHubTheHealthRemovesItselfAndTheLootSphereStays) {
    Wear(Stat::LootRange, true, 0.5f);
    Spawn();
    Frames(2);
    // Looked up again, since the fixture's health pointer no longer refers to a live part.
    EXPECT_EQ(player->GetComponent<PlayerHealthController>(), nullptr);
    EXPECT_EQ(PlayerController::Instance()->PlayerHealthController(), nullptr);
    auto* interaction = player->GetComponent<PlayerInteractionController>();
    ASSERT_NE(interaction->LootCollectionSphere(), nullptr);
    // A base radius of 2.5 with 50 percent more range gives 3.75.
    EXPECT_FLOAT_EQ(interaction->LootCollectionSphere()->Radius(), 2.5f * 1.5f);
}

}  // namespace
}  // namespace Brackwater::Player::test
