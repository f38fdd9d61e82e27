#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/weapons/LaserBeamController.h"
#include "game/core/GameManager.h"
#include "tests/game/combat/weapons/WeaponFixture.h"

namespace Brackwater::Player::test {
namespace {

// The shipped laser in a level, at the origin facing +z.
class LaserWeapon : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        bw::GameObject::Create("GameManager")->AddComponent<Managers::GameManager>();
        bw::GameObject* go =
            bw::AssetDatabase::Load<bw::Template>("templates/weapons/laser_epic.json")->Instantiate();
        laser = go->GetComponent<GunController>();
        ASSERT_TRUE(laser);
        laser->Initialize(1, 0, Record());
        beam = laser->laserBeamController.Get();
        ASSERT_TRUE(beam);
        Step();
    }
    // The fire loop feeds a stream every few frames while it holds a target (here every 0.04 s).
    void Feed(bw::Vector3 at, int steps) {
        for (int i = 0; i < steps; ++i) {
            if (i % 2 == 0) laser->ShootThis(at);
            Step();
        }
    }
    GunController* laser = nullptr;
    GeneralGameplay::LaserBeamController* beam = nullptr;
};

TEST_F(LaserWeapon, TheBeamFollowsTheStreamAfterAMomentHurtsWhatItReachesAndGoesWithIt) {
    Zombies::EnemyHealthController* enemy = Enemy({0, 0, 6});
    Step();
    EXPECT_FALSE(beam->IsActive());
    Feed({0, 0.5f, 6}, 5);  // 0.1 s: not yet
    EXPECT_FALSE(beam->IsActive());
    Feed({0, 0.5f, 6}, 25);
    ASSERT_TRUE(beam->IsActive());
    ASSERT_TRUE(beam->Line());
    // The beam ends at the enemy's body, not 100 m out.
    const bw::Vector3 end = beam->Line()->positions.back();
    EXPECT_NEAR(end.z, 5.5f, 0.2f);
    EXPECT_LT(enemy->Health(), enemy->MaxHealth());
    EXPECT_EQ(enemy->LastDamagerWeapon(), laser);
    // A laser's stream stops 0.05 s after its last feed, and the beam with it.
    Step(5);
    EXPECT_FALSE(laser->IsStreaming());
    EXPECT_FALSE(beam->IsActive());
}

}  // namespace
}  // namespace Brackwater::Player::test
