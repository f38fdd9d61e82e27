#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/SceneLoadManager.h"
#include "game/world/zones/WorldGroundPlayerTrigger.h"

namespace bw {
class Animator;
class Image;
class Text;
class Transform;
}  // namespace bw
namespace Brackwater::Player {
class PlayerMovementController;
}

namespace Brackwater::SewerGameplay {

// The hub's exit manhole. Standing in it fills a circle on the ground; a full circle covers the screen
// and leaves for the next level, after an interstitial when the remote placement asks for one. When the
// hub starts it also places the player: at the manhole, or at the board of the bonus level just ended.
class LevelStartArea : public GeneralGameplay::WorldGroundPlayerTrigger {
public:
    using BonusLevelType = Managers::SceneLoadManager::BonusLevelType;

    static constexpr float kNearCentre = 1.5f;
    static constexpr float kStartBlockSeconds = 1.0f;
    static constexpr float kLeaveDelay = 0.5f;

    // The kind of bonus level the player returns from; read and reset when the hub starts.
    static BonusLevelType LastMissionType() { return lastMissionType_; }
    static void SetLastMissionType(BonusLevelType t) { lastMissionType_ = t; }

    bw::Ref<bw::Text> worldDisplayText;
    bw::Ref<bw::Animator> manholeAnimator;
    bw::Ref<bw::Transform> playerSpawnPositionForMission;
    bw::Ref<bw::Transform> playerSpawnPositionForChallenge;
    bw::Ref<bw::Transform> autoStartTransformPosition;
    bw::Ref<bw::Image> fillCircle;
    float fillTime = 1.0f;

    bool IsOpen() const { return isOpen_; }
    void SetOpenStatus(bool status);
    bool IsLeaving() const { return isLeaving_; }
    float CurrentFill() const { return currentFill_; }
    void ReloadGame();

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void PlayerEnterTrigger() override {}
    void PlayerExitTrigger() override {}
    void PlayerInZoneTrigger() override;

private:
    void PlaceReturningPlayer();
    void RequestDeparture();
    void RefreshFill();
    bw::Task<> BlockAtStart();
    bw::Task<> LeaveRun();

    static inline BonusLevelType lastMissionType_ = BonusLevelType::None;

    bool isOpen_ = true;
    bool isLeaving_ = false;
    float currentFill_ = 0.0f;
    bw::Subscription interstitialClosed_;
    bw::Ref<Player::PlayerMovementController> blocked_;
};

}  // namespace Brackwater::SewerGameplay
