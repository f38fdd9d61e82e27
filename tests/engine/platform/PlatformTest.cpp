/*
 * Drives the whole platform through the static Platform facade: Initialize takes a settings path
 * and an analytics path, Update advances the simulated delays, and the accessors hand out the
 * individual kits. The analytics kits can be used before Initialize, whereas Update cannot.
 * Because this state is static, it outlives a test body, and the fixture's Shutdown has to clear
 * it before the next test.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace bw {
namespace {

using PlatformFacade = testing::PlatformTest;

TEST_F(PlatformFacade, SettingsFileDrivesEveryKit) {
    Write("remote.json", R"({"ints": {"I_IS_INTERVAL": 300}})");
    auto settings = Write("platform.json", R"({
        "ads": {"rewardedFill": false, "loadDelaySeconds": 0.5},
        "network": {"reachable": true},
        "systemLanguage": "ChineseSimplified",
        "review": {"request": "InternalError"},
        "clock": {"offsetSeconds": 172800},
        "remote": {"valuesFile": "remote.json", "fetchDelaySeconds": 1}})");
    // Nothing in the test creates the "out" folder, so the line read back at the end also shows
    // that the missing parent folder is made on the way.
    auto analytics = folder_ / "out" / "analytics.jsonl";

    ASSERT_TRUE(Platform::Initialize({settings.string(), analytics.string()}));
    EXPECT_TRUE(Platform::IsInitialized());
    EXPECT_EQ(Platform::SystemLanguage(), "ChineseSimplified");
    EXPECT_DOUBLE_EQ(WallClock::OffsetSeconds(), 172800.0);
    // The reference is taken before the fetch and read again afterwards: the entry is updated in
    // place, so callers can hold on to it and see 240 turn into 300.
    auto& interval = Platform::Remote().Int("I_IS_INTERVAL", 240);

    // After 0.5 s the ad delay of 0.5 is over but the fetch delay of 1 is not. The second half
    // second completes the fetch. The rewarded ad stays unavailable because its fill is off, not
    // because it is late.
    Platform::Update(0.5f);
    EXPECT_TRUE(Platform::Ads().IsInterstitialAvailable());
    EXPECT_FALSE(Platform::Ads().IsRewardedAvailable());
    EXPECT_FALSE(Platform::Remote().IsInitialized());
    EXPECT_EQ(interval.Value(), 240);
    Platform::Update(0.5f);
    EXPECT_TRUE(Platform::Remote().IsInitialized());
    EXPECT_EQ(interval.Value(), 300);

    std::optional<ReviewErrorCode> requested;
    Platform::Review().RequestReview([&](ReviewErrorCode code, ReviewInfo) { requested = code; });
    // Runs what has been posted to the main thread, so the review callback has happened before its
    // result is checked.
    MainThreadDispatcher::Drain();
    EXPECT_EQ(requested, ReviewErrorCode::InternalError);

    Platform::AdAnalytics().ErrorEvent(ErrorSeverity::Error, ReviewErrorCodeName(*requested));
    auto lines = ReadLines(analytics);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["message"], "InternalError");
    EXPECT_EQ(log_->CountErrors(), 0);
}

TEST_F(PlatformFacade, OfflineSettingLeavesNoAdToShow) {
    auto settings = Write("platform.json", R"({"network": {"reachable": false}})");
    ASSERT_TRUE(Platform::Initialize({settings.string(), (folder_ / "a.jsonl").string()}));
    EXPECT_FALSE(Platform::Network().IsReachable());
    // Five seconds is far more than the one second that is enough once the network is back, so the
    // missing ads are due to the network and not to the delay.
    Platform::Update(5.0f);
    EXPECT_FALSE(Platform::Ads().IsInterstitialAvailable());
    EXPECT_FALSE(Platform::Ads().IsRewardedAvailable());

    // Reachability can change while running; loading picks up again without another Initialize.
    Platform::Network().SetReachable(true);
    Platform::Update(1.0f);
    EXPECT_TRUE(Platform::Ads().IsRewardedAvailable());
}

TEST_F(PlatformFacade, AnalyticsSentBeforeInitializeReachTheFileInOrder) {
    Platform::Analytics().MainMenuLoaded();
    // This event is sent between two progress events but is written after both, because the kits
    // queue separately and are flushed one after the other. Order holds within a kit, not across
    // kits, for events sent before Initialize.
    Platform::AdAnalytics().AdEvent(AdAction::Show, AdAnalyticsType::RewardedVideo, "TOLVANE", "Revive");
    Platform::Analytics().LevelStarted(1);
    auto analytics = folder_ / "analytics.jsonl";
    ASSERT_TRUE(Platform::Initialize({"", analytics.string()}));
    Platform::Analytics().LevelCompleted();

    std::vector<std::string> events;
    for (const auto& line : ReadLines(analytics))
        events.push_back(line["kit"].get<std::string>() + ":" + line["event"].get<std::string>());
    // Each kit keeps its own order; the progress kit's queue is written first.
    EXPECT_EQ(events, (std::vector<std::string>{"progress:main_menu_loaded", "progress:level_started",
                                                "ads:ad", "progress:level_completed"}));
}

TEST_F(PlatformFacade, BadSettingsFileRunsOnDefaults) {
    auto settings = Write("platform.json", R"({"network": {"reachable": false}, "ads": {"fill": false}})");
    // False means the settings were rejected, not that the platform is down: it is initialized and
    // runs on defaults. The file's valid "reachable": false is dropped along with the faulty
    // member, so the network counts as reachable.
    EXPECT_FALSE(Platform::Initialize({settings.string(), (folder_ / "a.jsonl").string()}));
    EXPECT_TRUE(log_->HasErrorContaining("unknown member \"ads.fill\""));
    EXPECT_TRUE(Platform::IsInitialized());
    EXPECT_TRUE(Platform::Network().IsReachable());
    Platform::Update(1.0f);
    EXPECT_TRUE(Platform::Ads().IsRewardedAvailable());
}

TEST_F(PlatformFacade, CallsAtTheWrongTimeAreLoggedAndChangeNothing) {
    Platform::Update(1.0f);
    EXPECT_TRUE(log_->HasError("Platform::Update called before Platform::Initialize; nothing runs"));
    ASSERT_TRUE(Platform::Initialize({"", (folder_ / "a.jsonl").string()}));
    // The second call must not redirect the output: the event sent next goes to a.jsonl, and
    // b.jsonl is never created.
    EXPECT_FALSE(Platform::Initialize({"", (folder_ / "b.jsonl").string()}));
    EXPECT_TRUE(log_->HasError("Platform::Initialize called twice; the second call is ignored"));
    Platform::Analytics().MainMenuLoaded();
    EXPECT_TRUE(std::filesystem::exists(folder_ / "a.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "b.jsonl"));

    // TearDown calls Shutdown once more after this, so it has to tolerate a platform that is
    // already shut down.
    Platform::Shutdown();
    EXPECT_FALSE(Platform::IsInitialized());
    EXPECT_DOUBLE_EQ(WallClock::OffsetSeconds(), 0.0);
}

}  // namespace
}  // namespace bw
