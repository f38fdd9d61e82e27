/*
 * Tests RemoteConfig as a store of typed entries, each with a key, a default and a current value
 * that subscribers can follow. Initialize names a values file and a delay, and the file is applied
 * once Update calls have added up to that delay. Values then reach both entries that already exist
 * and those created later. A file with a fault is not applied in part: the defaults stay, yet the
 * configuration still counts as initialized.
 */
#include "engine/platform/RemoteConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace bw {
namespace {

using RemoteConfigTest = testing::PlatformTest;

TEST_F(RemoteConfigTest, SubscriberIsCalledAtOnceThenOnEveryChange) {
    RemoteConfig remote;
    auto& lootFactor = remote.Int("I_LOOT_FACTOR", 1);
    std::vector<int> seen;
    // Subscribing calls the function at once with the current value, so the 1 arrives before
    // anything has been set.
    auto sub = lootFactor.Subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<int>{1});

    remote.SetInt("I_LOOT_FACTOR", 2);
    remote.SetInt("I_LOOT_FACTOR", 2);  // no change, no call
    remote.SetInt("I_LOOT_FACTOR", 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    std::vector<int> late;
    // The false argument turns off that first call, so this subscriber sees the 4 set below but
    // not the current 3.
    auto quiet = lootFactor.Subscribe([&](const int& v) { late.push_back(v); }, false);
    EXPECT_TRUE(late.empty());
    remote.SetInt("I_LOOT_FACTOR", 4);
    EXPECT_EQ(late, std::vector<int>{4});
}

TEST_F(RemoteConfigTest, GetOrCreateKeepsOneEntryPerKeyAndTypeWithItsFirstDefault) {
    RemoteConfig remote;
    auto& first = remote.Int("I_IS_INTERVAL", 240);
    // Compares addresses: asking again returns the same entry, and the second default, 999, is
    // ignored.
    EXPECT_EQ(&remote.Int("I_IS_INTERVAL", 999), &first);
    EXPECT_EQ(remote.Int("I_IS_INTERVAL", 999).Value(), 240);
    // Each type is its own collection.
    EXPECT_EQ(remote.String("I_IS_INTERVAL", "text").Value(), "text");
    EXPECT_EQ(remote.Bool("UNKNOWN_FLAG", true).Value(), true);
    EXPECT_FLOAT_EQ(remote.Float("UNKNOWN_SCALE", 0.5f).Value(), 0.5f);
}

TEST_F(RemoteConfigTest, FetchBringsFileValuesAfterItsDelay) {
    auto path = Write("remote.json", R"({"ints": {"I_LOOT_FACTOR": 2, "I_FIRST_IS_LEVEL": 3},
                                        "floats": {"F_SCALE": 1.5}, "bools": {"B_ON": true},
                                        "strings": {"S_ENEMY_HEALTH": "{}"}})");
    RemoteConfig remote;
    auto& lootFactor = remote.Int("I_LOOT_FACTOR", 1);
    int initializedEvents = 0;
    auto sub = remote.OnInitialized.Subscribe([&] { ++initializedEvents; });
    std::vector<int> seen;
    // Subscribed before the fetch, so it records the default 1 at once and the fetched 2 when the
    // file is applied.
    auto values = lootFactor.Subscribe([&](const int& v) { seen.push_back(v); });

    remote.Initialize(path.string(), 0.5);
    // The delays add up: 0.4 is still short of 0.5, and the further 0.1 reaches it.
    remote.Update(0.4);
    EXPECT_FALSE(remote.IsInitialized());
    EXPECT_EQ(lootFactor.Value(), 1);

    remote.Update(0.1);
    EXPECT_TRUE(remote.IsInitialized());
    EXPECT_EQ(initializedEvents, 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // Entries created after the fetch start from the fetched value; unknown keys keep their default.
    EXPECT_EQ(remote.Int("I_FIRST_IS_LEVEL", 7).Value(), 3);
    // Fetching replaces the value, not the default: the entry reports 3 as its value and still 7
    // as its default.
    EXPECT_EQ(remote.Int("I_FIRST_IS_LEVEL", 7).Default(), 7);
    EXPECT_FLOAT_EQ(remote.Float("F_SCALE", 1.0f).Value(), 1.5f);
    EXPECT_TRUE(remote.Bool("B_ON", false).Value());
    EXPECT_EQ(remote.String("S_ENEMY_HEALTH", "").Value(), "{}");
    EXPECT_EQ(remote.Int("I_IS_INTERVAL", 240).Value(), 240);

    // The fetch happens once; more time neither repeats it nor raises OnInitialized again.
    remote.Update(10.0);
    EXPECT_EQ(initializedEvents, 1);
    EXPECT_EQ(log_->CountErrors(), 0);
}

// Stands for a directory where the file should be.
const char* const kDirectory = "<a directory>";

// The unknown section and text in a bool cases also hold a valid I_LOOT_FACTOR of 2. Reading 1
// afterwards proves that the good part of a bad file is not applied either.
TEST_F(RemoteConfigTest, BadValuesFileIsRejectedWholeAndTheDefaultsHold) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        const char* error;
    };
    // The wrong values are close to valid ones: 1.5 is a number but not whole, and 3000000000 is
    // whole but above 2147483647, the largest 32-bit int, so it must be refused rather than
    // wrapped.
    const Case cases[] = {
        {"missing file", nullptr, "cannot be read (No such file or directory)"},
        {"a directory", kDirectory, "values.json\" is a directory"},
        {"empty", "", "values.json\" is empty"},
        {"not JSON", "{\"ints\": {", "is not valid JSON"},
        {"not an object", "[1, 2]", "the document is not a JSON object"},
        {"unknown section", R"({"ints": {"I_LOOT_FACTOR": 2}, "doubles": {}})",
         "unknown section \"doubles\""},
        {"section not an object", R"({"ints": [2]})", "section \"ints\" is not an object"},
        {"fraction in an int", R"({"ints": {"I_LOOT_FACTOR": 1.5}})",
         "\"I_LOOT_FACTOR\" in \"ints\" has a value of the wrong type"},
        {"text in a bool", R"({"ints": {"I_LOOT_FACTOR": 2}, "bools": {"B_ON": "yes"}})",
         "\"B_ON\" in \"bools\""},
        {"int too large", R"({"ints": {"I_LOOT_FACTOR": 3000000000}})", "\"I_LOOT_FACTOR\" in \"ints\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_->Clear();
        auto path = folder_ / "values.json";
        std::filesystem::remove_all(path);
        // Tests for the marker by address, so it must come before the branch that would write its
        // text as file content.
        if (c.text == kDirectory)
            std::filesystem::create_directories(path / "inside");
        else if (c.text)
            Write("values.json", c.text);
        // A new object per case, so no entry or fetched value carries over from the case before.
        RemoteConfig remote;
        remote.Initialize(path.string(), 0.0);
        remote.Update(0.0);
        // A failed fetch still ends in the initialized state, so code waiting for it is not held
        // up by a bad file.
        EXPECT_TRUE(remote.IsInitialized());
        EXPECT_EQ(remote.Int("I_LOOT_FACTOR", 1).Value(), 1);
        EXPECT_EQ(remote.Bool("B_ON", false).Value(), false);
        EXPECT_TRUE(log_->HasErrorContaining(c.error)) << "errors: " << log_->CountErrors();
    }
}

TEST_F(RemoteConfigTest, NoValuesFileInitialisesOnDefaultsWithoutError) {
    RemoteConfig remote;
    remote.Initialize("", 1.0);
    // A single step equal to the delay is enough, as the delay counts as over when it is reached,
    // not only when it is passed.
    remote.Update(1.0);
    EXPECT_TRUE(remote.IsInitialized());
    EXPECT_EQ(remote.Int("I_FIRST_IS_TIMER", 86400).Value(), 86400);
    EXPECT_EQ(log_->CountErrors(), 0);
}

}  // namespace
}  // namespace bw
