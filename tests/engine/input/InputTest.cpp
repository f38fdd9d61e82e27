/*
 * Feeds pointer events into Input through direct calls, parsed scripts and a recording, then
 * checks the touches and mouse state a game would read after each frame. Events wait in a queue
 * until the frame hook attached in SetUp takes them, so a test queues first, runs a frame and then
 * reads. Input is static, so the fixture resets it before and after each test and detaches the
 * hook before the last reset.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

class InputTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        hook = Input::AttachToFrame();
    }
    void TearDown() override {
        hook.Reset();
        Input::Reset();
        EngineTest::TearDown();
    }
    struct Seen {
        int count;
        TouchPhase phase;
        Vector2 position, delta;
    };
    // Runs frames and records touch 0 as the game would read it each frame.
    std::vector<Seen> Record(int frames) {
        std::vector<Seen> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            int n = Input::TouchCount();
            // GetTouch logs an error for an index out of range, so a frame without touches gets a
            // default Touch instead.
            Touch t = n > 0 ? Input::GetTouch(0) : Touch{};
            out.push_back({n, t.phase, t.position, t.deltaPosition});
        }
        return out;
    }
    Subscription hook;
};

// Frames at 1/60 s: frame k has unscaled time k/60.
TEST_F(InputTest, ReplayedScriptGivesTheRecordedPhasesFrameByFrame) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("# a drag\n"
                     "0.010 down 0 100 200\n"
                     "0.030 move 0 110 205\n"
                     "\n"
                     "0.060 up 0 112 205\n",
                     error))
        << error;
    Subscription s = script.AttachToFrame();
    auto seen = Record(5);
    struct Expect {
        int count;
        TouchPhase phase;
        Vector2 position, delta;
    };
    // An event shows in the first frame whose time has reached it: 0.010 s in frame 1 (0.0167 s),
    // 0.030 s in frame 2 (0.0333 s) and 0.060 s in frame 4 (0.0667 s). Frame 3 gets no event and
    // so reads as stationary. The touch that ended is gone in frame 5.
    const Expect expected[] = {
        {1, TouchPhase::Began, {100, 200}, {0, 0}},      {1, TouchPhase::Moved, {110, 205}, {10, 5}},
        {1, TouchPhase::Stationary, {110, 205}, {0, 0}}, {1, TouchPhase::Ended, {112, 205}, {2, 0}},
        {0, TouchPhase::Began, {0, 0}, {0, 0}},
    };
    for (int f = 0; f < 5; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        EXPECT_EQ(seen[f].count, expected[f].count);
        // With no touch the recorded phase and positions are mere defaults and say nothing.
        if (expected[f].count == 0) continue;
        EXPECT_EQ(seen[f].phase, expected[f].phase);
        EXPECT_EQ(seen[f].position, expected[f].position);
        EXPECT_EQ(seen[f].delta, expected[f].delta);
    }
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputTest, ATapShorterThanAFrameIsSeenAsBeganThenEnded) {
    Frames(1);
    Input::Queue({PointerEvent::Kind::Down, 0, {50, 60}});
    // Both events land in the same frame, but a touch has one phase per frame, so its end is held
    // over to the next one and the game does not miss the press.
    Input::Queue({PointerEvent::Kind::Up, 0, {50, 60}});
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The mouse side shows press and release in the same frame, as a real mouse click would.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The release was already reported in the frame before; the touch's late end must not report
    // it again.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MouseButtonFollowsFingerZeroAndMousePositionTracksMoves) {
    Input::Queue({PointerEvent::Kind::Move, 0, {5, 6}});
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);  // hovering is not a touch
    EXPECT_EQ(Input::MousePosition(), Vector3(5, 6, 0));
    Input::Queue({PointerEvent::Kind::Down, 0, {7, 8}});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frames(1);
    // The press is reported for one frame, while the held state lasts until the release.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::Queue({PointerEvent::Kind::ButtonDown, 1, {7, 8}});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::TouchCount(), 1);  // other buttons are not fingers
}

TEST_F(InputTest, CancelAllEndsEveryFingerAsCanceled) {
    Input::Queue({PointerEvent::Kind::Down, 0, {1, 1}});
    Input::Queue({PointerEvent::Kind::Down, 3, {9, 9}});
    // The second frame takes both fingers past Began, so the cancel meets touches that are already
    // under way.
    Frames(2);
    Input::CancelAll();
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    // GetTouch counts places in the list, not fingers: place 1 holds finger 3.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    // Canceled touches can be read for one frame and are then dropped.
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, QuickSecondTapCountsAsDoubleTap) {
    for (int tap = 0; tap < 2; ++tap) {
        Input::Queue({PointerEvent::Kind::Down, 0, {10, 10}});
        Frames(1);
        EXPECT_EQ(Input::GetTouch(0).tapCount, tap + 1);
        Input::Queue({PointerEvent::Kind::Up, 0, {10, 10}});
        // One frame shows the end and the next clears the touch, so the second tap starts as a new
        // one. It begins three frames, or 0.05 s, after the first and at the same place, which
        // raises the count to 2.
        Frames(2);
    }
}

TEST_F(InputTest, BadEventsAndScriptsAreRefusedWithTheirReason) {
    LogCapture log;
    Input::Queue({PointerEvent::Kind::Down, 12, {0, 0}});
    // The event is refused within Queue itself, so the error is there before a frame runs and no
    // touch follows.
    EXPECT_TRUE(log.HasErrorContaining("finger or button 12 is out of range"));
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    // Called for its error alone; the touch it returns is not used.
    Input::GetTouch(0);
    EXPECT_TRUE(log.HasError("Input::GetTouch: index 0 is out of range (0 touches)"));

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0.1 down 0 1", "line 1: expected 'TIME EVENT FINGER X Y', got '0.1 down 0 1'"},
        {"0.1 tap 0 1 2", "line 1: unknown event 'tap' (expected down, move, up or cancel)"},
        {"0.1 down 10 1 2", "line 1: finger 10 is outside 0..9"},
        {"0.5 down 0 1 2\n0.2 up 0 1 2", "line 2: time goes backwards or a value is not finite"},
        {"0.1 down 0 1 2 extra", "line 1: expected 'TIME EVENT FINGER X Y', got '0.1 down 0 1 2 extra'"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse("0 down 0 1 1", error));
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(script.Entries().size(), 1u) << "a bad script must leave the loaded one alone";
    }
    // Files that are not what they seem: named, never played as an empty script.
    const std::string empty =
        std::filesystem::temp_directory_path() / ("bw_empty_touches_" + std::to_string(::getpid()));
    // Opening the stream creates the file with nothing in it, and the temporary closes it at the
    // end of the statement.
    std::ofstream(empty).flush();
    const std::pair<std::string, std::string> files[] = {
        {"/nonexistent/touches.txt",
         "input script \"/nonexistent/touches.txt\" cannot be read (No such file or directory)"},
        {"/tmp", "input script \"/tmp\" is a directory"},
        {empty, "input script \"" + empty + "\" is empty"},
    };
    for (const auto& [file, message] : files) {
        std::string error;
        InputScript script;
        EXPECT_FALSE(script.Load(file, error));
        EXPECT_EQ(error, message);
    }
    std::filesystem::remove(empty);
}

TEST_F(InputTest, RecordingReplaysToTheSameTouches) {
    std::string path = std::string(BW_BINARY_DIR) + "/input_recording_test.txt";
    {
        // The recorder goes out of scope before the file is loaded, so nothing is read while
        // recording still runs.
        InputRecorder rec;
        std::string error;
        ASSERT_TRUE(rec.Open(path, error)) << error;
        // This frame without events puts the press into frame 2 and the release into frame 4,
        // which gives the times of 2/60 s and 4/60 s checked below.
        Frames(1);
        Input::Queue({PointerEvent::Kind::Down, 0, {30, 40}});
        Frames(1);
        Input::Queue({PointerEvent::Kind::Move, 0, {35, 40}});
        Frames(1);
        Input::Queue({PointerEvent::Kind::Up, 0, {35, 40}});
        Frames(1);
    }
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(path, error)) << error;
    ASSERT_EQ(script.Entries().size(), 3u);
    EXPECT_EQ(script.Entries()[1].event.kind, PointerEvent::Kind::Move);
    EXPECT_EQ(script.Entries()[1].event.position, Vector2(35, 40));
    // Times pass through text on their way back, so they are compared within a small tolerance.
    EXPECT_NEAR(script.Entries()[0].time, 2.0 / 60.0, 1e-4);
    EXPECT_NEAR(script.Entries()[2].time, 4.0 / 60.0, 1e-4);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace bw
