/*
 * Plays a one-second timeline that sends signals, switches a door on for a while and animates a
 * rig. The fixture binds tracks to objects by track name and collects the signals in the order
 * they arrive. Tests move time with Step or whole frames and check signal order, looping, the stop
 * notice, a coroutine waiting for the stop, and signals sent on to a bound object's methods.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/TimelinePlayer.h"
#include "tests/engine/anim/AnimRig.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

std::shared_ptr<TimelineAsset> Cutscene() {
    auto a = std::make_shared<TimelineAsset>();
    a->name = "Cutscene";
    a->duration = 1;
    a->clips = {test::HoldClip("lift", 2)};
    // The times are out of order within this track and interleaved with the next, so the expected
    // A, B, C needs sorting across both. End lies exactly on the duration, where the last step
    // must still include it.
    a->Track("Cues", TimelineTrackType::Signal).signals = {{0.3f, "C"}, {0.1f, "A"}};
    a->Track("More cues", TimelineTrackType::Signal).signals = {{0.2f, "B"}, {1.0f, "End"}};
    // A timeline clip starts with its start time and length: the door is on from 0.4 to 0.6 s, and
    // the lift plays from 0.5 to 1 s.
    a->Track("Door", TimelineTrackType::Activation).clips = {{0.4f, 0.2f, "", 0, 1}};
    a->Track("Hero", TimelineTrackType::Animation).clips = {{0.5f, 0.5f, "lift", 0, 1}};
    return a;
}

class TimelineTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        door = GameObject::Create("Door");
        // Starts off, so being active at 0.45 s can only come from the activation track.
        door->SetActive(false);
        hero = test::MakeRig();
        player = GameObject::Create("Director")->AddComponent<TimelinePlayer>();
        player->SetAsset(Cutscene());
        player->SetBinding("Door", door);
        player->SetBinding("Hero", hero);
        signals = player->Signal.Subscribe([this](const std::string& s) { fired.push_back(s); });
    }
    GameObject* door = nullptr;
    GameObject* hero = nullptr;
    TimelinePlayer* player = nullptr;
    std::vector<std::string> fired;
    Subscription signals;
};

TEST_F(TimelineTest, SignalsFireInTimeOrderAcrossTracksWhenOneFramePassesSeveral) {
    player->Play();
    player->Step(0.35f);
    EXPECT_EQ(fired, (std::vector<std::string>{"A", "B", "C"}));
    // Goes on to 0.45 s, where no signal is new; those already sent must not come again.
    player->Step(0.1f);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimelineTest, TracksDriveActivationAndAnimationOverTime) {
    player->Play();
    Frames(27);  // 0.45 s
    EXPECT_TRUE(door->ActiveSelf());
    EXPECT_FLOAT_EQ(hero->transform()->Find("Hips")->LocalPosition().y, 0);
    Frames(18);  // 0.75 s
    EXPECT_FALSE(door->ActiveSelf());
    EXPECT_FLOAT_EQ(hero->transform()->Find("Hips")->LocalPosition().y, 2);
}

// Parameters are copied into the coroutine's frame, so both pointers outlast the call; the player
// and the counter themselves must live until it resumes.
Task<> AwaitStop(TimelinePlayer* player, int* resumed) {
    co_await player->WaitStopped();
    ++*resumed;
}

TEST_F(TimelineTest, ReachingTheEndStopsAndResumesTheAwaitingCoroutine) {
    int stopped = 0, resumed = 0;
    Subscription s = player->Stopped.Subscribe([&] { ++stopped; });
    player->Play();
    player->StartCoroutine(AwaitStop(player, &resumed));
    // Half of the timeline has played, so the wait must still be pending.
    Frames(30);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(resumed, 0);
    // 62 frames in all, about 1.03 s, pass the end at 1 s.
    Frames(32);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(fired.back(), "End");
    // Reaching the end also rewinds, so Time is 0 and not the duration.
    EXPECT_EQ(player->Time(), 0);
}

TEST_F(TimelineTest, StopEndsTheWaitButAStoppedPlayerRaisesNothing) {
    int stopped = 0, resumed = 0;
    Subscription s = player->Stopped.Subscribe([&] { ++stopped; });
    // Nothing is playing yet, so this Stop must not raise Stopped; the count of 1 at the end
    // belongs to the second Stop alone.
    player->Stop();
    EXPECT_EQ(stopped, 0);
    player->Play();
    player->StartCoroutine(AwaitStop(player, &resumed));
    Frames(5);
    player->Stop();
    Frames(1);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(TimelineTest, LoopingSendsEverySignalOncePerPass) {
    player->SetWrapMode(TimelineWrapMode::Loop);
    player->Play();
    // Two full passes of four signals and then 0.25 s of a third, which reaches A and B. End of
    // one pass comes before A of the next.
    player->Step(2.25f);
    EXPECT_EQ(fired, (std::vector<std::string>{"A", "B", "C", "End", "A", "B", "C", "End", "A", "B"}));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->Time(), 0.25, 1e-5);
}

TEST_F(TimelineTest, SignalOnABoundTrackCallsTheTargetsMethod) {
    struct Door : Component, AnimationEventTarget {
        int opened = 0;
        void Awake() override {
            RegisterAnimationEvent("B", [this] { ++opened; });
        }
    };
    door->SetActive(true);  // wakes the receiver, which registers its method
    auto* receiver = door->AddComponent<Door>();
    GameObject* cue = GameObject::Create("Cue");
    // The track "More cues" holds B, so its signal calls the door's method. "Cues" goes to an
    // object without a receiver, and its A must be reported without stopping B.
    player->SetBinding("More cues", door);
    player->SetBinding("Cues", cue);
    LogCapture log;
    player->Play();
    player->Step(0.25f);
    EXPECT_EQ(receiver->opened, 1);
    EXPECT_TRUE(
        log.HasError("Animation event 'A' on 'Cue' has no receiver: no component registered a method of "
                     "that name"));
}

TEST_F(TimelineTest, PlayWithoutAssetLogs) {
    auto* empty = GameObject::Create("Empty")->AddComponent<TimelinePlayer>();
    LogCapture log;
    empty->Play();
    EXPECT_TRUE(log.HasError("TimelinePlayer on 'Empty': Play without a timeline asset"));
    // The failed Play leaves the player stopped.
    EXPECT_FALSE(empty->IsPlaying());
}

}  // namespace
}  // namespace bw
