/*
 * Checks how events placed on a clip reach methods that components register by name. A rig gets a
 * Receiver and an Animator playing a single clip; the tests advance time by frames or by one
 * direct step and then compare call counts. They cover looping, long steps, one-shot clips,
 * missing methods and a handler that destroys the animator. The last test sends calls by name
 * through a SceneEvent, with no animator involved.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SceneEvent.h"
#include "tests/engine/anim/AnimRig.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

class Receiver : public Component, public AnimationEventTarget {
public:
    std::map<std::string, int> calls;
    std::string lastParameter;
    // Both handler forms are used: Step and Start take no argument, while End receives the event
    // and keeps its string parameter.
    void Awake() override {
        RegisterAnimationEvent("Step", [this] { ++calls["Step"]; });
        RegisterAnimationEvent("Start", [this] { ++calls["Start"]; });
        RegisterAnimationEvent("End", [this](const AnimationEvent& e) {
            ++calls["End"];
            lastParameter = e.stringParameter;
        });
    }
};

// One state playing `clip`.
std::shared_ptr<AnimatorController> OneClip(AnimationClip clip) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "One";
    // The name is read here, before the next line moves the clip away; swapping the two lines
    // would read a moved-from string.
    c->Layer("Base").states = {test::State("Play", clip.name)};
    c->clips = {std::move(clip)};
    return c;
}

class AnimationEventTest : public test::EngineTest {
protected:
    Receiver* Setup(AnimationClip clip) {
        rig = test::MakeRig();
        receiver = rig->AddComponent<Receiver>();
        animator = rig->AddComponent<Animator>();
        animator->SetController(OneClip(std::move(clip)));
        return receiver;
    }
    GameObject* rig = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

// The first event lies at time 0, so the tests also cover the very start of a pass.
AnimationClip Walk() {
    AnimationClip c = test::HoldClip("walk", 0, 1, true);
    c.Event(0.0f, "Start").Event(0.25f, "Step").Event(0.75f, "Step");
    return c;
}

TEST_F(AnimationEventTest, LoopingClipCallsEachEventOncePerPass) {
    Setup(Walk());
    Frames(180);  // three seconds at 60 fps: passes 0..2 and the start of pass 3
    // Two Step events in each one-second pass make 6 over three passes; Start is counted at 0, 1
    // and 2 s.
    EXPECT_EQ(receiver->calls["Step"], 6);
    EXPECT_EQ(receiver->calls["Start"], 3);
}

TEST_F(AnimationEventTest, OneLongStepStillCallsEveryPassItCrossed) {
    Setup(Walk());
    animator->Step(2.5f);
    EXPECT_EQ(receiver->calls["Step"], 5);  // 0.25 0.75 1.25 1.75 2.25
    EXPECT_EQ(receiver->calls["Start"], 3);
    // This step ends exactly on the event at 2.75 s, which must already count: an event at the end
    // of a step belongs to that step.
    animator->Step(0.25f);
    EXPECT_EQ(receiver->calls["Step"], 6);
}

TEST_F(AnimationEventTest, OneShotClipCallsItsEndOnceThoughTheStateGoesOn) {
    AnimationClip once = test::HoldClip("once", 0, 0.5f, false);
    AnimationEvent end;
    // The event sits at the very end of the 0.5 s clip. The 120 frames below last 2 s, four times
    // the clip's length, and must still give one call.
    end.time = 0.5f;
    end.function = "End";
    end.stringParameter = "swing";
    once.events = {end};
    Setup(once);
    Frames(120);
    EXPECT_EQ(receiver->calls["End"], 1);
    EXPECT_EQ(receiver->lastParameter, "swing");
    // Playing the state again starts the clip afresh, so its end is reached, and reported, a
    // second time.
    animator->Play("Play");
    Frames(60);
    EXPECT_EQ(receiver->calls["End"], 2);
}

TEST_F(AnimationEventTest, MissingMethodLogsOnceAndOthersStillArrive) {
    AnimationClip c = Walk();
    c.Event(0.5f, "Footstep");
    Setup(c);
    LogCapture log;
    Frames(180);
    // Footstep is crossed in each of the three passes, yet the missing method is logged once and
    // not once per pass.
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(
        log.HasError("Animation event 'Footstep' on 'Hero' has no receiver: no component registered a method "
                     "of that name"));
    EXPECT_EQ(receiver->calls["Step"], 6);
}

TEST_F(AnimationEventTest, EveryTargetOnTheObjectReceivesItAndMayDestroyTheAnimator) {
    Setup(Walk());
    auto* second = rig->AddComponent<Receiver>();
    // Its handler destroys the animator while that animator's own event is being delivered. Both
    // receivers must still get the Step at 0.25 s, and the one at 0.75 s must not come.
    struct Killer : Component, AnimationEventTarget {
        void Awake() override {
            RegisterAnimationEvent("Step", [this] { Object::Destroy(GetComponent<Animator>()); });
        }
    };
    rig->AddComponent<Killer>();
    Frames(60);
    EXPECT_EQ(receiver->calls["Step"], 1);
    EXPECT_EQ(second->calls["Step"], 1);
    EXPECT_EQ(rig->GetComponent<Animator>(), nullptr);
}

// A scene event reaches the named methods of its objects in order; a call whose object is gone is
// skipped, and one naming a method nobody has is reported and leaves the others alone.
TEST_F(AnimationEventTest, SceneEventCallsReachTheirObjectsByMethodName) {
    auto* first = GameObject::Create("First")->AddComponent<Receiver>();
    auto* second = GameObject::Create("Second")->AddComponent<Receiver>();
    GameObject* gone = GameObject::Create("Gone");
    SceneEvent event;
    event.calls = {{second->gameObject(), "Start"},
                   {gone, "Start"},
                   {first->gameObject(), "Jump"},
                   {first->gameObject(), "Step"},
                   {second->gameObject(), "Start"}};
    // Destroyed after the calls are stored, so the event holds a reference to an object that is
    // gone by the time it is invoked.
    Object::DestroyImmediate(gone);
    LogCapture log;
    event.Invoke();
    // Comparing the whole map also proves that no other method was called on this object.
    EXPECT_EQ(first->calls, (std::map<std::string, int>{{"Step", 1}}));
    EXPECT_EQ(second->calls, (std::map<std::string, int>{{"Start", 2}}));
    // The one error is for Jump; the call on the destroyed object adds none.
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.HasErrorContaining("'Jump' on 'First' has no receiver"));
}

}  // namespace
}  // namespace bw
