/*
 * Checks curves and gradients as plain values, without the engine fixture. Curves are built from
 * keys, then evaluated inside, on and outside their range, with expected values that follow from
 * the cubic Hermite formula. Editing calls are checked for key order and for the errors they log.
 * Gradients get the same treatment, with colour and alpha keys as two separate tracks.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Gradient.h"
#include "engine/core/Log.h"

namespace bw {
namespace {

using Wrap = AnimationCurve::WrapMode;

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(3.0f), 0.0f);
    AnimationCurve one({Keyframe{2.0f, 7.0f, 5.0f, 5.0f}});
    // Looping needs a span to wrap over and a single key has none, so its value is returned at any
    // time.
    one.preWrapMode = one.postWrapMode = Wrap::Loop;
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
    // Two keys at the same time have no span to wrap over.
    AnimationCurve flat({Keyframe{1.0f, 3.0f, 0, 0}, Keyframe{1.0f, 9.0f, 0, 0}});
    flat.postWrapMode = Wrap::PingPong;
    EXPECT_EQ(flat.Evaluate(4.0f), 3.0f);
}

TEST(AnimationCurve, HermiteSegments) {
    struct Case {
        // Fields are time, value, in tangent and out tangent. A segment is shaped by the out
        // tangent of its left key and the in tangent of its right key.
        Keyframe a, b;
        float t, expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Smoothstep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625. The wide line falls from 10 to 2
    // over 4 units, a slope of -2, so one unit in it is at 8. The bump's middle is (1 - (-1)) / 8
    // = 0.25.
    const Case cases[] = {
        // Flat tangents: smoothstep.
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.5f, 0.5f},
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.25f, 0.15625f},
        // Matching slopes give a straight line, also over a wider span.
        {{0, 0, 0, 1}, {1, 1, 1, 0}, 0.25f, 0.25f},
        {{2, 10, 0, -2}, {6, 2, -2, 0}, 3.0f, 8.0f},
        // A bump between equal values, shaped by the tangents alone.
        {{0, 0, 0, 1}, {1, 0, -1, 0}, 0.5f, 0.25f},
        // An infinite tangent on either side holds the left value: a step.
        {{0, 1, 0, inf}, {1, 5, 0, 0}, 0.99f, 1.0f},
        {{0, 1, 0, 0}, {1, 5, inf, 0}, 0.5f, 1.0f},
        // Exactly on the keys.
        {{0, 1, 0, 3}, {1, 5, -3, 0}, 0.0f, 1.0f},
        {{0, 1, 0, 3}, {1, 5, -3, 0}, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve({c.a, c.b});
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << c.t;
    }
}

TEST(AnimationCurve, PicksTheRightSegmentAmongMany) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 10);
    curve.AddKey(Keyframe{3, 10, 0, 0});
    curve.AddKey(Keyframe{4, 40, 30, 30});
    // Makes the stretch from 1 to 3 flat at 10. A slope of 10 left here would lift its middle by
    // 10 * 2 / 8 = 2.5.
    curve.keys[1].outTangent = 0;
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(2.0f), 10.0f, 1e-5f);
    // The middle of 10 and 40 is 25, and the end slope pulls it down by 30 / 8 = 3.75.
    EXPECT_NEAR(curve.Evaluate(3.5f), 25.0f - 3.75f, 1e-4f);  // smooth start, 30 slope at the end
    EXPECT_NEAR(curve.Evaluate(4.0f), 40.0f, 1e-5f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    struct Case {
        Wrap pre, post;
        float t, expected;
    };
    // A line from (0, 0) to (2, 10).
    const Case cases[] = {
        {Wrap::Clamp, Wrap::Clamp, -1.0f, 0.0f},
        {Wrap::Clamp, Wrap::Clamp, 3.0f, 10.0f},
        {Wrap::Loop, Wrap::Loop, 3.0f, 5.0f},
        {Wrap::Loop, Wrap::Loop, 2.0f, 10.0f},
        {Wrap::Loop, Wrap::Loop, -0.5f, 7.5f},
        {Wrap::Loop, Wrap::Loop, 7.5f, 7.5f},
        {Wrap::PingPong, Wrap::PingPong, 3.0f, 5.0f},
        {Wrap::PingPong, Wrap::PingPong, 4.0f, 0.0f},
        {Wrap::PingPong, Wrap::PingPong, 5.5f, 7.5f},
        {Wrap::PingPong, Wrap::PingPong, -0.5f, 2.5f},
        // Pre and post are independent.
        {Wrap::Loop, Wrap::Clamp, 3.0f, 10.0f},
        {Wrap::Clamp, Wrap::Loop, -0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 10);
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f) << c.t;
    }
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesDuplicates) {
    AnimationCurve curve;
    // The result is the index at which the key landed: 0 goes in before 2, then 1 between them.
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    EXPECT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.keys[2].time, 2.0f);

    LogCapture capture;
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);
    EXPECT_TRUE(capture.HasError("AnimationCurve: a key already exists at time 1.000000"));
    // NaN compares false with everything, so it has no place in a time order and is refused like a
    // duplicate, with -1.
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1.0f), -1);
    EXPECT_TRUE(capture.HasError("AnimationCurve: cannot add a key at a time that is not finite"));
    EXPECT_EQ(curve.Length(), 3);
    // The refused key did not overwrite the value already there.
    EXPECT_EQ(curve.keys[1].value, 10.0f);
}

TEST(AnimationCurve, UnsortedDataIsSafeAndSortKeysRepairsIt) {
    AnimationCurve curve({Keyframe{2, 20, 0, 0}, Keyframe{0, 0, 0, 0}, Keyframe{1, 10, 0, 0}});
    // The constructor keeps the order it is given. Until the keys are sorted, the results only
    // have to be finite, not meaningful.
    for (float t : {-1.0f, 0.5f, 1.5f, 3.0f}) EXPECT_TRUE(std::isfinite(curve.Evaluate(t)));
    curve.SortKeys();
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 15.0f, 1e-5f);
}

TEST(AnimationCurve, LinearAndConstantHelpers) {
    AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    EXPECT_NEAR(line.Evaluate(2.5f), 5.0f, 1e-5f);
    EXPECT_EQ(line.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(line.Evaluate(9.0f), 6.0f);
    // Equal start and end times leave no span to divide by for a slope, so a single key is made.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 6).Length(), 1);

    AnimationCurve constant = AnimationCurve::Constant(0, 5, 4);
    for (float t : {-1.0f, 0.0f, 2.5f, 5.0f, 8.0f}) EXPECT_EQ(constant.Evaluate(t), 4.0f);
}

TEST(Gradient, EmptyGradientIsOpaqueWhite) {
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::White());
}

void ExpectColor(Color actual, Color expected, float t) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << t;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << t;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << t;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << t;
}

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g;
    // The colour keys' own alpha is ignored: alpha comes from the alpha keys.
    g.colorKeys = {{Color(1, 0, 0, 0.1f), 0.0f}, {Color(0, 0, 1), 1.0f}};
    // Each key is a value followed by its time. Alpha holds 1 up to 0.5 and then falls to 0 at 1,
    // so at 0.75 it is 0.5 while the colour is three quarters of the way to blue.
    g.alphaKeys = {{1.0f, 0.5f}, {0.0f, 1.0f}};
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-1.0f, Color(1, 0, 0, 1)},
        {0.0f, Color(1, 0, 0, 1)},
        {0.25f, Color(0.75f, 0, 0.25f, 1)},
        {0.5f, Color(0.5f, 0, 0.5f, 1)},
        {0.75f, Color(0.25f, 0, 0.75f, 0.5f)},
        {2.0f, Color(0, 0, 1, 0)},
    };
    for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.expected, c.t);
}

TEST(Gradient, FixedModeIsAStepTable) {
    // A rarity table with two bands: Common below 0.15, Uncommon from 0.15 up.
    const Color common(0.5f, 0.5f, 0.5f), uncommon(0, 1, 0);
    Gradient g;
    g.mode = Gradient::Mode::Fixed;
    // In fixed mode a key covers the times below its own, so 0.1499 is still common while 0.15
    // already takes the next key. Past the last key, its value holds.
    g.colorKeys = {{common, 0.15f}, {uncommon, 1.0f}};
    // The first alpha key sits at 0 and so covers no time from 0 upwards: the alpha is 0.5
    // throughout the table, even at 0.
    g.alphaKeys = {{1.0f, 0.0f}, {0.5f, 0.6f}};
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {0.0f, common.WithAlpha(0.5f)},    {0.1499f, common.WithAlpha(0.5f)},
        {0.15f, uncommon.WithAlpha(0.5f)}, {0.6f, uncommon.WithAlpha(0.5f)},
        {1.0f, uncommon.WithAlpha(0.5f)},  {5.0f, uncommon.WithAlpha(0.5f)},
    };
    for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.expected, c.t);
}

TEST(Gradient, SortKeysOrdersLoadedData) {
    Gradient g;
    g.colorKeys = {{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}};
    // Keys assigned directly to the member stay in the order given, so data that may be unsorted
    // needs this call before it is evaluated.
    g.SortKeys();
    ExpectColor(g.Evaluate(0.0f), Color::Red(), 0.0f);
    ExpectColor(g.Evaluate(1.0f), Color::Blue(), 1.0f);
}

}  // namespace
}  // namespace bw
