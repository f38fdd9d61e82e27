/*
 * Carries out an enemy's reactions to damage and death on top of HealthController. DoHurtThis
 * plays the hit animation, spawns pooled blood and a damage number, sets nearby zombies chasing
 * and adds to a push that LateUpdate applies to the nav agent and wears down. KillThis starts the
 * ragdoll, drops the skull and the loot picked in Awake, frees the attached objects and destroys
 * the enemy. Effects whose manager or component is absent are skipped.
 */
#include "game/combat/EnemyHealthController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/AudioManager.h"
#include "game/core/ResourceManager.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/PremiumArmorStat.h"
#include "game/world/pickups/CollectableSkull.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieAnimationController.h"
#include "game/world/zombies/ZombieManager.h"
#include "game/world/zombies/ZombieStateManager.h"

namespace Brackwater::Zombies {

namespace {
constexpr const char* kDropItemType = "Gameplay";
constexpr const char* kDropItemId = "Drop";

// Returns null when there is no pool manager, logging that once and not on every hit; callers must
// check the result.
bw::GameObject* SpawnPooled(const std::string& tag, bw::Vector3 at) {
    auto* pools = Managers::ResourceManager::Instance();
    if (!pools) {
        bw::Log::ErrorOnce("EnemyHealthController.NoPools",
                           "EnemyHealthController: no ResourceManager in the scene; hit effects are skipped");
        return nullptr;
    }
    return pools->SpawnFromPool(tag, at);
}
}  // namespace

void EnemyHealthController::Reflect(bw::FieldVisitor& v) {
    HealthController::Reflect(v);
    bw::Field(v, "baseHealth", baseHealth);
    bw::Field(v, "resourceManagedSkullString", resourceManagedSkullString);
    bw::Field(v, "skullSpawnTransform", skullSpawnTransform);
    bw::Field(v, "lootTable", lootTable);
    bw::Field(v, "activateOnDeath", activateOnDeath);
    bw::Field(v, "damageMovementMultiplier", damageMovementMultiplier);
    bw::Field(v, "playSoundOnDeath", playSoundOnDeath);
    bw::ReferenceField(v, "deathSoundReference", deathSoundReference, bw::ReferenceKind::SoundEvent);
    bw::Field(v, "agent", agent);
}

ZombieAnimationController* EnemyHealthController::AnimationController() const {
    return animation_.Get();
}

void EnemyHealthController::SetAnimationController(ZombieAnimationController* animation) {
    animation_ = animation;
}

void EnemyHealthController::Awake() {
    // A working copy, so MultiplyPushValue can scale the push without touching the configured
    // value.
    pushFactor_ = damageMovementMultiplier;
    SetMaxHealthValue(baseHealth);
    SetHealth(baseHealth);
    // The loot is picked at the start and kept in drop_; KillThis only hands it out. Without a
    // table drop_ gets no value here.
    if (auto* table = lootTable.Get())
        drop_ = table->GetRandomDrop(static_cast<int>(bw::Time::FrameCount()) + lootOffset_);
    // Wraps to 0 at INT_MAX, because overflowing a signed int is undefined.
    lootOffset_ = lootOffset_ == INT_MAX ? 0 : lootOffset_ + 1;
}

void EnemyHealthController::MultiplyPushValue(float pushMultiplier) {
    // The factors multiply into one running value, so a single NaN or infinity would spoil every
    // later push.
    if (!std::isfinite(pushMultiplier)) {
        bw::Log::Error("EnemyHealthController: push multiplier for " + gameObject()->Name() +
                       " is not a finite number; ignored");
        return;
    }
    pushFactor_ *= pushMultiplier;
}

void EnemyHealthController::DoHurtThis(float negativeDamageValue, DamageType damageType,
                                       bw::Vector3 positionHit, bw::Vector3 velocityVector, bool spawnBlood) {
    if (auto* animation = AnimationController()) animation->OnHit();
    bw::Vector3 jitter = bw::Random::InsideUnitSphere();
    // Damage over time sheds no blood.
    if (damageType != DamageType::DOT && spawnBlood) {
        if (bw::GameObject* blood = SpawnPooled(kBloodTag, positionHit))
            if (velocityVector.SqrMagnitude() > 0)
                blood->transform()->SetRotation(bw::Quaternion::LookRotation(velocityVector));
    }
    // An infinite hit shows no number, since infinity can't be converted to a whole one.
    if (negativeDamageValue != -std::numeric_limits<float>::infinity())
        SpawnDamageNumber(negativeDamageValue, damageType, jitter);
    AlertNeighbours();
    // Goes up with each hit so that newer numbers draw over older ones, and starts again at 1
    // after INT_MAX.
    sortingLayerOn_ = sortingLayerOn_ >= INT_MAX ? 1 : std::max(sortingLayerOn_ + 1, 1);
    auto* player = Player::PlayerController::Instance();
    if (player) {
        bw::Vector3 toPlayer = player->transform()->Position() - transform()->Position();
        // Only hits travelling away from the player push. With the player at (0,0,3) from the
        // enemy, a velocity of (0,0,-5) gives a dot product of -15 and pushes; (0,0,5) gives 15
        // and does not. Pushes from several hits add up until LateUpdate wears them down.
        if (bw::Vector3::Dot(velocityVector, toPlayer) < 0) currentPush_ += velocityVector * pushFactor_;
    }
}

void EnemyHealthController::SpawnDamageNumber(float negativeDamageValue, DamageType damageType,
                                              bw::Vector3 jitter) {
    const char* tag = damageType == DamageType::Critical ? kDamageNumberCritTag
                      : damageType == DamageType::DOT    ? kDamageNumberDotTag
                                                         : kDamageNumberTag;
    // The jitter spreads the numbers sideways and up or down, leaving depth alone so they stay in
    // one plane.
    bw::Vector3 at = transform()->Position() + bw::Vector3::Up() * kDamageNumberHeight +
                     bw::Vector3(jitter.x, jitter.y, 0);
    bw::GameObject* number = SpawnPooled(tag, at);
    if (!number) return;
    if (auto* canvas = number->GetComponentInChildren<bw::Canvas>(true))
        canvas->SetSortOrder(sortingLayerOn_);
    if (auto* text = number->GetComponentInChildren<bw::Text>(true)) {
        // Whole numbers only; a dodge shows "0", never "-0".
        long shown = static_cast<long>(std::ceil(negativeDamageValue));
        // Rounding up moves negative damage toward zero: -12.7 shows as -12 and -0.4 as 0.
        text->SetText(std::to_string(shown));
        text->transform()->SetLocalRotation(
            bw::Quaternion::AngleAxis(bw::Random::Range(-15.0f, 15.0f), bw::Vector3::Forward()));
    }
}

void EnemyHealthController::AlertNeighbours() {
    auto* registry = Managers::ZombieManager::Instance();
    if (!registry) return;
    using State = ZombieStateManager::ZombieState;
    for (TargetableEnemyController* enemy :
         registry->GetZombiesInRadius(transform()->Position(), kAlertRadius, false)) {
        auto* state = enemy->ZombieStateManager();
        // Only idle or pathing zombies are switched; any other state is left to run on.
        if (state && (state->State() == State::Idle || state->State() == State::Pathing))
            state->SetState(State::Chasing);
    }
}

void EnemyHealthController::LateUpdate() {
    float length = currentPush_.Magnitude();
    // Written as a negated comparison so that a NaN length also stops here.
    if (!(length > 0)) return;
    auto* navAgent = agent.Get();
    if (!navAgent) return;
    float dt = bw::Time::DeltaTime();
    // Off the nav mesh the push moves nothing but still fades below.
    if (navAgent->IsOnNavMesh()) navAgent->SetNextPosition(navAgent->NextPosition() + currentPush_ * dt);
    // Blend toward zero, then a fixed step, never past zero.
    currentPush_ = currentPush_ * (1.0f - std::clamp(8.0f * dt, 0.0f, 1.0f));
    // With a push of 3 and a frame of 0.05 s, the blend takes 40 percent and leaves 1.8, then the
    // step of 0.1 leaves 1.7. A frame of 0.125 s or more blends to zero at once, and the length
    // test below then avoids dividing by zero.
    length = currentPush_.Magnitude();
    float step = 2.0f * dt;
    currentPush_ = length <= step ? bw::Vector3() : currentPush_ * ((length - step) / length);
}

// Destroy comes last because the steps before it still read this enemy's transform and fields.
void EnemyHealthController::KillThis(bw::Vector3 pointHit, bw::Vector3 velocityVector) {
    auto* animation = AnimationController();
    if (!forceNoDestroy_ && animation) {
        animation->SetRagdollStatus(true);
        animation->AddRagdollForce(pointHit, velocityVector);
    }
    if (auto* audio = Managers::AudioManager::Instance(); playSoundOnDeath && audio)
        audio->PlayOneShot(deathSoundReference, transform()->Position());
    SpawnSkull(velocityVector);
    // Has to happen before Destroy, or objects still parented to the enemy would go with it.
    ReleaseOnDeathObjects();
    if (drop_)
        GeneralGameplay::ScriptableLootTable::DoDrop(*drop_, transform()->Position() + bw::Vector3::Up(),
                                                     kDropItemType, kDropItemId,
                                                     bw::AnalyticsReason::Progression, false, -1, 0);
    TryKillHeal();
    bw::Object::Destroy(gameObject());
}

void EnemyHealthController::SpawnSkull(bw::Vector3 velocityVector) {
    // An empty pool name means this enemy drops no skull. Without a spawn transform the skull
    // appears at the enemy's own position.
    if (resourceManagedSkullString.empty()) return;
    auto* at = skullSpawnTransform.Get();
    bw::GameObject* go =
        SpawnPooled(resourceManagedSkullString, at ? at->Position() : transform()->Position());
    auto* skull = go ? go->GetComponent<GeneralGameplay::CollectableSkull>() : nullptr;
    if (!skull) return;
    skull->OnZombieLaunch(velocityVector);
    // The skull carries the same item type, id and reason as the loot drop in KillThis.
    skull->SetItemType(kDropItemType);
    skull->SetItemID(kDropItemId);
    skull->SetFlowReason(bw::AnalyticsReason::Progression);
}

void EnemyHealthController::ReleaseOnDeathObjects() {
    for (auto& ref : activateOnDeath) {
        bw::GameObject* go = ref.Get();
        if (!go) continue;
        // Detached first, so that the object outlives the enemy, then switched on.
        go->transform()->SetParent(nullptr, true);
        go->SetActive(true);
    }
}

void EnemyHealthController::TryKillHeal() {
    auto* armor = Managers::ArmorInventoryManager::Instance();
    if (!armor) return;
    int level = armor->GetPremiumStatLevel(GeneralGameplay::PremiumArmorStat::Stat::KillHeal);
    // Levels 1, 2 and 3 give 5, 10 and 15 percent; any other level gives no chance and returns
    // before a random number is drawn.
    float chance = level == 1 ? 0.05f : level == 2 ? 0.10f : level == 3 ? 0.15f : 0.0f;
    if (chance <= 0) return;
    auto* player = Player::PlayerController::Instance();
    if (bw::Random::Value() < chance && player)
        if (auto* health = player->PlayerHealthController()) health->HealThis(kKillHealAmount);
}

// Deals the whole of the current health as damage, for example -80 at 80 health, with a zero
// velocity that adds no push.
void EnemyHealthController::OnOutsideLevel() {
    HurtThis(-Health(), bw::Vector3(), bw::Vector3(), DamageType::Base, true);
}

}  // namespace Brackwater::Zombies

// Stands outside the namespace and passes the short component name separately from the qualified
// type.
BW_COMPONENT_NAMED(Brackwater::Zombies::EnemyHealthController, EnemyHealthController);
