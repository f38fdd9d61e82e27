/*
 * Plays constant patterns and checks what Haptics keeps: a good pattern is cached once per index
 * and recorded on each play, a bad one is refused with an error and leaves no trace. Haptics is
 * static, so the fixture starts it and shuts it down around each test.
 */
#include <gtest/gtest.h>

#include "engine/feedback/Haptics.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

class HapticsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Haptics::Initialize();
    }
    void TearDown() override {
        Haptics::Shutdown();
        EngineTest::TearDown();
    }
};

TEST_F(HapticsTest, PlayedPatternsAreCachedByIndexAndRecorded) {
    Haptics::PlayConstant(1, 0.075f, 0.1f, 0.05f);
    Haptics::PlayConstant(2, 0.035f, 0.1f, 0.012f);
    // Index 1 comes again with the same values, so the cache stays at 2 entries while the history
    // grows to 3.
    Haptics::PlayConstant(1, 0.075f, 0.1f, 0.05f);
    EXPECT_EQ(Haptics::CachedCount(), 2u);
    ASSERT_NE(Haptics::CachedPattern(2), nullptr);
    EXPECT_FLOAT_EQ(Haptics::CachedPattern(2)->duration, 0.012f);
    ASSERT_EQ(Haptics::History().size(), 3u);
    EXPECT_EQ(Haptics::History()[1].pattern.index, 2);
    EXPECT_FLOAT_EQ(Haptics::History()[2].pattern.amplitude, 0.075f);
}

TEST_F(HapticsTest, OutOfRangePatternsAreRefused) {
    struct Case {
        int index;
        float amplitude, frequency, duration;
    };
    // Each row breaks one limit: an index below 0, an amplitude of 1.5, a negative frequency and a
    // duration of 0.
    for (Case c : {Case{-1, 0.1f, 0.1f, 0.1f}, Case{0, 1.5f, 0.1f, 0.1f}, Case{0, 0.1f, -0.1f, 0.1f},
                   Case{0, 0.1f, 0.1f, 0}}) {
        LogCapture log;
        Haptics::PlayConstant(c.index, c.amplitude, c.frequency, c.duration);
        EXPECT_TRUE(log.HasErrorContaining("Haptics: refused pattern"));
    }
    EXPECT_TRUE(Haptics::History().empty());
    EXPECT_EQ(Haptics::CachedCount(), 0u);
}

}  // namespace
}  // namespace bw
