#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/core/GameManager.h"

namespace bw {
class CameraBrain;
class FeedbackPlayer;
class ParticleSystem;
class Transform;
class VirtualCamera;
}  // namespace bw

namespace Brackwater::Managers {

// The level's camera rig: virtual cameras by tag ("PreGame" before play, "InGame" during it) under one
// brain, switched with a blend or a cut (a cut or a custom blend time is reverted to the default by a timed
// routine), their eased fields of view, the in-game camera's follow target, and the hit, big-hit and shot
// feedback and the confetti. Scene events reach PlayConfetti by name.
class CameraControl : public bw::Component,
                      public bw::Singleton<CameraControl>,
                      public bw::AnimationEventTarget {
public:
    static constexpr const char* kPreGameTag = "PreGame";
    static constexpr const char* kInGameTag = "InGame";

    struct CameraDetails {
        std::string CameraTag;
        bw::Ref<bw::VirtualCamera> Camera;
        float CurrentFOV = 0;
        float TargetFOV = 0;
        bool hasInitialized = false;

        void Reflect(bw::FieldVisitor& v);
        void OnInitialize();
        void SetTargetFOV(float value);
    };

    // The registered service, else the first one in the loaded scenes (then cached).
    static CameraControl* Instance() { return InstanceOrFind(); }

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool DoActivateInGameCameraOnPlay() const { return doActivateInGameCameraOnPlay_; }
    void SetDoActivateInGameCameraOnPlay(bool v) { doActivateInGameCameraOnPlay_ = v; }
    bw::CameraBrain* Brain() const;
    float DefaultTransitionDuration() const { return defaultTransitionDuration_; }
    // The record switched on last; none before the first switch.
    CameraDetails* CurrentCam();
    bool IsRevertRunning() const { return static_cast<bool>(cameraTransitionRoutine_); }

    void StateChanged(GameManager::GameState state);
    void SetActiveCamera(const std::string& cameraTag);
    void SetActiveCamera(const std::string& cameraTag, bool doCut,
                         std::optional<float> transitionDuration = std::nullopt);
    CameraDetails* GetCamera(const std::string& cameraTag);
    void AssignCameraFollow(const std::string& tag, bw::Transform* target);
    void SetFollowerTransform(bw::Transform* cameraTargetTransform);
    void SetActiveCameraFOV(float fov);
    void PlayFeedback(bool isBig);
    void PlayShot();
    void PlayConfetti();

    std::vector<CameraDetails> allDetails;
    std::vector<bw::Ref<bw::ParticleSystem>> confettiSystems;
    bw::Ref<bw::FeedbackPlayer> smallHitPlayer;
    bw::Ref<bw::FeedbackPlayer> bigHitPlayer;
    bw::Ref<bw::FeedbackPlayer> gunShotPlayer;
    bw::Ref<bw::VirtualCamera> inGameCamera;

private:
    bw::Task<> RevertTransition(float wait);

    bool doActivateInGameCameraOnPlay_ = true;
    bw::Ref<bw::CameraBrain> brain_;
    int currentCam_ = -1;
    bw::Coroutine cameraTransitionRoutine_;
    float defaultTransitionDuration_ = 0;
    bw::Subscription stateChanged_;
};

}  // namespace Brackwater::Managers
