/*
 * Holds the bar's scene references, its timing and its running state. The true fraction and the
 * shown ones are kept apart: health events set healthPercent01_ at once, while the two display
 * values lag behind it and feed the health and damage sliders. HealthPercent can therefore differ
 * from what is on screen until the easing ends.
 */
#pragma once
#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace bw {
class Animator;
class Canvas;
class Slider;
class Text;
}  // namespace bw

class HealthController;

// A bar bound to one health: three sliders easing toward the health fraction with a short trail, an
// optional health text and level text, and an entrance and exit played by an animator ("Active").
class HealthBarController : public bw::Component, public bw::AnimationEventTarget {
public:
    static constexpr const char* kActiveBool = "Active";
    // Seconds the trailing slider waits; a further loss starts the damage slider's wait afresh.
    static constexpr float kTrailDelay = 0.25f;
    // Share of the remaining gap closed per second, so steps shrink as a slider nears its target.
    static constexpr float kEaseRate = 8.0f;
    static constexpr const char* kExitEvent = "OnExitAnimationCompleted";

    void Initialize(HealthController& health);
    void Deactivate();
    void OnHealthChanged(float healthValue);
    void MaxHealthChanged(float maxHealthValue);
    void UpdateDisplay(bool instant);
    void OnExitAnimationCompleted();

    float HealthPercent() const { return healthPercent01_; }
    float HealthDisplayValue() const { return healthDisplayValue_; }
    float DamageDisplayValue() const { return damageDisplayValue_; }
    bool IsActive() const { return active_; }
    HealthController* BoundHealth() const;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Scene data.
    bw::Ref<bw::Slider> healthSlider;
    bw::Ref<bw::Slider> damageSlider;
    bw::Ref<bw::Slider> healSlider;
    bw::Ref<bw::Animator> anim;
    bw::Ref<bw::Canvas> canvas;
    bool offByDefault = true;
    bw::Ref<bw::Text> levelDisplay;
    bw::Ref<bw::Text> displayHealth;

private:
    void ShowHealthText();
    // Moves by the share t of the gap: Ease(1, 0.6, 0.25) gives 0.9.
    static float Ease(float from, float to, float t) { return from + (to - from) * t; }

    float healthPercent01_ = 1;
    float maxHealth_ = 0;
    float health_ = 0;
    float healthDisplayValue_ = 1;
    float damageDisplayValue_ = 1;
    float healthSliderDelay_ = 0;
    float damageSliderDelay_ = 0;
    // Remembered so that OnEnable can give the animator its flag again; Deactivate clears it.
    bool active_ = true;
    bw::Ref<HealthController> healthController_;
    bw::Subscription healthChanged_;
    bw::Subscription maxHealthChanged_;
};
