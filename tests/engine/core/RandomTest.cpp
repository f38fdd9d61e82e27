/*
 * Pins down the numbers the engine's two random sources hand out: SeededRandom, which carries its
 * own state, and Random, whose state is shared by the whole process. The SeededRandom tests
 * compare exact outputs, copies and reseeds, then sweep many draws for bounds and evenness. The
 * Random tests begin by setting the shared state, through InitState or Engine::Reset, so none of
 * them leans on what an earlier test drew.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SeededRandom.h"

namespace bw {
namespace {

std::vector<std::uint32_t> FirstOutputs(std::uint64_t seed, int count) {
    SeededRandom rng(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(rng.Next());
    return out;
}

// Pinned values: loot previews and saved seeds depend on them, so a change here breaks old saves.
TEST(SeededRandom, GoldenSequences) {
    // Seed 0 has its own row: it must give a varied sequence just as a larger seed does.
    EXPECT_EQ(FirstOutputs(0, 6), (std::vector<std::uint32_t>{3894649422u, 2055130073u, 2315086854u,
                                                              2925816488u, 3443325253u, 1644475139u}));
    EXPECT_EQ(FirstOutputs(12345, 6), (std::vector<std::uint32_t>{1411482639u, 3165192603u, 3360792183u,
                                                                  2433038347u, 628889468u, 3778631550u}));

    // Same seed as the second row above: its first output, 1411482639, divided by 2^32 is about
    // 0.3286364, which gives the leading digits here.
    SeededRandom doubles(12345);
    EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.3286364133429067);

    // The rolls follow the same draws scaled to ten values: 1411482639 / 2^32 is 0.3286 and gives
    // 3, 3165192603 is 0.7369 and gives 7, 628889468 is 0.1464 and gives 1.
    SeededRandom ints(12345);
    std::vector<int> rolls;
    for (int i = 0; i < 8; ++i) rolls.push_back(ints.Range(0, 10));
    EXPECT_EQ(rolls, (std::vector<int>{3, 7, 7, 5, 1, 8, 5, 5}));
}

TEST(SeededRandom, SameSeedOrCopiedStateRepeatsTheSequence) {
    SeededRandom a(77), b(77), other(78);
    EXPECT_EQ(a.Next(), b.Next());
    EXPECT_NE(SeededRandom(77).Next(), other.Next());

    // This draw moves the generator off its seeded start, so the copy must carry the current state
    // and not just the seed.
    a.Range(0, 100);
    SeededRandom copy = a;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextDouble(), copy.NextDouble());

    // Seeding again drops the position reached so far; the next output is that of a new generator.
    a.Seed(77);
    EXPECT_EQ(a.Next(), SeededRandom(77).Next());
    // A negative game seed (frame count plus an offset) is a valid seed of its own.
    EXPECT_NE(SeededRandom(static_cast<std::uint64_t>(-5)).Next(), SeededRandom(5).Next());
}

TEST(SeededRandom, RangesStayInsideTheirBounds) {
    struct Case {
        int min, max;
    };
    // The upper bound is exclusive, so {5, 6} can give only 5. INT_MIN to INT_MAX spans 2^32 - 1
    // values, more than an int can hold, so a width computed in plain int would overflow.
    const Case cases[] = {{0, 1}, {-3, 3}, {5, 6}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}, {0, INT_MAX}};
    SeededRandom rng(9);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
        }
    }
    for (int i = 0; i < 2000; ++i) {
        double d = rng.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        // Value may reach 1 exactly, while NextDouble above has to stay below it.
        float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The bounds are passed the wrong way round on purpose: the result must still lie between
        // them.
        float f = rng.Range(2.0f, -1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
    }
}

TEST(SeededRandom, EmptyIntRangeGivesMinWithoutDrawing) {
    SeededRandom rng(3);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 3), 5);
    // Comparing whole generators shows that neither call above advanced the state, so an empty
    // range does not shift the numbers that follow.
    EXPECT_EQ(rng, SeededRandom(3));
}

TEST(SeededRandom, IntRangeHitsEveryValueEvenly) {
    SeededRandom rng(2024);
    int counts[6] = {};
    const int draws = 60000;
    // Range(-2, 4) gives -2 to 3, and adding 2 maps that to the indexes 0 to 5 of counts.
    for (int i = 0; i < draws; ++i) ++counts[rng.Range(-2, 4) + 2];
    for (int c : counts) {
        // Each value is expected 60000 / 6 = 10000 times; the limits allow 5 percent either way,
        // 9500 to 10500.
        EXPECT_GT(c, draws / 6 * 95 / 100);
        EXPECT_LT(c, draws / 6 * 105 / 100);
    }
}

TEST(Random, InitStateMakesTheGlobalGeneratorRepeatable) {
    Random::InitState(42);
    float v = Random::Value();
    int r = Random::Range(0, 1000);
    Vector3 p = Random::InsideUnitSphere();
    Random::InitState(42);
    // The calls repeat in the same order as above, since all three draw from one state. Exact
    // equality is right because the same arithmetic runs twice.
    EXPECT_EQ(Random::Value(), v);
    EXPECT_EQ(Random::Range(0, 1000), r);
    EXPECT_EQ(Random::InsideUnitSphere(), p);
}

// A run's numbers must not depend on what an earlier run in the same process drew or seeded.
TEST(Random, AnEngineResetStartsTheSequenceOver) {
    Engine::Reset();
    std::vector<float> first;
    for (int i = 0; i < 4; ++i) first.push_back(Random::Value());
    // Reseeds and draws to disturb the shared state, so the second sequence can match only if the
    // reset restores the start.
    Random::InitState(99);
    Random::Range(0, 10);
    Engine::Reset();
    std::vector<float> again;
    for (int i = 0; i < 4; ++i) again.push_back(Random::Value());
    EXPECT_EQ(first, again);
}

TEST(Random, RangesAndShapes) {
    Random::InitState(7);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    for (int i = 0; i < 1000; ++i) {
        int n = Random::Range(-5, 5);
        ASSERT_GE(n, -5);
        ASSERT_LT(n, 5);
        float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
        // The length goes through float rounding, so it is compared with a tolerance rather than
        // for equality.
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        Quaternion q = Random::Rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(Random, PointsSpreadOverTheWholeSphere) {
    // Every octant gets points: a sign or axis mix-up would leave some empty.
    Random::InitState(11);
    int octants[8] = {};
    for (int i = 0; i < 4000; ++i) {
        Vector3 p = Random::OnUnitSphere();
        // Each positive axis sets one bit: x is 1, y is 2, z is 4. A point with x and z positive
        // and y negative lands in 1 + 4 = 5.
        ++octants[(p.x > 0) | ((p.y > 0) << 1) | ((p.z > 0) << 2)];
    }
    // An even spread puts about 4000 / 8 = 500 points in each octant; 350 leaves room for chance.
    for (int c : octants) EXPECT_GT(c, 350);
}

}  // namespace
}  // namespace bw
