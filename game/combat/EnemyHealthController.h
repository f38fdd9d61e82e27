#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/AssetRef.h"
#include "game/combat/HealthController.h"
#include "game/items/ScriptableLootTable.h"

namespace bw {
class NavMeshAgent;
class Transform;
}  // namespace bw

namespace Brackwater::Zombies {

class ZombieAnimationController;

// The enemy kind of health: base health and the loot roll at wake; every hit shows a number and blood,
// wakes the enemies around it and pushes the enemy back; the death turns it into a ragdoll, throws out the
// skull, drops the rolled loot and removes the object.
class EnemyHealthController : public HealthController {
public:
    using DropRarity = GeneralGameplay::ScriptableLootTable::DropRarity;

    static constexpr const char* kBloodTag = "Blood";
    static constexpr const char* kDamageNumberTag = "DamageNumber";
    static constexpr const char* kDamageNumberCritTag = "DamageNumberCrit";
    static constexpr const char* kDamageNumberDotTag = "DamageNumberDOT";
    static constexpr float kAlertRadius = 3.0f;
    static constexpr float kDamageNumberHeight = 3.5f;
    static constexpr float kKillHealAmount = 10.0f;

    ZombieAnimationController* AnimationController() const;
    void SetAnimationController(ZombieAnimationController* animation);
    bool ForceNoDestroy() const { return forceNoDestroy_; }
    void SetForceNoDestroy(bool on) { forceNoDestroy_ = on; }
    // The bundle rolled at wake; none without a loot table.
    const DropRarity* Drop() const { return drop_.get(); }
    bw::Transform* SkullSpawnTransform() const { return skullSpawnTransform.Get(); }

    // Enemies woken in this app run; makes the loot seeds of enemies waking in one frame differ.
    static int LootOffset() { return lootOffset_; }
    static void SetLootOffset(int value) { lootOffset_ = value; }
    // The drawing order the next damage number gets.
    static int SortingLayerOn() { return sortingLayerOn_; }
    // Forgets the run's class-wide counters (tests).
    static void ResetRunState() {
        lootOffset_ = 0;
        sortingLayerOn_ = 1;
    }

    // Scales the knock-back factor; the registry calls it once at registration.
    void MultiplyPushValue(float pushMultiplier);
    float DamageMovementMultiplier() const { return pushFactor_; }
    void PushThis(bw::Vector3 push) { currentPush_ += push; }
    bw::Vector3 CurrentPush() const { return currentPush_; }

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    // Scene data.
    float baseHealth = 100;
    std::string resourceManagedSkullString;
    bw::Ref<bw::Transform> skullSpawnTransform;
    bw::AssetRef<GeneralGameplay::ScriptableLootTable> lootTable;
    std::vector<bw::Ref<bw::GameObject>> activateOnDeath;
    // The template's knock-back factor; the live one starts from it, so a copy never compounds it.
    float damageMovementMultiplier = 1;
    bool playSoundOnDeath = false;
    std::string deathSoundReference;
    bw::Ref<bw::NavMeshAgent> agent;

protected:
    void DoHurtThis(float negativeDamageValue, DamageType damageType, bw::Vector3 positionHit,
                    bw::Vector3 velocityVector, bool spawnBlood) override;
    void KillThis(bw::Vector3 pointHit, bw::Vector3 velocityVector) override;
    void OnOutsideLevel() override;

private:
    void SpawnDamageNumber(float negativeDamageValue, DamageType damageType, bw::Vector3 jitter);
    void AlertNeighbours();
    void SpawnSkull(bw::Vector3 velocityVector);
    void ReleaseOnDeathObjects();
    void TryKillHeal();

    bw::Ref<ZombieAnimationController> animation_;
    std::shared_ptr<DropRarity> drop_;
    float pushFactor_ = 1;
    bw::Vector3 currentPush_;
    bool forceNoDestroy_ = false;
    static inline int lootOffset_ = 0;
    static inline int sortingLayerOn_ = 1;
};

}  // namespace Brackwater::Zombies
