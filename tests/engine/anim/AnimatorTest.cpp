/*
 * Drives an Animator through hand-built controllers and checks the state it reports and the pose
 * it writes. Most clips hold Hips at a height of their own, so a single position shows which clip
 * plays and with what weight. A table of short action lists covers the transition rules; separate
 * tests cover cross-fades, layers, blend states, enabling, copying and error reports. Most of them
 * call Step with exact times, while those about the component's life run whole frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "tests/engine/anim/AnimRig.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

using test::HoldClip;
using test::State;
using test::To;

// Idle, Run, Attack (one 0.5 s pass), Hit (from any state), Wave (leaves Idle only half-way through a loop).
std::shared_ptr<AnimatorController> LocomotionController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Locomotion";
    c->Parameter("Forward", AnimatorParameterType::Float)
        .Parameter("Attack", AnimatorParameterType::Trigger)
        .Parameter("Hit", AnimatorParameterType::Trigger)
        .Parameter("Waving", AnimatorParameterType::Bool)
        .Parameter("WeaponType", AnimatorParameterType::Int);
    // Heights 0 to 4 tell the clips apart. Attack and hit last 0.5 s and do not loop; the others
    // use the helper's defaults of 1 s and looping.
    c->clips = {HoldClip("idle", 0), HoldClip("run", 1), HoldClip("attack", 2, 0.5f, false),
                HoldClip("hit", 3, 0.5f, false), HoldClip("wave", 4)};
    AnimatorLayer& base = c->Layer("Base");
    AnimatorState idle = State("Idle", "idle");
    // Idle goes to Run above 0.1 and Run goes back below 0.1, so at exactly 0.1 neither condition
    // holds and the current state stays.
    idle.transitions = {To("Run", {{"Forward", ConditionMode::Greater, 0.1f}}),
                        To("Attack", {{"Attack", ConditionMode::If, 0}}),
                        To("Wave", {{"Waving", ConditionMode::If, 0}}, true, 0.5f),
                        To("Run", {{"WeaponType", ConditionMode::Equals, 3}})};
    AnimatorState run = State("Run", "run");
    run.transitions = {To("Idle", {{"Forward", ConditionMode::Less, 0.1f}})};
    AnimatorState attack = State("Attack", "attack");
    // No conditions, so the exit time alone opens this transition: 1 is one full pass, here 0.5 s.
    attack.transitions = {To("Idle", {}, true, 1)};
    AnimatorState hit = State("Hit", "hit");
    hit.transitions = {To("Idle", {}, true, 1)};
    AnimatorState wave = State("Wave", "wave");
    wave.transitions = {To("Idle", {{"Waving", ConditionMode::IfNot, 0}})};
    // The order matters to other tests, which reach states by index: 0 Idle, 1 Run, 2 Attack, 4
    // Wave.
    base.states = {idle, run, attack, hit, wave};
    base.anyStateTransitions = {To("Hit", {{"Hit", ConditionMode::If, 0}})};
    return c;
}

class AnimatorTest : public test::EngineTest {
protected:
    // The default argument is built anew for each call, so a test may change its controller
    // without touching another's.
    Animator* MakeAnimator(std::shared_ptr<AnimatorController> c = LocomotionController()) {
        rig = test::MakeRig();
        auto* a = rig->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    float HipsY() const { return rig->transform()->Find("Hips")->LocalPosition().y; }
    GameObject* rig = nullptr;
};

TEST_F(AnimatorTest, ShippedTestControllerIsValid) {
    LogCapture log;
    // Many tests below build on this controller, so a mistake in it shows here by itself and not
    // as odd transitions there.
    EXPECT_TRUE(LocomotionController()->Validate());
    EXPECT_EQ(log.CountErrors(), 0);
}

// One call on the animator. For Step the value is seconds and the parameter name is unused; for
// Bool any value but 0 means true; Trigger and Reset ignore the value.
struct Action {
    enum Kind { Float, Bool, Int, Trigger, Reset, Step } kind;
    std::string param;
    float value = 0;
};

struct TransitionCase {
    const char* name;
    std::vector<Action> actions;
    const char* expectedState;
};

// The step that enters a state does not use up that state's time. In "exit time not yet reached"
// the first 0.1 s step enters Attack and 0.45 s more leaves it running; had the 0.1 s counted,
// 0.55 s would have passed the 0.5 s clip. With 0.52 s the exit is reached. "int equals" also
// shows that one step does not chain transitions: Forward is 0, so Run could go straight back to
// Idle, yet Run is expected.
TEST_F(AnimatorTest, TransitionTable) {
    using A = Action;
    // For Wave the exit time is 0.5 of a looping 1 s clip. Idle is at 0.6 when Waving is set, so
    // this pass has missed its point and 0.9 is still Idle; 0.65 s more reaches 1.55, past 1.5,
    // and Wave starts. In the waiting trigger case Attack is set during Run, which has no
    // transition for it, so it stays set: the next step only returns to Idle and the one after
    // that takes it.
    const std::vector<TransitionCase> cases = {
        {"float above threshold", {{A::Float, "Forward", 1}, {A::Step, "", 0.1f}}, "Run"},
        {"float at threshold is not above it", {{A::Float, "Forward", 0.1f}, {A::Step, "", 0.1f}}, "Idle"},
        {"float drops back",
         {{A::Float, "Forward", 1}, {A::Step, "", 0.1f}, {A::Float, "Forward", 0}, {A::Step, "", 0.1f}},
         "Idle"},
        {"int equals", {{A::Int, "WeaponType", 3}, {A::Step, "", 0.1f}}, "Run"},
        {"int not equal", {{A::Int, "WeaponType", 2}, {A::Step, "", 0.1f}}, "Idle"},
        {"trigger fires", {{A::Trigger, "Attack", 0}, {A::Step, "", 0.1f}}, "Attack"},
        {"exit time not yet reached",
         {{A::Trigger, "Attack", 0}, {A::Step, "", 0.1f}, {A::Step, "", 0.45f}},
         "Attack"},
        {"exit time reached", {{A::Trigger, "Attack", 0}, {A::Step, "", 0.1f}, {A::Step, "", 0.52f}}, "Idle"},
        {"trigger is consumed by its transition",
         {{A::Trigger, "Attack", 0}, {A::Step, "", 0.1f}, {A::Step, "", 0.55f}, {A::Step, "", 0.1f}},
         "Idle"},
        {"reset trigger never fires",
         {{A::Trigger, "Attack", 0}, {A::Reset, "Attack", 0}, {A::Step, "", 0.1f}},
         "Idle"},
        {"trigger waits until a transition uses it",
         {{A::Float, "Forward", 1},
          {A::Step, "", 0.1f},
          {A::Trigger, "Attack", 0},
          {A::Step, "", 0.1f},
          {A::Float, "Forward", 0},
          {A::Step, "", 0.1f},
          {A::Step, "", 0.1f}},
         "Attack"},
        {"any state trigger interrupts",
         {{A::Float, "Forward", 1}, {A::Step, "", 0.1f}, {A::Trigger, "Hit", 0}, {A::Step, "", 0.1f}},
         "Hit"},
        {"exit time below one waits for its point in the loop",
         {{A::Step, "", 0.6f}, {A::Bool, "Waving", 1}, {A::Step, "", 0.3f}},
         "Idle"},
        {"exit time below one fires on the next loop",
         {{A::Step, "", 0.6f}, {A::Bool, "Waving", 1}, {A::Step, "", 0.3f}, {A::Step, "", 0.65f}},
         "Wave"},
        {"bool condition",
         {{A::Bool, "Waving", 1}, {A::Step, "", 0.55f}, {A::Bool, "Waving", 0}, {A::Step, "", 0.1f}},
         "Idle"},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's SetUp runs once for the whole test, so each case resets the engine and
        // makes its own scene; otherwise rigs from earlier cases would still be there.
        Engine::Reset();
        SceneManager::CreateScene("Test");
        Animator* a = MakeAnimator();
        for (const Action& act : c.actions) {
            switch (act.kind) {
                case A::Float:
                    a->SetFloat(act.param, act.value);
                    break;
                case A::Bool:
                    a->SetBool(act.param, act.value != 0);
                    break;
                case A::Int:
                    a->SetInteger(act.param, static_cast<int>(act.value));
                    break;
                case A::Trigger:
                    a->SetTrigger(act.param);
                    break;
                case A::Reset:
                    a->ResetTrigger(act.param);
                    break;
                case A::Step:
                    a->Step(act.value);
                    break;
            }
        }
        // Compared only after all actions, so the states passed on the way are not checked.
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, c.expectedState);
    }
}

TEST_F(AnimatorTest, StateInfoTracksNormalisedTimeAndSpeed) {
    auto c = LocomotionController();
    // States[0] is Idle. With a 1 s clip, 0.2 s at speed 2 gives a normalised time of 0.4.
    c->layers[0].states[0].speed = 2;
    Animator* a = MakeAnimator(c);
    a->Step(0.2f);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_NEAR(info.normalizedTime, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(info.speed, 2);
    EXPECT_TRUE(info.loop);
    // The animator's speed multiplies the state's: 0.2 s * 0.5 * 2 adds 0.2, which makes 0.6.
    a->SetSpeed(0.5f);
    a->Step(0.2f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-5f);
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoseOverItsDuration) {
    Animator* a = MakeAnimator();
    a->Step(0.1f);
    EXPECT_FLOAT_EQ(HipsY(), 0);
    a->CrossFade("Run", 0.2f);
    // Half of the 0.2 s fade has passed, so idle at 0 and run at 1 weigh the same and Hips stands
    // at 0.5.
    a->Step(0.1f);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(a->GetNextAnimatorStateInfo().name, "Run");
    EXPECT_NEAR(HipsY(), 0.5f, 1e-4f);
    // The fade has now had 0.25 s, more than its 0.2 s, so Run is the current state and counts
    // alone.
    a->Step(0.15f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Run");
    EXPECT_FLOAT_EQ(HipsY(), 1);
    // Play cuts without a fade: one very short step is enough for the full attack height.
    a->Play("Attack");
    a->Step(0.01f);
    EXPECT_FLOAT_EQ(HipsY(), 2);
}

TEST_F(AnimatorTest, UpperLayerBlendsOverTheBaseByItsWeight) {
    auto c = LocomotionController();
    c->clips.push_back(HoldClip("raise", 10));
    // The second layer has index 1. At weight 0.25 the result is 0.75 * 0 + 0.25 * 10 = 2.5; at
    // weight 1 the base no longer shows.
    AnimatorLayer& upper = c->Layer("Upper", 0.25f);
    upper.states = {State("Raise", "raise")};
    Animator* a = MakeAnimator(c);
    a->Step(0.1f);
    EXPECT_NEAR(HipsY(), 2.5f, 1e-4f);
    a->SetLayerWeight(1, 1);
    a->Step(0.1f);
    EXPECT_NEAR(HipsY(), 10, 1e-4f);
}

// A run blend as the player's model uses it: Right and Forward place the pose among four clips.
std::shared_ptr<AnimatorController> RunBlend() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "RunBlend";
    c->Parameter("Right", AnimatorParameterType::Float).Parameter("Forward", AnimatorParameterType::Float);
    c->clips = {HoldClip("stand", 0), HoldClip("run", 1), HoldClip("strafe", 2, 2), HoldClip("back", -1)};
    // The state has no clip of its own. Each blend entry gives a clip and its point, Right first
    // and Forward second.
    AnimatorState run;
    run.name = "Locomotion";
    run.blendX = "Right";
    run.blendY = "Forward";
    run.blend = {{"stand", 0, 0}, {"run", 0, 1}, {"strafe", 1, 0}, {"back", 0, -1}};
    c->Layer("Base").states = {run};
    return c;
}

TEST_F(AnimatorTest, BlendStatesWeighTheirClipsByTheParameters) {
    Animator* a = MakeAnimator(RunBlend());
    // At a clip's own point the distance is 0 and a weight of 1/d^2 has no value, so these four
    // cases need an answer of their own: that clip alone.
    struct Case {
        float right, forward, expectedY;
    };
    // At a clip's point it alone counts; half-way to "run" stand and run share almost all of it.
    for (Case c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{1, 0, 2}, Case{0, -1, -1}}) {
        a->SetFloat("Right", c.right);
        a->SetFloat("Forward", c.forward);
        a->Step(0.01f);
        EXPECT_NEAR(HipsY(), c.expectedY, 1e-4f) << c.right << "," << c.forward;
    }
    // From (0, 0.5) the squared distances are 0.25 to stand and run, 1.25 to strafe and 2.25 to
    // back. The height comes to about 0.558 and not 0.5, because the two farther clips still pull
    // a little.
    a->SetFloat("Right", 0);
    a->SetFloat("Forward", 0.5f);
    a->Step(0.01f);
    // Weights 1/d^2: stand 4, run 4, strafe 0.8, back 0.44 (of 9.24).
    EXPECT_NEAR(HipsY(), (4 * 0 + 4 * 1 + 0.8f * 2 + 0.444444f * -1) / 9.244444f, 1e-3f);
}

TEST_F(AnimatorTest, OneDimensionalBlendInterpolatesNeighboursAndSharesNormalisedTime) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Speed";
    c->Parameter("Speed", AnimatorParameterType::Float);
    c->clips = {HoldClip("walk", 0, 1), HoldClip("run", 1, 2)};
    AnimatorState move;
    move.name = "Move";
    move.blendX = "Speed";
    // Listed with the higher point first, so neighbours must be found by their position and not by
    // their order here. With no blendY the third number has no part in this test.
    move.blend = {{"run", 1, 0}, {"walk", 0, 0}};
    c->Layer("Base").states = {move};
    Animator* a = MakeAnimator(c);
    // A quarter of the way from walk to run: height 0.75 * 0 + 0.25 * 1 = 0.25, and length 0.75 *
    // 1 + 0.25 * 2 = 1.25 s. After 0.5 s the shared normalised time is 0.5 / 1.25 = 0.4.
    a->SetFloat("Speed", 0.25f);
    a->Step(0.5f);
    EXPECT_NEAR(HipsY(), 0.25f, 1e-4f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().length, 1.25f, 1e-5f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-5f);
    // Beyond the last point the blend does not extrapolate; run counts alone.
    a->SetFloat("Speed", 3);
    a->Step(0.01f);
    EXPECT_NEAR(HipsY(), 1, 1e-4f);
}

TEST_F(AnimatorTest, ClipCurvesDriveChildrenByPathAndLeaveOtherChannels) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Turn";
    AnimationClip turn;
    turn.name = "turn";
    turn.Curve("Hips/UpperBody", ClipProperty::EulerY, AnimationCurve::Linear(0, 0, 1, 90));
    c->clips = {turn};
    c->Layer("Base").states = {State("Turn", "turn")};
    Animator* a = MakeAnimator(c);
    Transform* upper = rig->transform()->Find("Hips/UpperBody");
    a->Step(0.5f);
    // Half-way along the 0 to 90 curve is 45 degrees. Measuring the angle between the rotations
    // allows for rounding, which comparing quaternions exactly would not.
    EXPECT_NEAR(Quaternion::Angle(upper->LocalRotation(), Quaternion::Euler(0, 45, 0)), 0, 0.01f);
    // The rig's own offset: a clip with just a rotation curve must not reset the position.
    EXPECT_EQ(upper->LocalPosition(), Vector3(0, 0.5f, 0));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsStateAndRemovedOneStops) {
    Animator* a = MakeAnimator();
    Frames(6);
    float before = a->GetCurrentAnimatorStateInfo().normalizedTime;
    EXPECT_GT(before, 0);
    a->SetEnabled(false);
    // A parameter set while disabled is kept but has no effect yet; the first frame after enabling
    // acts on it.
    a->SetFloat("Forward", 1);
    Frames(6);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, before);
    EXPECT_FLOAT_EQ(HipsY(), 0);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Run");
    // The transition has duration 0, so the run height is there in the same frame as the state
    // change.
    EXPECT_FLOAT_EQ(HipsY(), 1);

    // Only the difference is checked, so the test does not depend on how many animators are active
    // in all.
    const std::size_t active = Animator::ActiveCount();
    Object::Destroy(a);
    Frames(1);
    EXPECT_EQ(rig->GetComponent<Animator>(), nullptr);
    EXPECT_EQ(Animator::ActiveCount(), active - 1);
    // A height no clip here uses: if something still animated Hips, it would overwrite the 7.
    rig->transform()->Find("Hips")->SetLocalPosition({0, 7, 0});
    Frames(3);
    EXPECT_FLOAT_EQ(HipsY(), 7);
}

TEST_F(AnimatorTest, CopiedCharacterAnimatesItsOwnBones) {
    Animator* a = MakeAnimator();
    GameObject* copy = Instantiate(rig, Vector3(5, 0, 0), Quaternion::Identity());
    auto* b = copy->GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    // Both animators share one controller, so parameters and state must live in each Animator;
    // setting Forward on the copy must not move the original.
    ASSERT_EQ(b->Controller(), a->Controller());
    b->SetFloat("Forward", 1);
    Frames(2);
    EXPECT_FLOAT_EQ(copy->transform()->Find("Hips")->LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(HipsY(), 0);
}

TEST_F(AnimatorTest, BadParameterOrStateLogsOnceAndChangesNothing) {
    Animator* a = MakeAnimator();
    LogCapture log;
    a->SetFloat("Speed", 1);
    a->SetFloat("Speed", 2);
    a->SetBool("Forward", true);
    // A name cannot be recovered from an unknown hash, so this message gives the number.
    a->SetTrigger(Animator::StringToHash("Nope"));
    a->Play("Fly");
    a->Play("Fly");
    EXPECT_TRUE(log.HasError("Animator on 'Hero': parameter 'Speed' does not exist"));
    EXPECT_TRUE(log.HasError("Animator on 'Hero': parameter 'Forward' is a Float, not a Bool (SetBool)"));
    EXPECT_TRUE(log.HasError("Animator on 'Hero': no parameter has hash " +
                             std::to_string(Animator::StringToHash("Nope"))));
    EXPECT_TRUE(log.HasError("Animator on 'Hero': state 'Fly' does not exist"));
    // Six bad calls but four errors: the second SetFloat on Speed and the second Play of Fly
    // repeat a problem already logged.
    EXPECT_EQ(log.CountErrors(), 4);
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0);
    a->Step(0.1f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");
}

TEST_F(AnimatorTest, HashAndNameReachTheSameParameter) {
    Animator* a = MakeAnimator();
    const int forward = Animator::StringToHash("Forward");
    a->SetFloat(forward, 0.75f);
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.75f);
    // A negative number shows that the sign survives, and it is written by name and read by hash,
    // the reverse of the float above.
    a->SetInteger("WeaponType", -1);
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("WeaponType")), -1);
}

TEST_F(AnimatorTest, ValidateNamesEveryBrokenReference) {
    auto c = LocomotionController();
    // One transition with two mistakes, an unknown state and an unknown parameter; each must get
    // its own message, so checking goes on after the first.
    c->layers[0].states[1].transitions.push_back(To("Swim", {{"Depth", ConditionMode::Greater, 0}}));
    c->layers[0].states[2].clip = "missing";
    // With neither conditions nor an exit time nothing would hold this transition back. Attack ->
    // Idle has no conditions either but is valid, because it has an exit time.
    c->layers[0].anyStateTransitions.push_back(To("Idle", {}));
    c->layers[0].states[4].blendX = "WeaponType";
    c->layers[0].states[4].blend = {{"wave", 0, 0}, {"swim", 1, 0}};
    LogCapture log;
    EXPECT_FALSE(c->Validate());
    EXPECT_TRUE(
        log.HasError("Animator controller 'Locomotion', Run -> Swim: unknown destination state 'Swim'"));
    EXPECT_TRUE(log.HasError("Animator controller 'Locomotion', Run -> Swim: unknown parameter 'Depth'"));
    EXPECT_TRUE(
        log.HasError("Animator controller 'Locomotion': state 'Attack' plays unknown clip 'missing'"));
    EXPECT_TRUE(
        log.HasError("Animator controller 'Locomotion', any state -> Idle: a transition without conditions "
                     "needs an exit time"));
}

}  // namespace
}  // namespace bw
