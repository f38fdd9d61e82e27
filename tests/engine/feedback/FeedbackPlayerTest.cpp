/*
 * Plays a feedback of two entries, a shake and a scale kick on a coin, and follows it over the
 * frames. The sink registered in SetUp records the impulses it is handed, so shakes can be counted
 * without a camera. The kick is judged by the coin's scale, which must be back at one whenever
 * playing ends or starts again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/ShakeSink.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

struct RecordingSink : ShakeSink {
    struct Impulse {
        Vector3 velocity;
        float duration;
    };
    std::vector<Impulse> impulses;
    void AddImpulse(Vector3 velocity, float duration) override { impulses.push_back({velocity, duration}); }
};

class FeedbackPlayerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ShakeSink::Register(&sink);
        player = GameObject::Create("BigHit")->AddComponent<FeedbackPlayer>();
        coin = GameObject::Create("Coin")->transform();
        FeedbackEntry shake;
        shake.velocity = {0, -1, 0};
        shake.duration = 0.3f;
        FeedbackEntry kick;
        kick.kind = FeedbackKind::ScaleKick;
        kick.delay = 0.1f;
        kick.duration = 0.5f;
        kick.target = coin;
        kick.punch = {0.5f, 0.5f, 0.5f};
        kick.vibrato = 1;
        // The order matters: the kick is entry 1, the index that the bad-entry test changes and
        // that the error text names.
        player->Entries() = {shake, kick};
    }
    RecordingSink sink;
    FeedbackPlayer* player = nullptr;
    Transform* coin = nullptr;
};

TEST_F(FeedbackPlayerTest, ShakeGoesToTheSinkAndTheKickSwingsBackToItsScale) {
    player->PlayFeedbacks();
    // The shake has no delay, so its impulse arrives within the call, before any frame runs.
    ASSERT_EQ(sink.impulses.size(), 1u);
    EXPECT_EQ(sink.impulses[0].velocity, Vector3(0, -1, 0));
    EXPECT_FLOAT_EQ(sink.impulses[0].duration, 0.3f);
    Frames(3);  // still inside the delay
    EXPECT_EQ(coin->LocalScale(), Vector3::One());
    // Now 18 frames, or 0.3 s, have passed; less the delay of 0.1 s, that is 0.2 s into a kick of
    // 0.5 s.
    Frames(15);  // about a third of the kick: near its peak
    EXPECT_GT(coin->LocalScale().x, 1.2f);
    // By 58 frames, about 0.97 s, the kick that ends at 0.6 s is over.
    Frames(40);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(coin->LocalScale(), Vector3::One());
    EXPECT_EQ(sink.impulses.size(), 1u);
}

TEST_F(FeedbackPlayerTest, ReplayOrStopMidKickRestoresTheScale) {
    player->PlayFeedbacks();
    Frames(20);
    player->PlayFeedbacks();  // the second kick starts from the true scale, not the punched one
    EXPECT_EQ(coin->LocalScale(), Vector3::One());
    Frames(20);
    player->StopFeedbacks();
    // Stopping puts the scale back within the call, with no frame in between.
    EXPECT_EQ(coin->LocalScale(), Vector3::One());
    EXPECT_EQ(sink.impulses.size(), 2u);
}

TEST_F(FeedbackPlayerTest, NoSinkOrBadEntryLogsOnce) {
    ShakeSink::Unregister(&sink);
    player->Entries()[1].duration = 0;
    LogCapture log;
    player->PlayFeedbacks();
    player->PlayFeedbacks();
    Frames(40);
    // Two plays with two problems give two errors and not four, so each problem is reported once.
    EXPECT_EQ(log.CountErrors(), 2);
    EXPECT_TRUE(log.HasError("FeedbackPlayer: no camera takes shakes (no ShakeSink registered)"));
    EXPECT_TRUE(log.HasError(
        "FeedbackPlayer on 'BigHit': entry 1 needs a duration above 0 and a delay of 0 or more"));
    EXPECT_EQ(coin->LocalScale(), Vector3::One());
}

}  // namespace
}  // namespace bw
