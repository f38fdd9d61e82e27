/*
 * Drives the player's model and the timed moves built on it. Plain calls set animator parameters,
 * aim weight or particles at once, while Update runs down the small timers that hold back aiming,
 * swimming and the melee alternation. The revive, smash-down and zipline moves are coroutines that
 * wait on a shared flag, which an animation event, a ground hit or another method here sets.
 * During those waits they hold blocker tokens on the player's other components and give them back
 * at the end. The model can be replaced at any time by a skin change, so its parts are looked up
 * anew for each use.
 */
#include "game/combat/player/PlayerAnimationController.h"

#include <algorithm>
#include "engine/anim/AimSolver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Recoil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerGFXController.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraControl.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/items/ScriptableSkin.h"
#include "game/items/SkinManager.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerAnimationController, PlayerAnimationController);

namespace Brackwater::Player {

namespace {
// The parameter names are hashed once here. The strings must match the names in the model's
// animator, whichever skin is worn.
const int kRightId = bw::Animator::StringToHash("Right");
const int kForwardId = bw::Animator::StringToHash("Forward");
const int kWeaponTypeId = bw::Animator::StringToHash("WeaponType");
const int kHasTargetId = bw::Animator::StringToHash("HasTarget");
const int kDoAttackAnimationId = bw::Animator::StringToHash("DoAttackAnimation");
const int kMeleeAttackOnId = bw::Animator::StringToHash("MeleeAttackOn");
const int kSwimmingId = bw::Animator::StringToHash("Swimming");
const int kHitId = bw::Animator::StringToHash("Hit");
const int kManholeId = bw::Animator::StringToHash("Manhole");
const int kExitingId = bw::Animator::StringToHash("Exiting");
const int kIsSmashingId = bw::Animator::StringToHash("IsSmashing");
const int kMountZiplineId = bw::Animator::StringToHash("MountZipline");
const int kReviveId = bw::Animator::StringToHash("Revive");

constexpr int kGroundLayer = 3;
// The two smash times add up: ground contact counts from 0.1 s after the jump, and the smash pose
// begins 0.25 s later, at 0.35 s.
constexpr float kSmashRiseTime = 0.1f;
constexpr float kSmashArmTime = 0.25f;
constexpr float kZiplineMountTime = 0.2f;
constexpr float kZiplineRideTime = 1.0f;
}  // namespace

void PlayerAnimationController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "commonLootAura", commonLootAura_);
    bw::Field(v, "uncommonLootAura", uncommonLootAura_);
    bw::Field(v, "rareLootAura", rareLootAura_);
    bw::Field(v, "epicLootAura", epicLootAura_);
    bw::Field(v, "legendLootAura", legendLootAura_);
    bw::Field(v, "firstSlash", firstSlash_);
    bw::Field(v, "secondSlash", secondSlash_);
    bw::Field(v, "slashRotation", slashRotation_);
    bw::Field(v, "reviveReference", reviveReference_);
    bw::Field(v, "impactReference", impactReference_);
    bw::Field(v, "offsetYZipline", offsetYZipline_);
}

GeneralGameplay::PlayerGFXController* PlayerAnimationController::playerGFX() const {
    return playerGFX_.Get();
}

void PlayerAnimationController::Awake() {
    // Comes before the skin is built, because SpawnSkinTemplate takes the parent from the adopted
    // model and removes that model once the new one is in place.
    AdoptModel();
    // Without the skin manager (a scene started on its own) the template's own model stays.
    auto* skins = Managers::SkinManager::Instance();
    if (!skins) return;
    // The event only tells of later changes, so the skin already active is built directly.
    SpawnSkin(skins->ActiveSkin());
    skinChanged_ =
        skins->OnActiveSkinChanged.Subscribe([this](Meta::ScriptableSkin* skin) { SpawnSkin(skin); });
}

void PlayerAnimationController::SpawnSkin(Meta::ScriptableSkin* skin) {
    if (!skin) {
        bw::Log::Error("PlayerAnimationController: no skin to build the model from");
        return;
    }
    SpawnSkinTemplate(skin->SkinPrefab.Get());
}

void PlayerAnimationController::AdoptModel() {
    playerGFX_ = gameObject()->GetComponentInChildren<GeneralGameplay::PlayerGFXController>(true);
}

void PlayerAnimationController::Start() {
    // A second try, for a model that was not there yet in Awake.
    if (!playerGFX_) AdoptModel();
    if (auto* gfx = playerGFX_.Get()) gfx->SetRagdollStatus(false);
}

// Null without a model, so callers test the result. Don't keep the pointer across a wait: a skin
// change replaces the animator.
bw::Animator* PlayerAnimationController::ModelAnimator() const {
    auto* gfx = playerGFX_.Get();
    return gfx ? gfx->PlayerGFXAnimator() : nullptr;
}

bw::AimSolver* PlayerAnimationController::AimIK() const {
    auto* gfx = playerGFX_.Get();
    return gfx ? gfx->AimIK() : nullptr;
}

void PlayerAnimationController::Update() {
    const float dt = bw::Time::DeltaTime();
    // While the delay runs the aim weight does not rise. Afterwards it climbs at 14 per second: at
    // 60 frames per second that is about 0.23 a frame, so from 0 the 0.85 that counts as fully
    // aiming is reached in four frames.
    if (delayIK_ > 0) {
        delayIK_ -= dt;
    } else if (aiming_) {
        if (bw::AimSolver* aim = AimIK()) aim->SetWeight(aim->Weight() + kAimRiseRate * dt);
    }
    if (delayReactivateWater_ > 0) delayReactivateWater_ -= dt;
    if (lastMelee_ > 0) {
        lastMelee_ -= dt;
        // Too long since the last swing: clearing the flag makes the next one start the
        // alternation afresh.
        if (lastMelee_ <= 0)
            if (bw::Animator* animator = ModelAnimator()) animator->SetBool(kMeleeAttackOnId, false);
    }
}

void PlayerAnimationController::LateUpdate() {
    // Overwrites the slash effect's rotation with the player's every frame, so the effect faces
    // the way the player does whatever its parent does.
    if (bw::Transform* slash = slashRotation_.Get()) slash->SetRotation(transform()->Rotation());
}

void PlayerAnimationController::SetMovement(float right, float forward) {
    right_ = right;
    forward_ = forward;
    if (bw::Animator* animator = ModelAnimator()) {
        animator->SetFloat(kRightId, right);
        animator->SetFloat(kForwardId, forward);
    }
    // Listeners get the mean of the two values, for example 0.6 for right 0.4 and forward 0.8. It
    // is raised even when there is no model.
    OnMovmentAmountChanged.Raise((right + forward) * 0.5f);
}

void PlayerAnimationController::SetAimDetail(int value) {
    bw::Animator* animator = ModelAnimator();
    // An unchanged pose returns early, so a repeated call cannot cancel an attack that has just
    // been triggered.
    if (!animator || animator->GetInteger(kWeaponTypeId) == value) return;
    animator->SetInteger(kWeaponTypeId, value);
    // Drops an attack still pending from the previous pose, which would otherwise play with the
    // new weapon.
    animator->ResetTrigger(kDoAttackAnimationId);
}

void PlayerAnimationController::SetAimingStatus(bool status) {
    aiming_ = status;
    if (bw::Animator* animator = ModelAnimator()) animator->SetBool(kHasTargetId, status);
    // Losing the target drops the weight to 0 at once, whereas gaining one lets Update raise it
    // gradually. IsFullyAiming therefore turns false immediately.
    if (!status)
        if (bw::AimSolver* aim = AimIK()) aim->SetWeight(0);
}

// False when there is no model or aim solver, and PlayerCombatController then holds back its aimed
// shots.
bool PlayerAnimationController::IsFullyAiming() const {
    bw::AimSolver* aim = AimIK();
    return aim && aim->Weight() >= kFullyAimingWeight;
}

void PlayerAnimationController::FireRecoil(float amount) {
    const double now = bw::Time::TimeSinceStart();
    // fireDelay_ is the time of the next permitted kick, not a countdown. A kick at 5.0 s sets it
    // to 5.1, and calls before that are dropped. It moves on only when a kick was really given.
    if (now < fireDelay_) return;
    auto* gfx = playerGFX_.Get();
    bw::Recoil* recoil = gfx ? gfx->RecoilController() : nullptr;
    if (!recoil) return;
    recoil->Fire(amount);
    fireDelay_ = now + kRecoilInterval;
}

// Only starts the animation. The projectile leaves later, when OnThrowAnimationCompleted raises
// the event that PlayerCombatController listens to.
void PlayerAnimationController::ThrowWeapon() {
    if (bw::Animator* animator = ModelAnimator()) animator->SetTrigger(kDoAttackAnimationId);
    delayIK_ = kAttackIKDelay;
}

void PlayerAnimationController::DoMelee() {
    bw::Animator* animator = ModelAnimator();
    // Read before anything changes, since the new value is the opposite of this one. From rest the
    // flag goes false to true, a second swing within a second turns it back to false, and so on.
    const bool wasOn = animator && animator->GetBool(kMeleeAttackOnId);
    StartCoroutine(SlashRoutine());
    if (animator) {
        animator->SetBool(kMeleeAttackOnId, !wasOn);
        animator->SetTrigger(kDoAttackAnimationId);
    }
    // Each swing restarts the window, so a steady series keeps alternating.
    lastMelee_ = kMeleeAlternationTime;
    delayIK_ = kAttackIKDelay;
}

bw::Task<> PlayerAnimationController::SlashRoutine() {
    co_await bw::Seconds(kSlashDelay);
    bw::Animator* animator = ModelAnimator();
    // Read after the delay, so it sees the value DoMelee has just set: true plays secondSlash_,
    // false plays firstSlash_. Without an animator it is firstSlash_.
    const bool second = animator && animator->GetBool(kMeleeAttackOnId);
    PlayFamily(second ? secondSlash_.Get() : firstSlash_.Get());
}

void PlayerAnimationController::KillSlash() {
    ClearFamily(firstSlash_.Get());
    ClearFamily(secondSlash_.Get());
}

void PlayerAnimationController::PlayFamily(bw::ParticleSystem* system) {
    if (system) system->Play(true);
}

void PlayerAnimationController::ClearFamily(bw::ParticleSystem* system) {
    if (!system) return;
    // Also removes particles already in the air, unlike the StopEmitting used at the end of a
    // zipline ride, which lets them live out their time.
    system->Stop(true, bw::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

void PlayerAnimationController::OnThrowAnimationCompleted() {
    OnThrowCompleted.Raise();
}

void PlayerAnimationController::SpawnGroundExplode() {
    auto* references = Managers::GameObjectReferenceManager::Instance();
    bw::Template* burst = references ? references->GroundExplode.Get() : nullptr;
    if (!burst) {
        // The key limits the message to one report, as this can be reached on each smash-down.
        bw::Log::ErrorOnce("player-ground-explode", "PlayerAnimationController: no ground burst template");
        return;
    }
    burst->Instantiate(transform()->Position(), bw::Quaternion::Identity());
}

void PlayerAnimationController::OnReviveAnimationCompleted() {
    Complete(reviveTask_);
}

// The same event serves both getting on and getting off. ZiplineRoutine puts a new signal in place
// between the two, so each event ends the wait that is current.
void PlayerAnimationController::OnZiplineMountDismount() {
    Complete(ziplineJump_);
}

void PlayerAnimationController::SetSwimmingStatus(bool status) {
    auto* movement = gameObject()->GetComponent<PlayerMovementController>();
    // The re-entry delay refuses changes in both directions, and so does a stopped player. A
    // refused call changes nothing, so the caller has to ask again.
    if (status == swimming_ || delayReactivateWater_ > 0 || (movement && movement->IsStopped())) return;
    if (bw::Animator* animator = ModelAnimator()) animator->SetBool(kSwimmingId, status);
    swimming_ = status;
    if (status) {
        // A smash-down that ends in water may never meet the ground. Completing its signal lets
        // the routine finish and release its weapon blocker.
        Complete(smashDownSource_);
        SetAimDetail(-1);
    }
    if (movement) movement->Swimming = status;
    if (auto* belt = gameObject()->GetComponent<PlayerWeaponManagementController>()) {
        // The same owner pointer adds and removes the blocker, so leaving the water lifts only the
        // block that swimming put there.
        if (status)
            belt->AddWeaponBlocker(this);
        else
            belt->RemoveWeaponBlocker(this);
    }
}

// Builds the new model first and removes the old one only once the new one proves usable, so a bad
// template leaves the player with the model already in place.
void PlayerAnimationController::SpawnSkinTemplate(bw::Template* skinPrefab) {
    if (!skinPrefab) {
        bw::Log::Error("PlayerAnimationController: the skin has no model template");
        return;
    }
    auto* old = playerGFX_.Get();
    // The new model goes under the old one's parent, or directly under the player when there was
    // none.
    bw::Transform* holder = old ? old->transform()->Parent() : transform();
    bw::GameObject* model = skinPrefab->Instantiate(holder);
    auto* gfx = model ? model->GetComponent<GeneralGameplay::PlayerGFXController>() : nullptr;
    if (!gfx) {
        // A model the player's parts cannot drive: keep the one there is.
        bw::Log::Error("PlayerAnimationController: the skin's model has no PlayerGFXController");
        if (model) bw::Object::Destroy(model);
        return;
    }
    if (old) {
        // Off at once so nothing reads or draws the old model during the rest of the frame.
        old->gameObject()->SetActive(false);
        bw::Object::Destroy(old->gameObject());
    }
    playerGFX_ = gfx;
    // Owners that hid the old model still expect it hidden, so their wish is carried over to the
    // new one.
    if (!allGFXHiders_.empty()) SetModelActive(false);
}

void PlayerAnimationController::PlayAura(GeneralGameplay::ScriptableWeapon::ItemRarity rarity) {
    using Rarity = GeneralGameplay::ScriptableWeapon::ItemRarity;
    // Common gives no camera feedback, Uncommon passes false, and Rare and above pass true.
    if (auto* camera = Managers::CameraControl::Instance(); camera && rarity != Rarity::Common)
        camera->PlayFeedback(rarity != Rarity::Uncommon);
    switch (rarity) {
        case Rarity::Common:
            PlayFamily(commonLootAura_.Get());
            break;
        case Rarity::Uncommon:
            PlayFamily(uncommonLootAura_.Get());
            break;
        case Rarity::Rare:
            PlayFamily(rareLootAura_.Get());
            break;
        case Rarity::Epic:
            PlayFamily(epicLootAura_.Get());
            break;
        // Any rarity not listed above gets the legend aura.
        default:
            PlayFamily(legendLootAura_.Get());
            break;
    }
}

void PlayerAnimationController::OnHit() {
    if (bw::Animator* animator = ModelAnimator()) animator->SetTrigger(kHitId);
}

void PlayerAnimationController::SetRagdollStatus(bool status) {
    if (auto* gfx = playerGFX_.Get()) gfx->SetRagdollStatus(status);
}

void PlayerAnimationController::AddRagdollForce(bw::Vector3 pointHit, bw::Vector3 velocityHit) {
    if (auto* gfx = playerGFX_.Get()) gfx->AddRagdollForce(pointHit, velocityHit);
}

void PlayerAnimationController::SetModelActive(bool active) {
    // Switches the animator's object, which belongs to the model, so the component's own timers
    // and coroutines are not what is being turned off.
    if (bw::Animator* animator = ModelAnimator()) animator->gameObject()->SetActive(active);
}

// The model is hidden while the list has at least one owner. An owner is listed once however often
// it asks, so one RemoveGFXHider call undoes all its requests.
void PlayerAnimationController::AddGFXHider(const void* o, bool) {
    if (allGFXHiders_.empty()) SetModelActive(false);
    if (std::find(allGFXHiders_.begin(), allGFXHiders_.end(), o) == allGFXHiders_.end())
        allGFXHiders_.push_back(o);
}

void PlayerAnimationController::RemoveGFXHider(const void* o) {
    auto it = std::find(allGFXHiders_.begin(), allGFXHiders_.end(), o);
    if (it != allGFXHiders_.end()) allGFXHiders_.erase(it);
    // Shown again only when the last owner has gone. With two owners, the first removal leaves the
    // model hidden.
    if (allGFXHiders_.empty()) SetModelActive(true);
}

void PlayerAnimationController::ActivateHoleEntrance(bool doEvent) {
    if (doEvent) OnExit.Raise();
    // Ends a running smash-down, since the player may drop into the hole without a ground hit to
    // end it.
    Complete(smashDownSource_);
    if (bw::Animator* animator = ModelAnimator()) animator->SetTrigger(kExitingId);
}

void PlayerAnimationController::TriggerManholeExit() {
    if (bw::Animator* animator = ModelAnimator()) animator->SetTrigger(kManholeId);
}

void PlayerAnimationController::AnimationTrigger(const std::string& trigger) {
    if (bw::Animator* animator = ModelAnimator()) animator->SetTrigger(trigger);
}

void PlayerAnimationController::ReviveAnimation() {
    StartCoroutine(ReviveRoutine());
}

bw::Task<> PlayerAnimationController::ReviveRoutine() {
    if (bw::Animator* animator = ModelAnimator()) animator->SetTrigger(kReviveId);
    if (auto* audio = Managers::AudioManager::Instance())
        audio->PlayOneShot(reviveReference_, transform()->Position());
    // The routine keeps its own share of the flag, because the wait below reads it through a bare
    // pointer and the member may be given another signal meanwhile.
    Signal signal = std::make_shared<bool>(false);
    reviveTask_ = signal;
    auto* health = gameObject()->GetComponent<PlayerHealthController>();
    auto* movement = gameObject()->GetComponent<PlayerMovementController>();
    bw::Ref<PlayerWeaponManagementController> belt =
        gameObject()->GetComponent<PlayerWeaponManagementController>();
    // Held across the wait, so a revive cut short by a destroy or a deactivation leaves no blocker behind.
    bw::OwnerSet::Token immune = health ? health->HoldInvincibility(true) : bw::OwnerSet::Token();
    bw::OwnerSet::Token unarmed = belt ? belt->HoldWeaponBlocker() : bw::OwnerSet::Token();
    bw::OwnerSet::Token stopped = movement ? movement->HoldMovementBlocker() : bw::OwnerSet::Token();
    // OnReviveAnimationCompleted sets the flag. Until then the player is invincible, unarmed and
    // unable to move.
    co_await bw::Until([done = signal.get()] { return *done; });
    immune.Reset();
    unarmed.Reset();
    stopped.Reset();
}

void PlayerAnimationController::DoSmashDownJump(float jumpForce) {
    // Releases an earlier smash-down that is still waiting. The new signal must be stored before
    // the routine starts, because the routine copies it from the member, and IsSmashingDown is
    // true from then on.
    Complete(smashDownSource_);
    smashDownSource_ = std::make_shared<bool>(false);
    StartCoroutine(SmashDownRoutine(jumpForce));
}

bw::Task<> PlayerAnimationController::SmashDownRoutine(float jumpForce) {
    // This copy keeps the flag alive for the bare pointers below and later tells the routine
    // whether it is still the current smash-down.
    Signal signal = smashDownSource_;
    auto* movement = gameObject()->GetComponent<PlayerMovementController>();
    if (movement) {
        movement->AddJump(jumpForce);
        movement->Jumping = true;
        movement->JumpTimer = 0;
    }
    co_await bw::Seconds(kSmashRiseTime);
    // Listening starts only after the rise, so contact with the ground the player jumps from does
    // not end the move. Declared after signal, the subscription is also destroyed before the flag
    // its handler writes to.
    bw::Subscription ground;
    if (movement)
        ground = movement->OnColliderHit.Subscribe([done = signal.get()](bw::Collider& c) {
            if (c.gameObject()->Layer() == kGroundLayer) *done = true;
        });
    co_await bw::Seconds(kSmashArmTime);
    bw::Ref<PlayerWeaponManagementController> belt =
        gameObject()->GetComponent<PlayerWeaponManagementController>();
    bw::OwnerSet::Token unarmed = belt ? belt->HoldWeaponBlocker() : bw::OwnerSet::Token();
    if (bw::Animator* animator = ModelAnimator()) animator->SetBool(kIsSmashingId, true);
    // Passes at once if the ground was hit during the arm time, or if another method has already
    // completed the signal.
    co_await bw::Until([done = signal.get()] { return *done; });
    if (auto* audio = Managers::AudioManager::Instance())
        audio->PlayOneShot(impactReference_, transform()->Position());
    unarmed.Reset();
    ground = bw::Subscription();
    // A newer smash-down owns the jump and the signal from here on: leave them to it.
    if (smashDownSource_ == signal) {
        smashDownSource_ = nullptr;
        if (movement) movement->Jumping = false;
    }
    SpawnGroundExplode();
    if (bw::Animator* animator = ModelAnimator()) animator->SetBool(kIsSmashingId, false);
}

void PlayerAnimationController::JumpToZipline(bw::Transform* target, bw::Transform* endTransform,
                                              bw::ParticleSystem* system) {
    if (!target || !endTransform) {
        bw::Log::Error("PlayerAnimationController: a zipline ride needs a mount point and an end point");
        return;
    }
    // The routine takes references in place of these pointers, since the objects may be destroyed
    // while it waits.
    StartCoroutine(ZiplineRoutine(target, endTransform, system));
}

// Runs in four stages: turn to the mount point and wait for the mount event, hang under the line,
// ride to the end, then wait for the dismount event. Movement stays blocked and the body kinematic
// throughout.
bw::Task<> PlayerAnimationController::ZiplineRoutine(bw::Ref<bw::Transform> target,
                                                     bw::Ref<bw::Transform> endTransform,
                                                     bw::Ref<bw::ParticleSystem> system) {
    if (bw::Animator* animator = ModelAnimator()) animator->SetBool(kMountZiplineId, true);
    Signal signal = std::make_shared<bool>(false);
    ziplineJump_ = signal;
    if (auto* sparks = system.Get()) ClearFamily(sparks);
    bw::Transform* self = transform();
    bw::Vector3 toMount = target->Position() - self->Position();
    // Flattened so the player turns without tilting. The length test skips the turn when the mount
    // point is straight above or below, where no direction is left.
    toMount.y = 0;
    if (toMount.SqrMagnitude() > 1e-8f) self->SetRotation(bw::Quaternion::LookRotation(toMount));
    auto* movement = gameObject()->GetComponent<PlayerMovementController>();
    auto* body = gameObject()->GetComponent<bw::Rigidbody>();
    bw::OwnerSet::Token stopped = movement ? movement->HoldMovementBlocker() : bw::OwnerSet::Token();
    // A kinematic body is not pushed by gravity or contacts, which would otherwise work against
    // the tweens that move the player.
    if (body) body->SetIsKinematic(true);
    co_await bw::Until([done = signal.get()] { return *done; });

    // The returned test holds its own copy of the tween handle, so it stays valid throughout the
    // wait.
    auto Done = [](const bw::Tween& t) { return [t] { return !t.IsActive(); }; };
    // Both were checked at the start but may have been destroyed during the wait. The steps after
    // this block still run, so the player gets movement and physics back.
    if (!target || !endTransform) {
        bw::Log::Error("PlayerAnimationController: the zipline went away during the ride");
    } else {
        // The hanging position lies offsetYZipline_ below the mount point: with offset 1 and a
        // mount at height 10, the player hangs at 9.
        const bw::Vector3 mount = target->Position() + bw::Vector3::Up() * -offsetYZipline_;
        const bw::Vector3 along = endTransform->Position() - target->Position();
        bw::Sequence hang = bw::Tweens::NewSequence();
        hang.Append(bw::Tweens::Move(self, mount, kZiplineMountTime).SetEase(bw::Ease::Linear));
        // Joined, so the turn along the line runs together with the move and both end after 0.2 s.
        // It is left out when the two points coincide.
        if (along.SqrMagnitude() > 1e-8f)
            hang.Join(bw::Tweens::Rotate(self, bw::Quaternion::LookRotation(along).EulerAngles(),
                                         kZiplineMountTime));
        co_await bw::Until(Done(hang));
        if (auto* sparks = system.Get()) {
            // Attached to the player for the ride so that the sparks travel along, and detached
            // again afterwards.
            sparks->transform()->SetParent(self, true);
            PlayFamily(sparks);
        }
        bw::Tween ride =
            bw::Tweens::Move(self, endTransform->Position(), kZiplineRideTime).SetEase(bw::Ease::InOutQuad);
        co_await bw::Until(Done(ride));
        if (auto* sparks = system.Get()) {
            sparks->transform()->SetParent(nullptr, true);
            sparks->Stop(true, bw::ParticleSystem::StopBehavior::StopEmitting);
        }
    }
    // The first flag is already true and would let the wait below pass immediately, so the
    // dismount needs a new one. It is in place before the animator is told to dismount.
    signal = std::make_shared<bool>(false);
    ziplineJump_ = signal;
    if (bw::Animator* animator = ModelAnimator()) animator->SetBool(kMountZiplineId, false);
    co_await bw::Until([done = signal.get()] { return *done; });
    stopped.Reset();
    if (body) body->SetIsKinematic(false);
}

void PlayerAnimationController::LeaveWater() {
    // Must come before the delay is set, because SetSwimmingStatus refuses any change while that
    // delay runs. For the next 0.5 s touching water does not start swimming again.
    SetSwimmingStatus(false);
    delayReactivateWater_ = kWaterReentryDelay;
}

}  // namespace Brackwater::Player
