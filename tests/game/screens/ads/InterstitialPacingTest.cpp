/*
 * Checks when the ad manager lets an interstitial show and what a show does to the level, the
 * countdown and the stored counters. A table of cases changes one or a few conditions at a time
 * and asks for an ad after a given wait; a second table checks how long the countdown is. Stored
 * values and the kit's settings have to be in place before the manager is created, because it
 * reads them when it starts. The countdown follows stepped frames, while the delay after the first
 * open follows the wall clock, so the two are advanced separately.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/game/screens/ads/AdsFixture.h"

namespace Brackwater::test {
namespace {

using Advertising::ADManager;
using Managers::GameManager;

// The defaults pass each gate: level 7 is unlocked, the first open is two days old and 250 s
// exceed the interval of 240 s. A case therefore names just what it changes.
struct GateCase {
    const char* name;
    int level = 7;
    std::optional<double> firstOpenAgo = 2 * 86400.0;  // nullopt: never stored
    const char* firstOpenText = nullptr;               // stored as is, overrides firstOpenAgo
    // When left empty, the manager stores the current level at its start, which the test checks at
    // the end.
    std::optional<int> lastRVLevel;                    // stored before start
    std::map<std::string, int> remote;                 // fetched values
    // Seconds until the remote values arrive; until then the countdown runs on the defaults.
    double fetchDelay = 0.0;
    double waited = 250.0;
    double clockAdvance = 0.0;  // the wall clock, which game time does not move
    bool blocked = false;
    bool switchedOff = false;
    bool inLevel = true;           // a level manager exists (false: the hub)
    bool otherPauseOwner = false;  // something else holds the level paused too
    bool expectShown = true;
};

// GoogleTest finds this by argument lookup and prints the name of a failing case instead of its
// raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialGate : public AdsTest, public ::testing::WithParamInterface<GateCase> {};

// Asks for one ad, checks the moment of showing, then waits for the close and checks what was
// counted.
TEST_P(InterstitialGate, ShowsOnlyWhenEveryGatePasses) {
    const GateCase& c = GetParam();
    GameManager::SetActualLevelCurrent(c.level);
    if (c.firstOpenText)
        bw::Prefs::SetString("FirstOpen", c.firstOpenText);
    else if (c.firstOpenAgo)
        SetFirstOpenAgo(*c.firstOpenAgo);
    if (c.lastRVLevel) bw::Prefs::SetInt("LastRVLevel", *c.lastRVLevel);
    std::string remoteFile;
    // Without fetched values the path stays empty and no file is written, so the manager works
    // with its defaults.
    if (!c.remote.empty()) {
        remoteFile = (folder_ / "remote.json").string();
        nlohmann::json ints(c.remote);
        std::ofstream(remoteFile) << nlohmann::json{{"ints", ints}}.dump();
    }
    StartKits(remoteFile, c.fetchDelay);
    GameManager* level = c.inLevel ? MakeLevel() : nullptr;
    // Only the address is used: it identifies the second owner of the pause, whatever the value.
    const int other = 0;
    if (c.otherPauseOwner) level->AddPause(&other);
    ADManager* ads = MakeAdManager();
    if (c.blocked) ads->AddISBlocker(this);
    // A static switch, written in each case so that a value left by an earlier case does not
    // matter.
    ADManager::InterstitialsActive = !c.switchedOff;
    // Frames of a whole second keep the long waits cheap.
    Seconds(c.waited, 1.0);
    // Moves the wall clock alone, so the delay after the first open can pass without the countdown
    // moving.
    bw::WallClock::AddOffsetSeconds(c.clockAdvance);

    // The true asks for a hard check, which skips the throttle on repeated checks.
    EXPECT_EQ(ads->OnInterstitialTrigger(true), c.expectShown);
    EXPECT_EQ(ads->InterstitialShowing(), c.expectShown);
    if (level) {
        // A refused ad must not pause the level, but a pause held by another owner is still there.
        EXPECT_EQ(level->IsPaused(), c.expectShown || c.otherPauseOwner);
    }
    EXPECT_EQ(bw::Prefs::GetInt("ShownIS", 0), c.expectShown ? 1 : 0);
    EXPECT_EQ(bw::Prefs::GetInt("NumIS", 0), c.expectShown ? 1 : 0);
    EXPECT_EQ(bw::Prefs::GetInt("SessionNumber", 0), 1);
    bw::WallClock::TimePoint firstOpen;
    // Holds in the cases with a missing or unreadable date as well, so the manager must have
    // written a new one.
    EXPECT_TRUE(bw::WallClock::TryParseDateTime(bw::Prefs::GetString("FirstOpen"), firstOpen));

    // The close: counted only in a level; the ad's pause goes, another owner's stays.
    Seconds(5.0, 0.25);
    EXPECT_FALSE(ads->InterstitialShowing());
    if (level) {
        EXPECT_EQ(level->IsPaused(), c.otherPauseOwner);
    }
    EXPECT_EQ(bw::Prefs::GetInt("NumShownIS", 0), c.expectShown && c.inLevel ? 1 : 0);
    // Nothing of the rewarded side moves.
    EXPECT_EQ(bw::Prefs::GetInt("NumRV", 0), 0);
    // An interstitial must leave the last video's level alone, since that level shortens the
    // interval.
    EXPECT_EQ(bw::Prefs::GetInt("LastRVLevel", -1), c.lastRVLevel.value_or(c.level));
    EXPECT_FALSE(bw::Prefs::HasKey("TicketWarning"));
    // With the blocker gone the same request succeeds, so the blocker was the one thing in the
    // way.
    if (c.blocked) {
        ads->RemoveISBlocker(this);
        EXPECT_TRUE(ads->OnInterstitialTrigger(true));
    }
}

GateCase Case(const char* name) {
    GateCase c;
    c.name = name;
    return c;
}
// Applies the edit to a fresh default case, so the table can list just the differences.
template <typename F>
GateCase Case(const char* name, F edit) {
    GateCase c = Case(name);
    edit(c);
    return c;
}

// The lambda at the end turns the case names into test names, so they have to be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ads, InterstitialGate,
    ::testing::Values(Case("UnlockedAndRunOut"),
                      Case("BelowUnlockLevel",
                           [](GateCase& c) {
                               // One below the unlock level. The wait of 1000 s rules out the
                               // countdown as the reason for the refusal.
                               c.level = 6;
                               c.waited = 1000;
                               c.expectShown = false;
                           }),
                      Case("RemoteUnlockLevel",
                           [](GateCase& c) {
                               c.level = 3;
                               c.remote = {{"I_FIRST_IS_LEVEL", 3}};
                           }),
                      Case("FirstInstallDelay",
                           [](GateCase& c) {
                               // With no stored date the first open is now, so the delay of one
                               // day has only begun.
                               c.firstOpenAgo = std::nullopt;
                               c.expectShown = false;
                           }),
                      Case("FirstInstallDelayNotPassed",
                           [](GateCase& c) {
                               // 200 s are missing from the day. The 250 s waited are game time
                               // and do not move the wall clock, so the delay still holds.
                               c.firstOpenAgo = 86400 - 200;
                               c.expectShown = false;
                           }),
                      Case("FirstInstallDelayPassed",
                           [](GateCase& c) {
                               // The same start, but the wall clock gains 250 s: 86200 and 250
                               // make 86450, just past the 86400 required.
                               c.firstOpenAgo = 86400 - 200;
                               c.clockAdvance = 250;
                           }),
                      Case("RemoteFirstInstallDelay",
                           [](GateCase& c) {
                               // The remote delay of 60 s replaces the day, and the first open is
                               // 100 s ago.
                               c.firstOpenAgo = 100;
                               c.remote = {{"I_FIRST_IS_TIMER", 60}};
                           }),
                      Case("UnreadableFirstOpenRestartsDelay",
                           [](GateCase& c) {
                               // Text that cannot be parsed counts as a first open right now, so
                               // the delay starts again.
                               c.firstOpenText = "yesterday";
                               c.expectShown = false;
                           }),
                      Case("CountdownNotRunOut",
                           [](GateCase& c) {
                               // 40 s short of the default interval of 240 s.
                               c.waited = 200;
                               c.expectShown = false;
                           }),
                      // Ten levels without a rewarded video take 30 s off the 240 s interval.
                      Case("IntervalShortenedByOldRewardedVideo",
                           [](GateCase& c) {
                               // The shortened interval is 210 s, so 215 s are enough here, though
                               // they fall short of the full one.
                               c.level = 17;
                               c.lastRVLevel = 7;
                               c.waited = 215;
                           }),
                      Case("IntervalFullAfterRecentRewardedVideo",
                           [](GateCase& c) {
                               // The last video was on this very level, so nothing is taken off
                               // and 215 s do not reach 240.
                               c.level = 17;
                               c.lastRVLevel = 17;
                               c.waited = 215;
                               c.expectShown = false;
                           }),
                      Case("SessionCooldownHoldsFirstInterstitial",
                           [](GateCase& c) {
                               // 500 s would be plenty for the interval, but the session's first
                               // ad has to wait for the cooldown of 600 s.
                               c.remote = {{"I_IS_SESSION_COOLDOWN", 600}};
                               c.waited = 500;
                               c.expectShown = false;
                           }),
                      Case("SessionCooldownRunOut",
                           [](GateCase& c) {
                               c.remote = {{"I_IS_SESSION_COOLDOWN", 600}};
                               c.waited = 605;
                           }),
                      Case("LateRemoteIntervalLengthensCountdown",
                           [](GateCase& c) {
                               // The values arrive after 100 s, in the middle of the countdown,
                               // and stretch it to 300 s, so an ad due at 240 s is still refused
                               // at 250.
                               c.remote = {{"I_IS_INTERVAL", 300}};
                               c.fetchDelay = 100;
                               c.waited = 250;
                               c.expectShown = false;
                           }),
                      Case("LateRemoteIntervalRunOut",
                           [](GateCase& c) {
                               // Time that passed before the fetch counts: 305 s from the start
                               // are enough for the new 300. The cooldown of 120 s is shorter than
                               // the interval and does not bring the ad forward.
                               c.remote = {{"I_IS_INTERVAL", 300}, {"I_IS_SESSION_COOLDOWN", 120}};
                               c.fetchDelay = 100;
                               c.waited = 305;
                           }),
                      Case("Blocked",
                           [](GateCase& c) {
                               c.blocked = true;
                               c.expectShown = false;
                           }),
                      Case("SwitchedOff",
                           [](GateCase& c) {
                               c.switchedOff = true;
                               c.expectShown = false;
                           }),
                      Case("InTheHub", [](GateCase& c) { c.inLevel = false; }),
                      // Time stands still in a paused level, but the countdown runs on unscaled time.
                      Case("LevelPausedByAnotherOwner", [](GateCase& c) { c.otherPauseOwner = true; })),
    [](const auto& info) { return std::string(info.param.name); });

class Interstitials : public AdsTest {
protected:
    // Brings the manager to the point where each gate is open. 241 s is one more than the default
    // interval, so the next request can succeed. Settings must be changed before this call, as it
    // starts the kit.
    ADManager* ReadyManager() {
        GameManager::SetActualLevelCurrent(7);
        SetFirstOpenAgo(2 * 86400.0);
        StartKits();
        ADManager* ads = MakeAdManager();
        Seconds(241, 1.0);
        return ads;
    }
};

TEST_F(Interstitials, SoftChecksAreThrottledHardChecksAreNot) {
    ADManager* ads = ReadyManager();
    ads->AddISBlocker(this);
    // The refused soft check still starts the throttle, which is why the next soft check fails
    // although the blocker is gone by then.
    EXPECT_FALSE(ads->OnInterstitialTrigger(false));
    ads->RemoveISBlocker(this);
    Seconds(0.25, 0.25);
    EXPECT_FALSE(ads->OnInterstitialTrigger(false));  // 0.25 s after the last check
    // The hard check ignores the throttle and shows that nothing else was in the way.
    EXPECT_TRUE(ads->OnInterstitialTrigger(true));
}

TEST_F(Interstitials, ShowPausesTheLevelHoldsTheCountdownAndCloseRestartsIt) {
    GameManager* level = MakeLevel();
    ADManager* ads = ReadyManager();
    int closed = 0;
    auto sub = ads->InterstitialADClosed.Subscribe([&] {
        ++closed;
        EXPECT_TRUE(level->IsPaused());  // listeners reload before the pause is released
    });
    // This overload also names the placement; the true again asks for a hard check.
    ASSERT_TRUE(ads->OnInterstitialTrigger("Win", true));
    EXPECT_TRUE(level->IsPaused());
    EXPECT_FLOAT_EQ(bw::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(bw::AudioSystem::Paused());
    Seconds(0.5);
    // Half a second into a video of one second the countdown still stands at its maximum, so the
    // time spent watching does not count towards the next ad.
    EXPECT_FLOAT_EQ(ads->ADTimer(), ads->ADTimerMax());
    EXPECT_FALSE(ads->OnInterstitialTrigger(true));  // one full-screen ad at a time

    // The ad closes about one second after it began, so the new countdown has run for roughly half
    // a second at the checks below. They allow up to 2 s.
    Seconds(1.0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads->InterstitialShowing());
    EXPECT_FALSE(level->IsPaused());
    EXPECT_FLOAT_EQ(bw::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(bw::AudioSystem::Paused());
    EXPECT_EQ(bw::Prefs::GetInt("NumShownIS", 0), 1);
    EXPECT_EQ(bw::Prefs::GetInt("NumIS", 0), 1);
    EXPECT_LT(ads->ADTimer(), ads->ADTimerMax());
    EXPECT_GT(ads->ADTimer(), ads->ADTimerMax() - 2.0f);
}

TEST_F(Interstitials, InTheHubNothingPausesAndTheCloseIsNotCounted) {
    ADManager* ads = ReadyManager();
    int closed = 0;
    auto sub = ads->InterstitialADClosed.Subscribe([&] { ++closed; });
    ASSERT_TRUE(ads->OnInterstitialTrigger(true));
    // There is no level manager to pause here, so time keeps running under the ad.
    EXPECT_FLOAT_EQ(bw::Time::TimeScale(), 1.0f);
    Seconds(1.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bw::Prefs::GetInt("NumShownIS", 0), 0);
}

// Listeners wait for the close event to go on, so a show that fails must raise it too, or the flow
// after the ad would stall.
TEST_F(Interstitials, AFailedShowEndsLikeAClose) {
    GameManager* level = MakeLevel();
    ADManager* ads = ReadyManager();
    int closed = 0;
    auto sub = ads->InterstitialADClosed.Subscribe([&] { ++closed; });
    bw::Platform::Ads().FailNextShows(bw::AdFormat::Interstitial, 1);
    // The request still returns true: the show was started, and its failure is reported
    // afterwards.
    ASSERT_TRUE(ads->OnInterstitialTrigger(true));
    Seconds(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads->InterstitialShowing());
    EXPECT_FALSE(level->IsPaused());
    EXPECT_EQ(bw::Prefs::GetInt("NumShownIS", 0), 0);  // nothing was seen
}

TEST_F(Interstitials, NoneReadyReturnsFalseAndPausesNothing) {
    // Has to precede ReadyManager, which passes the settings to the kit.
    settings.interstitialFill = false;
    GameManager* level = MakeLevel();
    ADManager* ads = ReadyManager();
    // Calls the show directly, past the gates, so the missing ad is the reason for the refusal.
    EXPECT_FALSE(ads->ShowInterstitial("General"));
    EXPECT_FALSE(level->IsPaused());
    EXPECT_EQ(bw::Prefs::GetInt("NumIS", 0), 0);
}

// SessionNumber counts from zero while the stored counter is already one ahead for the next start,
// so after two starts they read 1 and 2.
TEST_F(Interstitials, StartCountsSessionsAndKeepsTheFirstOpen) {
    SetFirstOpenAgo(1000);
    const std::string firstOpen = bw::Prefs::GetString("FirstOpen");
    StartKits();
    MakeAdManager();
    EXPECT_EQ(ADManager::SessionNumber, 0);
    Restart();
    // Static values survive the restart within one process, so they are cleared to make the second
    // manager start as it would in a new one.
    ADManager::ResetClassState();
    MakeAdManager();
    EXPECT_EQ(ADManager::SessionNumber, 1);
    EXPECT_EQ(bw::Prefs::GetInt("SessionNumber", 0), 2);
    EXPECT_EQ(bw::Prefs::GetString("FirstOpen"), firstOpen);
    // No level was set in this test, so the start stores 0 as the level of the last video.
    EXPECT_EQ(bw::Prefs::GetInt("LastRVLevel", -1), 0);
}

// One more than 2147483647 does not fit into an int, so the count begins again at 0, the stored
// value becomes 1 and an error is logged.
TEST_F(Interstitials, AStoredSessionCountAtTheTopOfTheIntRangeStartsOver) {
    bw::Prefs::SetInt("SessionNumber", 2147483647);
    StartKits();
    bw::LogCapture log;
    MakeAdManager();
    EXPECT_EQ(ADManager::SessionNumber, 0);
    EXPECT_EQ(bw::Prefs::GetInt("SessionNumber", 0), 1);
    EXPECT_TRUE(log.HasErrorContaining("stored counter \"SessionNumber\" holds 2147483647"));
}

struct IntervalCase {
    const char* name;
    int level;
    int lastRVLevel;
    std::map<std::string, int> remote;
    // The interval that applies after each ad, as opposed to expectTimer, which is the wait for
    // the session's first ad and can be longer.
    float expectMax;
    float expectTimer;  // right after start
};

void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialInterval : public AdsTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(InterstitialInterval, ComesFromRemoteValuesAndRecentVideos) {
    const IntervalCase& c = GetParam();
    // The level and the last video's level are stored before the manager starts, since their
    // distance decides the reduction.
    GameManager::SetActualLevelCurrent(c.level);
    bw::Prefs::SetInt("LastRVLevel", c.lastRVLevel);
    std::string remoteFile = (folder_ / "remote.json").string();
    std::ofstream(remoteFile) << nlohmann::json{{"ints", nlohmann::json(c.remote)}}.dump();
    StartKits(remoteFile, 0.0);
    auto* go = bw::GameObject::Create("ADManager");
    auto* ads = go->AddComponent<ADManager>();
    // A tick of zero length lets the start run without using up any of the countdown, so the timer
    // can be compared exactly.
    bw::Engine::Tick(0.0);  // the fetch and the start, no time passing
    EXPECT_FLOAT_EQ(ads->ADTimerMax(), c.expectMax);
    EXPECT_FLOAT_EQ(ads->ADTimer(), c.expectTimer);
}

// The rows agree with 3 s off per level since the last video: 4 levels give 240 - 12 = 228 and 10
// give 210. A stored level ahead of the current one takes nothing off. The reduction also applies
// to the cooldown, 600 - 30 = 570, while the interval after it is 210.
INSTANTIATE_TEST_SUITE_P(
    Ads, InterstitialInterval,
    ::testing::Values(IntervalCase{"Defaults", 5, 5, {}, 240, 240},
                      IntervalCase{"TenLevelsSinceVideo", 15, 5, {}, 210, 210},
                      IntervalCase{"FourLevelsSinceVideo", 9, 5, {}, 228, 228},
                      IntervalCase{"StoredLevelAhead", 3, 5, {}, 240, 240},
                      IntervalCase{"RemoteInterval300", 5, 5, {{"I_IS_INTERVAL", 300}}, 300, 300},
                      IntervalCase{"RemoteIntervalAndCooldown",
                                   5,
                                   5,
                                   {{"I_IS_INTERVAL", 300}, {"I_IS_SESSION_COOLDOWN", 600}},
                                   300,
                                   600},
                      IntervalCase{
                          "CooldownLessReduction", 15, 5, {{"I_IS_SESSION_COOLDOWN", 600}}, 210, 570}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Brackwater::test
