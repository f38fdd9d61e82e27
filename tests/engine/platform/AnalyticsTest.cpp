/*
 * Sends analytics events through the two kits and reads the resulting JSON lines back from disk. A
 * kit turns each call into one JSON object and hands it to the AnalyticsSink it was given in
 * Initialize; until then it holds its events in a queue. Several kits may share one sink, and its
 * file is read while the sink is still open, so a line has to be on disk as soon as its event is
 * sent. The other tests cover the clock behind the stamp, the default path, and files that already
 * exist, cannot be opened or cannot be written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdAnalyticsKit.h"
#include "engine/platform/GameAnalyticsKit.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace bw {
namespace {

using nlohmann::json;
using AnalyticsTest = testing::PlatformTest;

// "2026-12-29T07:53:16.123Z": digits where the shape has 0, the other characters as they are.
bool IsTimestamp(const std::string& text) {
    const std::string shape = "0000-00-00T00:00:00.000Z";
    // The lengths must match before the loop, which indexes text by the positions of shape. A
    // stamp without milliseconds has 20 characters against 24 and is turned away here.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // Only the form is tested, not the calendar: month 99 would pass, while a space in place
        // of the T fails.
        bool ok = shape[i] == '0' ? text[i] >= '0' && text[i] <= '9' : text[i] == shape[i];
        if (!ok) return false;
    }
    return true;
}

// The line without its time stamp, which is checked on its own.
json WithoutTime(json line) {
    // The parameter is a copy, so the caller's object keeps its stamp. The stamp differs from run
    // to run and would spoil a comparison of whole objects.
    line.erase("time");
    return line;
}

TEST_F(AnalyticsTest, EachEventIsOneLineWithItsKitAndFields) {
    struct Case {
        // Takes both kits so that one table can serve both; a lambda leaves the kit it does not
        // use unnamed.
        std::function<void(GameAnalyticsKit&, AdAnalyticsKit&)> send;
        const char* expected;
    };
    // The order matters, because line i of the file is compared with case i. Expected texts are
    // parsed before comparing, so their line breaks and member order do not count, but numbers do:
    // 0.2f widened to double is about 0.200000003 and would not equal the 0.2 expected for
    // completion.
    const Case cases[] = {
        {[](auto& g, auto&) { g.MainMenuLoaded(); }, R"({"kit":"progress","event":"main_menu_loaded"})"},
        {[](auto& g, auto&) { g.LevelStarted(12); },
         R"({"kit":"progress","event":"level_started","level":12})"},
        {[](auto& g, auto&) { g.LevelFailed("Die", 0.2f); },
         R"({"kit":"progress","event":"level_failed","reason":"Die","completion":0.2})"},
        {[](auto& g, auto&) { g.LevelFailed("Die", std::nullopt); },
         R"({"kit":"progress","event":"level_failed","reason":"Die"})"},
        {[](auto& g, auto&) { g.MissionCompleted("Bonus_3", ""); },
         R"({"kit":"progress","event":"mission_completed","id":"Bonus_3","reward":""})"},
        {[](auto& g, auto&) { g.RewardedAdSuggested("Revive"); },
         R"({"kit":"progress","event":"rewarded_ad_suggested","placement":"Revive","placementType":"Default"})"},
        {[](auto& g, auto&) { g.TutorialStepStarted(0); },
         R"({"kit":"progress","event":"tutorial_step_started","step":0})"},
        {[](auto& g, auto&) { g.Checkpoint("World_1_Complete"); },
         R"({"kit":"progress","event":"checkpoint","id":"World_1_Complete"})"},
        {[](auto& g, auto&) {
             g.ItemUpgraded(ItemUpgradeType::Upgrade, "Pistol", 4, AnalyticsReason::Progression);
         },
         R"({"kit":"progress","event":"item_upgraded","upgradeType":"Upgrade","id":"Pistol","level":4,
             "reason":"Progression","reasonCode":3})"},
        {[](auto& g, auto&) { g.ItemConsumed("Helmet", 2, AnalyticsReason::Other); },
         R"({"kit":"progress","event":"item_consumed","id":"Helmet","level":2,"reason":"Other","reasonCode":5})"},
        {[](auto& g, auto&) { g.DesignEvent("Win:1:3"); },
         R"({"kit":"progress","event":"design","id":"Win:1:3"})"},
        {[](auto& g, auto&) {
             g.ResourceFlow(ResourceFlowType::Sink, "Keys", 0.0f, 4.0f, "Sewer", "GroundUnlock",
                            AnalyticsReason::Other);
         },
         R"({"kit":"progress","event":"resource_flow","flow":"Sink","currency":"Keys","amount":0.0,
             "finalAmount":4.0,"itemType":"Sewer","itemId":"GroundUnlock","reason":"Other","reasonCode":5})"},
        {[](auto&, auto& a) {
             a.AdEvent(AdAction::Show, AdAnalyticsType::RewardedVideo, "TOLVANE", "Revive");
         },
         R"({"kit":"ads","event":"ad","action":"Show","adType":"RewardedVideo","network":"TOLVANE",
             "placement":"Revive"})"},
        {[](auto&, auto& a) { a.ErrorEvent(ErrorSeverity::Error, "InternalError"); },
         R"({"kit":"ads","event":"error","severity":"Error","message":"InternalError"})"},
    };
    auto path = folder_ / "analytics.jsonl";
    // Both kits write to this one sink, so their lines land in a single file in the order of the
    // calls.
    auto sink = std::make_shared<AnalyticsSink>(path);
    GameAnalyticsKit game;
    AdAnalyticsKit ads;
    game.Initialize(sink);
    ads.Initialize(sink);
    for (const Case& c : cases) c.send(game, ads);

    auto lines = ReadLines(path);
    // Stops the test on a mismatch, since the loop below uses the line index to read cases and
    // would run past its end if there were extra lines.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(cases[i].expected);
        EXPECT_TRUE(IsTimestamp(lines[i].value("time", ""))) << lines[i].dump();
        // Compares the whole object, so a surplus member fails just as a missing or wrong one
        // does. That is how the LevelFailed case with nullopt shows that completion is left out
        // rather than written as null.
        EXPECT_EQ(WithoutTime(lines[i]), json::parse(cases[i].expected));
    }
}

TEST_F(AnalyticsTest, EventsSentBeforeInitialiseAreWrittenInOrderThenLaterOnes) {
    auto path = folder_ / "analytics.jsonl";
    GameAnalyticsKit game;
    // No sink exists yet, so these three calls can only be queued: the count below is 3 and there
    // is no file.
    game.LevelStarted(1);
    game.Checkpoint("FirstBoss");
    game.LevelCompleted();
    EXPECT_FALSE(game.IsInitialized());
    EXPECT_EQ(game.QueuedCount(), 3u);
    EXPECT_FALSE(std::filesystem::exists(path));

    // Initialize empties the queue into the sink before it returns, which puts level 1 ahead of
    // the level 2 event sent next.
    game.Initialize(std::make_shared<AnalyticsSink>(path));
    game.LevelStarted(2);
    EXPECT_EQ(game.QueuedCount(), 0u);
    std::vector<std::string> events;
    for (const auto& line : ReadLines(path)) events.push_back(line["event"]);
    EXPECT_EQ(events,
              (std::vector<std::string>{"level_started", "checkpoint", "level_completed", "level_started"}));
    EXPECT_EQ(ReadLines(path).back()["level"], 2);
}

TEST_F(AnalyticsTest, TimeStampFollowsTheMovedWallClock) {
    auto path = folder_ / "analytics.jsonl";
    GameAnalyticsKit game;
    game.Initialize(std::make_shared<AnalyticsSink>(path));
    // Move the clock to a known day: the stamp is that day, whatever today is.
    WallClock::TimePoint target;
    ASSERT_TRUE(WallClock::TryParseDateTime("03/15/2031 12:00:00", target));
    // The offset is the distance in seconds from the current time to the target. It is global
    // state, which the fixture's TearDown sets back to 0.
    WallClock::SetOffsetSeconds(std::chrono::duration<double>(target - WallClock::UtcNow()).count());
    game.MainMenuLoaded();
    // The first 13 characters end at the hour, so the moments that pass between setting the offset
    // and sending the event do not matter: 12:00:00.004 still gives "2031-03-15T12".
    EXPECT_EQ(ReadLines(path).at(0)["time"].get<std::string>().substr(0, 13), "2031-03-15T12");
}

TEST_F(AnalyticsTest, ExistingFileIsAppendedToNeverOverwritten) {
    // The earlier line ends in a newline, so the appended event starts on a line of its own and
    // ReadLines can parse both.
    auto path = Write("analytics.jsonl", "{\"kit\":\"progress\",\"event\":\"earlier_run\"}\n");
    GameAnalyticsKit game;
    game.Initialize(std::make_shared<AnalyticsSink>(path));
    game.MainMenuLoaded();
    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "earlier_run");
    EXPECT_EQ(lines[1]["event"], "main_menu_loaded");
}

TEST_F(AnalyticsTest, FileThatCannotBeOpenedIsLoggedAndEventsAreDropped) {
    // A regular file used as a parent folder makes the open fail whatever the user's permissions
    // are.
    auto blocker = Write("not_a_folder", "x");
    auto sink = std::make_shared<AnalyticsSink>(blocker / "analytics.jsonl");
    EXPECT_FALSE(sink->IsOpen());
    EXPECT_TRUE(log_->HasErrorContaining("cannot be opened for writing"));
    GameAnalyticsKit game;
    // The kit still gets a sink that is not open. Sending through it must not crash, and the
    // blocking file must keep its single character.
    game.Initialize(sink);
    game.MainMenuLoaded();
    EXPECT_EQ(ReadText(blocker), "x");
}

TEST_F(AnalyticsTest, AFullDiskIsReportedOnceNotIgnored) {
    // On Linux this device opens normally but fails every write with "no space left", which
    // separates a write error from an open error.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    auto sink = std::make_shared<AnalyticsSink>("/dev/full");
    ASSERT_TRUE(sink->IsOpen());
    GameAnalyticsKit game;
    game.Initialize(sink);
    for (int i = 0; i < 3; ++i) game.MainMenuLoaded();
    // Three failed events give one error, so a full disk does not flood the log.
    EXPECT_EQ(log_->CountErrors(), 1);
    EXPECT_TRUE(
        log_->HasErrorContaining("Analytics file \"/dev/full\" cannot be written (No space left on device)"));
}

TEST_F(AnalyticsTest, DefaultFileIsInTheDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. After this, old serves only to
    // tell whether the variable was set at all.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    // An EXPECT rather than an ASSERT, so a failure does not leave the function before the
    // variable is restored for later tests.
    EXPECT_EQ(AnalyticsSink::DefaultPath(), folder_ / "brackwater" / "analytics.jsonl");
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace bw
