/*
 * Runs the zombie's attack cycle. Update waits out the delay and starts a swing when the player is
 * in reach, the swing's clip event delivers the hit, and AttackFinished allows the next swing.
 * isSwinging_ and delayAttackCurrent_ both have to clear before another one starts. A hit is
 * either a projectile or a melee blow, and a melee blow can also push and hurt the zombie through
 * the player's armor.
 */
#include "game/world/zombies/ZombieCombatController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/projectiles/ProjectileController.h"
#include "game/combat/projectiles/ThrowableBombController.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/PremiumArmorStat.h"
#include "game/world/zombies/ZombieAnimationController.h"
#include "game/world/zombies/ZombieController.h"
#include "game/world/zombies/ZombieStateManager.h"

namespace Brackwater::Zombies {

using State = ZombieStateManager::ZombieState;

void ZombieCombatController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "IsRanged", IsRanged);
    bw::Field(v, "StopForAttack", StopForAttack);
    bw::Field(v, "IsBlocked", IsBlocked);
    bw::Field(v, "attackDistance", attackDistance);
    bw::Field(v, "attackDamage", attackDamage);
    bw::Field(v, "attackDelay", attackDelay);
    bw::Field(v, "rangedObject", rangedObject);
    bw::Field(v, "rangedProjectileSpawnPosition", rangedProjectileSpawnPosition);
    bw::Field(v, "rangedAccuracy01", rangedAccuracy01);
    bw::Field(v, "swingTimeout", swingTimeout);
}

ZombieController* ZombieCombatController::ZombieController() const {
    return zombie_.Get();
}

void ZombieCombatController::SetZombieController(::Brackwater::Zombies::ZombieController* zombie) {
    zombie_ = zombie;
}

void ZombieCombatController::Start() {
    // Without an animation part there is no swing event to subscribe to, and swingTimeout keeps
    // its editor value.
    auto* animation = GetComponent<ZombieAnimationController>();
    if (!animation) return;
    swingCompleted_ = animation->OnSwingCompleted.Subscribe([this] { SwingCompleted(); });
    // The swing lets go once its clip has played through, even if a hit reaction ate its end event.
    if (auto* anim = animation->Animator(); anim && anim->Controller())
        for (const auto& layer : anim->Controller()->layers)
            for (const auto& state : layer.states)
                if (state.name == ZombieAnimationController::kAttackTrigger)
                    if (const bw::AnimationClip* clip = anim->Controller()->FindClip(state.clip))
                        swingTimeout = clip->length / (state.speed > 0 ? state.speed : 1.0f);
}

void ZombieCombatController::Update() {
    // Blocking freezes the whole cycle, including the timeout and the delay, which resume where
    // they stood.
    if (IsBlocked) return;
    if (isSwinging_ && bw::Time::TimeSinceStart() - swingStartTime_ > swingTimeout) {
        // The state part is released first, because AttackFinished may then set it back to
        // Chasing.
        if (auto* state = GetComponent<ZombieStateManager>()) state->ClearSwinging();
        // A lost end event must not leave the zombie paused with the player just out of reach.
        AttackFinished();
    }
    if (delayAttackCurrent_ > 0) {
        delayAttackCurrent_ -= bw::Time::DeltaTime();
        // The frame that uses up the delay still returns, so a swing starts on the next Update at
        // the earliest.
        return;
    }
    TryStartAttack();
}

// Starts a swing only when no other is running, the zombie is chasing or already paused for an
// attack, and the player is within attackDistance, height included.
void ZombieCombatController::TryStartAttack() {
    auto* zombie = zombie_.Get();
    auto* state = zombie ? zombie->ZombieStateManager() : nullptr;
    auto* animation = zombie ? zombie->ZombieAnimationController() : nullptr;
    auto* player = zombie ? zombie->CurrentPlayer() : nullptr;
    if (!state || !animation || !player || isSwinging_) return;
    if (state->State() != State::Chasing && state->State() != State::PausedForAttack) return;
    float distance = (player->transform()->Position() - transform()->Position()).Magnitude();
    if (distance > attackDistance) return;
    isSwinging_ = true;
    // The delay runs from the start of the swing, not its end: with a delay of 2 and a swing of
    // 0.8 seconds, about 1.2 seconds pass between swings.
    delayAttackCurrent_ = attackDelay;
    swingStartTime_ = static_cast<float>(bw::Time::TimeSinceStart());
    animation->Attack();
}

void ZombieCombatController::SwingCompleted() {
    auto* zombie = zombie_.Get();
    auto* player = zombie ? zombie->CurrentPlayer() : nullptr;
    if (!player) return;
    float now = static_cast<float>(bw::Time::TimeSinceStart());
    // End events closer together than kRepeatWindow count as one, so a swing that reports twice
    // does not hit twice.
    if (now - lastAttackTime_ < kRepeatWindow) return;
    lastAttackTime_ = now;
    if (IsRanged)
        DeliverRanged();
    else
        DeliverMelee();
}

void ZombieCombatController::DeliverRanged() {
    auto* templ = rangedObject.Get();
    if (!templ) {
        bw::Log::ErrorOnce(
            "ZombieCombatController.NoProjectile." + gameObject()->Name(),
            "ZombieCombatController: " + gameObject()->Name() + " is ranged but has no rangedObject");
        return;
    }
    bw::Transform* at = rangedProjectileSpawnPosition.Get();
    bw::Transform* self = transform();
    // Without a spawn point the shot leaves from the zombie's own position and rotation.
    bw::GameObject* shot =
        templ->Instantiate(at ? at->Position() : self->Position(), at ? at->Rotation() : self->Rotation());
    auto* player = zombie_ ? zombie_->CurrentPlayer() : nullptr;
    auto* projectile = shot && player ? shot->GetComponent<Player::ProjectileController>() : nullptr;
    if (!projectile) return;
    // Taken once, so the shot and a bomb's indicator agree on the spot even if the player moves
    // on.
    const bw::Vector3 target = player->transform()->Position();
    projectile->FireThis(target, rangedAccuracy01, attackDamage, false, nullptr, -1, -1);
    if (auto* bomb = dynamic_cast<Player::ThrowableBombController*>(projectile)) bomb->SpawnIndicator(target);
}

// Relies on SwingCompleted having checked both the zombie and its player, and uses them without
// another test.
void ZombieCombatController::DeliverMelee() {
    auto* player = zombie_->CurrentPlayer();
    if (attackDamage <= 0) return;
    bw::Vector3 self = transform()->Position();
    bw::Vector3 toPlayer = player->transform()->Position() - self;
    // Measured again at the moment of the hit: a player who was in reach when the swing began but
    // has stepped back takes no damage.
    if (toPlayer.Magnitude() > attackDistance) return;
    if (auto* health = player->PlayerHealthController())
        health->HurtThis(-attackDamage, self, toPlayer, HealthController::DamageType::Base, true);
    ApplyKnockbackPerk();
}

// Level 1 only pushes the zombie away from the player; from level 2 on it also loses a share of
// its maximum health.
void ZombieCombatController::ApplyKnockbackPerk() {
    auto* armor = Managers::ArmorInventoryManager::Instance();
    auto* zombie = zombie_.Get();
    auto* player = zombie ? zombie->CurrentPlayer() : nullptr;
    auto* health = zombie ? zombie->HealthController() : nullptr;
    if (!armor || !player || !health) return;
    int level = armor->GetPremiumStatLevel(GeneralGameplay::PremiumArmorStat::Stat::HitKnockback);
    if (level <= 0) return;
    bw::Vector3 d = transform()->Position() - player->transform()->Position();
    float length = d.Magnitude();
    // Standing on the same point gives no direction, so the push is zero, though the damage below
    // still applies.
    d = length > 0 ? d / length : bw::Vector3();
    health->PushThis(d * kPerkPush);
    if (level < 2) return;
    // With a maximum of 300, level 2 takes 150, or 30 from a boss. Level 3 and above take the full
    // 300, or 60 from a boss.
    float share = level == 2 ? (zombie->IsBoss() ? 0.1f : 0.5f) : (zombie->IsBoss() ? 0.2f : 1.0f);
    health->HurtThis(-share * health->MaxHealth(), transform()->Position(), d * kPerkPush,
                     HealthController::DamageType::Base, false);
}

// Reached from the clip event through the relay and from the timeout in Update. The swing flag is
// cleared before the checks, so it drops even when the zombie or the player is gone.
void ZombieCombatController::AttackFinished() {
    isSwinging_ = false;
    auto* zombie = zombie_.Get();
    auto* state = zombie ? zombie->ZombieStateManager() : nullptr;
    auto* player = zombie ? zombie->CurrentPlayer() : nullptr;
    if (!state || !player || state->State() != State::PausedForAttack) return;
    // Within reach the zombie stays paused, and TryStartAttack accepts that state for the next
    // swing; otherwise it goes back to chasing.
    if ((player->transform()->Position() - transform()->Position()).Magnitude() > attackDistance)
        state->SetState(State::Chasing);
}

}  // namespace Brackwater::Zombies

BW_COMPONENT_NAMED(Brackwater::Zombies::ZombieCombatController, ZombieCombatController);
