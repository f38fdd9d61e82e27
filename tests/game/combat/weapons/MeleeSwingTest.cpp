/*
 * Swings a melee weapon at enemies around a player and checks who loses health, how much and when.
 * A shot only starts the swing: the magazine pays at once, while the damage falls a quarter of a
 * second later, so tests must step past that delay before reading health. The set-up places the
 * player at the origin before the weapon, and the swing is measured around that player. The last
 * test breaks into the delay by unequipping or destroying what the swing depends on.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/weapons/MeleeWeaponController.h"
#include "tests/game/combat/weapons/WeaponFixture.h"

namespace Brackwater::Player::test {
namespace {

// A player at the origin facing +z with a machete of reach 4 (a 2 m sphere).
class MeleeSwings : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        player = bw::GameObject::Create("Player")->AddComponent<PlayerController>();
        machete = Weapon<MeleeWeaponController>("machete");
        machete->DamageValue = 20;
        machete->Ammo = 8;
        machete->DamageRange = 4;
        machete->Initialize(1, 0, Record());
        Step();
    }
    // Loss is counted from full health, so it adds up over swings; a test with several swings must
    // remember the value in between.
    static float Lost(const Zombies::EnemyHealthController* e) { return e->MaxHealth() - e->Health(); }
    // One swing, waited out past its quarter of a second.
    void Swing(bw::Vector3 target = {0, 0, 1}) {
        machete->ShootThis(target);
        // 0.25 s at 0.02 s a step is 12.5, cut to 12; with the 3 extra steps the wait is 15 steps
        // or 0.3 s.
        Step(static_cast<int>(MeleeWeaponController::kSwingDelay / bw::Time::FixedDeltaTime()) + 3);
    }
    PlayerController* player = nullptr;
    MeleeWeaponController* machete = nullptr;
};

// The edge rows follow from the capsule radius: at 2.4 m the nearest surface is 1.9 m away and
// inside the 2 m sphere, at 2.6 m it is 2.1 m away and outside. The one just behind is near enough
// but fails on direction, while exactly 90 degrees to the side still counts. One swing serves all
// rows, so it must also strike several bodies at once.
TEST_F(MeleeSwings, ReachAndArc) {
    struct Case {
        const char* name;
        bw::Vector3 at;  // capsules of radius 0.5
        bool hit;
    };
    std::vector<Case> cases = {{"ahead", {0, 0, 1.5f}, true},
                               {"at the edge of the 2 m sphere", {0, 0, 2.4f}, true},
                               {"just out of reach", {0, 0, 2.6f}, false},
                               {"exactly beside", {1.8f, 0, 0}, true},
                               {"just behind", {0.5f, 0, -0.6f}, false},
                               {"ahead and higher: height ignored", {-1, 1.5f, 0.3f}, true}};
    std::vector<Zombies::EnemyHealthController*> enemies;
    for (const Case& c : cases) enemies.push_back(Enemy(c.at));
    Step();
    Swing();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FLOAT_EQ(Lost(enemies[i]), cases[i].hit ? machete->damagePerShot : 0.0f);
        if (cases[i].hit) {
            EXPECT_EQ(enemies[i]->LastDamagerWeapon(), machete);
        }
    }
    // With no flight time to allow for, distance divided by this speed is 0.
    EXPECT_FLOAT_EQ(machete->BulletSpeed(), std::numeric_limits<float>::infinity());
}

TEST_F(MeleeSwings, EachBodyOncePerSwingAndNothingBeforeTheBladeLands) {
    Zombies::EnemyHealthController* e = Enemy({0, 0, 1});
    // A second solid collider and a sight trigger on the same body.
    auto* extra = e->gameObject()->AddComponent<bw::SphereCollider>();
    // Three colliders now overlap the swing for one enemy. Counting colliders instead of bodies
    // would take two or three times the damage.
    extra->SetRadius(0.4f);
    auto* sight = e->gameObject()->AddComponent<bw::SphereCollider>();
    sight->SetRadius(3);
    sight->SetIsTrigger(true);
    Step();
    machete->ShootThis({0, 0, 1});
    EXPECT_EQ(machete->CurrentAmmo(), 7) << "the magazine is charged at the pull";
    // Five steps are 0.1 s, before the delay ends; the ten after them bring the total to 0.3 s,
    // past it.
    Step(5);
    EXPECT_FLOAT_EQ(Lost(e), 0) << "0.1 s in: the blade is still up";
    Step(10);
    EXPECT_FLOAT_EQ(Lost(e), machete->damagePerShot);
}

TEST_F(MeleeSwings, ASwingInFlightSurvivesItsWeaponAndEndsWithoutThePlayer) {
    Zombies::EnemyHealthController* e = Enemy({0, 0, 1});
    Step();
    // Put away mid-swing: it still lands.
    machete->ShootThis({0, 0, 1});
    machete->TrySetEquippedStatus(false);
    Step(15);
    EXPECT_FLOAT_EQ(Lost(e), machete->damagePerShot);

    // The weapon destroyed mid-swing: nothing lands and nothing breaks.
    const float before = Lost(e);
    machete->ShootThis({0, 0, 1});
    // Destroyed between the pull and the landing, while the delayed hit is still pending.
    bw::Object::Destroy(machete->gameObject());
    Step(15);
    EXPECT_FLOAT_EQ(Lost(e), before);

    // The player gone mid-swing: the same.
    auto* other = Weapon<MeleeWeaponController>("second");
    other->Initialize(1, 0, Record());
    Step();
    other->ShootThis({0, 0, 1});
    bw::Object::Destroy(player->gameObject());
    Step(15);
    EXPECT_FLOAT_EQ(Lost(e), before);
}

}  // namespace
}  // namespace Brackwater::Player::test
