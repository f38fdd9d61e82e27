/*
 * Runs a whole character through one scene: a parameter starts the walk clip, the clip's events
 * reach a component that plays sounds, and aim and recoil turn bones of the same rig. The clip
 * also writes the upper body, so the aim must win over the animation. Results are read from bone
 * transforms, the audio system's list of started events and the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/AimSolver.h"
#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Recoil.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/engine/anim/AnimRig.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

// The pieces together, as a player model uses them: a walk cycle whose footfalls play sounds, the upper
// body aiming at a target, and a recoil kick with a shot.
class Footsteps : public Component, public AnimationEventTarget {
public:
    void Awake() override {
        RegisterAnimationEvent("Footstep", [this] {
            AudioSystem::PlayOneShot("event:/SFX/Player/Footstep", transform()->Position());
        });
    }
};

std::shared_ptr<AnimatorController> WalkController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Player";
    c->Parameter("Forward", AnimatorParameterType::Float);
    AnimationClip walk;
    walk.name = "walk";
    walk.loop = true;
    AnimationCurve swing;
    swing.AddKey(0, 30);
    swing.AddKey(0.5f, -30);
    // Equal to the key at 0, so the leg does not jump when the clip loops.
    swing.AddKey(1, 30);
    walk.Curve("Hips/LegL", ClipProperty::EulerX, swing);
    // A constant yaw of 10 on the bone that the aim also turns: if the clip had the last word, the
    // aim checks below would fail.
    walk.Curve("Hips/UpperBody", ClipProperty::EulerY, AnimationCurve::Constant(0, 1, 10));
    walk.Event(0.25f, "Footstep").Event(0.75f, "Footstep");
    c->clips = {test::HoldClip("idle", 0), walk};
    AnimatorState idle = test::State("Idle", "idle");
    idle.transitions = {test::To("Walk", {{"Forward", ConditionMode::Greater, 0.1f}}, false, 1, 0.1f)};
    c->Layer("Base").states = {idle, test::State("Walk", "walk")};
    return c;
}

class WalkingCharacterTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioSystem::Initialize(std::make_unique<SilentAudioBackend>());
        ASSERT_TRUE(AudioSystem::LoadEvents(std::string(BW_SOURCE_DIR) + "/assets/audio/events.json"));
    }
    void TearDown() override {
        AudioSystem::Shutdown();
        EngineTest::TearDown();
    }
};

TEST_F(WalkingCharacterTest, WalksAimsAndRecoilsWithSound) {
    GameObject* hero = test::MakeRig();
    GameObject::Create("LegL", hero->transform()->Find("Hips"));
    hero->AddComponent<Footsteps>();
    auto* animator = hero->AddComponent<Animator>();
    animator->SetController(WalkController());
    auto* aim = hero->AddComponent<AimSolver>();
    aim->SetUpperBodyPath("Hips/UpperBody");
    auto* recoil = hero->AddComponent<Recoil>();
    recoil->SetBones({"Hips/UpperBody/ArmR"});
    Transform* target = GameObject::Create("Zombie")->transform();
    target->SetPosition({-4, 0.5f, 4});

    LogCapture log;
    animator->SetFloat("Forward", 1);
    aim->SetTarget(target);
    aim->SetWeight(1);
    Frames(130);  // the walk blends in over 0.1 s, then two full cycles
    // Kept as a reference and read again after the shot, so it has to follow the live list rather
    // than hold a snapshot.
    const auto& played = AudioSystem::StartedEvents();
    // Events at 0.25 and 0.75 of a one second cycle give footfalls near 0.25, 0.75, 1.25 and 1.75
    // s. 130 frames of 1/60 s end at about 2.17 s, before a fifth at 2.25 s.
    EXPECT_EQ(std::count(played.begin(), played.end(), "event:/SFX/Player/Footstep"), 4);
    EXPECT_NE(hero->transform()->Find("Hips/LegL")->LocalRotation(), Quaternion::Identity());
    Transform* upper = hero->transform()->Find("Hips/UpperBody");
    EXPECT_NEAR(Vector3::Angle(upper->Forward(), Vector3(-1, 0, 1)), 0, 0.1f);

    recoil->Fire(1);
    AudioSystem::PlayOneShot("event:/SFX/Weapons/Pistol", hero->transform()->Position());
    Frames(1);
    EXPECT_GT(hero->transform()->Find("Hips/UpperBody/ArmR")->Forward().y, 0.1f);
    EXPECT_EQ(played.back(), "event:/SFX/Weapons/Pistol");
    // The kick is given to the arm bone alone, so the upper body above it in the hierarchy must
    // still point at the target.
    EXPECT_NEAR(Vector3::Angle(upper->Forward(), Vector3(-1, 0, 1)), 0, 0.1f);
    EXPECT_EQ(log.CountErrors(), 0);
}

}  // namespace
}  // namespace bw
