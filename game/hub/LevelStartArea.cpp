/*
 * Fills a ground circle while the player stands in the zone, drains it when they step out, and
 * reloads the game once it is full. PlayerInZoneTrigger adds to currentFill_ and calls
 * RequestDeparture, which starts LeaveRun once; that coroutine reloads directly or waits for an
 * interstitial to close. Start also places the player according to lastMissionType_, a class-wide
 * value consumed there. Movement is then blocked with this object as the key, until BlockAtStart
 * or OnDestroy lifts it.
 */
#include "game/hub/LevelStartArea.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/DVR.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionCanvas.h"
#include "game/hub/SewerBuilderWorldManager.h"
#include "game/screens/ads/ADManager.h"

namespace Brackwater::SewerGameplay {

BW_COMPONENT_NAMED(Brackwater::SewerGameplay::LevelStartArea, LevelStartArea);

namespace {
[[maybe_unused]] const bool kResetHook = bw::Engine::AddResetHook(
    [] { LevelStartArea::SetLastMissionType(Managers::SceneLoadManager::BonusLevelType::None); });
}  // namespace

void LevelStartArea::Reflect(bw::FieldVisitor& v) {
    WorldGroundPlayerTrigger::Reflect(v);
    bw::Field(v, "worldDisplayText", worldDisplayText);
    bw::Field(v, "manholeAnimator", manholeAnimator);
    bw::Field(v, "playerSpawnPositionForMission", playerSpawnPositionForMission);
    bw::Field(v, "playerSpawnPositionForChallenge", playerSpawnPositionForChallenge);
    bw::Field(v, "autoStartTransformPosition", autoStartTransformPosition);
    bw::Field(v, "fillCircle", fillCircle);
    bw::Field(v, "fillTime", fillTime);
}

void LevelStartArea::SetOpenStatus(bool status) {
    isOpen_ = status;
    if (bw::Animator* a = manholeAnimator.Get()) a->SetBool("Open", status);
}

void LevelStartArea::Start() {
    WorldGroundPlayerTrigger::Start();
    PlaceReturningPlayer();
    if (bw::Text* label = worldDisplayText.Get())
        label->SetText(Managers::GameManager::GetWorldDisplayString(0));
}

void LevelStartArea::PlaceReturningPlayer() {
    auto* player = Player::PlayerController::Instance();
    const BonusLevelType returning = lastMissionType_;
    // Reset before the player check, so a hub without a player does not leave the value for the
    // next start.
    lastMissionType_ = BonusLevelType::None;
    if (!player) return;
    // Mission gives the mission spot and "Revive", Challenge its own spot and "SewerExit"; None
    // yields an empty reference, so the player stays put and gets "SewerExit".
    const bw::Ref<bw::Transform>& spot =
        returning == BonusLevelType::Challenge ? playerSpawnPositionForChallenge
        : returning == BonusLevelType::Mission ? playerSpawnPositionForMission
                                               : bw::Ref<bw::Transform>();
    if (bw::Transform* at = spot.Get()) player->transform()->SetPosition(at->Position());
    if (auto* animation = player->PlayerAnimationController())
        animation->AnimationTrigger(returning == BonusLevelType::Mission ? "Revive" : "SewerExit");
    // In the hub the health part removes itself on its first frame; when it has not yet, its bar goes now.
    if (auto* health = player->PlayerHealthController()) health->DeactivateThis();
    if (auto* movement = player->PlayerMovementController()) {
        movement->AddMovementBlocker(this, false);
        blocked_ = movement;
        StartCoroutine(BlockAtStart());
    }
}

bw::Task<> LevelStartArea::BlockAtStart() {
    co_await bw::Seconds(kStartBlockSeconds);
    if (auto* movement = blocked_.Get()) movement->RemoveMovementBlocker(this);
    blocked_ = nullptr;
}

void LevelStartArea::OnDestroy() {
    // The handler captures this object, so the subscription must not outlive it.
    interstitialClosed_.Reset();
    if (auto* movement = blocked_.Get()) movement->RemoveMovementBlocker(this);
    blocked_ = nullptr;
}

void LevelStartArea::RefreshFill() {
    // A fill time of zero or less shows a full circle instead of dividing by it.
    if (bw::Image* circle = fillCircle.Get())
        circle->SetFillAmount(fillTime > 0 ? currentFill_ / fillTime : 1.0f);
}

void LevelStartArea::PlayerInZoneTrigger() {
    if (currentFill_ <= fillTime) {
        const float dt = bw::Time::DeltaTime();
        currentFill_ += dt;
        auto* player = TrackedPlayer();
        bw::Transform* centre = autoStartTransformPosition.Get();
        if (player && centre) {
            const bw::Vector3 offset = player->transform()->Position() - centre->Position();
            // Height is ignored and squares are compared: an offset of 1 in x and 1 in z gives 2,
            // under 2.25, so it counts as near. The circle then fills at three times the speed, in
            // about a third of a second for a fill time of 1.
            if (offset.x * offset.x + offset.z * offset.z < kNearCentre * kNearCentre) currentFill_ += 2 * dt;
        }
        RefreshFill();
    }
    // Asked again every frame the player stays on a full circle; only the first ask counts.
    if (currentFill_ > fillTime) RequestDeparture();
}

void LevelStartArea::Update() {
    WorldGroundPlayerTrigger::Update();
    if (PlayerInZone() || currentFill_ <= 0) return;
    currentFill_ = std::max(currentFill_ - bw::Time::DeltaTime(), 0.0f);
    RefreshFill();
}

void LevelStartArea::RequestDeparture() {
    // Nothing in this class clears isLeaving_, so stepping out after this no longer stops the
    // departure.
    if (!isOpen_ || isLeaving_) return;
    isLeaving_ = true;
    if (auto* cover = UI::TransitionCanvas::Instance()) cover->TransitionOut();
    StartCoroutine(LeaveRun());
}

bw::Task<> LevelStartArea::LeaveRun() {
    co_await bw::Seconds(kLeaveDelay);
    auto* ads = Advertising::ADManager::Instance();
    // OnInterstitialTrigger is reached only with the placement at 1 and an ad manager present; a
    // true result leaves the reload to the closing event, otherwise it follows at once.
    if (DVR::InterstitialPlacement().Value() == 1 && ads && ads->OnInterstitialTrigger(true)) {
        interstitialClosed_ = ads->InterstitialADClosed.Subscribe([this] { ReloadGame(); });
        co_return;
    }
    if (auto* manager = SewerBuilderWorldManager::Instance()) manager->ReloadGame();
}

void LevelStartArea::ReloadGame() {
    // Unsubscribed first, so another ad closing later does not reload again.
    interstitialClosed_.Reset();
    if (auto* manager = SewerBuilderWorldManager::Instance()) manager->ReloadGame();
}

}  // namespace Brackwater::SewerGameplay
