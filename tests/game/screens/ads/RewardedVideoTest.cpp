/*
 * Plays rewarded videos against simulated ad kits and checks what reaches the buttons, the game
 * and the saved counters. Begin() starts the kits, then creates the level, the ad manager and two
 * buttons that share that manager. A press asks the manager for a video; kit events end it, and
 * the manager's completion event decides whether the waiting button grants. Time moves when a test
 * calls Seconds, Wait or Frames, so checks placed right after a click see its immediate effects.
 * Settings such as the display length are changed before Begin().
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/screens/ads/AdPanel.h"
#include "game/screens/ads/RewardedADButton.h"
#include "tests/game/screens/ads/AdsFixture.h"

namespace Brackwater::test {
namespace {

using Advertising::ADManager;
using Advertising::AdPanel;
using Advertising::RewardedADButton;
using Status = RewardedADButton::RewardedADButtonStatus;

// The table scripts are functions outside the class that get a reference to the fixture, so they
// cannot reach its protected members. The public accessors give them the buttons, the manager and
// the clock.
class RewardedVideos : public AdsTest {
public:
    // For the scripted cases.
    RewardedADButton* A() { return a; }
    RewardedADButton* B() { return b; }
    ADManager* Ads() { return ads; }
    void Wait(double seconds, double dt = 0.25) { Seconds(seconds, dt); }
    // Raises kit events from a thread of its own, as the phone kit may.
    static void FromKitThread(std::function<void()> raise) { std::thread(std::move(raise)).join(); }

protected:
    void Begin() {
        StartKits();
        level = MakeLevel();
        ads = MakeAdManager();
        a = MakeButton("A", grantsA);
        b = MakeButton("B", grantsB);
        // A completion has to arrive after the full-screen state is cleared, so the check sits
        // inside the handler, where a wrong order would show. Recording each value in a list
        // reveals duplicates as well as wrong results.
        completed = ads->RewardedVideoCompleted.Subscribe([this](bool earned) {
            EXPECT_FALSE(ads->FullScreenADShowing());
            completions.push_back(earned);
        });
        Seconds(0.5);  // the first video loads, the buttons' click guard runs out
    }

    // The handler keeps a reference to the counter, so callers pass a fixture member that outlives
    // it. The placement doubles as the object's name, and the scripts pass the same "A" when they
    // raise kit events by hand.
    RewardedADButton* MakeButton(const char* placement, int& grants) {
        auto* button = bw::GameObject::Create(placement)->AddComponent<RewardedADButton>();
        button->SetADLocation(placement);
        subs.push_back(button->OnADViewCompleted.Subscribe([&grants] { ++grants; }));
        return button;
    }

    Managers::GameManager* level = nullptr;
    ADManager* ads = nullptr;
    RewardedADButton* a = nullptr;
    RewardedADButton* b = nullptr;
    int grantsA = 0;
    int grantsB = 0;
    std::vector<bool> completions;
    // Declared after the counters and the completion list, these handles are destroyed before
    // them, as members go in reverse order. The handlers refer to those members.
    bw::Subscription completed;
    std::vector<bw::Subscription> subs;
};

// One row holds a script and the state expected after it. The last two fields have defaults, so a
// row may stop after its completions; RefillingZone adds a display time of 1.5 and leaves the
// counter at its default.
struct OnceCase {
    const char* name;
    std::function<void(RewardedVideos&)> script;
    int grantsA;
    int grantsB;
    std::vector<bool> completions;
    double displaySeconds = 1.0;
    int numRV = -1;  // -1: one per earned completion
};
// Found by googletest through argument-dependent lookup, so a failing case prints its name instead
// of raw bytes.
void PrintTo(const OnceCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedOnce : public RewardedVideos, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(RewardedOnce, EveryVideoEndsInOneCompletionAndAtMostOneGrant) {
    const OnceCase& c = GetParam();
    // Set before Begin() starts the kits. The 2 seconds after the script outlast the default
    // display time of 1 second; rows with 100 seconds close the ad themselves.
    settings.displaySeconds = c.displaySeconds;
    Begin();
    c.script(*this);
    Seconds(2.0);
    EXPECT_EQ(grantsA, c.grantsA);
    EXPECT_EQ(grantsB, c.grantsB);
    EXPECT_EQ(completions, c.completions);
    // With completions {true} the sum is 1, so NumRV must be 1; with {false} it is 0.
    // ClosedAfterFailed overrides this with 1, because its reward is counted although the video
    // ends as failed.
    int earned = 0;
    for (bool e : c.completions) earned += e ? 1 : 0;
    EXPECT_EQ(bw::Prefs::GetInt("NumRV", 0), c.numRV < 0 ? earned : c.numRV);
    // However the video ended, nothing may stay behind: a leftover waiting flag could claim a
    // later video, and a leftover pause would keep the game or its sound stopped.
    EXPECT_FALSE(ads->RewardedShowing());
    EXPECT_FALSE(a->IsWaitingForVideo());
    EXPECT_FALSE(b->IsWaitingForVideo());
    EXPECT_FALSE(level->IsPaused());
    EXPECT_FLOAT_EQ(bw::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(bw::AudioSystem::Paused());
}

// Has the signature of a script, so the EarnedVideo row uses it directly and other rows call it as
// their first step.
void Press(RewardedVideos& t) {
    t.A()->OnButtonClicked();
}

INSTANTIATE_TEST_SUITE_P(
    Ads, RewardedOnce,
    ::testing::Values(OnceCase{"EarnedVideo", Press, 1, 0, {true}},
                      OnceCase{"DoublePress",
                               [](RewardedVideos& t) {
                                   // The second click comes before any time has passed, and the
                                   // completed press comes 0.5 seconds into a 1 second video.
                                   // Together the three presses must yield one video and one
                                   // grant.
                                   t.A()->OnButtonClicked();
                                   t.A()->OnButtonClicked();
                                   t.Wait(0.5);
                                   t.A()->OnButtonPressCompleted();
                               },
                               1,
                               0,
                               {true}},
                      // A ground circle refilling while the video plays (nothing pauses in the hub).
                      OnceCase{"RefillingZone",
                               [](RewardedVideos& t) {
                                   // Forty steps of 1/60 second take about 0.67 seconds, less than
                                   // the 1.5 seconds of display, so the repeated presses fall
                                   // within one video instead of starting a second.
                                   for (int i = 0; i < 40; ++i) {
                                       t.A()->OnButtonPressCompleted();
                                       t.Wait(1.0 / 60.0, 1.0 / 60.0);
                                   }
                               },
                               1,
                               0,
                               {true},
                               1.5},
                      OnceCase{"OtherButtonDuringVideo",
                               [](RewardedVideos& t) {
                                   // B is refused while A's video is up and must not be left
                                   // waiting, or A's completion could be granted to B as well.
                                   Press(t);
                                   t.B()->OnButtonPressCompleted();
                                   EXPECT_FALSE(t.B()->IsWaitingForVideo());
                               },
                               1,
                               0,
                               {true}},
                      OnceCase{"UnearnedClose",
                               [](RewardedVideos& t) {
                                   // The video still runs to its end, but without a reward. A
                                   // completion must arrive all the same, carrying false, so that
                                   // the button stops waiting.
                                   bw::Platform::Ads().SetRewardEarned(false);
                                   Press(t);
                               },
                               0,
                               0,
                               {false}},
                      OnceCase{"ClosedFromThePanel",
                               [](RewardedVideos& t) {
                                   // Closing at 0.25 of 1 second comes before the reward is
                                   // earned, so the video completes with false and grants nothing.
                                   Press(t);
                                   t.Wait(0.25);
                                   t.Ads()->GetComponentInChildren<AdPanel>()->Close();
                               },
                               0,
                               0,
                               {false}},
                      OnceCase{"FailedShow",
                               [](RewardedVideos& t) {
                                   // Arms one failure before the press. The attempt was accepted
                                   // and then failed, so it reports false, unlike a press with no
                                   // video available, which reports nothing.
                                   bw::Platform::Ads().FailNextShows(bw::AdFormat::Rewarded, 1);
                                   Press(t);
                               },
                               0,
                               0,
                               {false}},
                      OnceCase{"ClosedAfterFailed",
                               [](RewardedVideos& t) {
                                   Press(t);
                                   // The helper joins its thread, so all three events have been
                                   // raised, in this order, before the script goes on. The failure
                                   // comes ahead of the close and settles the result as false; the
                                   // late close must neither grant nor complete again.
                                   RewardedVideos::FromKitThread([] {
                                       bw::Platform::Ads().OnRewardEarned.Raise("A");
                                       bw::Platform::Ads().OnAdFailedToShow.Raise(bw::AdFormat::Rewarded, "A",
                                                                                  "test");
                                       bw::Platform::Ads().OnAdClosed.Raise(bw::AdFormat::Rewarded, "A");
                                   });
                                   // Gives the events from the other thread time to take effect.
                                   // The kit itself still shows its ad because of the 100 second
                                   // display, so closing it sends one more ending, which must
                                   // change nothing.
                                   t.Wait(0.5);
                                   bw::Platform::Ads().CloseShowingAd();
                               },
                               0,
                               0,
                               {false},
                               100.0,
                               1},  // the reward was counted before the failure ended the video
                      OnceCase{"FailedAfterClosed",
                               [](RewardedVideos& t) {
                                   Press(t);
                                   // The same events with the last two swapped. The close now
                                   // comes first, after the reward, so the video ends as earned
                                   // with one grant, and the later failure must not take it back
                                   // or add a second completion.
                                   RewardedVideos::FromKitThread([] {
                                       bw::Platform::Ads().OnRewardEarned.Raise("A");
                                       bw::Platform::Ads().OnAdClosed.Raise(bw::AdFormat::Rewarded, "A");
                                       bw::Platform::Ads().OnAdFailedToShow.Raise(bw::AdFormat::Rewarded, "A",
                                                                                  "test");
                                   });
                                   t.Wait(0.5);
                                   bw::Platform::Ads().CloseShowingAd();
                               },
                               1,
                               0,
                               {true},
                               100.0},
                      OnceCase{"AnotherButtonsVideo",
                               [](RewardedVideos& t) {
                                   // With no fill, neither of A's presses starts a video. If one
                                   // left A waiting, B's later video would grant A too; the
                                   // expected counts are 0 for A and 1 for B.
                                   bw::Platform::Ads().SetFill(bw::AdFormat::Rewarded, false);
                                   t.Wait(0.25);
                                   t.A()->OnButtonClicked();
                                   t.A()->OnButtonPressCompleted();
                                   bw::Platform::Ads().SetFill(bw::AdFormat::Rewarded, true);
                                   t.Wait(0.5);
                                   t.B()->OnButtonClicked();
                               },
                               0,
                               1,
                               {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedVideos, AnEarnedVideoMovesTheInterstitialPacing) {
    // The level and the saved level of the last video are set before Begin(), so the first timer
    // maximum is worked out from 12 and 0.
    Managers::GameManager::SetActualLevelCurrent(12);
    bw::Prefs::SetInt("LastRVLevel", 0);
    Begin();
    ads->RefreshMaxTimer();
    EXPECT_FLOAT_EQ(ads->ADTimerMax(), 210.0f);
    a->OnButtonClicked();
    // No time has passed since the click, so the pause of game and sound must happen within the
    // call itself.
    EXPECT_TRUE(level->IsPaused());
    EXPECT_TRUE(bw::AudioSystem::Paused());
    Seconds(1.5);
    ASSERT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(ADManager::LastRVLevel, 12);
    EXPECT_EQ(bw::Prefs::GetInt("LastRVLevel", 0), 12);
    // The same level 12 gave 210 while the last video was at level 0. Once the video has moved
    // that to 12, the maximum is 240 without a refresh call from the test.
    EXPECT_FLOAT_EQ(ads->ADTimerMax(), 240.0f);
    const auto sent = Analytics("ad");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["action"], "Show");
    EXPECT_EQ(sent[0]["adType"], "RewardedVideo");
    EXPECT_EQ(sent[0]["placement"], "A");
    // The remote default of "I_RV_COOLDOWN_RV" is 0: the countdown has run out.
    EXPECT_LE(ads->ADTimer(), 0.0f);
}

TEST_F(RewardedVideos, AnUnearnedVideoLeavesThePacingAlone) {
    Begin();
    const float timer = ads->ADTimer();
    bw::Platform::Ads().SetRewardEarned(false);
    a->OnButtonClicked();
    Seconds(1.5);
    ASSERT_EQ(completions, std::vector<bool>{false});
    EXPECT_EQ(ADManager::LastRVLevel, -1);
    // The fallback of -1 tells a stored 0 from a missing key. The timer check below shows that the
    // countdown went on falling and was not raised again by the unearned video.
    EXPECT_EQ(bw::Prefs::GetInt("LastRVLevel", -1), 0);
    EXPECT_LT(ads->ADTimer(), timer);
}

TEST_F(RewardedVideos, NoVideoAvailableStartsNothing) {
    settings.rewardedFill = false;
    Begin();
    // Tries both ways in, the manager's own call and a button press. A refused start must not
    // pause the level, send analytics or report a completion, not even false.
    EXPECT_FALSE(ads->TryPlayRewardedVideo("A"));
    a->OnButtonPressCompleted();
    Seconds(1.0);
    EXPECT_FALSE(level->IsPaused());
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(Analytics("ad").empty());
}

TEST_F(RewardedVideos, APressWhileAnInterstitialShowsIsRefused) {
    Begin();
    ads->DebugForceInterstitial();
    ASSERT_TRUE(ads->InterstitialShowing());
    // The press is refused, not queued: once the interstitial has gone, no rewarded video may
    // follow it.
    a->OnButtonClicked();
    EXPECT_FALSE(a->IsWaitingForVideo());
    Seconds(1.5);
    EXPECT_FALSE(ads->InterstitialShowing());
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(grantsA, 0);
    EXPECT_FALSE(level->IsPaused());
}

TEST_F(RewardedVideos, TheGrantMayDestroyItsButton) {
    Begin();
    // Destroys the button from inside its own completion event, while the button is still handling
    // it. B's video afterwards shows that the manager still works and no longer reaches A; the
    // counters belong to the fixture and stay readable.
    auto destroy = a->OnADViewCompleted.Subscribe([this] { bw::Object::Destroy(a->gameObject()); });
    a->OnButtonClicked();
    Seconds(1.5);
    EXPECT_EQ(grantsA, 1);
    b->OnButtonClicked();
    Seconds(1.5);
    EXPECT_EQ(grantsA, 1);
    EXPECT_EQ(grantsB, 1);
}

TEST_F(RewardedVideos, TheLayerDiesWithAVideoShowingAndNothingReachesIt) {
    settings.displaySeconds = 5.0;
    Begin();
    a->OnButtonClicked();
    ASSERT_TRUE(level->IsPaused());
    bw::Object::Destroy(ads->gameObject());
    // Runs a frame so that the destruction takes effect before the subscriber counts are read. No
    // close event will arrive to lift the pause, so the dying manager has to lift it itself.
    Frames(1);
    EXPECT_EQ(bw::Platform::Ads().OnAdClosed.SubscriberCount(), 0u);
    EXPECT_EQ(bw::Platform::Ads().OnRewardEarned.SubscriberCount(), 0u);
    EXPECT_FALSE(level->IsPaused());
    // Six seconds outlast the 5 second display, so the kit's ad ends while nobody is subscribed.
    Seconds(6.0);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(grantsA, 0);
}

TEST_F(RewardedVideos, ThePanelShowsTheVideoWithItsCountdown) {
    settings.displaySeconds = 3.0;
    Begin();
    auto* panel = ads->GetComponentInChildren<AdPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    a->OnButtonClicked();
    Seconds(0.5);
    EXPECT_TRUE(panel->IsShown());
    // The countdown rounds up: about 2.5 of 3 seconds are left here, shown as "3", and about 1
    // second after the next wait, shown as "1".
    EXPECT_EQ(panel->CountdownText(), "3");
    Seconds(1.5);
    EXPECT_EQ(panel->CountdownText(), "1");
    Seconds(1.5);
    EXPECT_FALSE(panel->IsShown());
}

class RewardedButtons : public RewardedVideos {
protected:
    // The object stays inactive until all currencies are assigned, so the manager becomes active
    // fully set up. Call this before Begin(), so the buttons find the tickets when they are
    // created.
    void WithTickets(float count) {
        tickets = std::make_shared<ScriptableCurrency>();
        tickets->SaveString = "ADTicketsAmount";
        auto* go = bw::GameObject::Create("Currencies");
        go->SetActive(false);
        auto* currencies = go->AddComponent<Managers::CurrencyManager>();
        auto make = [](const char* name) {
            auto c = std::make_shared<ScriptableCurrency>();
            c->SaveString = std::string(name) + "Amount";
            return c;
        };
        currencies->SetCash(make("Cash"));
        currencies->SetGems(make("Gems"));
        currencies->SetSkulls(make("Skulls"));
        currencies->SetBossSkulls(make("BossSkulls"));
        currencies->SetSkullCoins(make("SkullCoins"));
        currencies->SetKeys(make("Keys"));
        currencies->SetADTickets(tickets);
        currencies->SetAllArmorTickets({make("HelmTickets")});
        go->SetActive(true);
        tickets->SetValue(count);
    }
    // Shared with the currency manager, so the test reads the same balance that the buttons spend.
    std::shared_ptr<ScriptableCurrency> tickets;
};

TEST_F(RewardedButtons, TicketsReplaceTheVideoOneEachAndWarnAtTheLast) {
    WithTickets(3);
    Begin();
    auto* ticketLook = bw::GameObject::Create("Ticket");
    auto* videoLook = bw::GameObject::Create("Video");
    a->ticketParent = ticketLook;
    a->playLoadParent = videoLook;
    // The two looks were assigned after the button was set up, so the test applies their states by
    // hand. After the last ticket they must swap without such a call.
    a->RefreshActivateStates();
    EXPECT_TRUE(ticketLook->ActiveSelf());
    EXPECT_FALSE(videoLook->ActiveSelf());
    // A ticket grants within the click and no video shows: 3 tickets become 2 with one grant. Two
    // more clicks in the same instant reach 0 tickets and three grants.
    a->OnButtonClicked();
    EXPECT_EQ(grantsA, 1);
    EXPECT_FLOAT_EQ(tickets->Value(), 2.0f);
    EXPECT_FALSE(ads->RewardedShowing());
    EXPECT_FALSE(bw::Prefs::HasKey("TicketWarning"));
    a->OnButtonClicked();
    a->OnButtonClicked();
    EXPECT_EQ(grantsA, 3);
    EXPECT_FLOAT_EQ(tickets->Value(), 0.0f);
    EXPECT_FLOAT_EQ(bw::Prefs::GetFloat("ADTicketsAmount", -1), 0.0f);
    EXPECT_EQ(bw::Prefs::GetInt("TicketWarning", 0), 1);
    EXPECT_FALSE(ticketLook->ActiveSelf());
    EXPECT_TRUE(videoLook->ActiveSelf());
    // Without tickets the next press plays a video.
    a->OnButtonClicked();
    EXPECT_TRUE(a->IsWaitingForVideo());
    Seconds(1.5);
    EXPECT_EQ(grantsA, 4);
    EXPECT_TRUE(completions == std::vector<bool>{true});
}

struct ClickCase {
    const char* name;
    bool online;
    bool fill;
    bool guardRunOut;
    int noInternet;
    int noAD;
    bool plays;
    Status status;
};
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedClicks : public RewardedVideos, public ::testing::WithParamInterface<ClickCase> {};

// Builds the scene by hand instead of through Begin(), because reachability must be set between
// starting the kits and creating the manager, and the wait differs per case.
TEST_P(RewardedClicks, AClickPlaysOrSaysWhyNot) {
    const ClickCase& c = GetParam();
    settings.rewardedFill = c.fill;
    StartKits();
    bw::Platform::Network().SetReachable(c.online);
    ads = MakeAdManager();
    a = MakeButton("A", grantsA);
    int noInternet = 0, noAD = 0;
    auto s1 = a->OnADAttempedWhenNoInternet.Subscribe([&] { ++noInternet; });
    auto s2 = a->OnADAttempedWhenNoAD.Subscribe([&] { ++noAD; });
    // Begin() counts on the click guard being over after 0.5 seconds, so 0.25 falls inside it and
    // 0.75 beyond it. The status is read before the click, which could change it.
    Seconds(c.guardRunOut ? 0.75 : 0.25);
    EXPECT_EQ(a->ButtonStatus(), c.status);
    a->OnButtonClicked();
    EXPECT_EQ(noInternet, c.noInternet);
    EXPECT_EQ(noAD, c.noAD);
    EXPECT_EQ(a->IsWaitingForVideo(), c.plays);
    EXPECT_EQ(ads->RewardedShowing(), c.plays);
}

// Within the guard a click is dropped silently, although the status is already Rewarded. Offline
// has no video either, yet raises just the no-internet event: the missing connection takes
// precedence.
INSTANTIATE_TEST_SUITE_P(
    Ads, RewardedClicks,
    ::testing::Values(ClickCase{"Ready", true, true, true, 0, 0, true, Status::Rewarded},
                      ClickCase{"WithinClickGuard", true, true, false, 0, 0, false, Status::Rewarded},
                      ClickCase{"OnlineNoVideo", true, false, true, 0, 1, false, Status::WaitingRewarded},
                      ClickCase{"Offline", false, false, true, 1, 0, false, Status::NoConnection}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Brackwater::test
