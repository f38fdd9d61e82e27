#include <gtest/gtest.h>

#include <numeric>

#include "game/core/MiscUtility.h"

namespace {

TEST(MiscUtility, RoundToNearestCases) {
    using R = MiscUtility::RoundingType;
    struct Case {
        float value;
        int nearest;
        R type;
        int want;
    } cases[] = {
        {1250, 100, R::Round, 1200},  // 12.5 goes to the even 12
        {1350, 100, R::Round, 1400}, {1201, 100, R::Ceiling, 1300},
        {-150, 100, R::Floor, -200}, {99.9f, 10, R::Floor, 90},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiscUtility::RoundToNearest(c.value, c.nearest, c.type), c.want) << c.value;
    EXPECT_EQ(MiscUtility::RoundToNearest(1250, 100, R::Round), 1200);
}

TEST(MiscUtility, ShuffleDrawsOneLessThanTheCountAndRepeatsForASeed) {
    std::vector<int> one{7};
    bw::SeededRandom rng(42), untouched(42);
    MiscUtility::Shuffle(one, &rng);
    EXPECT_EQ(rng, untouched);  // 0 or 1 items: no draw

    std::vector<int> a(10), b(10);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    bw::SeededRandom r1(9), r2(9), counter(9);
    MiscUtility::Shuffle(a, &r1);
    MiscUtility::Shuffle(b, &r2);
    EXPECT_EQ(a, b);
    for (int n = 10; n > 1; --n) counter.Range(0, n);
    EXPECT_EQ(r1, counter);  // exactly n - 1 draws
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));  // a permutation
}

}  // namespace
