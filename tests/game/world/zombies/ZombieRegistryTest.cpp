/*
 * Checks what the zombie registry does to enemies that join, leave or are looked up, in small
 * scenes built by hand. A test makes the registry, then enemies, and runs a frame so that they
 * register; after that it hurts, disables or destroys them and reads the events, the count or a
 * radius query. Stored values such as the world power have to be written before the registry is
 * made. Two tests leave the registry out to see how an enemy behaves alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "tests/game/world/zombies/ZombiesFixture.h"

namespace Brackwater::test {
namespace {

using State = Managers::GameManager::GameState;
using Bonus = Managers::SceneLoadManager::BonusLevel;

class ZombieRegistry : public ZombiesTest {};

// One row of the registration table: power, lastLevelResult, bonusTarget and baseHealth go in,
// maxHealth and push are expected out.
struct RegistrationCase {
    const char* name;
    float power;
    int lastLevelResult;
    float bonusTarget;  // NaN: no bonus level
    float baseHealth;
    float maxHealth;
    float push;
};

// No inventory in these scenes, so the loadout's power is 0 and x equals the evaluation.
TEST_F(ZombieRegistry, RegistrationSetsHealthAndKnockBackFromTheWorldPower) {
    const float none = std::numeric_limits<float>::quiet_NaN();
    // With a base of 100 the expected maximum equals x but is at least 60, and push is 1 - x /
    // 1000, at least 0. A power of 400 after a loss gives x = 400 * 0.75 = 300, so 300 health and
    // a push of 0.7. The lower limit of 60 does not touch push: x = 20 still gives 0.98.
    const RegistrationCase cases[] = {
        {"won at 100 keeps the base", 100, 1, none, 100, 100, 0.9f},
        {"a loss takes three quarters", 400, 0, none, 100, 300, 0.7f},
        {"an evaluation of 250", 250, 1, none, 100, 250, 0.75f},
        {"never below 60", 20, 1, none, 100, 60, 0.98f},
        {"x over 1000 pushes nothing", 1500, 1, none, 100, 1500, 0},
        {"a mission target wins over the world", 100, 1, 800, 100, 800, 0.2f},
        {"a target of -1 uses the world", 400, 0, -1, 100, 300, 0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The registry, the stored values and the bonus level must not carry over from the row
        // before, so each row starts with a new run and its own scene.
        NewRun();
        scene = bw::SceneManager::CreateScene("Level");
        // NaN differs from itself, so the missing target has to be found with isnan and not with a
        // comparison.
        if (!std::isnan(c.bonusTarget))
            Managers::SceneLoadManager::SetBonusLevelCurrent(
                Bonus({}, Managers::SceneLoadManager::BonusLevelType::Mission, c.bonusTarget, "m1"));
        bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, c.power);
        bw::Prefs::SetInt(ZombieManager::kLastLevelResultKey, c.lastLevelResult);
        MakeRegistry();
        Enemy* enemy = MakeEnemy({}, c.baseHealth);
        Frames(1);
        ASSERT_EQ(ZombieManager::Instance()->RegisteredCount(), 1u);
        EXPECT_FLOAT_EQ(enemy->HealthController()->MaxHealth(), c.maxHealth);
        // Registration also refills the enemy: its health follows the new maximum and does not
        // stay at the base.
        EXPECT_FLOAT_EQ(enemy->HealthController()->Health(), c.maxHealth);
        EXPECT_NEAR(enemy->HealthController()->DamageMovementMultiplier(), c.push, 1e-5f);
    }
}

// The world power of 400 gives a push of 1 - 0.4 = 0.6. The copy is taken from an enemy that
// already has these values and then registers itself, so applying the power to the copied numbers
// would change them twice, for example to 0.6 * 0.6 = 0.36.
TEST_F(ZombieRegistry, ACopyOfARegisteredEnemyStartsFromTheTemplatesKnockBack) {
    bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, 400);
    MakeRegistry();
    Enemy* enemy = MakeEnemy();
    Frames(1);
    ASSERT_NEAR(enemy->HealthController()->DamageMovementMultiplier(), 0.6f, 1e-5f);
    bw::GameObject* copy = bw::Instantiate(enemy->gameObject());
    Frames(1);
    EXPECT_NEAR(copy->GetComponent<EnemyHealth>()->DamageMovementMultiplier(), 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(copy->GetComponent<EnemyHealth>()->MaxHealth(), 400);
}

TEST_F(ZombieRegistry, TheLastRemovalFinishesTheLevelBeforeCountingTheKill) {
    auto* registry = MakeRegistry();
    Enemy* a = MakeEnemy({0, 0, 0});
    Enemy* b = MakeEnemy({1, 0, 0});
    Frames(1);
    std::vector<std::string> events;
    auto s1 = registry->OnLevelFinished.Subscribe([&] { events.push_back("finished"); });
    auto s2 = registry->OnZombieKilled.Subscribe([&] { events.push_back("killed"); });

    // No frame runs between the hit and the check, so the events have to be raised inside
    // HurtThis. One enemy is still registered here, so the level is not finished yet.
    a->HealthController()->HurtThis(-1000, {}, {}, HealthController::DamageType::Base, false);
    EXPECT_EQ(events, (std::vector<std::string>{"killed"}));
    b->HealthController()->HurtThis(-1000, {}, {}, HealthController::DamageType::Base, false);
    EXPECT_EQ(events, (std::vector<std::string>{"killed", "finished", "killed"}));
    // The kill destroys both at the end of the frame: their disable and destroy raise OnKilled again.
    Frames(1);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(registry->RegisteredCount(), 0u);
}

TEST_F(ZombieRegistry, ADisabledEnemyLeavesTheRegistryOnce) {
    auto* registry = MakeRegistry();
    Enemy* a = MakeEnemy();
    MakeEnemy({5, 0, 0});
    Frames(1);
    int killed = 0;
    auto s = registry->OnZombieKilled.Subscribe([&] { ++killed; });
    // Disabling counts as a kill although no health was lost, and it takes effect inside the call,
    // as no frame runs here. Switching the enemy on and off again must not count it twice.
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(registry->RegisteredCount(), 1u);
}

// Walks the range once and keeps the names in the order visited, so a comparison checks both
// content and order.
std::vector<std::string> Names(Managers::ZombieManager::ZombieRange range) {
    std::vector<std::string> names;
    for (auto* e : range) names.push_back(e->gameObject()->Name());
    return names;
}

TEST_F(ZombieRegistry, RadiusQueriesSkipTheDeadAndSortNearestFirstKeepingTies) {
    auto* registry = MakeRegistry();
    MakeEnemy({4, 0, 0}, 100, "far");
    MakeEnemy({0, 0, 2}, 100, "tieA");
    MakeEnemy({2, 0, 0}, 100, "tieB");
    Enemy* gone = MakeEnemy({1, 0, 0}, 100, "gone");
    MakeEnemy({0, 3, 0}, 100, "up");
    MakeEnemy({10, 0, 0}, 100, "outside");
    Frames(1);
    // At distance 1 this enemy would lead the sorted results if the query still returned it.
    bw::Object::DestroyImmediate(gone->gameObject());

    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float radius;
        bool sorted;
        std::vector<std::string> names;
    } cases[] = {
        {4, true, {"tieA", "tieB", "up", "far"}},
        {4, false, {"far", "tieA", "tieB", "up"}},
        {2, true, {"tieA", "tieB"}},
        {1.99f, true, {}},
        {inf, true, {"tieA", "tieB", "up", "far", "outside"}},
        {-1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.radius) + (c.sorted ? " sorted" : " unsorted"));
        EXPECT_EQ(Names(registry->GetZombiesInRadius({}, c.radius, c.sorted)), c.names);
    }
}

TEST_F(ZombieRegistry, ARadiusQueryReadsTheRegistryWhenWalkedAndSurvivesKillsDuringTheWalk) {
    auto* registry = MakeRegistry();
    MakeEnemy({1, 0, 0}, 100, "a");
    Frames(1);
    // The range is made while "a" is the sole enemy and is walked after "b" has joined.
    auto range = registry->GetZombiesInRadius({}, 5, true);
    MakeEnemy({2, 0, 0}, 100, "b");
    Frames(1);
    // Nested walks and kills inside the walk: every enemy is visited once, the killed one after its death
    // is skipped.
    std::vector<std::string> seen;
    for (auto* e : range) {
        seen.push_back(e->gameObject()->Name());
        // The inner walk runs over the same registry while the outer one is still open. It
        // destroys "b" at once, before the outer walk could get to it.
        for (auto* other : registry->GetZombiesInRadius({}, 5, false))
            if (other != e) bw::Object::DestroyImmediate(other->gameObject());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
    EXPECT_EQ(Names(registry->GetZombiesInRadius({}, 5, true)), (std::vector<std::string>{"a"}));
}

TEST_F(ZombieRegistry, AnEmptyLevelFinishesAfterFiveSeconds) {
    auto* registry = MakeRegistry();
    int finished = 0;
    auto s = registry->OnLevelFinished.Subscribe([&] { ++finished; });
    // At 60 frames a second the limit of 5 seconds falls on frame 300, between the checks at 290
    // and 310. The 600 frames after that show that the level does not finish again.
    Frames(290);  // 4.83 s
    EXPECT_EQ(finished, 0);
    Frames(20);
    EXPECT_EQ(finished, 1);
    Frames(600);
    EXPECT_EQ(finished, 1);
}

TEST_F(ZombieRegistry, AnEnemyWithoutARegistryLogsAndStaysHurtable) {
    bw::LogCapture log;
    Enemy* enemy = MakeEnemy();
    Frames(1);
    EXPECT_TRUE(
        log.HasError("TargetableEnemyController: no ZombieManager in the scene; Enemy is not registered"));
    // With no registry to scale it, the enemy keeps its base health of 100, and the hit of 30
    // leaves 70.
    EXPECT_FLOAT_EQ(enemy->HealthController()->MaxHealth(), 100);
    enemy->HealthController()->HurtThis(-30, {}, {}, HealthController::DamageType::Base, false);
    EXPECT_FLOAT_EQ(enemy->HealthController()->Health(), 70);
}

TEST_F(ZombieRegistry, TheTargetDummyTemplateRegistersOnTheEnemyLayer) {
    auto* registry = MakeRegistry();
    bw::GameObject* dummy = bw::Template::Instantiate("templates/zombies/TargetDummy.json");
    ASSERT_TRUE(dummy);
    Frames(1);
    EXPECT_EQ(dummy->Layer(), 7);
    EXPECT_EQ(registry->RegisteredCount(), 1u);
    auto* enemy = dummy->GetComponent<Enemy>();
    // Both transforms have to be wired up by the template itself, as nothing in this test sets
    // them.
    ASSERT_TRUE(enemy->BulletTargetTransform());
    EXPECT_TRUE(enemy->HealthController()->SkullSpawnTransform());
}

TEST_F(ZombieRegistry, TheAimPointMovesThroughTheTargetAwayFromThePlayer) {
    bw::GameObject* dummy = bw::Template::Instantiate("templates/zombies/TargetDummy.json");
    dummy->transform()->SetPosition({0, 0, 10});
    bw::GameObject* player = bw::GameObject::Create("Player");
    player->SetActive(false);
    player->AddComponent<Player::PlayerController>();
    player->SetActive(true);
    bw::LogCapture log;  // no registry here
    Frames(1);
    auto* enemy = dummy->GetComponent<Enemy>();
    bw::Vector3 start = enemy->BulletTargetTransform()->LocalPosition();
    player->transform()->SetPosition({3, 5, 6});
    Frames(1);
    EXPECT_EQ(enemy->BulletTargetTransform()->LocalPosition(), start);  // only the current target moves
    enemy->SetDoAdjustTargeter(true);
    Frames(1);
    // From the player at (3, 5, 6) to the target at (0, 0, 10) the flat direction is (-3, 0, 4),
    // of length 5. Scaled to 2 units this is (-1.2, 0, 1.6); the height difference is ignored.
    bw::Vector3 moved = enemy->BulletTargetTransform()->LocalPosition() - start;
    EXPECT_NEAR(moved.x, -1.2f, 1e-4f);
    EXPECT_NEAR(moved.y, 0, 1e-4f);
    EXPECT_NEAR(moved.z, 1.6f, 1e-4f);
    enemy->SetDoAdjustTargeter(false);
    // From here the direction would be straight along z and the x offset 0. It stays at -1.2,
    // because the point is left where it was once the enemy is no longer the target.
    player->transform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_NEAR((enemy->BulletTargetTransform()->LocalPosition() - start).x, -1.2f, 1e-4f);
}

}  // namespace
}  // namespace Brackwater::test
