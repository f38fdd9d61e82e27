/*
 * Runs the level exit from shut to won. The finished signal and the set of blockers together
 * decide whether the hole opens, and a blocker added later shuts it again. While it is open,
 * LateUpdate looks for a player who is near enough and moving towards it, and hands over to
 * GetPlayer and then Capture. Capture freezes the player at the rim and starts DelayEnd, which may
 * run the bonus gift before it calls WinGame. The completed flag stops a second capture.
 */
#include "game/world/ExitHole.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/VirtualCamera.h"
#include "game/combat/player/PlayerAnimationController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerTutorialController.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/UICanvasManager.h"
#include "game/items/GiftManager.h"
#include "game/screens/LevelScreens.h"
#include "game/world/ExitHoleBonusPackageController.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::ExitHole, ExitHole);

namespace Brackwater::GeneralGameplay {

namespace {
// Drops the height, so directions built from the result lie in the ground plane.
bw::Vector3 Flat(bw::Vector3 v) {
    return {v.x, 0, v.z};
}
// A vector too short to have a usable direction becomes zero instead of being divided by almost
// nothing. Its dot product with anything is then 0, which stays below the capture limit.
bw::Vector3 UnitOrZero(bw::Vector3 v) {
    const float m = v.Magnitude();
    return m > 0.00001f ? v * (1.0f / m) : bw::Vector3{};
}
}  // namespace

void ExitHole::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "anim", anim);
    bw::Field(v, "cam", cam);
    bw::Field(v, "offsetPlayer", offsetPlayer);
    bw::Field(v, "packageController", packageController);
    // Registered as a sound event reference, not as a plain text field, although the member is a
    // string.
    bw::ReferenceField(v, "giftSound", giftSound, bw::ReferenceKind::SoundEvent);
}

void ExitHole::Awake() {
    CreateSingleton(false);
}

// The handler captures this, so its subscription is kept in a member. Without a ZombieManager
// nothing is subscribed, and the hole waits for a direct call of LevelFinished.
void ExitHole::Start() {
    if (auto* enemies = Managers::ZombieManager::Instance())
        levelFinishedSub_ = enemies->OnLevelFinished.Subscribe([this] { LevelFinished(); });
}

// When Add returns false the method stops, so a repeated hold neither closes the hole again nor
// raises OnTutorialCompleted again. A blocker that comes after the opening shuts the hole at once.
void ExitHole::AddBlocker(const void* owner) {
    if (!allExitBlockers_.Add(owner)) return;
    if (isOpen_) CloseThis();
}

// Opens only if this call really removed an owner, no other owner is left and the level is
// finished. With two blockers in a finished level, the first removal does nothing and the second
// opens the hole.
void ExitHole::RemoveBlocker(const void* owner) {
    if (allExitBlockers_.Remove(owner) && allExitBlockers_.Empty() && levelFinished_) OpenThis();
}

// The flag is set before the blockers are tested and this class never clears it. If something
// still blocks, the last RemoveBlocker finds it set and opens the hole then.
void ExitHole::LevelFinished() {
    levelFinished_ = true;
    levelFinishedSub_.Reset();
    if (allExitBlockers_.Empty()) OpenThis();
}

// A blocker's release can lead here while the hole is itself being destroyed, so that case leaves
// before any animation or arrow is started. A missing animator skips only the visuals: isOpen_ is
// what LateUpdate reads.
void ExitHole::OpenThis() {
    if (IsDestroyRequested() || gameObject()->IsDestroyRequested()) return;
    if (bw::Animator* animator = anim.Get()) {
        animator->SetBool("Aura Active", true);
        animator->SetBool("Open", true);
    }
    isOpen_ = true;
    // Every opening guides the player here again with the white arrow.
    if (auto* player = Player::PlayerController::Instance())
        if (auto* tutorial = player->PlayerTutorialController())
            tutorial->EnqueueTutorialTarget(this, {}, {}, Player::Tutorial::PlayerTutorialController::kNoMinY,
                                            false, {},
                                            Player::Tutorial::PlayerTutorialController::ArrowType::White);
}

// Leaves levelFinished_ alone, so the hole can open again once its blockers are gone. The event
// ends the arrow that OpenThis queued.
void ExitHole::CloseThis() {
    if (bw::Animator* animator = anim.Get()) {
        animator->SetBool("Aura Active", false);
        animator->SetBool("Open", false);
    }
    isOpen_ = false;
    OnTutorialCompleted.Raise(this);
}

// Compares the direction of movement with the flat direction to the hole. With the hole straight
// ahead along z, m = (1, 0, 1) gives a dot of about 0.707 and passes 0.7, while (2, 0, 1) gives
// about 0.447 and fails. Movement shorter than 0.5 fails whatever its direction. A player exactly
// over the hole has no direction to it, so the dot is 0 and the check fails.
bool ExitHole::RunsInto(bw::Vector3 player, bw::Vector3 hole, bw::Vector3 m) {
    const float length = m.Magnitude();
    if (length < kMinCaptureMovement) return false;
    const bw::Vector3 toHole = Flat(hole - player);
    const bw::Vector3 d = toHole.Magnitude() < 0.00001f ? bw::Vector3{} : toHole.Normalized();
    return bw::Vector3::Dot(UnitOrZero(m), d) >= kMinCaptureDot;
}

void ExitHole::LateUpdate() {
    if (!isOpen_ || isCompleted_ || !Player::PlayerController::Instance()) return;
    const bw::Vector3 player = Player::PlayerController::Instance()->transform()->Position();
    // This distance includes height, unlike the direction test in RunsInto. The same offsetPlayer
    // later sets how far from the centre Capture places the player.
    if ((player - transform()->Position()).Magnitude() <= offsetPlayer) GetPlayer();
}

// Tests only completion and movement. The open state and the distance are checked in LateUpdate,
// so a direct caller has to check those itself. Without a movement controller the movement counts
// as zero and nothing is captured.
bool ExitHole::GetPlayer() {
    Player::PlayerController* player = Player::PlayerController::Instance();
    if (!player || isCompleted_) return false;
    auto* movement = player->PlayerMovementController();
    const bw::Vector3 m = movement ? movement->CurrentMovement() : bw::Vector3{};
    if (!RunsInto(player->transform()->Position(), transform()->Position(), m)) return false;
    Capture();
    return true;
}

// Uses the player without a null check, because GetPlayer has already made sure there is one.
void ExitHole::Capture() {
    Player::PlayerController* player = Player::PlayerController::Instance();
    OnTutorialCompleted.Raise(this);
    if (auto* screens = UI::UICanvasManager::Instance())
        if (auto* win = screens->GetCanvasOfType<UI::WinGameCanvas>()) win->FindAndAddAllMissingLootItems();
    if (bw::VirtualCamera* exitCam = cam.Get()) exitCam->SetEnabled(true);
    // Set before DelayEnd starts its wait, so the following frames cannot capture again and start
    // a second ending.
    isCompleted_ = true;

    // The body turns kinematic and the input goes off before the player is placed, so that neither
    // physics forces nor steering move the player away from the rim during the entrance.
    if (auto* body = player->gameObject()->GetComponent<bw::Rigidbody>()) body->SetIsKinematic(true);
    if (auto* input = player->PlayerInputController()) input->SetEnabled(false);
    if (auto* animation = player->PlayerAnimationController()) animation->ActivateHoleEntrance(true);
    if (auto* health = player->PlayerHealthController()) health->DeactivateThis();
    const bw::Vector3 hole = transform()->Position();
    // Puts the player on the rim on the side they came from, at the hole's height and facing its
    // centre. With the hole at the origin and the player at (1, 0, 0), out is (1, 0, 0), the new
    // position is (2.4, 0, 0) and the look direction is (-1, 0, 0). A player right over the centre
    // has no side, so -z is used.
    bw::Vector3 out = Flat(player->transform()->Position() - hole);
    out = out.Magnitude() < 0.00001f ? bw::Vector3{0, 0, -1} : out.Normalized();
    player->transform()->SetPosition(hole + out * offsetPlayer);
    player->transform()->SetRotation(bw::Quaternion::LookRotation(out * -1.0f, {0, 1, 0}));
    if (auto* health = player->PlayerHealthController()) health->AddInvincibilityBlocker(this, true);
    StartCoroutine(DelayEnd());
}

// Hides the in-game screen, waits a second, then offers a gift if one is due. WinGame comes last,
// so the gift sequence has ended before the win is reported.
bw::Task<> ExitHole::DelayEnd() {
    if (auto* screens = UI::UICanvasManager::Instance())
        screens->DeactivateCanvas<UI::InGameUICanvasController>();
    co_await bw::Seconds(kEndDelaySeconds);
    const auto& level = Managers::SceneLoadManager::GameLevelOn();
    // Without a current level the count is 1, so sub-level 0 already counts as the last.
    const int scenes = level ? static_cast<int>(level->AllScenes.size()) : 1;
    Managers::GiftManager::ScriptableGift* gift = nullptr;
    auto* gifts = Managers::GiftManager::Instance();
    ExitHoleBonusPackageController* package = packageController.Get();
    // The gift belongs to the last sub-level only: with 3 scenes, index 2 passes because 2 + 1 >=
    // 3, and index 1 does not. TryGetGiftForLevel stands last so that it is asked only when a gift
    // could really be shown.
    if (Managers::GameManager::SubLevelOnCurrent() + 1 >= scenes && gifts && package &&
        gifts->TryGetGiftForLevel(gift) && gift) {
        if (auto* audio = Managers::AudioManager::Instance(); audio && !giftSound.empty())
            audio->PlayOneShot(giftSound, transform()->Position());
        co_await package->DoRun(gift);
    }
    if (auto* manager = Managers::GameManager::Instance()) manager->WinGame();
}

}  // namespace Brackwater::GeneralGameplay
