/*
 * Boots a real level and checks how its HUD shares the screen between the horde bar, the boss bar,
 * the level label and the currency counters. A horde is just a float event carrying the share of
 * its health that is left, while the boss is an enemy found in the level. Attaching either one
 * hides the label and counters, and the tests follow which event brings them back. The last test
 * covers the separate bar that the player carries.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/core/UICanvasManager.h"
#include "game/screens/hud/CurrencyCanvas.h"
#include "game/screens/hud/DummyHordeHealth.h"
#include "game/screens/hud/HordeHealthTracker.h"
#include "game/screens/hud/InGameUICanvasController.h"
#include "game/world/zombies/HealthBarController.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "tests/game/core/LevelBootFixture.h"

namespace Brackwater::test {
namespace {

using UI::InGameUICanvasController;

// The boss and horde bars of the first level's own HUD, with its currency counters.
class HudBars : public LevelBootTest {
protected:
    void SetUp() override {
        LevelBootTest::SetUp();
        // Written before the boot, so the level already starts with this preference set.
        bw::Prefs::SetInt("DoneTutorial", 1);
        ASSERT_NE(BootIntoLevel(), nullptr);
        auto* screens = UI::UICanvasManager::Instance();
        ASSERT_NE(screens, nullptr);
        hud = screens->GetCanvasOfType<InGameUICanvasController>();
        counters = screens->GetCanvasOfType<UI::CurrencyCanvas>();
        // Tests dereference these pointers without further checks. A fatal failure in SetUp makes
        // GoogleTest skip the test body, so none of them runs with a null one.
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(counters, nullptr);
        ASSERT_NE(hud->bossHealthBar.Get(), nullptr);
        ASSERT_NE(hud->hordeHealthBar.Get(), nullptr);
    }
    bool LabelShown() { return hud->levelOnParent->ActiveSelf(); }
    bool HordeBarShown() { return hud->hordeHealthBar->gameObject()->ActiveSelf(); }
    bool BossBarShown() { return hud->bossHealthBar->gameObject()->ActiveSelf(); }
    // Null once the attached hordes are beaten, so tests assert on it before reading health.
    UI::DummyHordeHealth* Dummy() { return hud->hordeHealthBar->CurrentDummy(); }
    // Takes whichever enemy is found first, or null if the level has none at that moment; callers
    // must check.
    Zombies::EnemyHealthController* AZombie() {
        auto zombies = bw::FindObjectsOfType<Zombies::TargetableEnemyController>();
        return zombies.empty() ? nullptr : zombies[0]->HealthController();
    }

    InGameUICanvasController* hud = nullptr;
    UI::CurrencyCanvas* counters = nullptr;
};

TEST_F(HudBars, TwoHordesShareOneBarThatHidesWhenBothAreBeaten) {
    bw::Event<float> first, second, third;
    hud->AttachToHorde(first);
    hud->AttachToHorde(second);
    EXPECT_TRUE(HordeBarShown());
    EXPECT_FALSE(LabelShown());
    EXPECT_TRUE(counters->IsHidden());
    ASSERT_NE(Dummy(), nullptr);
    // Each attached horde adds 1000 to the shared maximum, whatever its real size, and starts out
    // full.
    EXPECT_FLOAT_EQ(Dummy()->MaxHealth(), 2000);
    EXPECT_FLOAT_EQ(Dummy()->Health(), 2000);

    // The raised value is the share left, not the damage: 0 x 1000 + 0.5 x 1000 = 500, and 500 of
    // 2000 fills the bar to 0.25. One beaten horde alone must not hide the bar.
    first.Raise(0);
    second.Raise(0.5f);
    EXPECT_FLOAT_EQ(Dummy()->Health(), 500);
    EXPECT_TRUE(HordeBarShown());
    EXPECT_FLOAT_EQ(hud->hordeHealthBar->HealthPercent(), 0.25f);

    second.Raise(0);
    EXPECT_FALSE(HordeBarShown());
    EXPECT_TRUE(LabelShown());
    EXPECT_FALSE(counters->IsHidden());
    EXPECT_EQ(Dummy(), nullptr);

    // A later horde starts a fresh bar.
    hud->AttachToHorde(third);
    ASSERT_NE(Dummy(), nullptr);
    // 1000 and not 3000: the two beaten hordes must not count towards the new bar.
    EXPECT_FLOAT_EQ(Dummy()->MaxHealth(), 1000);
    EXPECT_FLOAT_EQ(Dummy()->Health(), 1000);
    EXPECT_TRUE(HordeBarShown());
}

TEST_F(HudBars, TheBossBarStandsUntilTheBossDiesAndKeepsLaterHordesOff) {
    Zombies::EnemyHealthController* boss = AZombie();
    ASSERT_NE(boss, nullptr);
    hud->SetBossName("鼠王");
    hud->AttachToBoss(*boss);
    EXPECT_TRUE(hud->AttachedToBoss());
    EXPECT_TRUE(BossBarShown());
    EXPECT_EQ(hud->bossHealthBar->BoundHealth(), boss);
    EXPECT_EQ(hud->bossName->GetText(), "鼠王");
    EXPECT_FALSE(LabelShown());
    EXPECT_TRUE(counters->IsHidden());

    bw::Event<float> horde;
    hud->AttachToHorde(horde);
    EXPECT_FALSE(HordeBarShown());

    // Damage is passed as a negative amount, so minus infinity kills the boss whatever its health
    // is.
    boss->HurtThis(-std::numeric_limits<float>::infinity(), boss->transform()->Position(), {},
                   HealthController::DamageType::Base, false);
    EXPECT_FALSE(BossBarShown());
    EXPECT_TRUE(hud->bossKilledParent->ActiveSelf());
    EXPECT_EQ(hud->bossKilledText->GetText(), "鼠王");
    EXPECT_TRUE(LabelShown());
    EXPECT_FALSE(counters->IsHidden());
    EXPECT_TRUE(hud->AttachedToBoss());  // for the rest of the scene
}

TEST_F(HudBars, AHordeEndingUnderTheBossBarBringsTheLabelAndCountersBack) {
    bw::Event<float> horde;
    // Here the horde attaches before the boss, so both bars have been claimed when the horde ends.
    // Its end must hide only its own bar and leave the boss bar standing.
    hud->AttachToHorde(horde);
    Zombies::EnemyHealthController* boss = AZombie();
    ASSERT_NE(boss, nullptr);
    hud->AttachToBoss(*boss);
    horde.Raise(0);
    EXPECT_FALSE(HordeBarShown());
    EXPECT_TRUE(BossBarShown());
    EXPECT_TRUE(LabelShown());
    EXPECT_FALSE(counters->IsHidden());
}

TEST_F(HudBars, ThePlayerCarriesABarOfItsOwnHealth) {
    auto* health = Player::PlayerController::Instance()->PlayerHealthController();
    ASSERT_NE(health, nullptr);
    HealthBarController* bar = health->HealthBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BoundHealth(), health);
    Frames(150);  // past the spawn protection
    // Takes a quarter of the maximum. The shown value is read 90 frames later and must lie within
    // 0.02 of 1 - 1/4 = 0.75.
    health->HurtThis(-health->MaxHealth() / 4, health->transform()->Position(), {},
                     HealthController::DamageType::Base, false);
    Frames(90);
    EXPECT_NEAR(bar->HealthDisplayValue(), 0.75f, 0.02f);
}

}  // namespace
}  // namespace Brackwater::test
