/*
 * Turns the events of one bound health into three slider values, a whole number and an animator
 * flag. Initialize subscribes, takes the starting values and snaps the sliders. After that
 * OnHealthChanged sets a new target fraction and one of two delays, and Update moves the shown
 * values toward that target frame by frame. When health reaches zero the animator flag drops, and
 * the event at the end of the exit clip destroys the bar's object.
 */
#include "game/world/zombies/HealthBarController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/HealthController.h"
#include "game/core/GameManager.h"

namespace {
// Rounds up, so 0.2 health left reads as 1 and not as 0.
std::string Whole(float value) {
    return std::to_string(static_cast<long long>(std::ceil(value)));
}

// A maximum of 0 reads as an empty bar rather than NaN.
float Fraction(float health, float max) {
    return max > 0 ? health / max : 0.0f;
}
}  // namespace

void HealthBarController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "healthSlider", healthSlider);
    bw::Field(v, "damageSlider", damageSlider);
    bw::Field(v, "healSlider", healSlider);
    bw::Field(v, "anim", anim);
    bw::Field(v, "canvas", canvas);
    bw::Field(v, "offByDefault", offByDefault);
    bw::Field(v, "levelDisplay", levelDisplay);
    bw::Field(v, "displayHealth", displayHealth);
}

HealthController* HealthBarController::BoundHealth() const {
    return healthController_.Get();
}

void HealthBarController::Awake() {
    // Needed for the bar to go away: this name ties the exit clip's event to the Destroy call.
    RegisterAnimationEvent(kExitEvent, [this] { OnExitAnimationCompleted(); });
}

void HealthBarController::Initialize(HealthController& health) {
    healthChanged_ = health.OnHealthChanged.Subscribe([this](float h) { OnHealthChanged(h); });
    maxHealthChanged_ = health.OnMaxHealthChanged.Subscribe([this](float m) { MaxHealthChanged(m); });
    health_ = health.Health();
    maxHealth_ = health.MaxHealth();
    healthSliderDelay_ = 0;
    damageSliderDelay_ = 0;
    healthPercent01_ = Fraction(health_, maxHealth_);
    // Instant, so a bar bound to 30 of 120 opens at 0.25 and does not slide down from the initial
    // 1.
    UpdateDisplay(true);
    if (auto* a = anim.Get()) a->SetBool(kActiveBool, true);
    healthController_ = &health;
    active_ = true;
    if (auto* text = displayHealth.Get()) text->SetText(Whole(health_));
}

void HealthBarController::Deactivate() {
    if (auto* a = anim.Get()) {
        a->SetEnabled(true);
        a->SetBool(kActiveBool, false);
    }
    active_ = false;
}

void HealthBarController::OnHealthChanged(float healthValue) {
    // Changes count in whole points: with health_ at 50, a drop to 49.3 rounds up to 50 and is
    // ignored.
    float v = std::ceil(healthValue);
    if (v == health_) return;
    if (v < health_) {
        // On a loss the health slider moves at once while the damage slider holds for the trail
        // delay. A gain reverses the two, and the heal slider jumps ahead to show where the health
        // slider will end.
        healthSliderDelay_ = 0;
        damageSliderDelay_ = kTrailDelay;
        if (auto* c = canvas.Get(); c && !c->Enabled()) c->SetEnabled(true);
    } else {
        healthSliderDelay_ = kTrailDelay;
        damageSliderDelay_ = 0;
    }
    health_ = v;
    if (v <= 0)
        if (auto* a = anim.Get()) a->SetBool(kActiveBool, false);
    ShowHealthText();
    healthPercent01_ = Fraction(health_, maxHealth_);
    UpdateDisplay(false);
}

void HealthBarController::ShowHealthText() {
    if (auto* text = displayHealth.Get()) text->SetText(std::to_string(static_cast<long long>(health_)));
}

void HealthBarController::MaxHealthChanged(float maxHealthValue) {
    // Only the target moves here and the sliders follow in Update. With health 50, a maximum going
    // from 100 to 200 takes the target from 0.5 to 0.25.
    healthPercent01_ = Fraction(health_, maxHealthValue);
    maxHealth_ = maxHealthValue;
}

void HealthBarController::UpdateDisplay(bool instant) {
    float dt = bw::Time::DeltaTime();
    // The clamp stops a long frame from overshooting: a dt of 0.02 closes 0.16 of the gap, and
    // from 0.125 up the value lands on the target.
    float t = instant ? 1.0f : std::clamp(kEaseRate * dt, 0.0f, 1.0f);
    if (healthSliderDelay_ <= 0 || instant)
        healthDisplayValue_ = Ease(healthDisplayValue_, healthPercent01_, t);
    else
        healthSliderDelay_ -= dt;
    if (damageSliderDelay_ <= 0 || instant)
        damageDisplayValue_ = Ease(damageDisplayValue_, healthPercent01_, t);
    else
        damageSliderDelay_ -= dt;
    if (auto* s = healthSlider.Get(); s && s->Value() != healthDisplayValue_)
        s->SetValue(healthDisplayValue_);
    if (auto* s = damageSlider.Get(); s && s->Value() != damageDisplayValue_)
        s->SetValue(damageDisplayValue_);
    if (auto* s = healSlider.Get(); s && s->Value() != healthPercent01_) s->SetValue(healthPercent01_);
}

void HealthBarController::OnExitAnimationCompleted() {
    bw::Object::Destroy(gameObject());
}

void HealthBarController::Start() {
    // With offByDefault the bar stays hidden until OnHealthChanged sees a loss.
    if (auto* c = canvas.Get()) c->SetEnabled(!offByDefault);
    if (auto* a = anim.Get()) a->SetEnabled(false);
    if (auto* text = levelDisplay.Get())
        text->SetText(std::to_string(Brackwater::Managers::GameManager::ActualLevelCurrent()));
    // Bars live in levels only; the hub has no level manager.
    if (!Brackwater::Managers::GameManager::Instance()) gameObject()->SetActive(false);
}

void HealthBarController::Update() {
    UpdateDisplay(false);
}

void HealthBarController::OnEnable() {
    if (auto* a = anim.Get()) {
        a->SetEnabled(true);
        a->SetBool(kActiveBool, active_);
    }
}

void HealthBarController::OnDestroy() {
    // The handlers capture this bar, so both subscriptions must end with it.
    healthChanged_.Reset();
    maxHealthChanged_.Reset();
}

BW_COMPONENT(HealthBarController);
