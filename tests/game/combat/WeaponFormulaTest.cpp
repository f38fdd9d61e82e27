/*
 * Checks weapon formulas against numbers worked out by hand: damage, DPS, power, sell price,
 * upgrade cost, level cap, colour and the weak marker. The values build on each other, since
 * damage feeds DPS, DPS feeds power, and power feeds the sell price, from which the upgrade cost
 * is taken, so a wrong early step shows up in the later columns. Gun builds a weapon with gun-only
 * stats, while Plain builds one whose DPS equals its damage, which keeps the price and rounding
 * tests easy to follow. Some tests also set stored preferences that the formulas read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/combat/weapons/GunController.h"
#include "game/combat/weapons/HeldBombController.h"
#include "game/combat/weapons/MeleeWeaponController.h"
#include "game/items/ScriptableGun.h"
#include "tests/game/items/StoreFixture.h"

namespace Brackwater::Player {
namespace {
using GeneralGameplay::ScriptableWeapon;
using Rarity = ScriptableWeapon::ItemRarity;

// The gun of the worked example: 12 damage, 71.28 DPS, power 71, sells for 18, upgrades for 25 at level 1.
struct GunStats {
    // Damage at level 1 is 10 + 2 x 1 = 12. Rows of the gun table override single fields by name
    // and take the rest from here, so changing a default changes the expected numbers of nearly
    // the whole table.
    float damage = 10, perLevel = 2, delay = 0.5f, crit = 0.1f, accuracy = 0.9f, reload = 2;
    int ammo = 6, burst = 1, bullets = 1;
    bool channeled = false, penetrate = false;
    float wp = 1;
};

class WeaponFormulas : public test::StoreTest {
protected:
    GunController* Gun(const GunStats& s, Rarity rarity = Rarity::Common) {
        auto* gun = bw::GameObject::Create("gun")->AddComponent<GunController>();
        gun->DamageValue = s.damage;
        gun->AdditionalDamagePerWeaponLevel = s.perLevel;
        gun->FireRateDelayBeforeFiring = s.delay;
        gun->CritChance01 = s.crit;
        gun->Accuracy01 = s.accuracy;
        gun->SetReloadTimer(s.reload);
        gun->Ammo = s.ammo;
        gun->BurstCount = s.burst;
        gun->NumberBulletsPerShot = s.bullets;
        gun->IsChanneled = s.channeled;
        gun->PenetrateByDefault = s.penetrate;
        gun->WPMultiplier = s.wp;
        Define(*gun, rarity);
        return gun;
    }
    // A plain weapon kind (no gun accuracy or shot count): damage per hit, one hit per `delay`.
    template <typename Kind>
    Kind* Plain(float damage, float perLevel, Rarity rarity = Rarity::Common) {
        auto* w = bw::GameObject::Create("plain")->AddComponent<Kind>();
        // With a magazine of 1, a delay of 1 s and a reload of 1 s, the reload share is 1 x 1 / 1
        // = 1 and the rate is one hit a second. DPS and power therefore follow the damage
        // directly: 100 damage gives power 100.
        w->DamageValue = damage;
        w->AdditionalDamagePerWeaponLevel = perLevel;
        w->Ammo = 1;
        w->FireRateDelayBeforeFiring = 1;
        w->SetReloadTimer(1);
        Define(*w, rarity);
        return w;
    }
    // Gives the weapon a definition, through which the price formulas get the rarity. The same
    // definition type serves the melee and bomb kinds too.
    void Define(WeaponController& w, Rarity rarity) {
        auto definition = std::make_shared<GeneralGameplay::ScriptableGun>();
        definition->ID = "test";
        definition->Rarity = rarity;
        w.thisWeapon.SetRaw(definition);
    }
};

TEST_F(WeaponFormulas, GunTableOfLevelsMergesAndExtraDamage) {
    struct Case {
        const char* name;
        GunStats stats;
        int level, upgrade, evolution, merge;
        float extra;
        float damage, dps;
        int power;
        float sell, cost;
    } cases[] = {
        // 2 shots x (12 x 2/s x 0.9) x 1.1 crit x (0.5 x 6 / 2) reload share
        {"worked example", {}, 1, 0, 0, 0, 0, 12, 71.28f, 71, 18, 25},
        // L = 3 + 2 + 10 = 15: 10 + 2 x 15; sell 238/4 = 59.5 -> 60; cost 60 x 1.5 x 3 / 5 = 54 -> 270
        {"upgrades and evolution", {}, 3, 2, 1, 0, 0, 40, 237.6f, 238, 60, 270},
        // 1.5 x 10 + 17 x 1 = 32; shown Uncommon: sell 1.25 x 190 / 4 = 59.375 -> 60,
        // cost from 1.125 x 190 / 4 = 53.4375 -> 54, 54 x 1.5 / 5 = 16.2 -> 16 -> 80
        {"one merge", {}, 1, 0, 0, 1, 0, 32, 190.08f, 190, 60, 80},
        // extra base damage counts in damage and power, never in the price
        {"extra base damage", {}, 1, 0, 0, 0, 5, 17, 100.98f, 101, 18, 25},
        // 2 x 71.28 = 142.56 -> 143; damage and DPS unchanged
        {"penetrating", {.penetrate = true}, 1, 0, 0, 0, 0, 12, 71.28f, 143, 36, 55},
        // channelled: delay 0.1 whatever is set, rate min(10, 6) = 6, reload share 0.1 x 6 / 2
        {"channelled", {.delay = 2, .channeled = true}, 1, 0, 0, 0, 0, 12, 42.768f, 43, 11, 15},
        // the delay never goes below 0.05: rate 6, reload share 0.15
        {"fast trigger", {.delay = 0.01f}, 1, 0, 0, 0, 0, 12, 21.384f, 21, 6, 10},
        {"empty magazine", {.ammo = 0}, 1, 0, 0, 0, 0, 12, 0, 0, 0, 0},
        // no reload time: the reload share is 1, not a division by zero
        {"no reload time", {.reload = 0}, 1, 0, 0, 0, 0, 12, 47.52f, 48, 12, 20},
        {"negative reload time", {.reload = -1}, 1, 0, 0, 0, 0, 12, 47.52f, 48, 12, 20},
        {"power multiplier", {.wp = 0.5f}, 1, 0, 0, 0, 0, 12, 71.28f, 36, 9, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunController* gun = Gun(c.stats);
        EXPECT_FLOAT_EQ(gun->GetDamageAtLevel(c.level, c.upgrade, c.evolution, c.merge, c.extra), c.damage);
        EXPECT_FLOAT_EQ(gun->GetCalculatedDPS(c.level, c.upgrade, c.evolution, c.merge, c.extra), c.dps);
        // Power is a rounded int and the prices are whole numbers, so they are compared exactly.
        // Damage and DPS allow for float error.
        EXPECT_EQ(gun->GetPowerLevel(c.level, c.upgrade, c.evolution, c.merge, c.extra), c.power);
        EXPECT_EQ(gun->GetSellPrice(c.level, c.upgrade, c.evolution, c.merge, 1), c.sell);
        // The cost starts from the sell price at k = 0.5, times 1.5 and the upgrade count plus
        // one, and is rounded in steps of 5. In the worked example, 18 x 1.5 x 1 / 5 = 5.4 becomes
        // 5, giving 25.
        EXPECT_EQ(gun->GetUpgradeCost(c.level, c.upgrade, c.evolution, c.merge), c.cost);
    }
}

TEST_F(WeaponFormulas, PowerCatAddsThreeLevelStepsButNotToTheShownLevel) {
    GunController* gun = Gun({});
    bw::Prefs::SetInt(WeaponController::kPowerCatKey, 1);
    // Three more levels at 2 damage each: 10 + 2 x (1 + 3) = 18. DPS grows in step, 71.28 x 18 /
    // 12 = 106.92.
    EXPECT_FLOAT_EQ(gun->GetDamageAtLevel(1, 0, 0, 0, 0), 18);
    EXPECT_FLOAT_EQ(gun->GetCalculatedDPS(1, 0, 0, 0, 0), 106.92f);
    // The shown level leaves the bonus out, so level caps and displays do not move when the
    // preference is on.
    EXPECT_EQ(WeaponController::GetActualLevel(1, 0, 0), 1);
    bw::Prefs::SetInt(WeaponController::kPowerCatKey, 2);  // only 1 counts
    EXPECT_FLOAT_EQ(gun->GetDamageAtLevel(1, 0, 0, 0, 0), 12);
}

TEST_F(WeaponFormulas, PlainKindsTakeOneShotAtFullAccuracy) {
    // 25 damage, one hit a second, magazine of 1 refilled in 1 s: DPS 25 whatever the gun-only stats say.
    auto* melee = Plain<MeleeWeaponController>(20, 5);
    auto* bomb = Plain<HeldBombController>(20, 5);
    for (WeaponController* w :
         {static_cast<WeaponController*>(melee), static_cast<WeaponController*>(bomb)}) {
        // Damage at level 1 is 20 + 5 x 1 = 25, and one full hit a second makes that the DPS as
        // well.
        EXPECT_FLOAT_EQ(w->GetCalculatedDPS(1, 0, 0, 0, 0), 25);
        EXPECT_EQ(w->GetPowerLevel(1, 0, 0, 0, 0), 25);
    }
    // A kind derived from a gun is not a gun to the formulas.
    struct DerivedGun : GunController {};
    auto* derived = bw::GameObject::Create("derived")->AddComponent<DerivedGun>();
    derived->DamageValue = 25;
    derived->Ammo = 1;
    derived->FireRateDelayBeforeFiring = 1;
    derived->SetReloadTimer(1);
    derived->Accuracy01 = 0.5f;
    derived->NumberBulletsPerShot = 4;
    derived->PenetrateByDefault = true;
    EXPECT_EQ(derived->GetPowerLevel(0, 0, 0, 0, 0), 25);
}

TEST_F(WeaponFormulas, PowerRoundsHalvesToEven) {
    // 70.5 and 71.5 are exact in binary, so these are true halves: one goes down to 70 and the
    // other up to 72. The two neighbours of 70.5 show that other fractions round to the nearest
    // number.
    for (auto [damage, power] : {std::pair{70.5f, 70}, {71.5f, 72}, {70.49f, 70}, {70.51f, 71}})
        EXPECT_EQ(Plain<MeleeWeaponController>(damage, 0)->GetPowerLevel(0, 0, 0, 0, 0), power) << damage;
}

TEST_F(WeaponFormulas, SellPriceByShownRarity) {
    // Power 100: a quarter of it times the rarity factor, rounded up.
    struct Case {
        Rarity rarity;
        float k, price;
    } cases[] = {
        {Rarity::Common, 1, 25},    {Rarity::Uncommon, 1, 32},  {Rarity::Rare, 1, 42},
        {Rarity::Epic, 1, 54},      {Rarity::Legendary, 1, 64}, {Rarity::Astral, 1, 88},
        {Rarity::Astral, 0.5f, 57}, {Rarity::Rare, 0, 25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plain<MeleeWeaponController>(100, 0, c.rarity)->GetSellPrice(0, 0, 0, 0, c.k), c.price)
            << static_cast<int>(c.rarity) << " k=" << c.k;
}

TEST_F(WeaponFormulas, UpgradeCostRoundsHalvesToEvenAndEndsAtTheLevelCap) {
    // Sell price at k = 0.5 is 25 for a Common weapon of power 100.
    auto* w = Plain<MeleeWeaponController>(100, 0);
    // With 0 upgrades this is 25 x 1.5 x 1 / 5 = 7.5, and with 2 upgrades the multiplier is 3.
    // Both are halves, and each goes to the even neighbour before the result is multiplied by 5.
    EXPECT_EQ(w->GetUpgradeCost(0, 0, 0, 0), 40);   // 7.5 -> 8
    EXPECT_EQ(w->GetUpgradeCost(0, 2, 0, 0), 110);  // 22.5 -> 22
    EXPECT_EQ(w->GetUpgradeCost(0, 9, 0, 0), 375);
    const float inf = std::numeric_limits<float>::infinity();
    // Infinity means that no further upgrade can be bought. The shown level counts 10 per
    // evolution: 10 upgrades reach the cap of 10 without evolution, and 20 upgrades with one
    // evolution make 30, the cap for that stage.
    EXPECT_EQ(w->GetUpgradeCost(0, 10, 0, 0), inf);
    EXPECT_NE(w->GetUpgradeCost(0, 19, 1, 0), inf);
    EXPECT_EQ(w->GetUpgradeCost(0, 20, 1, 0), inf);
}

TEST_F(WeaponFormulas, ShownLevelCapAndColour) {
    // Base level plus upgrades plus 10 per evolution: 4 + 3 + 20 = 27.
    EXPECT_EQ(WeaponController::GetActualLevel(4, 3, 2), 27);
    struct {
        int evolution, cap;
    } caps[] = {{0, 10}, {1, 30}, {2, 2147483647}, {7, 2147483647}};
    // From the second evolution on, the cap is the largest int, which in effect means no cap.
    for (auto c : caps) EXPECT_EQ(WeaponController::GetMaxLevel(c.evolution), c.cap) << c.evolution;

    const bw::Color purple{0.5495062f, 0.03137253f, 0.9960784f, 1};
    const bw::Color green{0.03718669f, 0.9960784f, 0.03137253f, 1};
    const bw::Color cyan{0.03137253f, 0.770898f, 0.9960784f, 1};
    EXPECT_EQ(WeaponController::GetColor(0, 0), cyan);
    EXPECT_EQ(WeaponController::GetColor(3, 0), green);
    // In these cases a second argument above 0 gives purple whatever the first one is. The first
    // argument matters only when the second is 0.
    EXPECT_EQ(WeaponController::GetColor(3, 1), purple);
    EXPECT_EQ(WeaponController::GetColor(0, 2), purple);
}

TEST_F(WeaponFormulas, WeakMarkerThresholds) {
    struct Case {
        const char* name;
        float power;
        bool manager;
        std::optional<float> bonusTarget;
        std::optional<float> storedThreshold;
        bool weak;
    } cases[] = {
        {"no enemy manager", -1000, false, std::nullopt, std::nullopt, false},
        {"key unset: only below -25", -25, true, std::nullopt, std::nullopt, false},
        {"key unset, below -25", -25.5f, true, std::nullopt, std::nullopt, true},
        {"stored 200: below 175", 174, true, std::nullopt, 200.0f, true},
        {"stored 200: 175 is not weak", 175, true, std::nullopt, 200.0f, false},
        {"mission target -1: power 0 is not weak", 0, true, -1.0f, 10000.0f, false},
        {"bonus target 400: below 75", 74, true, 400.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preference outlives a row, so an unset threshold has to be deleted explicitly, or
        // the row would read an earlier row's value.
        if (c.storedThreshold)
            bw::Prefs::SetFloat(WeaponController::kWeakThresholdKey, *c.storedThreshold);
        else
            bw::Prefs::DeleteKey(WeaponController::kWeakThresholdKey);
        EXPECT_EQ(WeaponController::IsPowerWeak(c.power, c.manager, c.bonusTarget), c.weak);
    }
}

TEST_F(WeaponFormulas, AHugeDpsIsAnErrorNotAnOverflow) {
    bw::LogCapture log;
    // Close to the largest float, so the DPS is far beyond what an int can hold. Converting such a
    // float to int is undefined behaviour in C++, so the value has to be checked first; the result
    // is then 0 with a logged error.
    GunController* gun = Gun({.damage = 3e38f});
    EXPECT_EQ(gun->GetPowerLevel(1, 0, 0, 0, 0), 0);
    EXPECT_TRUE(log.HasErrorContaining("is not a whole number an int can hold"));
}

}  // namespace
}  // namespace Brackwater::Player
