/*
 * Drives an ads kit through loading, showing, failing and closing ads, using a clock that moves
 * only when a test calls Advance. The kit raises its events on its own thread; main-thread
 * handlers are queued and run only when MainThreadDispatcher::Drain is called. A usual test
 * subscribes, initialises, advances past the load delay, shows an ad, advances again, drains, and
 * then compares the recorded events with a list. The order matters: subscribing late misses
 * events, and reading the record before Drain finds it empty.
 */
#include "engine/platform/AdsKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

namespace bw {
namespace {

// Writes down, on the main thread, every event the kit raised.
struct AdRecorder {
    // Each handler turns its event into one line of text, such as "Rewarded failed Revive: no ad
    // loaded", so a whole run can be compared as a list. The handlers hold this object's address,
    // so it must stay where it was built for as long as they are subscribed.
    explicit AdRecorder(AdsKit& kit) {
        auto name = [](AdFormat f) { return std::string(AdFormatName(f)); };
        subs.push_back(kit.OnAvailabilityChanged.SubscribeOnMainThread([=, this](AdFormat f, bool on) {
            events.push_back(name(f) + (on ? " available" : " unavailable"));
        }));
        subs.push_back(kit.OnAdOpened.SubscribeOnMainThread(
            [=, this](AdFormat f, std::string p) { events.push_back(name(f) + " opened " + p); }));
        subs.push_back(kit.OnAdClosed.SubscribeOnMainThread(
            [=, this](AdFormat f, std::string p) { events.push_back(name(f) + " closed " + p); }));
        subs.push_back(
            kit.OnAdFailedToShow.SubscribeOnMainThread([=, this](AdFormat f, std::string p, std::string r) {
                events.push_back(name(f) + " failed " + p + ": " + r);
            }));
        subs.push_back(kit.OnRewardEarned.SubscribeOnMainThread(
            [this](std::string p) { events.push_back("reward " + p); }));
    }
    std::vector<std::string> events;
    // Declared after events and therefore destroyed before it, so the subscriptions go before the
    // list their handlers write to.
    std::vector<Subscription> subs;
};

class AdsKitTest : public ::testing::Test {
protected:
    // The engine is reset on both sides of a test, so nothing queued or registered by one is left
    // for the next.
    void SetUp() override { bw::Engine::Reset(); }
    void TearDown() override { bw::Engine::Reset(); }
    LogCapture log_;
    Reachability network_;
};

// With interstitials never filling, every event in a test concerns the rewarded ad. It takes 1 s
// to load and shows for 3 s, the numbers behind most Advance calls below.
AdsSettings RewardedOnly() {
    AdsSettings s;
    s.interstitialFill = false;
    s.loadDelaySeconds = 1.0;
    s.displaySeconds = 3.0;
    return s;
}

TEST_F(AdsKitTest, EventsComeFromTheKitThreadAndReachMainThreadHandlersOnlyInDrain) {
    AdsKit kit(network_, RewardedOnly());
    const auto mainThread = std::this_thread::get_id();
    // Atomic because the raw handler writes it on the kit's thread. The plain variables after it
    // are touched only on the main thread, by the handler that waits for Drain.
    std::atomic<bool> raisedOnOtherThread{false};
    int mainCalls = 0;
    bool mainCallOnMainThread = false;
    auto raw = kit.OnAvailabilityChanged.Subscribe(
        [&](AdFormat, bool) { raisedOnOtherThread = std::this_thread::get_id() != mainThread; });
    auto handed = kit.OnAvailabilityChanged.SubscribeOnMainThread([&](AdFormat format, bool available) {
        ++mainCalls;
        mainCallOnMainThread = std::this_thread::get_id() == mainThread;
        EXPECT_EQ(format, AdFormat::Rewarded);
        EXPECT_TRUE(available);
    });

    kit.Initialize();
    kit.Advance(0.5);
    EXPECT_FALSE(kit.IsRewardedAvailable());
    // The two halves add up to the 1 s load delay. The flag is read right after this call, so
    // Advance must not return before the kit's thread has raised the event.
    kit.Advance(0.5);
    EXPECT_TRUE(kit.IsRewardedAvailable());
    EXPECT_TRUE(raisedOnOtherThread);
    EXPECT_EQ(mainCalls, 0) << "a main-thread handler ran outside Drain";
    // Only the main-thread handler leaves something in the queue; the raw one has already run.
    EXPECT_EQ(MainThreadDispatcher::Pending(), 1u);

    MainThreadDispatcher::Drain();
    EXPECT_EQ(mainCalls, 1);
    EXPECT_TRUE(mainCallOnMainThread);
}

TEST_F(AdsKitTest, HandlerUnsubscribedBetweenRaiseAndDrainIsNotCalled) {
    AdsKit kit(network_, RewardedOnly());
    int calls = 0;
    auto sub = kit.OnAvailabilityChanged.SubscribeOnMainThread([&](AdFormat, bool) { ++calls; });
    kit.Initialize();
    kit.Advance(1.0);
    // The event is already raised and its call queued, so dropping the subscription must also stop
    // a call that is waiting.
    sub.Reset();  // the subscriber died this frame
    MainThreadDispatcher::Drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(AdsKitTest, RewardedVideoPaths) {
    // One way a rewarded show can go. configure changes the settings before the kit is built,
    // beforeShow acts once the load time is over, and whileShowing runs right after the show
    // request and may be left empty.
    struct Case {
        const char* name;
        std::function<void(AdsSettings&)> configure;
        std::function<void(AdsKit&, Reachability&)> beforeShow;
        std::function<void(AdsKit&)> whileShowing;
        std::vector<std::string> expected;
    };
    auto none = [](AdsKit&, Reachability&) {};
    // A successful show uses up the loaded ad, so "unavailable" comes before "opened", and the
    // final "available" is the next ad after its own load. The reward, when there is one, comes
    // before "closed". Without fill nothing was ever available, so the failure stands alone.
    const std::vector<Case> cases = {
        {"watched to the end",
         [](AdsSettings&) {},
         none,
         {},
         {"Rewarded available", "Rewarded unavailable", "Rewarded opened Revive", "reward Revive",
          "Rewarded closed Revive", "Rewarded available"}},
        {"watched without reward",
         [](AdsSettings& s) { s.rewardEarned = false; },
         none,
         {},
         {"Rewarded available", "Rewarded unavailable", "Rewarded opened Revive", "Rewarded closed Revive",
          "Rewarded available"}},
        {"closed early pays nothing",
         [](AdsSettings&) {},
         none,
         [](AdsKit& kit) {
             // Closing after 1 of the 3 seconds ends the ad before the reward is due.
             kit.Advance(1.0);
             kit.CloseShowingAd();
         },
         {"Rewarded available", "Rewarded unavailable", "Rewarded opened Revive", "Rewarded closed Revive",
          "Rewarded available"}},
        {"scripted show failure",
         [](AdsSettings& s) { s.rewardedShowFailures = 1; },
         none,
         {},
         {"Rewarded available", "Rewarded unavailable",
          "Rewarded failed Revive: show failure scripted by the settings", "Rewarded available"}},
        {"no fill",
         [](AdsSettings& s) { s.rewardedFill = false; },
         none,
         {},
         {"Rewarded failed Revive: no ad loaded"}},
        {"fill switched off at run time",
         [](AdsSettings&) {},
         [](AdsKit& kit, Reachability&) { kit.SetFill(AdFormat::Rewarded, false); },
         {},
         {"Rewarded available", "Rewarded unavailable", "Rewarded failed Revive: no ad loaded"}},
        {"next show made to fail at run time",
         [](AdsSettings&) {},
         [](AdsKit& kit, Reachability&) { kit.FailNextShows(AdFormat::Rewarded, 1); },
         {},
         {"Rewarded available", "Rewarded unavailable",
          "Rewarded failed Revive: show failure scripted by the settings", "Rewarded available"}},
        {"network dropped",
         [](AdsSettings&) {},
         [](AdsKit&, Reachability& net) { net.SetReachable(false); },
         {},
         {"Rewarded available", "Rewarded unavailable", "Rewarded failed Revive: network unreachable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own network, so the row that switches it off does not affect others.
        Reachability network;
        AdsSettings settings = RewardedOnly();
        c.configure(settings);
        AdsKit kit(network, settings);
        // Built before Initialize, so that the very first "available" event is caught.
        AdRecorder recorder(kit);
        kit.Initialize();
        kit.Advance(1.0);
        c.beforeShow(kit, network);
        kit.ShowRewarded("Revive");
        // An empty std::function throws when called, hence the check.
        if (c.whileShowing) c.whileShowing(kit);
        // The first call lets the ad play to its end, the second gives the next one its full
        // second to load. Both are needed for the closing "available".
        kit.Advance(3.0);
        kit.Advance(1.0);
        MainThreadDispatcher::Drain();
        EXPECT_EQ(recorder.events, c.expected);
        // Whatever path was taken, no ad may be left on screen.
        EXPECT_FALSE(kit.Showing().has_value());
    }
}

TEST_F(AdsKitTest, ShowingAdReportsPlacementAndSecondsLeft) {
    AdsSettings settings;
    settings.loadDelaySeconds = 1.0;
    settings.displaySeconds = 3.0;
    AdsKit kit(network_, settings);
    kit.Initialize();
    kit.Advance(1.0);
    EXPECT_FALSE(kit.Showing().has_value());

    kit.ShowInterstitial("General");
    kit.Advance(1.25);
    auto showing = kit.Showing();
    ASSERT_TRUE(showing.has_value());
    EXPECT_EQ(showing->format, AdFormat::Interstitial);
    EXPECT_EQ(showing->placement, "General");
    // 3 - 1.25 = 1.75. These values are exact in binary, so no tolerance is needed, and advancing
    // by the same 1.75 ends the ad exactly.
    EXPECT_DOUBLE_EQ(showing->secondsLeft, 1.75);

    kit.Advance(1.75);
    EXPECT_FALSE(kit.Showing().has_value());
}

TEST_F(AdsKitTest, SecondShowWhileAnAdShowsFailsAndTheFirstEndsNormally) {
    AdsKit kit(network_);
    AdRecorder recorder(kit);
    kit.Initialize();
    kit.Advance(1.0);
    kit.ShowInterstitial("General");
    kit.ShowRewarded("Revive");
    kit.Advance(3.0);
    MainThreadDispatcher::Drain();
    // The refused rewarded ad is not used up: no "Rewarded unavailable" appears. The interstitial
    // closes as usual and brings no reward event.
    const std::vector<std::string> expected = {"Interstitial available",
                                               "Rewarded available",
                                               "Interstitial unavailable",
                                               "Interstitial opened General",
                                               "Rewarded failed Revive: another ad is showing",
                                               "Interstitial closed General"};
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(AdsKitTest, LoadsFollowFillAndNetworkChanges) {
    AdsSettings settings = RewardedOnly();
    settings.rewardedFill = false;
    AdsKit kit(network_, settings);
    kit.Initialize();
    kit.Advance(5.0);
    EXPECT_FALSE(kit.IsRewardedAvailable());

    kit.SetFill(AdFormat::Rewarded, true);
    // Turning fill on starts the load now; the 5 s spent without fill do not count towards the 1 s
    // delay.
    kit.Advance(0.5);
    EXPECT_FALSE(kit.IsRewardedAvailable()) << "an ad is ready only after the load delay";
    kit.Advance(0.5);
    EXPECT_TRUE(kit.IsRewardedAvailable());

    network_.SetReachable(false);
    // No time passes, but the kit gets a turn to notice the lost network and drop its loaded ad.
    kit.Advance(0.0);
    EXPECT_FALSE(kit.IsRewardedAvailable());
    kit.Advance(5.0);
    EXPECT_FALSE(kit.IsRewardedAvailable()) << "nothing loads offline";

    network_.SetReachable(true);
    // Loading begins again from the start, so a full second is needed once the network is back.
    kit.Advance(1.0);
    EXPECT_TRUE(kit.IsRewardedAvailable());
    EXPECT_FALSE(kit.IsInterstitialAvailable());
}

TEST_F(AdsKitTest, ShowBeforeInitializeIsLoggedAndFails) {
    AdsKit kit(network_);
    AdRecorder recorder(kit);
    kit.ShowRewarded("Revive");
    // Lets the kit deal with the request without moving its clock; the failure event is then
    // waiting for Drain.
    kit.Advance(0.0);
    MainThreadDispatcher::Drain();
    EXPECT_EQ(recorder.events, std::vector<std::string>{"Rewarded failed Revive: ads kit not initialised"});
    EXPECT_TRUE(log_.HasError("AdsKit: Rewarded shown for placement \"Revive\" before Initialize"));
}

TEST_F(AdsKitTest, KitThreadHandlerMayCallTheKitBack) {
    AdsKit kit(network_, RewardedOnly());
    std::atomic<int> opened{0};
    // The handler runs on the kit's own thread and asks for a show from inside the event. If the
    // kit held a lock that ShowRewarded needs while raising, this would hang.
    auto showWhenReady = kit.OnAvailabilityChanged.Subscribe([&](AdFormat format, bool available) {
        // The opened check lets the handler ask only until the first ad has opened, so a later
        // reload would not start another show.
        if (format == AdFormat::Rewarded && available && opened == 0) kit.ShowRewarded("Auto");
    });
    auto count = kit.OnAdOpened.Subscribe([&](AdFormat, std::string) { ++opened; });
    kit.Initialize();
    // One Advance covers the load, the event, the show asked for inside it and the opening.
    kit.Advance(1.0);
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(kit.Showing().has_value());
    EXPECT_EQ(kit.Showing()->placement, "Auto");
}

TEST_F(AdsKitTest, ThrowingOrEmptyHandlersAreLoggedAndTheKitCarriesOn) {
    AdsKit kit(network_, RewardedOnly());
    // An empty handler gives back an inactive subscription and an error, so there is nothing to
    // call later.
    auto empty = kit.OnAdOpened.SubscribeOnMainThread(nullptr);
    EXPECT_FALSE(empty.Active());
    EXPECT_TRUE(log_.HasError("KitEvent: subscribe called with an empty handler; nothing subscribed"));
    auto throws =
        kit.OnAvailabilityChanged.Subscribe([](AdFormat, bool) { throw std::runtime_error("boom"); });
    // Subscribed after the throwing handler, so its record shows that one handler's exception does
    // not keep the event from the others.
    AdRecorder recorder(kit);
    kit.Initialize();
    kit.Advance(1.0);
    kit.ShowRewarded("Revive");
    kit.Advance(0.0);
    MainThreadDispatcher::Drain();
    EXPECT_TRUE(log_.HasError("KitEvent: a handler threw: boom"));
    // The clock did not move after the show, so the ad is still open and no reward or "closed"
    // event is expected.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Rewarded available", "Rewarded unavailable",
                                                         "Rewarded opened Revive"}));
}

// Main-thread subscribers come and go while the kit thread raises: a run for ThreadSanitizer.
TEST_F(AdsKitTest, SubscribersChangingWhileTheKitRaisesIsSafe) {
    AdsSettings settings;
    // Times this short make ads load, open and close many times in the 2 s that the 200 passes
    // cover.
    settings.loadDelaySeconds = 0.01;
    settings.displaySeconds = 0.02;
    AdsKit kit(network_, settings);
    kit.Initialize();
    int handed = 0;
    for (int i = 0; i < 200; ++i) {
        // Both subscriptions end with each pass, so handlers are added and removed again and again
        // around the kit's events. The counter can be a plain int because its handler runs only
        // inside Drain.
        auto a = kit.OnAvailabilityChanged.SubscribeOnMainThread([&](AdFormat, bool) { ++handed; });
        auto b = kit.OnAdClosed.Subscribe([](AdFormat, std::string) {});
        if (kit.IsInterstitialAvailable()) kit.ShowInterstitial("General");
        // Fill flips every seventh pass: on at 0, off at 7, on at 14, so rewarded ads keep coming
        // and going too.
        if (i % 7 == 0) kit.SetFill(AdFormat::Rewarded, i % 14 == 0);
        kit.Advance(0.01);
        (void)kit.Showing();
        MainThreadDispatcher::Drain();
    }
    // Only asks that some events arrived, since this run is about the threads and not about an
    // exact count.
    EXPECT_GT(handed, 0);
}

}  // namespace
}  // namespace bw
