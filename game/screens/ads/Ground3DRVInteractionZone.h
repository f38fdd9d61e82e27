#pragma once
#include "engine/core/Object.h"
#include "game/world/zones/WorldGroundPlayerTrigger.h"

namespace bw {
class Animator;
}

namespace Brackwater::Advertising {

class RewardedADButton;

// A circle on the ground that runs its rewarded-ad button once the player has stood in it for 2 s.
// Subclasses grant in OnADCompleted.
class Ground3DRVInteractionZone : public GeneralGameplay::WorldGroundPlayerTrigger {
public:
    Ground3DRVInteractionZone();

    bw::Ref<bw::Animator> anim;
    bw::Ref<RewardedADButton> adButton;
    float timerIncrement = 0.5f;

    float PlayerTimer() const { return playerTimer_; }
    bool PlayerInCircle() const { return playerInCircle_; }

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void PlayerEnterTrigger() override { playerInCircle_ = true; }
    void PlayerExitTrigger() override { playerInCircle_ = false; }
    void PlayerInZoneTrigger() override {
        if (!playerInCircle_) playerInCircle_ = true;
    }
    virtual void OnADCompleted() = 0;

private:
    // The gauge stands still while its video plays: nothing pauses in the hub, and a refill would
    // otherwise start a second video or pay twice.
    bool HeldByAd() const;
    void SetFill(float amount);

    int isFillingHash_;
    int fillAmountHash_;
    bool playerInCircle_ = false;
    float playerTimer_ = 0.0f;
    bw::Subscription completed_;
};

}  // namespace Brackwater::Advertising
