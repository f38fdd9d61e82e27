/*
 * Checks how a JSON settings file becomes a PlatformSettings value, and that a faulty file changes
 * nothing. TryLoad reports success and fills the caller's object, while Load returns settings in
 * every case and falls back to the defaults after logging an error. The tests write their files
 * into the fixture's folder and read errors from its captured log. The last one runs the sample
 * files from the source tree through the same loader, and through RemoteConfig where they name a
 * values file.
 */
#include "engine/platform/PlatformSettings.h"

#include "engine/platform/RemoteConfig.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace bw {
namespace {

using PlatformSettingsTest = testing::PlatformTest;

// Each member of the file is checked against its own field, so two members wired to each other's
// fields would show up, for example the failure counts 1 and 2 or the two different review codes.
TEST_F(PlatformSettingsTest, ReadsEveryMember) {
    auto path = Write("platform.json", R"({
        "ads": {"interstitialFill": false, "rewardedFill": true, "loadDelaySeconds": 2.5,
                "interstitialShowFailures": 1, "rewardedShowFailures": 2, "rewardEarned": false,
                "displaySeconds": 0.5},
        "network": {"reachable": false},
        "systemLanguage": "ChineseSimplified",
        "review": {"request": "StoreNotFound", "launch": "InternalError"},
        "clock": {"offsetSeconds": -86400},
        "remote": {"valuesFile": "values/remote.json", "fetchDelaySeconds": 0}})");
    PlatformSettings s;
    ASSERT_TRUE(PlatformSettings::TryLoad(path, s));
    EXPECT_FALSE(s.ads.interstitialFill);
    EXPECT_TRUE(s.ads.rewardedFill);
    EXPECT_DOUBLE_EQ(s.ads.loadDelaySeconds, 2.5);
    EXPECT_EQ(s.ads.interstitialShowFailures, 1);
    EXPECT_EQ(s.ads.rewardedShowFailures, 2);
    EXPECT_FALSE(s.ads.rewardEarned);
    EXPECT_DOUBLE_EQ(s.ads.displaySeconds, 0.5);
    EXPECT_FALSE(s.networkReachable);
    EXPECT_EQ(s.systemLanguage, "ChineseSimplified");
    EXPECT_EQ(s.reviewRequestResult, ReviewErrorCode::StoreNotFound);
    EXPECT_EQ(s.reviewLaunchResult, ReviewErrorCode::InternalError);
    EXPECT_DOUBLE_EQ(s.clockOffsetSeconds, -86400.0);
    // The relative valuesFile is resolved against the folder of the settings file, not the working
    // directory, so a settings file and its values can be moved together.
    EXPECT_EQ(s.remoteValuesPath, (folder_ / "values" / "remote.json").string())
        << "found next to the settings";
    EXPECT_DOUBLE_EQ(s.remoteFetchDelaySeconds, 0.0);
    EXPECT_EQ(log_->CountErrors(), 0);
}

// Stands for a directory where the file should be.
const char* const kDirectory = "<a directory>";

// A faulty file is rejected as a whole. The misspelt member and negative delay cases also carry a
// valid "reachable": false, yet networkReachable must still equal its default, which is true.
TEST_F(PlatformSettingsTest, BadFileLogsWhatIsWrongAndEveryDefaultHolds) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        // Only a part of the logged message, so the table need not repeat the full path of the
        // temporary folder.
        const char* error;
    };
    const Case cases[] = {
        {"missing", nullptr, "cannot be read (No such file or directory)"},
        {"a directory", kDirectory, "platform.json\" is a directory"},
        {"empty", "", "platform.json\" is empty"},
        {"clock a thousand years away", R"({"clock": {"offsetSeconds": 1e12}})",
         "clock.offsetSeconds must be between -3155760000 and 3155760000"},
        {"not JSON", R"({"ads": )", "is not valid JSON"},
        {"not an object", R"("ads")", "the document is not a JSON object"},
        {"misspelt member", R"({"network": {"reachable": false}, "ads": {"rewardFill": false}})",
         "unknown member \"ads.rewardFill\""},
        {"unknown section", R"({"sound": {}})", "unknown member \"sound\""},
        {"wrong type", R"({"network": {"reachable": "no"}})", "network.reachable must be true or false"},
        {"negative delay", R"({"network": {"reachable": false}, "ads": {"loadDelaySeconds": -1}})",
         "ads.loadDelaySeconds must be 0 or more"},
        {"fractional count", R"({"ads": {"rewardedShowFailures": 1.5}})",
         "ads.rewardedShowFailures must be a whole number, 0 or more"},
        {"unknown review code", R"({"review": {"launch": "Timeout"}})", "review.launch \"Timeout\" is not"},
        {"empty language", R"({"systemLanguage": ""})", "systemLanguage must not be empty"},
        {"section not an object", R"({"clock": 5})", "clock is not an object"},
    };
    const PlatformSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an error logged by an earlier case could satisfy the checks of the current
        // one.
        log_->Clear();
        auto path = folder_ / "platform.json";
        // The previous case may have left a file or a directory here. A leftover directory would
        // block the next write, hence remove_all, which handles both and accepts a path that does
        // not exist.
        std::filesystem::remove_all(path);
        // Compares pointers, not text: kDirectory is a marker recognised by its address. Creating
        // the inner folder makes platform.json itself a directory that is not empty.
        if (c.text == kDirectory)
            std::filesystem::create_directories(path / "inside");
        else if (c.text)
            Write("platform.json", c.text);
        PlatformSettings s = PlatformSettings::Load(path);
        EXPECT_TRUE(log_->HasErrorContaining(c.error));
        EXPECT_TRUE(log_->HasErrorContaining("the defaults hold"));
        EXPECT_EQ(s.networkReachable, defaults.networkReachable);
        EXPECT_EQ(s.ads.rewardedFill, defaults.ads.rewardedFill);
        EXPECT_DOUBLE_EQ(s.ads.loadDelaySeconds, defaults.ads.loadDelaySeconds);
        EXPECT_EQ(s.systemLanguage, defaults.systemLanguage);
        EXPECT_EQ(s.reviewLaunchResult, defaults.reviewLaunchResult);
    }
}

TEST_F(PlatformSettingsTest, SampleFilesShippedWithTheGameAreValid) {
    const auto folder = std::filesystem::path(BW_SOURCE_DIR) / "assets" / "platform";
    int settingsFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Files whose names begin with "remote" hold remote values, not settings, and would fail
        // as settings. rfind with position 0 can match only at the start, so it works as a prefix
        // test.
        if (entry.path().extension() != ".json" || entry.path().filename().string().rfind("remote", 0) == 0)
            continue;
        SCOPED_TRACE(entry.path().string());
        PlatformSettings s;
        EXPECT_TRUE(PlatformSettings::TryLoad(entry.path(), s));
        if (!s.remoteValuesPath.empty()) {
            RemoteConfig remote;
            // A zero delay lets the single Update(0.0) finish the fetch. Nothing is asserted here:
            // a bad values file logs an error, which the count after the loop catches.
            remote.Initialize(s.remoteValuesPath, 0.0);
            remote.Update(0.0);
        }
        ++settingsFiles;
    }
    // Guards against passing with nothing checked, for instance if the samples were moved or
    // renamed.
    EXPECT_GT(settingsFiles, 0);
    EXPECT_EQ(log_->CountErrors(), 0);
}

}  // namespace
}  // namespace bw
