#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OwnerSet.h"
#include "engine/core/Singleton.h"
#include "game/tutorial/ITutorialTarget.h"

namespace bw {
class Animator;
class VirtualCamera;
}  // namespace bw

namespace Brackwater::GeneralGameplay {

class ExitHoleBonusPackageController;

// The level's way out: shut while enemies live or anything holds it shut, open once the enemy registry
// reports the level finished. A player running into the open hole is captured, and after the end
// sequence the sub-level is won.
class ExitHole : public bw::Component,
                 public bw::Singleton<ExitHole>,
                 public Player::Tutorial::ITutorialTarget {
public:
    static constexpr float kMinCaptureMovement = 0.5f;
    static constexpr float kMinCaptureDot = 0.7f;
    static constexpr float kEndDelaySeconds = 1.0f;

    bw::Ref<bw::Animator> anim;
    bw::Ref<bw::VirtualCamera> cam;
    float offsetPlayer = 2.4f;
    bw::Ref<ExitHoleBonusPackageController> packageController;
    std::string giftSound;

    // Raised at the capture and whenever the hole closes: a pending arrow to it is done.
    bw::Event<Player::Tutorial::ITutorialTarget*> OnTutorialCompleted;

    // ITutorialTarget: the hole itself.
    bw::Event<Player::Tutorial::ITutorialTarget*>& OnTutorialCompletedEvent() override {
        return OnTutorialCompleted;
    }
    bw::Transform* TutorialArrowTargetTransform() override { return transform(); }
    bool IsUIElement() const override { return false; }
    bw::Component* TargetComponent() override { return this; }

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    bool IsOpen() const { return isOpen_; }
    bool IsCompleted() const { return isCompleted_; }
    bool IsLevelFinished() const { return levelFinished_; }

    void AddBlocker(const void* owner);
    void RemoveBlocker(const void* owner);
    // The enemy registry's signal that the last enemy is gone.
    void LevelFinished();
    void OpenThis();
    void CloseThis();
    // The capture check: true (and the capture run) when the player moves into the hole.
    bool GetPlayer();

    // The pure rule of the capture check: movement `m` of the player standing at `player`, hole at `hole`.
    static bool RunsInto(bw::Vector3 player, bw::Vector3 hole, bw::Vector3 m);

private:
    void Capture();
    bw::Task<> DelayEnd();

    bw::OwnerSet allExitBlockers_;
    bw::Subscription levelFinishedSub_;
    bool isOpen_ = false;
    bool isCompleted_ = false;
    bool levelFinished_ = false;
};

}  // namespace Brackwater::GeneralGameplay
