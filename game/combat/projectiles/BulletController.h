#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/combat/projectiles/ProjectileController.h"
#include "game/items/ScriptableCharm.h"

class HealthController;

namespace bw {
class Collider;
class ParticleSystem;
class TrailRenderer;
}  // namespace bw

namespace Brackwater::Player {

// The straight-flying bullet of the player's guns and of ranged enemies. It hurts what it enters, and by
// the firing gun's charm passes through, bounces to the next enemy or splits; it may burst on impact.
class BulletController : public ProjectileController {
public:
    using BulletCharm = GeneralGameplay::ScriptableCharm::BulletCharm;

    static constexpr float kLifetime = 5.0f;
    static constexpr int kEnemyMask = 1 << 7;
    static constexpr float kCharmDamageFloor = 5.0f;

    bw::Ref<bw::TrailRenderer> trail;
    bw::Ref<bw::ParticleSystem> rootSystem;
    bool hasDOT = false;
    float damagePerTick = 0;
    bool explodeOnImpact = false;
    bw::AssetRef<bw::Template> explodePrefab;
    float explodeRadius = 3;
    bool isBigExplosion = false;
    std::string explodeSoundEventReference;
    bool penetrateWalls = false;
    bool hitsPlayer = false;
    float travelSpeed = 40;

    // Written by the firing gun after creation.
    bool PenetrateByDefault = false;
    BulletCharm currentCharm = BulletCharm::None;

    float DamagePerTick() const { return damagePerTick; }
    bool ExplodeOnImpact() const { return explodeOnImpact; }
    float TravelSpeed() const { return travelSpeed; }
    bool IsDestroying() const { return isDestroying_; }
    bw::Vector3 ForwardVector() const { return forwardVector_; }
    float BaseDamage() const { return baseDamage_; }
    WeaponController* Weapon() const { return weapon_.Get(); }
    // Targets already hurt by this bullet: it passes through them.
    void AvoidHealth(HealthController* health);
    bool Avoids(const HealthController* health) const;

    // One hit on a collider: its health, or none for an obstacle.
    virtual void OnHit(bw::Collider& collider, HealthController* healthController);

    void Reflect(bw::FieldVisitor& v) override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(bw::Collider& other) override;

    // The spread of one bullet of a shot, in degrees, before its jitter.
    static float SpreadAngle(float randomness, int index, int count, float jitter01);

protected:
    void DoFire(bw::Vector3 targetPosition, float randomness, WeaponController* weapon, int multiShotArcIndex,
                int multiShotArcIndexMax) override;

private:
    void HandleEntry(bw::Collider& other);
    void TurnBody();
    void DestroyBullet();
    void Split(HealthController& health);
    void Bounce(HealthController& health);

    bool isDestroying_ = false;
    bw::Vector3 forwardVector_;
    bw::Vector3 pointVector_;
    bw::Ref<WeaponController> weapon_;
    float aliveTimer_ = 0;
    float baseDamage_ = 0;
    std::vector<bw::Ref<HealthController>> avoidZombies_;
};

}  // namespace Brackwater::Player
