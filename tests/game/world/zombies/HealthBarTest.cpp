/*
 * Checks how a HealthBarController follows its enemy's health with three sliders, a text and a
 * canvas. Build wires the bar by hand, gives it to an enemy and runs a frame so the two are bound;
 * the tests then hurt or heal and step frames to see which slider jumps and which lags. Frame
 * counts stand for time at 60 frames a second, so they are tied to the timing of the bar's eases.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/world/zombies/HealthBarController.h"
#include "tests/game/world/zombies/ZombiesFixture.h"

namespace Brackwater::test {
namespace {

using DamageType = HealthController::DamageType;

class HealthBars : public ZombiesTest {
protected:
    // An enemy of 100 with a bar of three sliders and a health text, bound on the enemy's first frame.
    void Build(bool withLevelManager = true) {
        if (withLevelManager) MakeGameManager();
        MakeRegistry();
        bw::GameObject* barGo = bw::GameObject::Create("Bar");
        // Inactive while its fields are filled in, so the controller doesn't start with null
        // sliders.
        barGo->SetActive(false);
        auto slider = [&](const char* name) {
            return bw::GameObject::Create(name, barGo->transform())->AddComponent<bw::Slider>();
        };
        canvas = barGo->AddComponent<bw::Canvas>();
        bar = barGo->AddComponent<HealthBarController>();
        bar->canvas = canvas;
        bar->healthSlider = slider("Health");
        bar->damageSlider = slider("Damage");
        bar->healSlider = slider("Heal");
        text = bw::GameObject::Create("Text", barGo->transform())->AddComponent<bw::Text>();
        bar->displayHealth = text;
        barGo->SetActive(true);
        enemy = MakeEnemy();
        // Has to precede the first frame, since that is when the bar is bound.
        enemy->HealthController()->SetHealthBar(bar);
        Frames(1);
    }
    void Hurt(float d) { enemy->HealthController()->HurtThis(d, {}, {}, DamageType::Base, false); }
    HealthBarController* bar = nullptr;
    bw::Canvas* canvas = nullptr;
    bw::Text* text = nullptr;
    Enemy* enemy = nullptr;
};

TEST_F(HealthBars, DamageShowsTheBarEasesTheHealthAtOnceAndTrailsTheDamage) {
    Build();
    EXPECT_FALSE(canvas->Enabled());  // hidden until hit
    EXPECT_FLOAT_EQ(bar->healthSlider->Value(), 1);
    Hurt(-40);
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(text->GetText(), "60");
    EXPECT_FLOAT_EQ(bar->healSlider->Value(), 0.6f);
    EXPECT_LT(bar->healthSlider->Value(), 1);  // eased a step at once
    Frames(14);                                // 0.23 s
    EXPECT_FLOAT_EQ(bar->damageSlider->Value(), 1);
    // 74 frames in all, about 1.2 s, by which time both trailing sliders have settled on 60 of
    // 100.
    Frames(60);
    EXPECT_NEAR(bar->healthSlider->Value(), 0.6f, 0.01f);
    EXPECT_NEAR(bar->damageSlider->Value(), 0.6f, 0.01f);
}

TEST_F(HealthBars, HealingJumpsTheHealSliderAndDelaysTheHealthSlider) {
    Build();
    Hurt(-40);
    // Lets the sliders settle at 0.6 first, so later movement comes from the heal alone.
    Frames(90);
    enemy->HealthController()->HealThis(20);
    EXPECT_FLOAT_EQ(bar->healSlider->Value(), 0.8f);
    Frames(10);
    // Healing swaps the roles: the damage slider is already rising while the health slider still
    // waits at 0.6.
    EXPECT_NEAR(bar->healthSlider->Value(), 0.6f, 0.001f);
    EXPECT_GT(bar->damageSlider->Value(), 0.65f);
    Frames(60);
    EXPECT_NEAR(bar->healthSlider->Value(), 0.8f, 0.01f);
}

TEST_F(HealthBars, AChangeThatRoundsToTheSameWholeNumberChangesNothing) {
    Build();
    // 100 - 40.2 leaves 59.8, shown as 60. The next 0.3 leaves 59.5, also 60, so the percentage
    // stays 0.6 and not 0.595.
    Hurt(-40.2f);
    EXPECT_EQ(text->GetText(), "60");
    Frames(90);
    float before = bar->damageSlider->Value();
    Hurt(-0.3f);  // 59.5 rounds up to 60
    EXPECT_EQ(text->GetText(), "60");
    EXPECT_FLOAT_EQ(bar->HealthPercent(), 0.6f);
    Frames(5);
    // No new trail: the damage slider did not hold back.
    EXPECT_NEAR(bar->damageSlider->Value(), before, 1e-5f);
}

TEST_F(HealthBars, AnImmunityThatHidesTheBarShowsItAgainWhenItEnds) {
    Build();
    bw::GameObject* owner = bw::GameObject::Create("owner");
    // The owner is the key that ends the immunity again; the flag asks for the bar to be hidden
    // meanwhile.
    enemy->HealthController()->AddInvincibilityBlocker(owner, true);
    EXPECT_FALSE(bar->gameObject()->ActiveSelf());
    enemy->HealthController()->RemoveInvincibilityBlocker(owner);
    EXPECT_TRUE(bar->gameObject()->ActiveSelf());
}

TEST_F(HealthBars, ABarInTheHubSwitchesItselfOff) {
    // With no game manager in the scene, the bar takes itself to be outside a level.
    Build(false);
    EXPECT_FALSE(bar->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Brackwater::test
