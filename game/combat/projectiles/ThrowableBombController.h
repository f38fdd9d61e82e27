#pragma once
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "engine/tween/Tween.h"
#include "game/combat/projectiles/ProjectileController.h"

namespace bw {
class Animator;
}

namespace Brackwater::Player {

// The lobbed bomb: flies on one jump arc to its target point, bursts there or rolls on for its fuse, then
// becomes its explosion (or shock trap), wakes the enemies around and shakes the camera.
class ThrowableBombController : public ProjectileController {
public:
    static constexpr float kAlertRadius = 12.0f;
    static constexpr float kIndicatorGrowSeconds = 0.25f;
    static constexpr float kIndicatorLift = 0.01f;
    static constexpr const char* kFuseParameter = "Evaluation";

    float projectileHeight = 3;
    // Seconds the arc takes.
    float speed = 3;
    float groundOffset = 0.5f;
    bw::AnimationCurve throwCurve = bw::AnimationCurve::Linear(0, 0, 1, 1);
    bool isBigExplosion = false;
    bw::AssetRef<bw::Template> explosionPrefab;
    float explodeRadius = 3;
    bool doRollOnLanding = false;
    bool doFaceDirection = false;
    float timerAfterLanding = 0;
    bw::Ref<bw::Animator> explosionIndicatorAnimator;
    std::string explosionSoundEventReference;

    // Units of arc per second: what a weapon leads its target with.
    float TravelSpeed() const;
    bool Thrown() const { return thrown_; }
    float TotalTimer() const { return totalTimer_; }
    // The fuse display's value, 0 at the throw and 1 at the burst.
    float FuseEvaluation() const;
    bw::GameObject* IndicatorObject() const { return indicatorObject_.Get(); }
    WeaponController* Weapon() const { return weapon_.Get(); }

    // Marks the landing point on the ground; enemies call it right after throwing at the player.
    void SpawnIndicator(bw::Vector3 position);
    virtual void ExplodeThis();

    void Reflect(bw::FieldVisitor& v) override;
    void Update() override;
    void OnDestroy() override;

protected:
    void DoFire(bw::Vector3 targetPosition, float randomness, WeaponController* weapon, int multiShotArcIndex,
                int multiShotArcIndexMax) override;

private:
    void FaceMovement();
    void Landed();
    bw::Task<> RollOut();
    void AlertEnemies(bw::Vector3 at);

    bw::Ref<WeaponController> weapon_;
    bw::Ref<bw::GameObject> indicatorObject_;
    bw::Tween flight_;
    bool thrown_ = false;
    bool exploded_ = false;
    float totalTimer_ = 0;
    float currentTimer_ = 0;
    bw::Vector3 rollOutDirection_;
    bw::Vector3 currentPosition_;
};

}  // namespace Brackwater::Player
