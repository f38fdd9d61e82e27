/*
 * Drives timers through a TimerManager and checks them from three sides: the live objects, the
 * events they raise and the keys they leave in Prefs. Time is moved by shifting the wall clock,
 * not by waiting, so a test adds a timer, passes time, runs frames so that the manager ticks, and
 * then reads the results. Restart stands for closing and reopening the app, after which a new
 * manager has to rebuild its timers from what Prefs holds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/WallClock.h"
#include "engine/store/Prefs.h"
#include "game/core/IndividualTimer.h"
#include "game/core/TimerManager.h"
#include "tests/engine/store/StoreTestFiles.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {
namespace {

using Managers::IndividualTimer;
using Managers::TimerManager;
using TimerPtr = std::shared_ptr<IndividualTimer>;

// Serves both ways: as the tolerance when spans are compared, and as the extra passed to PassTime
// so that a timer is surely beyond its end.
constexpr double kSlack = 2.0;  // seconds of real time a test may take between two clock reads

// What one timer raised, in order: "elapsed" or "span <seconds>".
struct Recorder {
    std::vector<std::string> events;
    std::vector<double> spans;
    bw::Subscription elapsed, span;

    // The handlers capture this, so a Recorder must not be copied or moved once it listens. A span
    // above zero is logged apart from one at or below zero, which lets a test compare the whole
    // order of events as plain text and check the exact seconds separately in spans.
    void Listen(IndividualTimer& timer) {
        elapsed = timer.OnTimerElapsed.Subscribe([this](IndividualTimer&) { events.push_back("elapsed"); });
        span = timer.OnTimeSpanChanged.Subscribe([this](double s) {
            events.push_back(s > 0 ? "span" : "span<=0");
            spans.push_back(s);
        });
    }
};

class Timers : public ServicesTest {
protected:
    TimerManager* StartManager() { return bw::GameObject::Create("Timers")->AddComponent<TimerManager>(); }

    // AddTimer both registers and starts the timer, so it runs from here on without another call.
    // The returned pointer is the registered object itself, which lets tests compare it with what
    // a lookup gives back.
    TimerPtr Add(TimerManager* manager, const std::string& tag, int seconds) {
        auto timer = std::make_shared<IndividualTimer>(tag);
        manager->AddTimer(timer, seconds);
        return timer;
    }

    // Looks in the current instance and not in a manager handed in, so it also works after
    // Restart. The tests read a null result as "no such tag".
    static TimerPtr Find(const std::string& tag) {
        TimerPtr timer;
        TimerManager::Instance()->TryGetTimer(tag, timer);
        return timer;
    }

    // Offsets add up, also across Restart. Nothing is raised here: a timer notices the new time
    // when a later frame ticks it.
    static void PassTime(double seconds) { bw::WallClock::AddOffsetSeconds(seconds); }
};

TEST_F(Timers, StartStoresTheEndOnAWholeSecondAndTheTotal) {
    TimerManager* manager = StartManager();
    // Read before the timer is added, so the stored end may differ from it by slightly more or
    // less than an hour: a start at 12:00:00.4 gives an end of 13:00:00, which is 3599.6 s later.
    const auto before = bw::WallClock::LocalNow();
    TimerPtr gift = Add(manager, "Gift", 3600);

    const std::string end = bw::Prefs::GetString("LastConfirmedDateTime_Gift");
    bw::WallClock::TimePoint parsed;
    ASSERT_TRUE(bw::WallClock::TryParseDateTime(end, parsed));
    EXPECT_NEAR(std::chrono::duration<double>(parsed - before).count(), 3600.0, kSlack);
    EXPECT_EQ(bw::Prefs::GetInt("LastConfirmedDateTime_Gift_Total"), 3600);
    EXPECT_EQ(bw::Prefs::GetString("LastConfirmedDateTime_Gift_LastPayout"), end);
    EXPECT_TRUE(gift->IsTimerRunning());
    // The end is cut to its second, so up to one second is lost, never gained.
    EXPECT_LE(gift->CurrentTimeSpan(), 3600.0);
    EXPECT_GT(gift->CurrentTimeSpan(), 3600.0 - kSlack);

    // The slot record is what a later run scans for. The end time lies under keys built from the
    // tag, so the record must hold the tag to lead there.
    auto record = nlohmann::json::parse(bw::Prefs::GetString("MetaSave_0"));
    EXPECT_EQ(record["TimeTag"], "Gift");
    EXPECT_EQ(record["MetaSaveKey"], 0);
    EXPECT_EQ(record["TotalTimeInSeconds"], 3600);
    EXPECT_EQ(manager->NextFreeSlot(), 1);
}

TEST_F(Timers, RunWhileTheAppIsClosed) {
    TimerManager* manager = StartManager();
    Add(manager, "Gift", 3600);
    Add(manager, "Shop", 7200);
    Frames(3);

    Restart();
    PassTime(1800);
    StartManager();
    ASSERT_EQ(TimerManager::Instance()->AllActiveTimers().size(), 2u);
    TimerPtr gift = Find("Gift");
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->IsTimerRunning());
    EXPECT_NEAR(gift->GetCurrentSpanSeconds(), 1800.0, kSlack);

    // Past its end while closed: restored stopped, elapsed, and silent.
    Restart();
    // Together with the 1800 s before, the clock is now 5400 s past the start: 1800 s beyond
    // Gift's end and 1800 s short of Shop's.
    PassTime(3600);
    StartManager();
    gift = Find("Gift");
    TimerPtr shop = Find("Shop");
    ASSERT_TRUE(gift && shop);
    // Listening starts before the first frame of this run, so an elapsed event raised by a tick
    // for the already finished Gift would be caught.
    Recorder giftEvents, shopEvents;
    giftEvents.Listen(*gift);
    shopEvents.Listen(*shop);
    int managerElapsed = 0;
    auto sub =
        TimerManager::Instance()->OnTimerElapsed.Subscribe([&](IndividualTimer&) { ++managerElapsed; });
    Frames(2);
    EXPECT_FALSE(gift->IsTimerRunning());
    EXPECT_TRUE(gift->HasTimeElapsed());
    EXPECT_TRUE(giftEvents.events.empty());
    EXPECT_EQ(shopEvents.events, (std::vector<std::string>{"span", "span"}));
    EXPECT_NEAR(shopEvents.spans.back(), 1800.0, kSlack);

    // Shop runs out in this run: the elapsed event first, then a last span event, then silence.
    PassTime(1800 + kSlack);
    // Three frames add just two events: both come from the tick that finds the end passed, and
    // later ticks add none.
    Frames(3);
    EXPECT_EQ(shopEvents.events, (std::vector<std::string>{"span", "span", "elapsed", "span<=0"}));
    EXPECT_EQ(managerElapsed, 1);
    // Running out erases the end and the total, but the last payout stays stored for the tag.
    EXPECT_FALSE(bw::Prefs::HasKey("LastConfirmedDateTime_Shop"));
    EXPECT_FALSE(bw::Prefs::HasKey("LastConfirmedDateTime_Shop_Total"));
    EXPECT_TRUE(bw::Prefs::HasKey("LastConfirmedDateTime_Shop_LastPayout"));
}

TEST_F(Timers, DeletedFromItsOwnEventLeavesAfterTheTickAndStaysReadable) {
    TimerManager* manager = StartManager();
    TimerPtr first = Add(manager, "First", 600);
    TimerPtr gift = Add(manager, "Gift", 60);
    TimerPtr last = Add(manager, "Last", 600);
    Recorder firstEvents, lastEvents;
    firstEvents.Listen(*first);
    lastEvents.Listen(*last);
    Frames(1);
    // Drops what the first frame raised, so the counts below belong to the single tick in which
    // Gift runs out.
    firstEvents.events.clear();
    lastEvents.events.clear();

    // As the gift station does: on elapse, let go of the timer and delete it, and another with it.
    bool readableInHandler = false;
    // Keeps the timer alive for the checks at the end: the handler removes it from the manager and
    // resets gift, so no other pointer in this test would own it.
    TimerPtr holder = gift;
    auto sub = gift->OnTimerElapsed.Subscribe([&](IndividualTimer& t) {
        manager->DeleteTimer(t.TimeTag());
        manager->DeleteTimer("First");
        gift.reset();
        readableInHandler = t.TimeTag() == "Gift";
    });
    PassTime(60 + kSlack);
    Frames(1);

    EXPECT_TRUE(readableInHandler);
    EXPECT_EQ(lastEvents.events.size(), 1u);  // each remaining timer ticks once
    // First was registered before Gift, yet Gift's handler can still delete it before it ticks.
    // This holds because the walk goes from the last registered timer to the first; a forward walk
    // would have ticked First already.
    EXPECT_TRUE(firstEvents.events.empty());  // deleted before its turn in the walk
    ASSERT_EQ(manager->AllActiveTimers().size(), 1u);
    EXPECT_EQ(manager->AllActiveTimers()[0], last);
    EXPECT_FALSE(manager->TryGetTimer("Gift", gift));
    EXPECT_EQ(holder->TimeTag(), "Gift");
    EXPECT_FALSE(holder->IsTimerRunning());
    // Written to the file at once, not at the end of the frame.
    auto rows = bw::test::FileRows(storePath_);
    EXPECT_EQ(rows["MetaSave_0"], "DELETED");
    EXPECT_EQ(rows["MetaSave_1"], "DELETED");

    // Deleted slots are never reused: the next timer takes the slot after the last one used.
    Restart();
    TimerManager* next = StartManager();
    // The scan has to pass over the two deleted slots, 0 and 1, to reach Last in slot 2. If it
    // stopped at the first deleted slot, Last would be lost.
    EXPECT_EQ(next->AllActiveTimers().size(), 1u);
    EXPECT_EQ(next->NextFreeSlot(), 3);
    TimerPtr again = Add(next, "Gift", 60);
    EXPECT_EQ(again->MetaSaveKey(), 3);
    EXPECT_EQ(nlohmann::json::parse(bw::Prefs::GetString("MetaSave_3"))["TimeTag"], "Gift");
}

TEST_F(Timers, ANewWaitStartedFromTheElapsedEventKeepsItsKeys) {
    TimerManager* manager = StartManager();
    TimerPtr old = Add(manager, "ChallengeKey", 60);
    TimerPtr fresh;
    // The new timer has the same tag and therefore the same Prefs keys as the old one, which is
    // still inside its own tick. If the old timer erased its end and total after raising the
    // event, it would wipe the keys of the new wait.
    auto sub = old->OnTimerElapsed.Subscribe([&](IndividualTimer& t) {
        manager->DeleteTimer(t.TimeTag());
        fresh = Add(manager, "ChallengeKey", 600);
    });
    PassTime(60 + kSlack);
    // The second frame gives anything put off by the first tick a chance to run before the keys
    // are checked.
    Frames(2);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(Find("ChallengeKey"), fresh);
    EXPECT_EQ(bw::Prefs::GetInt("LastConfirmedDateTime_ChallengeKey_Total"), 600);

    Restart();
    StartManager();
    TimerPtr restored = Find("ChallengeKey");
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->IsTimerRunning());
    // The restored timer knows its end from Prefs alone, so a span near 600 shows that the new
    // end, and not just the total, survived.
    EXPECT_NEAR(restored->GetCurrentSpanSeconds(), 600.0, kSlack);
}

TEST_F(Timers, SameTagReachesTheFirstRegistered) {
    TimerManager* manager = StartManager();
    TimerPtr a = Add(manager, "Key", 100);
    TimerPtr b = Add(manager, "Key", 200);
    EXPECT_EQ(Find("Key"), a);
    // One call removes one timer, the first match. The second with the same tag then becomes the
    // one a lookup reaches.
    manager->DeleteTimer("Key");
    EXPECT_EQ(Find("Key"), b);
    manager->DeleteTimer("Nobody");  // nothing happens
    EXPECT_EQ(manager->AllActiveTimers().size(), 1u);
}

TEST_F(Timers, SubtractingHoursEndsTheWait) {
    TimerManager* manager = StartManager();
    TimerPtr wait = Add(manager, "Wait", 7200);
    Recorder events;
    events.Listen(*wait);
    // Four hours off a wait of two: 7200 - 14400 = -7200 s, so the span goes below zero and is not
    // held at it.
    wait->SubtractHours(4);
    EXPECT_EQ(bw::Prefs::GetString("LastConfirmedDateTime_Wait_Subtracted"), "-04:00:00");
    Frames(1);
    EXPECT_EQ(events.events, (std::vector<std::string>{"elapsed", "span<=0"}));
    EXPECT_NEAR(events.spans.back(), -7200.0, kSlack);

    // An ad that takes 999,999 hours off: far past 32 bits of seconds, and it still ends the wait.
    TimerPtr skip = Add(manager, "Skip", 3600);
    skip->SubtractHours(999999);
    // 41,666 days are 999,984 hours, which leaves 15 of the 999,999. The minus sign stands before
    // the days.
    EXPECT_EQ(bw::Prefs::GetString("LastConfirmedDateTime_Skip_Subtracted"), "-41666.15:00:00");
    EXPECT_TRUE(skip->HasTimeElapsed());
    EXPECT_NEAR(skip->GetCurrentSpanSeconds(), 3600.0 - 999999.0 * 3600.0, kSlack);

    bw::LogCapture log;
    // This comes on top of the hours already taken off. A sum that wrapped round would turn into
    // added time and start the wait again, so the total must stop at the limit on the negative
    // side.
    skip->SubtractHours(INT_MAX);
    EXPECT_TRUE(
        log.HasError("IndividualTimer \"Skip\": SubtractHours(2147483647) goes past the longest time "
                     "span; clamped"));
    EXPECT_TRUE(skip->HasTimeElapsed());
}

TEST_F(Timers, UnreadableStoredTextsFallBack) {
    // Slot 0 good, 1 not JSON, 2 without a tag, 3 good: the bad ones are skipped, the scan goes on.
    bw::Prefs::SetString("MetaSave_0", R"({"TimeTag":"Broken"})");
    bw::Prefs::SetString("MetaSave_1", "{not json");
    bw::Prefs::SetString("MetaSave_2", R"({"MetaSaveKey":2})");
    bw::Prefs::SetString("MetaSave_3", R"({"TimeTag":"Fine","HasTimerNotificationCleared":true})");
    bw::Prefs::SetString("LastConfirmedDateTime_Broken", "13/45/2026 99:00:00");
    bw::Prefs::SetString("LastConfirmedDateTime_Broken_Subtracted", "soon");
    // Number parsers such as strtof accept "nan" as a value, so it must be turned down by its
    // value and not just by a failed parse.
    bw::Prefs::SetString("LastConfirmedDateTime_Broken_SpeedUp", "nan");
    bw::Prefs::SetString("LastConfirmedDateTime_Broken_LastPayout", "yesterday");
    // A year the clock cannot hold must not read as some other date.
    bw::Prefs::SetString("LastConfirmedDateTime_Fine", "12/31/9999 23:59:59");

    bw::LogCapture log;
    TimerManager* manager = StartManager();
    // Just the two unreadable slots are logged. The bad dates, the bad subtraction and the bad
    // speed-up of Broken and Fine fall back without an error.
    EXPECT_EQ(log.CountErrors(), 2);
    EXPECT_TRUE(log.HasErrorContaining("TimerManager: the timer in MetaSave_1 cannot be read"));
    EXPECT_TRUE(log.HasErrorContaining("TimerManager: the timer in MetaSave_2 cannot be read"));
    // Unreadable slots keep their numbers, so a new timer goes behind them and does not overwrite
    // what they hold.
    EXPECT_EQ(manager->NextFreeSlot(), 4);
    ASSERT_EQ(manager->AllActiveTimers().size(), 2u);

    // The fallback for an unusable date. It lies in the past, so such a timer counts as elapsed
    // and not as running.
    const auto jan2000 = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};
    for (const TimerPtr& timer : manager->AllActiveTimers()) {
        EXPECT_EQ(timer->LastDateTime(), jan2000) << timer->TimeTag();
        EXPECT_EQ(timer->TimeSubtracted().Ticks(), 0);
        EXPECT_EQ(timer->TimerSpeedUp(), 0.0f);
        EXPECT_FALSE(timer->IsTimerRunning());
        EXPECT_TRUE(timer->HasTimeElapsed());
    }
    EXPECT_EQ(Find("Broken")->LastPayoutTime(), jan2000);
    EXPECT_TRUE(Find("Fine")->HasTimerNotificationCleared());
}

TEST_F(Timers, BadCallsAreRefused) {
    TimerManager* manager = StartManager();
    bw::LogCapture log;
    manager->AddTimer(nullptr, 10);
    TimerPtr once = Add(manager, "Once", 10);
    manager->AddTimer(once, 10);
    EXPECT_TRUE(log.HasError("TimerManager.AddTimer: no timer given; nothing registered"));
    EXPECT_TRUE(
        log.HasError("TimerManager.AddTimer: the timer \"Once\" is already registered in MetaSave_0; not "
                     "added again"));
    EXPECT_EQ(manager->AllActiveTimers().size(), 1u);
    // Three AddTimer calls used one slot: neither the null timer nor the second registration of
    // the same object takes a number.
    EXPECT_EQ(manager->NextFreeSlot(), 1);
}

TEST_F(Timers, DisplayTexts) {
    // The fields full and simple are the expected results of GetDisplayString and
    // GetDisplayStringSimple for the same seconds; force is passed to both and asks for the
    // smaller or leading parts that are otherwise left out.
    struct Case {
        double seconds;
        bool force;
        const char* full;
        const char* simple;
    };
    // Short waits round in the full text and are cut in the simple one: 59.9 gives "60sec" but
    // "59s". Negative times go down to the next whole second, so -7200.5 becomes 7201 s below
    // zero, "-2:00:01", while the full text of -0.001 still rounds to "0sec". The full text never
    // turns hours into days: 90061 s is "25:01:01", where the simple one starts with "1d 1h".
    const Case cases[] = {
        {0, false, "0sec", "0s"},
        {45.4, false, "45sec", "45s"},
        {59.9, false, "60sec", "59s"},
        {60, false, "60sec", "1m 0s"},
        {61, false, "1:01", "1m 1s"},
        {125, false, "2:05", "2m 5s"},
        // Every part from the same whole second: never "1h 59m" or "0:00" around the hour.
        {3599.9999, false, "59:59", "59m 59s"},
        {3600, false, "1:00:00", "1h 0m"},
        {3601, false, "1:00:01", "1h 0m"},
        {3725, false, "1:02:05", "1h 2m"},
        {86400, false, "24:00:00", "1d 0h"},
        {90061, false, "25:01:01", "1d 1h"},
        {3600000, false, "1,000:00:00", "41d 16h"},
        {30, true, "0:00:30", "30s"},
        {3661, true, "1:01:01", "1h 1m 1s"},
        {90061, true, "25:01:01", "1d 1h 1m 1s"},
        {-0.001, false, "0sec", "-1s"},
        {-7200.5, true, "-2:00:01", "-2h 0m 1s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IndividualTimer::GetDisplayString(c.seconds, c.force), c.full) << c.seconds;
        EXPECT_EQ(IndividualTimer::GetDisplayStringSimple(c.seconds, c.force), c.simple) << c.seconds;
    }
}

TEST_F(Timers, SpeedUpSkipsAShareOfTheDurationAndCanGiveItBack) {
    TimerManager* manager = StartManager();
    TimerPtr timer = Add(manager, "Refinery", 1000);
    std::vector<float> raised;
    auto sub = timer->OnSpeedUpChanged.Subscribe([&](float v) { raised.push_back(v); });
    // The share is taken of the full duration: 0.5 x 1000 takes off 500 s.
    timer->SetSpeedUp01(0.5f);
    EXPECT_NEAR(timer->GetCurrentSpanSeconds(), 500.0, kSlack);
    // A new share replaces the old one and does not add to it. 250 s are now taken off in place of
    // 500, so the span grows from 500 to 750.
    timer->SetSpeedUp01(0.25f);
    EXPECT_NEAR(timer->GetCurrentSpanSeconds(), 750.0, kSlack);
    // Shares above 1 are held at 1, which is also the value the event and the stored text carry.
    timer->SetSpeedUp01(7.0f);
    EXPECT_NEAR(timer->GetCurrentSpanSeconds(), 0.0, kSlack);
    EXPECT_EQ(raised, (std::vector<float>{0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(bw::Prefs::GetString("LastConfirmedDateTime_Refinery_SpeedUp"), "1");
    // The speed-up is kept in the same stored amount that SubtractHours uses, and only its latest
    // share counts: 1000 s are 16 minutes and 40 seconds.
    EXPECT_EQ(bw::Prefs::GetString("LastConfirmedDateTime_Refinery_Subtracted"), "-00:16:40");
}

}  // namespace
}  // namespace Brackwater::test
