/*
 * Drives HealthController through a small recording subclass and checks health, shield, events and
 * kill order after hits, heals, damage over time and changes of the maximum. SetUp puts the
 * recorder on a new object named Zombie with 100 health, and the tests send damage through Hit,
 * which forwards to HurtThis. The overrides and an OnKilled subscriber append to one shared list,
 * so virtual calls and the event can be compared as a single sequence. A parameterised table
 * covers single hits, while the other tests cover cases where earlier state or passing frames
 * matter.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/combat/HealthController.h"
#include "game/world/zombies/HealthBarController.h"
#include "tests/support/EngineFixture.h"

namespace {

using bw::Vector3;
using DamageType = HealthController::DamageType;

// A kind that writes down what the base hands it.
class TestHealth : public HealthController {
public:
    // Shared order log: the overrides add "hurt" and "kill", and the fixture's OnKilled subscriber
    // adds "killed". Tests compare the whole list, so a further entry written here would change
    // their expected sequences.
    std::vector<std::string> calls;
    std::vector<float> hurts;
    int outside = 0;
    // The two setters open protected fields of the base to the tests. They assign and nothing
    // more, so a changed shield default shows no effect until the next SetMaxHealth.
    void SetDodge(float chance) { dodgeChance = chance; }
    void SetShieldedByDefault(bool on) { isShieldedByDefault = on; }

protected:
    void DoHurtThis(float a, DamageType, Vector3, Vector3, bool) override {
        hurts.push_back(a);
        calls.push_back("hurt");
    }
    void KillThis(Vector3, Vector3) override { calls.push_back("kill"); }
    void OnOutsideLevel() override { ++outside; }
};

class HealthControllerTest : public bw::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        health = bw::GameObject::Create("Zombie")->AddComponent<TestHealth>();
        health->SetMaxHealth(100);
        // Held in a member, not a local of SetUp, so the subscription object lasts as long as the
        // fixture and the "killed" entry is still written during the test body.
        killed = health->OnKilled.Subscribe([this](HealthController&) { health->calls.push_back("killed"); });
    }
    // Damage is passed as a negative number by convention: Hit(-30) takes 30 health. The Positive
    // rows of the table show that a positive amount is negated and hurts just the same.
    void Hit(float damage, DamageType type = DamageType::Base) {
        health->HurtThis(damage, {}, {}, type, true);
    }

    TestHealth* health = nullptr;
    bw::Subscription killed;
};

// One row of the hit table: the setup comes first, then the hit, then the state expected after it.
// The initialisers are positional, so a field added in the middle shifts the meaning of the
// existing rows.
struct HitCase {
    const char* name;
    float shield;
    float dodge;
    bool immune;
    bool showOnImmune;
    float damage;
    DamageType type;
    float health;     // afterwards
    float shieldOut;  // afterwards
    int hurtCalls;
    bool dies;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HealthHitTest : public HealthControllerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HealthHitTest, OneHit) {
    const HitCase& c = GetParam();
    if (c.shield > 0) health->SetShielding(c.shield);
    health->SetDodge(c.dodge);
    // The address of this local serves as the owner's identity, and its value is never read here.
    int owner = 0;
    if (c.immune) health->AddInvincibilityBlocker(&owner, false);
    health->SetShowDamageOnImmune(c.showOnImmune);
    std::vector<float> changes;
    // Subscribed after the setup and just before the hit, so the list holds changes raised by the
    // hit alone.
    auto s = health->OnHealthChanged.Subscribe([&](float h) { changes.push_back(h); });

    Hit(c.damage, c.type);

    EXPECT_FLOAT_EQ(health->Health(), c.health);
    EXPECT_FLOAT_EQ(health->Shielding(), c.shieldOut);
    EXPECT_EQ(static_cast<int>(health->hurts.size()), c.hurtCalls);
    // OnHealthChanged is raised as often as DoHurtThis runs, even when health stays the same: a
    // dodged hit or one fully taken by the shield still reports once, and a hidden immune hit
    // reports nothing.
    EXPECT_EQ(changes.size(), static_cast<std::size_t>(c.hurtCalls));
    bool died = std::find(health->calls.begin(), health->calls.end(), "kill") != health->calls.end();
    EXPECT_EQ(died, c.dies);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// A shield point absorbs two points of damage. With 10 shield, -8 costs 4 and leaves 6, -20 uses
// up exactly 10, and -30 spends 20 on the shield and passes 10 on, giving 90 health. Infinite
// damage goes through a shield of 50 and clears it. Dodge chances are 0 or 1, so no row depends on
// chance. The names become test name suffixes and must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Hits, HealthHitTest,
    ::testing::Values(HitCase{"Base", 0, 0, false, false, -30, DamageType::Base, 70, 0, 1, false},
                      HitCase{"Critical", 0, 0, false, false, -45, DamageType::Critical, 55, 0, 1, false},
                      HitCase{"PositiveIsNegated", 0, 0, false, false, 20, DamageType::Base, 80, 0, 1, false},
                      HitCase{"Dodged", 0, 1, false, false, -30, DamageType::Base, 100, 0, 1, false},
                      HitCase{"ShieldHolds", 10, 0, false, false, -8, DamageType::Base, 100, 6, 1, false},
                      HitCase{"ShieldBreaksExactly", 10, 0, false, false, -20, DamageType::Base, 100, 0, 1,
                              false},
                      HitCase{"ShieldOverflow", 10, 0, false, false, -30, DamageType::Base, 90, 0, 1, false},
                      HitCase{"Invincible", 0, 0, true, false, -30, DamageType::Base, 100, 0, 0, false},
                      HitCase{"InvincibleShown", 10, 0, true, true, -30, DamageType::Base, 100, 10, 1, false},
                      HitCase{"Kill", 0, 0, false, false, -100, DamageType::Base, 0, 0, 1, true},
                      HitCase{"InstantKill", 50, 0, false, false, -kInf, DamageType::Base, 0, 0, 1, true},
                      HitCase{"PositiveInfinity", 0, 0, false, false, kInf, DamageType::Base, 0, 0, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthControllerTest, KillSequenceOrderAndDeadHealthIgnoresHits) {
    Hit(-150);
    // The order is fixed: DoHurtThis, then KillThis, then the OnKilled event, so subscribers run
    // after the kind's own kill handling.
    EXPECT_EQ(health->calls, (std::vector<std::string>{"hurt", "kill", "killed"}));
    int changes = 0;
    auto s = health->OnHealthChanged.Subscribe([&](float) { ++changes; });
    // A dead health drops the hit before any event or override, so the list stays at three
    // entries.
    Hit(-10);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(health->calls.size(), 3u);
}

// A subscriber that hurts again from inside the hurt must not make the health die twice.
TEST_F(HealthControllerTest, ReentrantHurtDiesOnce) {
    bool again = true;
    auto s = health->OnHealthChanged.Subscribe([&](float) {
        if (again) {
            again = false;
            Hit(-200);
        }
    });
    Hit(-10);
    // The outer hit takes health to 90 and raises OnHealthChanged before its own DoHurtThis. The
    // nested -200 then runs the full hurt, kill and killed sequence, and the last "hurt" belongs
    // to the outer hit, which finds the health already dead and must not kill again.
    EXPECT_EQ(health->calls, (std::vector<std::string>{"hurt", "kill", "killed", "hurt"}));
    // Brought back by a refill, it can die again, once.
    health->SetMaxHealth(100);
    Hit(-100);
    EXPECT_EQ(std::count(health->calls.begin(), health->calls.end(), "kill"), 2);
}

TEST_F(HealthControllerTest, NaNDamageIsRefusedWithAnError) {
    bw::LogCapture log;
    Hit(std::numeric_limits<float>::quiet_NaN());
    // The message carries the name of the object, which is the Zombie created in SetUp.
    EXPECT_TRUE(log.HasError("HealthController: NaN damage to Zombie; hit ignored"));
    EXPECT_EQ(health->Health(), 100);
    EXPECT_TRUE(health->hurts.empty());
}

TEST_F(HealthControllerTest, HealClampsAndRefusesNegative) {
    Hit(-50);
    health->HealThis(20);
    EXPECT_EQ(health->Health(), 70);
    health->HealThis(500);
    EXPECT_EQ(health->Health(), 100);
    // Capture starts after the valid heals, so an error found here comes from the negative amount.
    bw::LogCapture log;
    health->HealThis(-30);
    EXPECT_TRUE(log.HasErrorContaining("is not a positive amount; ignored"));
    EXPECT_EQ(health->Health(), 100);
}

// A maximum of 0 (a designer's empty value) makes a health that is dead from the start: no hit reaches
// it, no kill is reported, healing cannot lift it, and a bar bound to it reads empty instead of NaN.
TEST_F(HealthControllerTest, AMaximumOfZeroIsDeadFromTheStartAndReadsEmpty) {
    // Must come before SetMaxHealth, which is where the default shield is given. The shield equals
    // the maximum, so a maximum of 0 gives a shield of 0.
    health->SetShieldedByDefault(true);
    health->SetMaxHealth(0);
    EXPECT_EQ(health->Health(), 0);
    EXPECT_EQ(health->Shielding(), 0);
    Hit(-10);
    Hit(-std::numeric_limits<float>::infinity());
    EXPECT_TRUE(health->calls.empty());
    health->HealThis(25);
    EXPECT_EQ(health->Health(), 0);
    auto* bar = bw::GameObject::Create("Bar")->AddComponent<HealthBarController>();
    bar->Initialize(*health);
    EXPECT_EQ(bar->HealthPercent(), 0.0f);
    // Raised to a real maximum it lives and can die once (the hit goes through the new shield too).
    health->SetMaxHealth(40);
    // The refill gives 40 health and 40 shield. The shield takes 80 of the 200, and the remaining
    // 120 is more than the 40 health, so one hit kills.
    Hit(-200);
    EXPECT_EQ(std::count(health->calls.begin(), health->calls.end(), "kill"), 1);
}

TEST_F(HealthControllerTest, SetMaxHealthRaisesMaximumThenHealthThenShield) {
    health->SetShieldedByDefault(true);
    // Moves health off its maximum with no shield in place yet, so the later refill to 50 is a
    // real change for both values.
    Hit(-90);
    std::vector<std::string> order;
    auto a = health->OnMaxHealthChanged.Subscribe(
        [&](float v) { order.push_back("max " + std::to_string(int(v))); });
    auto b = health->OnHealthChanged.Subscribe(
        [&](float v) { order.push_back("health " + std::to_string(int(v))); });
    auto c = health->OnShieldingChanged.Subscribe(
        [&](float v) { order.push_back("shield " + std::to_string(int(v))); });
    health->SetMaxHealth(50);
    // Subscribers to the health and shield events can rely on the new maximum being in place
    // already, for example to compute a percentage.
    EXPECT_EQ(order, (std::vector<std::string>{"max 50", "health 50", "shield 50"}));
    // Writing only the maximum leaves the health alone until its next change.
    health->SetMaxHealthValue(40);
    EXPECT_EQ(health->Health(), 50);
}

TEST_F(HealthControllerTest, DamageOverTimeHalvesEveryQuarterSecond) {
    std::vector<float> ticks;
    auto s = health->OnHealthChanged.Subscribe([&](float) {});
    health->AddDOT(10, nullptr);
    // Frames of 0.05 s: a tick every fifth frame.
    for (int i = 0; i < 40; ++i) {
        float before = health->Health();
        Frames(1, 0.05);
        // Records the loss per frame instead of the event's value, so the list holds the size of
        // each tick.
        if (health->Health() != before) ticks.push_back(before - health->Health());
    }
    // The 40 frames make 2 s, room for eight ticks, but only four happen: after 1.25 the next half
    // is 0.625, which ends the effect instead of ticking.
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_FLOAT_EQ(ticks[0], 10);
    EXPECT_FLOAT_EQ(ticks[1], 5);
    EXPECT_FLOAT_EQ(ticks[2], 2.5f);
    EXPECT_FLOAT_EQ(ticks[3], 1.25f);
    EXPECT_EQ(health->CurrentDOT(), 0);
}

TEST_F(HealthControllerTest, DotEffectIsAttachedOnceAndReleasedAtTheEnd) {
    bw::GameObject* effect = bw::GameObject::Create("Burn");
    // The two amounts add up to one running effect of 2, and the same effect object is attached a
    // single time, as a child of the health's transform.
    health->AddDOT(1.5f, nullptr, effect);
    health->AddDOT(0.5f, nullptr, effect);
    EXPECT_EQ(health->AttachedDotEffectCount(), 1u);
    EXPECT_EQ(health->transform()->Children().size(), 1u);
    Frames(20, 0.05);
    EXPECT_EQ(health->AttachedDotEffectCount(), 0u);
    EXPECT_EQ(health->transform()->Children().size(), 0u);
    // 2, then 1 (the half of 1 ends it).
    EXPECT_FLOAT_EQ(health->Health(), 97);
    // Releasing must also forget the effect, or a later burn with the same object would show
    // nothing.
    health->AddDOT(2, nullptr, effect);
    EXPECT_EQ(health->AttachedDotEffectCount(), 1u);
}

TEST_F(HealthControllerTest, BelowTheLevelEveryFrameButNotAtTheEdge) {
    health->transform()->SetPosition({0, -15, 0});
    Frames(2);
    // The comparison is strict: at exactly -15 the object still counts as inside. Below that,
    // OnOutsideLevel is called again on each frame, so an override has to cope with repeated
    // calls.
    EXPECT_EQ(health->outside, 0);
    health->transform()->SetPosition({0, -15.01f, 0});
    Frames(3);
    EXPECT_EQ(health->outside, 3);
}

TEST_F(HealthControllerTest, InvincibilityOwnersCountOnce) {
    int a = 0, b = 0;
    health->AddInvincibilityBlocker(&a, false);
    health->AddInvincibilityBlocker(&a, false);
    health->AddInvincibilityBlocker(&b, false);
    // Owners form a set, not a counter. Adding the same owner twice needs one removal, and the
    // health stays immune here because the second owner still holds it.
    health->RemoveInvincibilityBlocker(&a);
    EXPECT_TRUE(health->IsImmune());
    health->RemoveInvincibilityBlocker(&b);
    EXPECT_FALSE(health->IsImmune());
}

}  // namespace
