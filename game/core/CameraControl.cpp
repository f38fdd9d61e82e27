/*
 * Switches the level's virtual cameras by tag, eases their fields of view and plays hit, shot and
 * confetti effects. Awake finds the brain, keeps its blend time as the default and seeds the
 * camera records; Start then shows the pre-game camera and listens for the in-game state. The
 * longer SetActiveCamera sets up the brain's blend, schedules RevertTransition to undo it, then
 * hands over to the short one. Update moves the enabled cameras towards the targets left by
 * SetTargetFOV.
 */
#include "game/core/CameraControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::CameraControl, CameraControl);

void CameraControl::CameraDetails::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "CameraTag", CameraTag);
    bw::Field(v, "Camera", Camera);
}

void CameraControl::CameraDetails::OnInitialize() {
    if (bw::VirtualCamera* cam = Camera.Get()) CurrentFOV = TargetFOV = cam->fieldOfView;
    hasInitialized = true;
}

void CameraControl::CameraDetails::SetTargetFOV(float value) {
    TargetFOV = value;
    // Once initialized, only the target changes and Update eases towards it. Before that the value
    // goes straight to the camera, where OnInitialize later reads it back as the starting view.
    if (hasInitialized) return;
    CurrentFOV = value;
    if (bw::VirtualCamera* cam = Camera.Get()) cam->fieldOfView = value;
}

void CameraControl::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "allDetails", allDetails);
    bw::Field(v, "confettiSystems", confettiSystems);
    bw::Field(v, "smallHitPlayer", smallHitPlayer);
    bw::Field(v, "bigHitPlayer", bigHitPlayer);
    bw::Field(v, "gunShotPlayer", gunShotPlayer);
    bw::Field(v, "inGameCamera", inGameCamera);
    bw::Field(v, "DoActivateInGameCameraOnPlay", doActivateInGameCameraOnPlay_);
}

void CameraControl::Awake() {
    if (!CreateSingleton()) return;
    // Registered ahead of the brain check, so the confetti event works on a rig without a brain.
    RegisterAnimationEvent("PlayConfetti", [this] { PlayConfetti(); });
    brain_ = gameObject()->GetComponentInChildren<bw::CameraBrain>(true);
    if (!brain_) {
        bw::Log::Error("CameraControl: '" + gameObject()->Name() +
                       "' has no camera brain among its children; the level camera does nothing");
        return;
    }
    // Read before a switch can put a custom time on the brain; RevertTransition restores this
    // value.
    defaultTransitionDuration_ = brain_->defaultBlend.time;
    for (CameraDetails& d : allDetails) d.OnInitialize();
}

bw::CameraBrain* CameraControl::Brain() const {
    return brain_.Get();
}

CameraControl::CameraDetails* CameraControl::CurrentCam() {
    // The index is -1 before the first switch, and the upper check covers a list that has since
    // become shorter.
    if (currentCam_ < 0 || currentCam_ >= static_cast<int>(allDetails.size())) return nullptr;
    return &allDetails[static_cast<std::size_t>(currentCam_)];
}

void CameraControl::Start() {
    if (!brain_) return;
    SetActiveCamera(kPreGameTag);
    if (GameManager* gm = GameManager::Instance())
        stateChanged_ =
            gm->OnGameStateChanged.Subscribe([this](GameManager::GameState s) { StateChanged(s); });
}

void CameraControl::OnDestroy() {
    stateChanged_.Reset();
}

void CameraControl::Update() {
    // Covers a share of the remaining gap each frame: at 0.05 s the step is 0.1, so 60 heading for
    // 40 becomes 58. The clamp keeps a frame longer than 0.5 s from overshooting the target.
    const float step = bw::Mathf::Clamp01(2.0f * bw::Time::DeltaTime());
    for (CameraDetails& d : allDetails) {
        bw::VirtualCamera* cam = d.Camera.Get();
        if (!cam || !cam->Enabled()) continue;
        d.CurrentFOV += (d.TargetFOV - d.CurrentFOV) * step;
        cam->fieldOfView = d.CurrentFOV;
    }
}

void CameraControl::StateChanged(GameManager::GameState state) {
    if (state == GameManager::GameState::InGame && doActivateInGameCameraOnPlay_) SetActiveCamera(kInGameTag);
}

void CameraControl::SetActiveCamera(const std::string& cameraTag) {
    if (!brain_) return;
    for (std::size_t i = 0; i < allDetails.size(); ++i) {
        bw::VirtualCamera* cam = allDetails[i].Camera.Get();
        if (!cam) continue;
        const bool match = allDetails[i].CameraTag == cameraTag;
        // Matches go on and the rest go off in one pass. If two records share the tag, both are
        // enabled and the later one becomes current.
        cam->SetEnabled(match);
        if (match) currentCam_ = static_cast<int>(i);
    }
}

void CameraControl::SetActiveCamera(const std::string& cameraTag, bool doCut,
                                    std::optional<float> transitionDuration) {
    bw::CameraBrain* brain = brain_.Get();
    if (!brain) return;
    bw::Log::Info("Transition Camera: " + cameraTag);
    brain->defaultBlend.style = doCut ? bw::CameraBlendStyle::Cut : bw::CameraBlendStyle::EaseInOut;
    if (transitionDuration) brain->defaultBlend.time = *transitionDuration;
    // An earlier revert still waiting would otherwise reset the blend time in the middle of this
    // new transition.
    if (cameraTransitionRoutine_) {
        StopCoroutine(cameraTransitionRoutine_);
        cameraTransitionRoutine_ = {};
    }
    if (doCut || transitionDuration)
        cameraTransitionRoutine_ = StartCoroutine(RevertTransition(defaultTransitionDuration_));
    SetActiveCamera(cameraTag);
}

bw::Task<> CameraControl::RevertTransition(float wait) {
    // The brain makes this frame's switch with the cut or the custom time first.
    co_await bw::EndOfFrame();
    if (bw::CameraBrain* brain = brain_.Get()) brain->defaultBlend.style = bw::CameraBlendStyle::EaseInOut;
    co_await bw::Seconds(wait);
    // Looked up again because the brain can be destroyed during the wait.
    if (bw::CameraBrain* brain = brain_.Get()) brain->defaultBlend.time = defaultTransitionDuration_;
    cameraTransitionRoutine_ = {};
}

CameraControl::CameraDetails* CameraControl::GetCamera(const std::string& cameraTag) {
    // Records whose camera is gone are passed over, so AssignCameraFollow can use the camera
    // unchecked. The result points into allDetails and goes stale if that list reallocates.
    for (CameraDetails& d : allDetails)
        if (d.Camera.Get() && d.CameraTag == cameraTag) return &d;
    return nullptr;
}

void CameraControl::AssignCameraFollow(const std::string& tag, bw::Transform* target) {
    CameraDetails* d = GetCamera(tag);
    if (!d) return;
    d->Camera->follow = target;
    d->Camera->lookAt = target;
}

void CameraControl::SetFollowerTransform(bw::Transform* cameraTargetTransform) {
    bw::VirtualCamera* cam = inGameCamera.Get();
    if (!cam) return;
    cam->follow = cameraTargetTransform;
    cam->lookAt = cameraTargetTransform;
}

void CameraControl::SetActiveCameraFOV(float fov) {
    if (CameraDetails* d = CurrentCam()) d->SetTargetFOV(fov);
}

void CameraControl::PlayFeedback(bool isBig) {
    if (bw::FeedbackPlayer* p = (isBig ? bigHitPlayer : smallHitPlayer).Get()) p->PlayFeedbacks();
}

void CameraControl::PlayShot() {
    if (bw::FeedbackPlayer* p = gunShotPlayer.Get()) p->PlayFeedbacks();
}

void CameraControl::PlayConfetti() {
    for (auto& c : confettiSystems)
        if (bw::ParticleSystem* ps = c.Get()) ps->Play(true);
}

}  // namespace Brackwater::Managers
