/*
 * Carries a shot from launch to removal. DoFire picks the heading, FixedUpdate moves the bullet
 * along it, and both the muzzle sweep and trigger entries pass through HandleEntry into OnHit.
 * OnHit hurts the target, applies the charm and either lets the bullet fly on or ends it through
 * DestroyBullet. forwardVector_ scales the speed as well as giving the direction, so it has to be
 * back at unit length before the next physics step. Once isDestroying_ is set, movement and
 * further hits stop.
 */
#include "game/combat/projectiles/BulletController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/HealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/projectiles/ExplosionController.h"
#include "game/combat/projectiles/ProjectilePrototypes.h"
#include "game/combat/projectiles/TargetLookup.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraControl.h"

BW_COMPONENT_NAMED(Brackwater::Player::BulletController, BulletController);

namespace Brackwater::Player {
namespace {
bw::Vector3 TurnAboutUp(bw::Vector3 v, float degrees) {
    return bw::Quaternion::AngleAxis(degrees, bw::Vector3::Up()) * v;
}
}  // namespace

void BulletController::Reflect(bw::FieldVisitor& v) {
    // The base reads the shared rigidbody field; without this call a body named in the scene data
    // would be lost.
    ProjectileController::Reflect(v);
    bw::Field(v, "trail", trail);
    bw::Field(v, "rootSystem", rootSystem);
    bw::Field(v, "hasDOT", hasDOT);
    bw::Field(v, "damagePerTick", damagePerTick);
    bw::Field(v, "explodeOnImpact", explodeOnImpact);
    bw::Field(v, "explodePrefab", explodePrefab);
    bw::Field(v, "explodeRadius", explodeRadius);
    bw::Field(v, "isBigExplosion", isBigExplosion);
    bw::ReferenceField(v, "explodeSoundEventReference", explodeSoundEventReference,
                       bw::ReferenceKind::SoundEvent);
    bw::Field(v, "penetrateWalls", penetrateWalls);
    bw::Field(v, "hitsPlayer", hitsPlayer);
    bw::Field(v, "travelSpeed", travelSpeed);
}

float BulletController::SpreadAngle(float randomness, int index, int count, float jitter01) {
    const float r = randomness;
    // Bullets of a multi-shot fan out by index, with a small jitter on top. With randomness 0.2,
    // index 1 of 4 gets 18 * 0.25 - 9 = -4.5 degrees, give or take 1.
    if (count > 1)
        return r * 90.0f * (static_cast<float>(index) / static_cast<float>(count)) - r * 45.0f +
               5.0f * r * jitter01;
    // A lone bullet has jitter only: randomness 0.2 gives up to 9 degrees either way. Split passes
    // a count of -1 and randomness 0, which lands here and yields exactly 0.
    return 45.0f * r * jitter01;
}

void BulletController::DoFire(bw::Vector3 targetPosition, float randomness, WeaponController* weapon,
                              int multiShotArcIndex, int multiShotArcIndexMax) {
    // Set first, so enemies met by the muzzle sweep credit the weapon too.
    weapon_ = weapon;
    const bw::Vector3 b = transform()->Position();
    bw::Vector3 t = targetPosition;
    PlayerController* player = PlayerController::Instance();
    if (!hitsPlayer && player) {
        const bw::Vector3 p = player->transform()->Position();
        // The player's position is lifted to muzzle height, so the sweep below runs level.
        const bw::Vector3 pAtB(p.x, b.y, p.z);
        // The product is negative when the target lies between player and muzzle, and small when
        // it is just past the muzzle. With the player at x = 0 and the muzzle at 1, a target at
        // 0.5 gives -0.25 and is moved out to 10, while one at 2 gives 2 and is kept.
        if (bw::Vector3::Dot(t - b, t - pAtB) < 0.75f) {
            // The target lies at or behind the muzzle: aim 10 m out from the player toward it instead.
            const bw::Vector3 d = (t - pAtB).Normalized();
            t = bw::Vector3(pAtB.x + 10.0f * d.x, t.y, pAtB.z + 10.0f * d.z);
        }
        // Looks back from the muzzle to the player for enemies standing closer than the barrel's
        // end, which the bullet would otherwise start beyond. The length check avoids a division
        // by zero.
        const bw::Vector3 toPlayer = pAtB - b;
        const float length = toPlayer.Magnitude();
        if (length > 0) {
            const auto hits = bw::Physics::RaycastAll(b, toPlayer / length, length, kEnemyMask,
                                                      bw::QueryTriggerInteraction::Ignore);
            for (const bw::RaycastHit& hit : hits) {
                // An earlier hit of the same sweep may have used the bullet up.
                if (isDestroying_) break;
                if (hit.collider) HandleEntry(*hit.collider);
            }
        }
    }
    const float angle =
        SpreadAngle(randomness, multiShotArcIndex, multiShotArcIndexMax, bw::Random::Range(-1.0f, 1.0f));
    bw::Vector3 direction = (t - b).Normalized();
    // A target exactly at the muzzle gives no direction, so the bullet's own facing is used.
    if (direction == bw::Vector3()) direction = transform()->Forward();
    forwardVector_ = TurnAboutUp(direction, angle);
    pointVector_ = forwardVector_;
    TurnBody();
}

void BulletController::TurnBody() {
    const bw::Quaternion look = bw::Quaternion::LookRotation(forwardVector_);
    transform()->SetRotation(look);
    if (bw::Rigidbody* body = rigidbody_.Get()) body->MoveRotation(look);
}

void BulletController::FixedUpdate() {
    if (isDestroying_) return;
    bw::Rigidbody* body = rigidbody_.Get();
    const bw::Vector3 from = body ? body->Position() : transform()->Position();
    // At the default speed of 40, a step of 0.02 s covers 0.8 units, provided forwardVector_ has
    // length 1.
    const bw::Vector3 to = from + forwardVector_ * travelSpeed * bw::Time::DeltaTime();
    if (body)
        body->MovePosition(to);
    else
        transform()->SetPosition(to);
}

void BulletController::Update() {
    aliveTimer_ += bw::Time::DeltaTime();
    // A shot that times out is removed directly, not through DestroyBullet, so it leaves no blast
    // and no camera shake.
    if (aliveTimer_ > kLifetime && !isDestroying_) {
        isDestroying_ = true;
        bw::Object::Destroy(gameObject());
    }
}

void BulletController::OnTriggerEnter(bw::Collider& other) {
    // Sight and pick-up volumes are triggers: a shot meets only bodies and walls.
    if (isDestroying_ || other.IsTrigger()) return;
    HandleEntry(other);
}

// Sorts what was met into a target, something to pass through, or an obstacle. For a shot with
// hitsPlayer set, everything but the player counts as an obstacle, enemies included. Obstacles
// reach OnHit with a null health, unless penetrateWalls lets the bullet ignore them.
void BulletController::HandleEntry(bw::Collider& other) {
    if (isDestroying_) return;
    bw::Rigidbody* body = other.AttachedRigidbody();
    if (hitsPlayer) {
        if (body && body->gameObject()->GetComponent<PlayerController>()) {
            auto* player = body->gameObject()->GetComponent<PlayerController>();
            OnHit(other, player->PlayerHealthController());
            return;
        }
    } else if (HealthController* target = TargetLookup::EnemyHealth(body);
               target || TargetLookup::IsEnemy(body)) {
        // Bodies of dead enemies are passed through.
        if (target && target->Health() > 0) OnHit(other, target);
        return;
    }
    if (!penetrateWalls) OnHit(other, nullptr);
}

void BulletController::AvoidHealth(HealthController* health) {
    if (health && !Avoids(health)) avoidZombies_.emplace_back(health);
}

bool BulletController::Avoids(const HealthController* health) const {
    return std::any_of(avoidZombies_.begin(), avoidZombies_.end(),
                       [&](const bw::Ref<HealthController>& r) { return r.Get() == health; });
}

void BulletController::OnHit(bw::Collider& collider, HealthController* health) {
    (void)collider;
    if (isDestroying_) return;
    // Keeps the launch damage before any charm cuts it, because the blast is computed from this
    // value. It is taken before the obstacle check so that a wall hit also gives a full blast.
    if (baseDamage_ == 0) baseDamage_ = damage_;
    if (!health) {
        DestroyBullet();
        return;
    }
    // A target already hurt can be entered again, for example through a second collider; it costs
    // the bullet nothing.
    if (Avoids(health)) {
        forwardVector_ = forwardVector_.Normalized();
        return;
    }
    // HurtThis may lead to the target's destruction, so the later steps ask this reference instead
    // of trusting the pointer.
    bw::Ref<HealthController> hit = health;
    health->SetLastDamagerWeapon(weapon_.Get());
    const bw::Vector3 point = rigidbody_.Get() ? rigidbody_->Position() : transform()->Position();
    // Health changes by a signed amount, hence the minus. An explosive bullet deals half directly
    // and leaves the other half to the blast: 40 damage becomes 20 on contact and 20 from the
    // explosion.
    health->HurtThis(-(explodeOnImpact ? damage_ * 0.5f : damage_), point,
                     forwardVector_ * (explodeOnImpact ? 10.0f : 5.0f),
                     IsCrit ? HealthController::DamageType::Critical : HealthController::DamageType::Base,
                     true);
    if (auto* audio = Managers::AudioManager::Instance(); explodeOnImpact && audio)
        audio->PlayOneShot(explodeSoundEventReference, point);
    if (hasDOT && hit) hit->AddDOT(damagePerTick, weapon_.Get(), nullptr);
    // A subscriber of the hit may have destroyed this bullet or the target.
    if (isDestroying_ || IsDestroyRequested()) return;
    // Whatever survives the hit continues level; the length lost here is restored by the
    // normalisation at the end.
    forwardVector_.y = 0;
    bool survives = false;
    // Built-in penetration comes before the charm, so the charm works on the reduced damage and
    // its floor check sees that lower value. A bullet at 6 drops to 4.5 and still survives, though
    // Bouncy and Penetration then do nothing.
    if (PenetrateByDefault && damage_ > kCharmDamageFloor) {
        damage_ *= 0.75f;
        AvoidHealth(hit.Get());
        survives = true;
    }
    switch (currentCharm) {
        case BulletCharm::Splitter:
            Split(*health);
            survives = true;
            break;
        case BulletCharm::Bouncy:
            if (damage_ > kCharmDamageFloor) {
                Bounce(*health);
                survives = true;
            }
            break;
        case BulletCharm::Penetration:
            if (damage_ > kCharmDamageFloor) {
                // Without built-in penetration, 40 damage hits for 40, 20, 10 and 5, and the
                // bullet ends at the fourth target because 5 is not above the floor. With it, the
                // factors combine to 0.75 * 1.15 = 0.8625, so 40 becomes 34.5.
                damage_ *= PenetrateByDefault ? 1.15f : 0.5f;
                AvoidHealth(hit.Get());
                survives = true;
            }
            break;
        default:
            break;
    }
    if (survives)
        forwardVector_ = forwardVector_.Normalized();
    else
        DestroyBullet();
}

// Turns one bullet into two, each with 0.33 of the damage, 30 degrees to either side of the old
// heading. The original swings to -30, and the copy aims 60 degrees from there, at +30.
void BulletController::Split(HealthController& health) {
    // Clearing the charm on both halves limits a shot to one split.
    currentCharm = BulletCharm::None;
    damage_ *= 0.33f;
    forwardVector_ = TurnAboutUp(forwardVector_, -30.0f);
    TurnBody();
    AvoidHealth(&health);
    bw::GameObject* copyObject = bw::Instantiate(gameObject());
    auto* copy = copyObject ? copyObject->GetComponent<BulletController>() : nullptr;
    if (!copy) return;
    // The copy must be set up before FireThis, since its launch sweep can already hit something
    // and would consult the avoid list, the charm and the penetration flag.
    copy->AvoidHealth(&health);
    copy->currentCharm = BulletCharm::None;
    copy->PenetrateByDefault = PenetrateByDefault;
    const bw::Vector3 at = transform()->Position();
    copy->FireThis(at + TurnAboutUp(forwardVector_, 60.0f) * 5.0f, 0.0f, damage_, IsCrit, weapon_.Get(), -1,
                   -1);
}

// Sends the bullet toward another enemy within 15 units, or off at a random angle up to 90 degrees
// to either side if there is none. Damage falls first: 40 becomes 14, then 4.9, which is under the
// floor for a third bounce.
void BulletController::Bounce(HealthController& health) {
    damage_ *= PenetrateByDefault ? 0.5f : 0.35f;
    AvoidHealth(&health);
    bw::Vector3 toNext;
    if (TargetLookup::NearestOtherEnemy(transform()->Position(), 15.0f, &health, toNext)) {
        toNext.y = 0;
        // This is an offset of any length; OnHit normalises it once Bounce returns.
        forwardVector_ = toNext;
    } else {
        forwardVector_ = TurnAboutUp(forwardVector_, bw::Random::Range(-90.0f, 90.0f));
    }
    TurnBody();
}

void BulletController::DestroyBullet() {
    if (isDestroying_) return;
    // Set before anything else, so that contacts arriving before the object is really gone are
    // ignored.
    isDestroying_ = true;
    // The flight effects outlive the bullet and remove themselves once faded.
    if (bw::TrailRenderer* t = trail.Get()) t->Detach();
    if (bw::ParticleSystem* root = rootSystem.Get()) {
        for (bw::ParticleSystem* ps : root->gameObject()->GetComponentsInChildren<bw::ParticleSystem>(true)) {
            // Unparented with its world pose kept, or the effect would vanish together with the
            // bullet.
            ps->transform()->SetParent(nullptr, true);
            ps->looping = false;
            ps->stopAction = bw::ParticleSystem::StopAction::Destroy;
        }
    }
    bw::Object::Destroy(gameObject());
    // The code below still reads this bullet's position, so it relies on Destroy taking effect
    // later.
    if (!explodeOnImpact) return;
    if (auto* camera = Managers::CameraControl::Instance()) camera->PlayFeedback(isBigExplosion);
    bw::Template* blast = explodePrefab.Get();
    if (!blast) return;
    bw::GameObject* explosion =
        ProjectilePrototypes::Spawn(*blast, transform()->Position(), bw::Quaternion::Identity());
    if (!explosion) return;
    if (auto* controller = explosion->GetComponent<ExplosionController>())
        controller->Initialize(baseDamage_ * 0.5f, IsCrit, weapon_.Get());
    // Set after spawning, so it replaces any scale the blast gave itself on being enabled.
    explosion->transform()->SetLocalScale(bw::Vector3(explodeRadius, explodeRadius, explodeRadius));
}

}  // namespace Brackwater::Player
