/*
 * Tests which virtual camera a level shows, how the view moves to it, and how billboards turn
 * towards the main camera. MakeRig builds a camera service with a brain and tagged cameras; the
 * tests switch by tag or game state, step frames and read the enabled flags, the brain's blend and
 * the fields of view. Switches enable and disable cameras at once, while blends, zooms and
 * billboard turns need frames to run. One test sends the state change through a real GameManager
 * instead of calling the service directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraShakeSink.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/CameraControl.h"
#include "game/core/CameraLookAt.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Managers {
namespace {

using State = GameManager::GameState;
constexpr float kDefaultBlend = 1.0f;

class LevelCamera : public bw::test::EngineTest {
protected:
    // A rig as the level scenes hold it: the service, its brain camera and one virtual camera per tag.
    CameraControl* MakeRig(const std::vector<std::pair<std::string, float>>& cameras, bool withBrain = true) {
        auto* root = bw::GameObject::Create("Level Camera");
        root->SetActive(false);  // wakes once the records are in, as a loaded scene does
        if (withBrain) {
            auto* view = bw::GameObject::Create("Main Camera", root->transform());
            view->SetTag(bw::Camera::kMainCameraTag);
            view->AddComponent<bw::Camera>();
            brain = view->AddComponent<bw::CameraBrain>();
            brain->defaultBlend = {bw::CameraBlendStyle::EaseInOut, kDefaultBlend};
        }
        control = root->AddComponent<CameraControl>();
        float x = 0;
        for (const auto& [tag, fov] : cameras) {
            auto* go = bw::GameObject::Create(tag + " Camera", root->transform());
            // Each camera gets its own place, at x = 10, 20 and so on, so that a view position
            // tells which camera it came from.
            go->transform()->SetPosition({x += 10, 5, -8});
            auto* cam = go->AddComponent<bw::VirtualCamera>();
            cam->fieldOfView = fov;
            // The order of the arguments becomes the order of the records, which Cam(i) and the
            // tests on shared tags depend on.
            control->allDetails.push_back({tag, cam});
        }
        root->SetActive(true);
        return control;
    }
    bw::VirtualCamera* Cam(std::size_t i) { return control->allDetails[i].Camera.Get(); }
    // Frames until the brain ends its blend (0 when it cut).
    int BlendFrames() {
        int n = 0;
        while (brain->IsBlending() && n < 1000) {
            Frames(1);
            ++n;
        }
        return n;
    }
    CameraControl* control = nullptr;
    bw::CameraBrain* brain = nullptr;
};

// The target field of view starts equal to the camera's own, so nothing zooms until a target is
// set.
TEST_F(LevelCamera, WakeTakesTheBrainAndEachCamerasFieldOfView) {
    MakeRig({{"PreGame", 40}, {"InGame", 60}});
    Frames(1);
    EXPECT_EQ(control->Brain(), brain);
    EXPECT_FLOAT_EQ(control->DefaultTransitionDuration(), kDefaultBlend);
    for (const auto& d : control->allDetails) {
        EXPECT_TRUE(d.hasInitialized);
        EXPECT_FLOAT_EQ(d.CurrentFOV, d.TargetFOV);
    }
    // The first frame switches to the framing before play.
    EXPECT_TRUE(Cam(0)->Enabled());
    EXPECT_FALSE(Cam(1)->Enabled());
    EXPECT_EQ(control->CurrentCam(), &control->allDetails[0]);
}

// The in-game camera is chosen in a single case, the InGame state with activation on play switched
// on. The other states, and InGame with the option off, show the camera from before play.
TEST_F(LevelCamera, GameStatesChooseTheCamera) {
    struct Case {
        State state;
        bool activateOnPlay;
        bool expectInGame;
    };
    const Case cases[] = {{State::InGame, true, true},
                          {State::InGame, false, false},
                          {State::PreGame, true, false},
                          {State::WinGame, true, false},
                          {State::FailGame, true, false}};
    for (const Case& c : cases) {
        // The reset takes the scene with it, so a new one is needed before the next rig. MakeRig
        // then replaces the control and brain pointers left from the previous case.
        bw::Engine::Reset();
        scene = bw::SceneManager::CreateScene("Test");
        MakeRig({{"PreGame", 40}, {"InGame", 60}});
        control->SetDoActivateInGameCameraOnPlay(c.activateOnPlay);
        Frames(1);
        // Calls the handler directly, so no GameManager is needed here.
        control->StateChanged(c.state);
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(Cam(1)->Enabled(), c.expectInGame);
        EXPECT_EQ(Cam(0)->Enabled(), !c.expectInGame);
    }
}

// A switch enables each camera whose tag matches and disables the rest. With a shared tag both
// come on, the current record is the last match and a lookup returns the first. An unknown tag
// therefore turns all cameras off and leaves the current record as it was.
TEST_F(LevelCamera, SharedTagsUnknownTagsAndLookups) {
    MakeRig({{"PreGame", 40}, {"InGame", 50}, {"InGame", 70}});
    Frames(1);
    control->SetActiveCamera("InGame");
    EXPECT_TRUE(Cam(1)->Enabled());
    EXPECT_TRUE(Cam(2)->Enabled());
    EXPECT_EQ(control->CurrentCam(), &control->allDetails[2]);         // the later record
    EXPECT_EQ(control->GetCamera("InGame"), &control->allDetails[1]);  // the first one
    EXPECT_EQ(control->GetCamera("Boss"), nullptr);

    control->SetActiveCamera("Boss");
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Cam(i)->Enabled());
    EXPECT_EQ(control->CurrentCam(), &control->allDetails[2]);  // unchanged

    auto* target = bw::GameObject::Create("Follow point")->transform();
    control->AssignCameraFollow("PreGame", target);
    EXPECT_EQ(Cam(0)->follow.Get(), target);
    EXPECT_EQ(Cam(0)->lookAt.Get(), target);
    // The follower goes to whatever inGameCamera points to, not to a camera found by tag; the
    // third camera is picked to show that.
    control->inGameCamera = Cam(2);
    control->SetFollowerTransform(target);
    EXPECT_EQ(Cam(2)->follow.Get(), target);
    control->AssignCameraFollow("Boss", nullptr);  // nothing to do
}

TEST_F(LevelCamera, ACutJumpsAndTheNextSwitchBlendsWithTheDefaultTime) {
    MakeRig({{"PreGame", 40}, {"InGame", 60}});
    // Lets the view settle on the first camera, so that the switch below starts from rest.
    Frames(5);
    control->SetActiveCamera("InGame", true);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->transform()->Position(), Cam(1)->transform()->Position());
    // The cut must not stay behind as the default, or the next switch would jump as well.
    EXPECT_EQ(brain->defaultBlend.style, bw::CameraBlendStyle::EaseInOut);
    control->SetActiveCamera("PreGame");
    Frames(1);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(BlendFrames() + 1, 60, 1);  // one second at 60 frames per second
}

// A duration overwrites the brain's default blend time, and a waiting revert puts the old one
// back. 0.3 s are 18 frames; the revert waits the default 1 s, so it is still due when the blend
// ends and done 50 frames later, at about frame 68.
TEST_F(LevelCamera, ATimedSwitchBlendsForItsTimeThenTheDefaultReturns) {
    MakeRig({{"PreGame", 40}, {"InGame", 60}});
    Frames(5);
    control->SetActiveCamera("InGame", false, 0.3f);
    EXPECT_TRUE(control->IsRevertRunning());
    Frames(1);
    EXPECT_NEAR(BlendFrames() + 1, 18, 1);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.3f);
    Frames(50);  // the revert waits the default blend time after the switch's frame
    EXPECT_FALSE(control->IsRevertRunning());
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, kDefaultBlend);
}

// The second switch cancels the revert without restoring the time itself. The 120 frames are twice
// the revert's wait, which proves that it is stopped and not just late.
TEST_F(LevelCamera, APlainSwitchStopsAWaitingRevert) {
    MakeRig({{"PreGame", 40}, {"InGame", 60}});
    Frames(5);
    control->SetActiveCamera("InGame", false, 0.3f);
    Frames(5);
    control->SetActiveCamera("PreGame", false);
    EXPECT_FALSE(control->IsRevertRunning());
    Frames(120);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.3f);  // the custom time stays until a later revert
}

// Each frame closes part of the remaining gap: gap times 2 times the frame time. From 40 towards
// 60 the first frame adds 20 * 2 / 60, giving 40.6667. The steps shrink with the gap, so the value
// rises without passing 60.
TEST_F(LevelCamera, FieldOfViewEasesOnEnabledCamerasOnly) {
    MakeRig({{"PreGame", 40}, {"InGame", 30}});
    Frames(1);
    control->SetActiveCameraFOV(60);
    control->allDetails[1].SetTargetFOV(90);  // disabled: keeps its values
    Frames(1);
    EXPECT_NEAR(control->allDetails[0].CurrentFOV, 40.0f + 20.0f * 2.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(Cam(0)->fieldOfView, 40.6667f, 1e-3f);
    float last = Cam(0)->fieldOfView;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        ASSERT_GE(Cam(0)->fieldOfView, last);
        ASSERT_LE(Cam(0)->fieldOfView, 60.0f);
        last = Cam(0)->fieldOfView;
    }
    EXPECT_NEAR(last, 60.0f, 0.01f);
    EXPECT_FLOAT_EQ(Cam(1)->fieldOfView, 30.0f);
    EXPECT_FLOAT_EQ(control->allDetails[1].CurrentFOV, 30.0f);
}

TEST_F(LevelCamera, FeedbackPlaysTheChosenSequence) {
    MakeRig({{"PreGame", 40}});
    auto make = [&](const char* name) {
        auto* p = bw::GameObject::Create(name, control->transform())->AddComponent<bw::FeedbackPlayer>();
        // One default entry, so that each player has something to play.
        p->Entries().push_back({});
        return p;
    };
    bw::CameraShakeSink sink;
    // The sink is a local registered by address, so it must be unregistered before the test
    // returns.
    bw::ShakeSink::Register(&sink);
    control->smallHitPlayer = make("Small");
    control->bigHitPlayer = make("Big");
    control->gunShotPlayer = make("Shot");
    Frames(1);
    control->PlayFeedback(true);
    EXPECT_TRUE(control->bigHitPlayer->IsPlaying());
    EXPECT_FALSE(control->smallHitPlayer->IsPlaying());
    control->PlayFeedback(false);
    EXPECT_TRUE(control->smallHitPlayer->IsPlaying());
    control->PlayShot();
    EXPECT_TRUE(control->gunShotPlayer->IsPlaying());
    bw::ShakeSink::Unregister(&sink);
}

// Asks for a cut and a duration together, both of which need the brain. The service logs an error,
// chooses no camera and starts no revert.
TEST_F(LevelCamera, WithoutABrainItSaysSoAndDoesNothing) {
    bw::LogCapture log;
    MakeRig({{"PreGame", 40}, {"InGame", 60}}, false);
    Frames(1);
    control->SetActiveCamera("InGame", true, 0.5f);
    EXPECT_TRUE(log.HasErrorContaining("has no camera brain"));
    EXPECT_EQ(control->CurrentCam(), nullptr);
    EXPECT_FALSE(control->IsRevertRunning());
}

// Uses the services fixture because a real GameManager takes part here.
class LevelCameraInLevel : public Brackwater::test::ServicesTest {};

TEST_F(LevelCameraInLevel, PlayStartingSwitchesToTheInGameCamera) {
    // Run state is static and survives from test to test, so it is cleared before the level is
    // set. The level has to be in place before the GameManager is created.
    GameManager::ResetRunState();
    SceneLoadManager::ResetRunState();
    SceneLoadManager::GameLevel level;
    level.AllScenes.push_back({"Test"});
    SceneLoadManager::SetGameLevelOn(level);
    auto* gm = bw::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* root = bw::GameObject::Create("Level Camera");
    root->SetActive(false);
    auto* view = bw::GameObject::Create("Main Camera", root->transform());
    view->AddComponent<bw::Camera>();
    view->AddComponent<bw::CameraBrain>();
    auto* control = root->AddComponent<CameraControl>();
    auto* pre = bw::GameObject::Create("Pre", root->transform())->AddComponent<bw::VirtualCamera>();
    auto* play = bw::GameObject::Create("Play", root->transform())->AddComponent<bw::VirtualCamera>();
    control->allDetails = {{"PreGame", pre}, {"InGame", play}};
    root->SetActive(true);
    Frames(2);
    EXPECT_TRUE(pre->Enabled());
    gm->SetGameState(State::InGame);
    EXPECT_TRUE(play->Enabled());
    EXPECT_FALSE(pre->Enabled());
    bw::Object::Destroy(root);
    // The destruction takes effect during this frame. The state change after it would reach a dead
    // object if the service had stayed subscribed.
    Frames(1);
    gm->SetGameState(State::InGame);  // the destroyed service no longer listens
}

class Billboard : public bw::test::EngineTest {};

TEST_F(Billboard, TurnsTowardsTheCamera) {
    auto* camGo = bw::GameObject::Create("Main Camera");
    camGo->SetTag(bw::Camera::kMainCameraTag);
    auto* cam = camGo->AddComponent<bw::Camera>();
    auto* bar = bw::GameObject::Create("Bar");
    auto* look = bar->AddComponent<CameraLookAt>();
    struct Case {
        bool constrainY, flipY, hard;
        bw::Vector3 camPos;
        bw::Vector3 expectedForward;
    };
    // The bar stands at the origin, so the direction to the camera is the camera's position.
    // Constrained, {0, 10, 10} loses its height and becomes {0, 0, 1}; flipped, it points the
    // other way; unconstrained, it keeps the tilt.
    const Case cases[] = {
        {true, false, false, {0, 10, 10}, {0, 0, 1}},  // upright, facing the camera
        {true, true, false, {0, 10, 10}, {0, 0, -1}},  // back to the camera
        {false, false, false, {0, 10, 10}, bw::Vector3{0, 1, 1}.Normalized()},
        {true, false, false, {-5, 0, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        look->constrainY = c.constrainY;
        look->flipY = c.flipY;
        look->hardCameraClamp = c.hard;
        camGo->transform()->SetPosition(c.camPos);
        Frames(1);
        const bw::Vector3 f = bar->transform()->Forward();
        EXPECT_NEAR(f.x, c.expectedForward.x, 1e-4f) << (&c - cases);
        EXPECT_NEAR(f.y, c.expectedForward.y, 1e-4f) << (&c - cases);
        EXPECT_NEAR(f.z, c.expectedForward.z, 1e-4f) << (&c - cases);
    }
    EXPECT_EQ(look->Cam(), cam);

    // Straight above it there is no heading: the last one stays, never NaN.
    const bw::Quaternion before = bar->transform()->Rotation();
    look->constrainY = false;
    camGo->transform()->SetPosition({0, 10, 0});
    Frames(1);
    EXPECT_EQ(bar->transform()->Rotation(), before);
    look->constrainY = true;  // the same point flattened to the bar's height
    Frames(1);
    EXPECT_EQ(bar->transform()->Rotation(), before);

    // With the hard clamp the bar copies the camera's rotation and ignores its position, so it
    // works even with the camera still straight above.
    look->hardCameraClamp = true;
    camGo->transform()->SetRotation(bw::Quaternion::Euler(30, 45, 0));
    Frames(1);
    EXPECT_LT(bw::Quaternion::Angle(bar->transform()->Rotation(), bw::Quaternion::Euler(30, 45, 0)), 0.01f);
}

// The billboard keeps the camera it found and looks for another once that one is destroyed, as
// happens when the loader's camera gives way to the level's.
TEST_F(Billboard, FollowsTheNextMainCameraWhenItsOwnIsGone) {
    auto camera = [](const char* name, bw::Quaternion rotation) {
        auto* go = bw::GameObject::Create(name);
        go->SetTag(bw::Camera::kMainCameraTag);
        go->transform()->SetRotation(rotation);
        return go->AddComponent<bw::Camera>();
    };
    bw::Camera* loader = camera("Loader Camera", bw::Quaternion::Identity());
    auto* look = bw::GameObject::Create("Bar")->AddComponent<CameraLookAt>();
    look->hardCameraClamp = true;
    Frames(1);
    ASSERT_EQ(look->Cam(), loader);
    // Destroyed immediately, so that the new camera is the one left with the main camera tag when
    // the next frame looks for it.
    bw::Object::DestroyImmediate(loader->gameObject());
    bw::Camera* level = camera("Level Camera", bw::Quaternion::Euler(40, 0, 0));
    Frames(1);
    EXPECT_EQ(look->Cam(), level);
    EXPECT_LT(bw::Quaternion::Angle(look->transform()->Rotation(), bw::Quaternion::Euler(40, 0, 0)), 0.01f);
}

}  // namespace
}  // namespace Brackwater::Managers
