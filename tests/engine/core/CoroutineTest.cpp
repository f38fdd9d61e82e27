/*
 * Checks when coroutines resume and when their frames are freed. A component starts a task, which
 * runs at once up to its first wait; the test then steps frames and compares counters that the
 * task updates by reference. Those counters are locals of the test, so a coroutine must be
 * finished or stopped before they go out of scope. Guard objects inside the task show the moment
 * its frame is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

class Host : public Component {};

class Coroutines_ : public test::EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

// Counts how many resumes happened; `step` is the coroutine's progress after each frame.
Task<> Waiter(int& step, std::function<Task<>()> wait) {
    step = 1;
    // The wait function is a by-value parameter and so lives in this coroutine's frame. That
    // matters for lambda coroutines, which read their captures through the closure object: it must
    // outlive the task it returned.
    co_await wait();
    step = 2;
}

Task<> WaitNextFrame() {
    co_await NextFrame();
}
Task<> WaitThreeFrames() {
    for (int i = 0; i < 3; ++i) co_await NextFrame();
}
Task<> WaitHalfSecond() {
    co_await Seconds(0.5);
}
Task<> WaitRealHalfSecond() {
    co_await RealSeconds(0.5);
}
Task<> WaitEndOfFrame() {
    co_await EndOfFrame();
}
Task<> WaitFixed() {
    co_await NextFixedStep();
}

TEST_F(Coroutines_, TableOfWaits) {
    struct Case {
        const char* name;
        std::function<Task<>()> wait;
        float timeScale;
        int framesUntilDone;  // -1: never within 60 frames
    };
    std::vector<Case> cases = {
        {"next frame", WaitNextFrame, 1, 1},
        {"three frames", WaitThreeFrames, 1, 3},
        {"scaled half second", WaitHalfSecond, 1, 30},
        {"scaled time stopped", WaitHalfSecond, 0, -1},
        {"real time ignores the scale", WaitRealHalfSecond, 0, 30},
        {"end of frame of the same frame", WaitEndOfFrame, 1, 1},
        {"fixed step", WaitFixed, 1, 2},  // 1/60 s frames: the first fixed step (0.02 s) comes in frame 2
        {"no fixed step while stopped", WaitFixed, 0, -1},
    };
    for (auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A case that never finishes leaves a coroutine holding a reference to that round's step,
        // so each case gets a fresh engine. The fixture's scene and host are replaced along with
        // it.
        Engine::Reset();
        SceneManager::CreateScene("Test");
        host = GameObject::Create("host")->AddComponent<Host>();
        Time::SetTimeScale(tc.timeScale);
        int step = 0;
        host->StartCoroutine(Waiter(step, tc.wait));
        EXPECT_EQ(step, 1);  // runs at once up to its first wait
        int frames = 0;
        while (step != 2 && frames < 60) {
            Frames(1);
            ++frames;
        }
        // A wait still pending after 60 frames is turned into -1 to match the table.
        EXPECT_EQ(step == 2 ? frames : -1, tc.framesUntilDone);
    }
}

TEST_F(Coroutines_, UntilChecksAtOnceThenEveryFrame) {
    bool flag = true;
    int step = 0;
    host->StartCoroutine(Waiter(step, [&]() -> Task<> { co_await Until([&] { return flag; }); }));
    EXPECT_EQ(step, 2);  // already true: no wait
    flag = false;
    host->StartCoroutine(Waiter(step, [&]() -> Task<> { co_await Until([&] { return flag; }); }));
    Frames(3);
    // Waiter set this back to 1 when it started again, and three checks of a false flag have not
    // let it go on.
    EXPECT_EQ(step, 1);
    flag = true;
    Frames(1);
    EXPECT_EQ(step, 2);
}

Task<bool> Answer(bool value) {
    co_await NextFrame();
    co_return value;
}

Task<> AwaitsAnswer(std::vector<std::string>& log) {
    // The result arrives in the same frame in which the inner task ends, and the next Answer
    // begins its wait in that same resume. So each answer costs exactly one frame.
    bool a = co_await Answer(true);
    log.push_back(a ? "yes" : "no");
    bool b = co_await Answer(false);
    log.push_back(b ? "yes" : "no");
}

TEST_F(Coroutines_, AwaitingTasksWithResults) {
    std::vector<std::string> log;
    host->StartCoroutine(AwaitsAnswer(log));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"yes"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"yes", "no"}));
}

// Lives in a coroutine's frame and counts its destruction, which for an endless loop happens only
// when the coroutine is stopped.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

Task<> Forever(int& ticks, int& destroyed) {
    Guard g{&destroyed};
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(Coroutines_, DeactivationAndDestroyStopButDisablingDoesNot) {
    int ticks = 0, destroyed = 0;
    host->StartCoroutine(Forever(ticks, destroyed));
    host->SetEnabled(false);
    Frames(2);
    // One tick at the start and one in each of the two frames.
    EXPECT_EQ(ticks, 3);  // disabling the component alone keeps it running
    host->gameObject()->SetActive(false);
    // No frame has run since the deactivation: the coroutine's frame is freed within SetActive.
    EXPECT_EQ(destroyed, 1);
    Frames(2);
    EXPECT_EQ(ticks, 3);

    host->gameObject()->SetActive(true);
    host->StartCoroutine(Forever(ticks, destroyed));
    // Destruction waits for the frame to run. The new coroutine ticks once at its start (4) and
    // once more in that frame (5) before it is freed. The first coroutine did not come back with
    // the reactivation, or there would be more ticks.
    Object::Destroy(host->gameObject());
    Frames(1);
    EXPECT_EQ(destroyed, 2);
    Frames(2);
    EXPECT_EQ(ticks, 5);
}

TEST_F(Coroutines_, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    host->gameObject()->SetActive(false);
    int ticks = 0, destroyed = 0;
    Coroutine c = host->StartCoroutine(Forever(ticks, destroyed));
    EXPECT_FALSE(c);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(destroyed, 0);  // never ran; its frame was freed without running the body
    EXPECT_TRUE(log.HasError("Coroutine couldn't be started because the game object 'host' is inactive!"));
}

Task<> StopsItself(Host* host, int& after) {
    co_await NextFrame();
    // The coroutine is running here, so its frame cannot be freed yet; that has to wait until it
    // suspends.
    host->StopAllCoroutines();
    ++after;  // runs to the next wait; it is not resumed again
    co_await NextFrame();
    ++after;
}

TEST_F(Coroutines_, StopFromInsideIsSafe) {
    int after = 0;
    host->StartCoroutine(StopsItself(host, after));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Coroutines::Count(), 0u);
}

TEST_F(Coroutines_, StopOneByHandle) {
    int a = 0, b = 0, da = 0, db = 0;
    Coroutine ca = host->StartCoroutine(Forever(a, da));
    host->StartCoroutine(Forever(b, db));
    host->StopCoroutine(ca);
    Frames(2);
    // Only the tick made at the start. The other coroutine also ticks in both frames and reaches
    // 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(Coroutines::IsRunning(ca));
    // The other one counts into this test's locals: it must end before they do.
    host->StopAllCoroutines();
    EXPECT_EQ(db, 1);
}

}  // namespace
}  // namespace bw
