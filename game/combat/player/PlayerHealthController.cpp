/*
 * Sets up the player's health from armor stats, reacts to hits and carries out death. Awake works
 * out the maximum and starting health and opens a short spell of invincibility; Start then removes
 * the part outside levels or sets the dodge chance from armor. The base class supplies the health
 * bookkeeping, while the overrides here add the push, camera feedback, blood, ragdoll and the lost
 * game.
 */
#include "game/combat/player/PlayerHealthController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/CameraControl.h"
#include "game/core/GameManager.h"
#include "game/core/ResourceManager.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/world/zombies/HealthBarController.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerHealthController, PlayerHealthController);

namespace Brackwater::Player {

namespace {

constexpr float kKnockBackFactor = 15.0f;
constexpr const char* kBloodTag = "Blood";

using Armor = Managers::ArmorInventoryManager;

// Multiplier for the premium health level: a stat of 100 at level 2 becomes 120. Level 0 and
// levels above 3 leave the stat unchanged.
float MoreHealthFactor(int level) {
    switch (level) {
        case 1:
            return 1.1f;
        case 2:
            return 1.2f;
        case 3:
            return 1.3f;
        default:
            return 1.0f;
    }
}

}  // namespace

void PlayerHealthController::Awake() {
    // Without an armor manager the maximum stays at the base 100.
    float maximum = kBaseHealth;
    if (Armor* armor = Armor::Instance()) {
        maximum = armor->GetStatFromType(Armor::ArmorStat::Stat::Health, kBaseHealth);
        maximum *= MoreHealthFactor(armor->GetPremiumStatLevel(Armor::PremiumArmorStat::Stat::MoreHealth));
    }
    SetMaxHealthValue(maximum);
    // A stored value takes precedence over full health. Otherwise the maximum is rounded up to a
    // whole number, so 136.5 passes 137 to SetHealth.
    const float start = bw::Prefs::HasKey(kHealthOnKey) ? static_cast<float>(bw::Prefs::GetInt(kHealthOnKey))
                                                        : std::ceil(maximum);
    SetHealth(start);
    spawnPosition_ = transform()->Position();
    // The blocker is keyed by this component, and SpawnProtection must remove it with the same
    // key, or the player would stay invincible.
    AddInvincibilityBlocker(this, false);
    StartCoroutine(SpawnProtection());
}

bw::Task<> PlayerHealthController::SpawnProtection() {
    co_await bw::Seconds(kSpawnProtection);
    RemoveInvincibilityBlocker(this);
}

void PlayerHealthController::Start() {
    HealthController::Start();
    if (!InLevelScene()) {
        if (HealthBarController* bar = HealthBar()) bw::Object::Destroy(bar->gameObject());
        // Returns straight after, so a part on its way out doesn't go on to read the armor.
        bw::Object::Destroy(this);
        return;
    }
    Armor* armor = Armor::Instance();
    if (!armor) return;
    // The steps aren't even: 10, 20, then 35 percent. Any other level keeps the value dodgeChance
    // already has.
    switch (armor->GetPremiumStatLevel(Armor::PremiumArmorStat::Stat::AvoidDamage)) {
        case 1:
            dodgeChance = 0.1f;
            break;
        case 2:
            dodgeChance = 0.2f;
            break;
        case 3:
            dodgeChance = 0.35f;
            break;
        default:
            break;
    }
}

// Only the reaction to a hit; the damage amount and type are left unnamed because nothing here
// uses them.
void PlayerHealthController::DoHurtThis(float, DamageType, bw::Vector3 positionHit,
                                        bw::Vector3 velocityVector, bool spawnBlood) {
    if (auto* anim = gameObject()->GetComponent<PlayerAnimationController>()) anim->OnHit();
    // The vertical part is dropped so that a hit doesn't lift the player: a velocity of (2, 5, 0)
    // pushes with (30, 0, 0).
    if (auto* movement = gameObject()->GetComponent<PlayerMovementController>())
        movement->PushThis(bw::Vector3(velocityVector.x, 0, velocityVector.z) * kKnockBackFactor);
    if (auto* camera = Managers::CameraControl::Instance()) camera->PlayFeedback(false);
    if (!spawnBlood) return;
    auto* pools = Managers::ResourceManager::Instance();
    bw::GameObject* blood = pools ? pools->SpawnFromPool(kBloodTag, positionHit) : nullptr;
    // A zero vector has no direction to look along, so for a velocity shorter than about 0.000001
    // the blood keeps the rotation it was spawned with.
    if (blood && velocityVector.SqrMagnitude() > 1e-12f)
        blood->transform()->SetRotation(bw::Quaternion::LookRotation(velocityVector));
}

void PlayerHealthController::KillThis(bw::Vector3 pointHit, bw::Vector3 velocityVector) {
    // Stored in a static before the object is destroyed, so the place of death can still be read
    // afterwards.
    DiePosition = transform()->Position();
    if (auto* anim = gameObject()->GetComponent<PlayerAnimationController>()) {
        // Ragdoll first, then the force, since bodies still held by animation wouldn't take the
        // push.
        anim->SetRagdollStatus(true);
        anim->AddRagdollForce(pointHit, velocityVector);
    }
    if (auto* manager = Managers::GameManager::Instance()) manager->LoseGame();
    DeactivateThis();
    bw::Object::Destroy(gameObject());
}

// Leaving the level costs no health here; the player goes back to where Awake found it.
void PlayerHealthController::OnOutsideLevel() {
    transform()->SetPosition(spawnPosition_);
}

namespace {
// A static outlives the player, so the engine's reset clears it; otherwise the last death would
// carry over.
[[maybe_unused]] const bool kResetHook =
    bw::Engine::AddResetHook([] { PlayerHealthController::DiePosition = {}; });
}  // namespace
}  // namespace Brackwater::Player
