#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/items/ScriptableWeapon.h"

namespace bw {
class AimSolver;
class Animator;
class GameObject;
class ParticleSystem;
class Template;
class Transform;
}  // namespace bw

namespace Brackwater::GeneralGameplay {
class PlayerGFXController;
}

namespace Brackwater::Player {

// The player's visible model: the skin's model under the player, its animator's parameters, the aim weight,
// the recoil kick, the melee slashes and the model's animation events.
class PlayerAnimationController : public bw::Component {
public:
    static constexpr float kWaterReentryDelay = 0.5f;
    static constexpr float kFullyAimingWeight = 0.85f;
    static constexpr float kAimRiseRate = 14.0f;    // weight per second
    static constexpr float kAttackIKDelay = 0.75f;  // no aim while a throw or swing plays
    static constexpr float kRecoilInterval = 0.1f;  // at most one kick per interval of game time
    static constexpr float kMeleeAlternationTime = 1.0f;
    static constexpr float kSlashDelay = 0.15f;

    bw::Event<> OnThrowCompleted;
    bw::Event<float> OnMovmentAmountChanged;
    bw::Event<> OnExit;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The model's root part; none while the player has no model.
    GeneralGameplay::PlayerGFXController* playerGFX() const;
    // The model's aim solver (its weight is driven here; its target and enabled flag by the targeting).
    bw::AimSolver* AimIK() const;

    // The run blend ("Right", "Forward"), from the locomotion each physics step.
    void SetMovement(float percentMovementRightSpeed01, float percentMovementForwardSpeed01);
    // The aim pose "WeaponType": -1 no weapon, else the weapon position's pose.
    void SetAimDetail(int value);
    void SetAimingStatus(bool status);
    bool IsFullyAiming() const;
    void FireRecoil(float amount);
    void ThrowWeapon();
    void DoMelee();
    void KillSlash();
    void OnThrowAnimationCompleted();

    void SetSwimmingStatus(bool status);
    void LeaveWater();

    // Replaces the model by the template of a skin.
    void SpawnSkinTemplate(bw::Template* skinPrefab);
    void PlayAura(GeneralGameplay::ScriptableWeapon::ItemRarity rarity);
    void OnHit();
    void SetRagdollStatus(bool status);
    void AddRagdollForce(bw::Vector3 pointHit, bw::Vector3 velocityHit);
    // Owners that hide the model; the flag plays no part.
    void AddGFXHider(const void* o, bool onStopOnly);
    void RemoveGFXHider(const void* o);
    void ActivateHoleEntrance(bool doEvent);
    void TriggerManholeExit();
    void AnimationTrigger(const std::string& trigger);

    // Routines that start and return at once.
    void ReviveAnimation();
    void DoSmashDownJump(float jumpForce);
    void JumpToZipline(bw::Transform* target, bw::Transform* endTransform, bw::ParticleSystem* system);
    bool IsSmashingDown() const { return smashDownSource_ != nullptr; }

    float MovementRight() const { return right_; }
    float MovementForward() const { return forward_; }
    bool Aiming() const { return aiming_; }

    // Reached from the model's animation events.
    void SpawnGroundExplode();
    void OnReviveAnimationCompleted();
    void OnZiplineMountDismount();

private:
    // A one-shot completion that a routine waits for; completing it twice, or none, does nothing.
    using Signal = std::shared_ptr<bool>;
    static void Complete(const Signal& signal) {
        if (signal) *signal = true;
    }

    bw::Animator* ModelAnimator() const;
    void AdoptModel();
    bw::Task<> SlashRoutine();
    bw::Task<> ReviveRoutine();
    bw::Task<> SmashDownRoutine(float jumpForce);
    bw::Task<> ZiplineRoutine(bw::Ref<bw::Transform> target, bw::Ref<bw::Transform> endTransform,
                              bw::Ref<bw::ParticleSystem> system);
    void SetModelActive(bool active);
    static void PlayFamily(bw::ParticleSystem* system);
    static void ClearFamily(bw::ParticleSystem* system);

    bw::Ref<bw::ParticleSystem> commonLootAura_, uncommonLootAura_, rareLootAura_, epicLootAura_,
        legendLootAura_;
    bw::Ref<bw::ParticleSystem> firstSlash_, secondSlash_;
    float offsetYZipline_ = 1;
    std::vector<const void*> allGFXHiders_;
    bw::Ref<bw::Transform> slashRotation_;

    bw::Ref<GeneralGameplay::PlayerGFXController> playerGFX_;
    bool ragdollSet_ = false;
    bool aiming_ = false;
    float delayIK_ = 0;
    double fireDelay_ = 0;
    bool swimming_ = false;
    float delayReactivateWater_ = 0;
    float lastMelee_ = 0;
    float right_ = 0, forward_ = 0;
    Signal reviveTask_, smashDownSource_, ziplineJump_;
};

}  // namespace Brackwater::Player
