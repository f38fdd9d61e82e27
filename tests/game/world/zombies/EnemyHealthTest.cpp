/*
 * Exercises an enemy's HealthController through the hits it takes: pooled blood and damage
 * numbers, the push, the kill and the fall below the level. The fixture stands up a
 * ResourceManager with one pool per effect tag and reads results back as the pool copies that are
 * active. Tests drive HurtThis with negative amounts, then inspect the pools, the push or the
 * object itself. Anything that unfolds over time appears only when Frames is stepped, so checks
 * made straight after a hit see just what the call did on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/ResourceManager.h"
#include "tests/game/world/zombies/ZombieWorldFixture.h"

namespace Brackwater::test {
namespace {

using DamageType = HealthController::DamageType;
using Managers::ResourceManager;

class EnemyHealthHits : public ZombieWorldTest {
protected:
    void SetUp() override {
        ZombieWorldTest::SetUp();
        bw::GameObject* go = bw::GameObject::Create("ResourceManager");
        // Kept inactive until the pools are listed, so the manager starts up with the full list
        // instead of an empty one.
        go->SetActive(false);
        pools = go->AddComponent<ResourceManager>();
        for (const char* tag : {"Blood", "DamageNumber", "DamageNumberCrit", "DamageNumberDOT"})
            pools->pools.push_back({tag, Prefab(tag), 4});
        go->SetActive(true);
    }
    // A pooled effect; damage numbers carry a canvas with a text below it.
    bw::GameObject* Prefab(const std::string& tag) {
        bw::GameObject* prefab = bw::GameObject::Create(tag + "Fx");
        if (tag != "Blood") {
            prefab->AddComponent<bw::Canvas>();
            bw::GameObject::Create("Label", prefab->transform())->AddComponent<bw::Text>();
        }
        // The prefab is an ordinary object in the scene; switched off, it doesn't act as a live
        // effect itself.
        prefab->SetActive(false);
        return prefab;
    }
    // The pool's copies that are out (active), in hand-out order.
    std::vector<bw::GameObject*> Out(const std::string& tag) {
        std::vector<bw::GameObject*> out;
        for (auto* go : pools->GetObjectReferenceList(tag))
            if (go->ActiveSelf()) out.push_back(go);
        return out;
    }
    static std::string Label(bw::GameObject* number) {
        return number->GetComponentInChildren<bw::Text>(true)->GetText();
    }
    ResourceManager* pools = nullptr;
};

TEST_F(EnemyHealthHits, EachHitShowsItsNumberUnderItsKindsTagAndBloodWhenAllowed) {
    Bake();
    Zombie* zombie = MakeZombie({0, 0, 0});
    Frames(1);
    auto* health = zombie->HealthController();
    // Labels drop the fraction: -37.5 reads "-37" and -12.3 reads "-12". Damage over time sheds no
    // blood even when blood is allowed, and an infinite hit sheds blood but shows no number.
    struct Case {
        float damage;
        DamageType type;
        bool blood;
        const char* tag;
        const char* label;  // null: no number
        int bloods;
    } cases[] = {
        {-37.5f, DamageType::Critical, true, "DamageNumberCrit", "-37", 1},
        {-12.3f, DamageType::Base, false, "DamageNumber", "-12", 0},
        {-4, DamageType::DOT, true, "DamageNumberDOT", "-4", 0},
        {-std::numeric_limits<float>::infinity(), DamageType::Base, true, nullptr, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.damage));
        // Blood is cleared before each case, so its count belongs to one hit. Numbers stay out,
        // which is why they are compared with the count taken before the hit.
        for (auto* go : pools->GetObjectReferenceList("Blood")) go->SetActive(false);
        health->SetMaxHealth(1000);
        std::size_t numbersBefore = c.tag ? Out(c.tag).size() : 0;
        health->HurtThis(c.damage, {0, 1, 0}, {0, 0, 2}, c.type, c.blood);
        EXPECT_EQ(static_cast<int>(Out("Blood").size()), c.bloods);
        if (c.tag) {
            // Must stop the test on failure, because back() on an empty list is undefined.
            ASSERT_EQ(Out(c.tag).size(), numbersBefore + 1);
            EXPECT_EQ(Label(Out(c.tag).back()), c.label);
        }
    }
    std::vector<bw::GameObject*> blood = Out("Blood");
    ASSERT_EQ(blood.size(), 1u);
    // The copy left over is from the last case; its hit direction {0, 0, 2} gives a forward of
    // length 1 along z.
    bw::Vector3 f = blood[0]->transform()->Forward();
    EXPECT_NEAR(f.z, 1, 1e-4f);
}

TEST_F(EnemyHealthHits, DamageNumbersDrawEachAboveTheLast) {
    Bake();
    Zombie* zombie = MakeZombie({0, 0, 0});
    Frames(1);
    auto* health = zombie->HealthController();
    health->SetMaxHealth(1000);
    // No frame runs between the hits, so all three numbers are still out when their orders are
    // read.
    for (int i = 0; i < 3; ++i) health->HurtThis(-1, {}, {}, DamageType::Base, false);
    std::vector<int> orders;
    for (auto* go : Out("DamageNumber")) orders.push_back(go->GetComponent<bw::Canvas>()->SortOrder());
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3}));
    bw::Vector3 at = Out("DamageNumber")[0]->transform()->Position();
    EXPECT_NEAR(at.y, 3.5f, 1.0f);
    EXPECT_NEAR(at.z, 0, 1e-4f);
}

TEST_F(EnemyHealthHits, AHitFromThePlayersSidePushesAwayAndDecaysToRestWithoutReversing) {
    Bake();
    Zombie* zombie = MakeZombie({0, 0, 5});
    MakePlayer({0, 0, 0});
    Frames(1);
    auto* health = zombie->HealthController();
    health->SetMaxHealth(1000);
    // Toward the player: nothing.
    health->HurtThis(-1, {}, {0, 0, -10}, DamageType::Base, false);
    EXPECT_EQ(health->CurrentPush(), bw::Vector3());
    // Nearly sideways: the 0.01 along +z is enough to count as away, and the full 10 along x is
    // kept.
    health->HurtThis(-1, {}, {10, 0, 0.01f}, DamageType::Base, false);
    EXPECT_NEAR(health->CurrentPush().x, 10, 1e-4f);
    int frames = 0;
    float lastX = health->CurrentPush().x;
    // The push has to reach exactly zero, not just get small; the cap of 100 frames ends the loop
    // if it never does.
    while (health->CurrentPush().Magnitude() > 0 && frames < 100) {
        Frames(1);
        ++frames;
        EXPECT_GE(health->CurrentPush().x, 0);
        EXPECT_LE(health->CurrentPush().x, lastX);
        lastX = health->CurrentPush().x;
    }
    EXPECT_EQ(frames, 26);
    EXPECT_GT(zombie->transform()->Position().x, 0.5f);
}

TEST_F(EnemyHealthHits, AKillTurnsTheZombieIntoACorpseAndRemovesItsObject) {
    Bake();
    Zombie* zombie = MakeZombie({0, 0, 0});
    Frames(1);
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle.
    bw::Ref<Zombie> ref = zombie;
    int killed = 0;
    auto s = registry->OnZombieKilled.Subscribe([&] { ++killed; });
    zombie->HealthController()->HurtThis(-1000, {}, {0, 0, 3}, DamageType::Base, false);
    EXPECT_TRUE(ref);  // removed at the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(killed, 1);
}

TEST_F(EnemyHealthHits, FallingOutOfTheLevelKills) {
    Enemy* enemy = MakeEnemy({0, -15, 0});
    bw::Ref<Enemy> ref = enemy;
    Frames(2);
    ASSERT_TRUE(ref);  // exactly -15 is still inside
    // Half a unit past the limit. HurtThis isn't called here, so the kill has to come from the
    // enemy's own frames.
    enemy->transform()->SetPosition({0, -15.5f, 0});
    Frames(2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Brackwater::test
