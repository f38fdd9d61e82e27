/*
 * Drives GiftManager through its slots, its opening wait and its level-end roll, and checks the
 * strings and counters left in Prefs as well as the events raised. The fixture owns five
 * definitions, g0 to g4, with rarity values 0 to 4. Start puts a TimerManager and then a
 * GiftManager into the scene, so whatever a test writes to Prefs before Start acts as a save to be
 * loaded. Moving the wall clock's offset takes the place of waiting out the 600 seconds of a gift.
 * The threshold test needs no scene, since it calls a static function.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/WallClock.h"
#include "engine/store/Prefs.h"
#include "game/core/IndividualTimer.h"
#include "game/core/TimerManager.h"
#include "game/items/GiftManager.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Managers {
namespace {
using GeneralGameplay::ScriptableGift;
using ItemRarity = GeneralGameplay::ScriptableWeapon::ItemRarity;

class Gifts : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            auto gift = std::make_shared<ScriptableGift>();
            gift->ID = "g" + std::to_string(i);
            gift->TimerInSeconds = 600;
            gift->Rarity = static_cast<ItemRarity>(i);
            gifts_.push_back(gift);
        }
    }
    // The timer service is created first because the manager's openings are registered there. The
    // definitions go in after AddComponent but before the frame runs, so the manager has its list
    // by the time that frame ends and the test gets the pointer.
    GiftManager* Start() {
        bw::GameObject::Create("TimerManager")->AddComponent<TimerManager>();
        auto* m = bw::GameObject::Create("GiftManager")->AddComponent<GiftManager>();
        for (const auto& g : gifts_) {
            bw::AssetRef<ScriptableGift> ref;
            ref.SetRaw(g);
            m->allGifts.push_back(ref);
        }
        Frames(1);
        return m;
    }
    int TimersTagged(const char* tag) {
        int n = 0;
        // Each comparison gives a bool, which adds 0 or 1 to the count.
        for (const auto& t : TimerManager::Instance()->AllActiveTimers()) n += t->TimeTag() == tag;
        return n;
    }
    // Shared ownership keeps the definitions alive across Restart, so a second manager is given
    // the same objects and the tests can compare raw pointers.
    std::vector<std::shared_ptr<ScriptableGift>> gifts_;
};

TEST_F(Gifts, SlotsFillLowestFirstAndStoreInSlotOrder) {
    // Two of the five entries can be used: nope matches no definition, slot 7 does not exist, and
    // the last g1 has no slot number.
    bw::Prefs::SetString("Gifts", "g0,0|g2,2|nope,1|g1,7|g1");
    GiftManager* m = Start();
    EXPECT_EQ(m->NumberOwnedGift(), 2);
    // Loading leaves the saved text as it was, unusable entries included. The first successful add
    // below rewrites it from the slots, which drops them.
    EXPECT_EQ(bw::Prefs::GetString("Gifts", ""), "g0,0|g2,2|nope,1|g1,7|g1");
    std::vector<int> slots;
    bw::Subscription s =
        m->OnGiftChanged.Subscribe([&](ScriptableGift*, int slot) { slots.push_back(slot); });
    // Slots 0 and 2 are taken, so g1 goes into slot 1 and is stored between the other two,
    // although it was added last.
    EXPECT_TRUE(m->TryAddGift(gifts_[1].get()));
    EXPECT_EQ(slots, std::vector<int>{1});
    EXPECT_EQ(bw::Prefs::GetString("Gifts", ""), "g0,0|g1,1|g2,2");
    EXPECT_EQ(bw::Prefs::GetInt("NiceGiftGotten", 0), 1);
    // All three slots are now full. A refused gift must not raise the counter of its rarity
    // either.
    EXPECT_FALSE(m->TryAddGift(gifts_[3].get()));
    EXPECT_EQ(bw::Prefs::GetInt("EpicGiftGotten", 0), 0);
}

TEST_F(Gifts, ActiveGiftTexts) {
    GiftManager* m = Start();
    struct Case {
        const char* text;
        bool ok;
        const char* id;
        int index;
    };
    // The ID is handed back once the text splits into exactly two parts, even when the slot is
    // then refused: "g1,7" gives g1 with -1 and false. Callers must therefore go by the returned
    // bool, not by the ID.
    for (const Case c :
         {Case{"g1,2", true, "g1", 2}, Case{"g1", false, "", -1}, Case{"g1,7", false, "g1", -1},
          Case{"g1,x", false, "g1", -1}, Case{"a,1,2", false, "", -1}, Case{"", false, "", -1}}) {
        bw::Prefs::SetString("ActiveGift", c.text);
        // Both outputs start with values no case expects, so a call that left one of them
        // untouched would fail the test.
        std::string id = "junk";
        int index = 99;
        EXPECT_EQ(m->TryGetActivePresentID(id, index), c.ok) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
        EXPECT_EQ(index, c.index) << c.text;
    }
}

TEST_F(Gifts, OpeningWaitsSurvivesRestartAndClaims) {
    GiftManager* m = Start();
    ASSERT_TRUE(m->TryAddGift(gifts_[2].get()));
    ASSERT_TRUE(m->TryStartNewGift(gifts_[2].get(), 0));
    // The 600 second wait has just begun, so a second start is refused; an elapsed timer does not
    // block one, as NewOpeningReplacesAnElapsedTimer shows.
    EXPECT_FALSE(m->TryStartNewGift(gifts_[2].get(), 0));
    EXPECT_EQ(bw::Prefs::GetInt("GiftOnCheckpoint", 0), 2);
    EXPECT_EQ(bw::Prefs::GetString("ActiveGift", ""), "g2,0");
    EXPECT_EQ(bw::Prefs::GetInt("RareGiftStarted", 0), 1);

    // The manager from before must not be used past this point. The new one learns of the opening
    // from what was saved.
    Restart();
    // One second past the wait, set before the manager loads, as if the time had run out while the
    // game was closed.
    bw::WallClock::SetOffsetSeconds(601);
    m = Start();
    ASSERT_NE(m->CurrentTimer(), nullptr);
    EXPECT_TRUE(m->CurrentTimer()->HasTimeElapsed());
    // An elapsed timer does not claim the gift by itself; the slot stays filled until
    // ClearActiveGift.
    EXPECT_EQ(m->NumberOwnedGift(), 1);
    ScriptableGift* active = nullptr;
    int index = -1;
    EXPECT_TRUE(m->TryGetActivePresent(active, index));
    EXPECT_EQ(active, gifts_[2].get());
    EXPECT_TRUE(m->IsActivePresent("g2", 0));

    // A subscriber that lets go of its timer while told of the change.
    std::shared_ptr<IndividualTimer> held = m->CurrentTimer();
    bool cleared = false;
    bw::Subscription s = m->OnTimerChanged.Subscribe([&](IndividualTimer* t) {
        cleared = t == nullptr;
        held.reset();
    });
    m->ClearActiveGift();
    EXPECT_TRUE(cleared);
    EXPECT_EQ(m->NumberOwnedGift(), 0);
    EXPECT_FALSE(bw::Prefs::HasKey("ActiveGift"));
    // The fallback x would come back if the key were gone, so claiming keeps the Gifts key while
    // it removes ActiveGift.
    EXPECT_EQ(bw::Prefs::GetString("Gifts", "x"), "");
    Frames(1);
    EXPECT_EQ(TimersTagged("GiftOpen"), 0);
}

// The claim tells its subscribers in order: the slot empties, the manager lets go of the timer, and only
// then is the timer gone from the registry, so no subscriber is ever handed a timer that was deleted.
TEST_F(Gifts, TheClaimNeverShowsASubscriberADeletedTimer) {
    GiftManager* m = Start();
    ASSERT_TRUE(m->TryAddGift(gifts_[1].get()));
    ASSERT_TRUE(m->TryAddGift(gifts_[3].get()));
    ASSERT_TRUE(m->TryStartNewGift(gifts_[3].get(), 1));
    bw::WallClock::SetOffsetSeconds(700);
    Frames(1);
    std::vector<std::string> seen;
    // What a subscriber finds when it asks the manager and the registry about the wait.
    auto look = [&](const std::string& event) {
        std::shared_ptr<IndividualTimer> registered;
        const bool inRegistry = TimerManager::Instance()->TryGetTimer("GiftOpen", registered);
        IndividualTimer* held = m->CurrentTimer().get();
        // ADD_FAILURE records the failure and carries on, so the remaining events are still
        // collected for the comparison below.
        if (held && !inRegistry) ADD_FAILURE() << event << " sees a timer the registry deleted";
        seen.push_back(event + (held ? ", holding the timer" : ""));
    };
    bw::Subscription a = m->OnGiftChanged.Subscribe([&](ScriptableGift* g, int slot) {
        look("gift " + std::string(g ? g->ID : "none") + " " + std::to_string(slot));
    });
    bw::Subscription b = m->OnTimerChanged.Subscribe(
        [&](IndividualTimer* t) { look(std::string("timer ") + (t ? "set" : "none")); });
    bw::Subscription c = m->OnOpeningGiftChanged.Subscribe([&](ScriptableGift* g, int slot) {
        look("opening " + std::string(g ? g->ID : "none") + " " + std::to_string(slot));
    });
    m->ClearActiveGift();
    // While slot 1 empties the manager still holds its timer; by the timer event it has let go.
    // The opening event comes last, with no gift and slot -1.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"gift none 1, holding the timer", "timer none", "opening none -1"}));
    Frames(1);
    EXPECT_EQ(TimersTagged("GiftOpen"), 0);
    // The g1 in slot 0 was never opened and stays owned.
    EXPECT_EQ(m->NumberOwnedGift(), 1);
    ScriptableGift* left = nullptr;
    int index = -1;
    EXPECT_FALSE(m->TryGetActivePresent(left, index));
}

TEST_F(Gifts, NewOpeningReplacesAnElapsedTimer) {
    GiftManager* m = Start();
    ASSERT_TRUE(m->TryAddGift(gifts_[0].get()));
    ASSERT_TRUE(m->TryAddGift(gifts_[1].get()));
    ASSERT_TRUE(m->TryStartNewGift(gifts_[0].get(), 0));
    bw::WallClock::SetOffsetSeconds(700);
    // The wait for g0 is over but unclaimed, so g1 may start. The count of one below shows that
    // its timer took the place of the old one rather than joining it.
    ASSERT_TRUE(m->TryStartNewGift(gifts_[1].get(), 1));
    Frames(1);
    EXPECT_EQ(TimersTagged("GiftOpen"), 1);
}

// The thresholds at the worked levels: 6 (f = 0.3), 10 (f = 0.5) and 20 and beyond (f = 1), with a free
// slot and with every slot full; a draw just under a threshold takes the lower gift, one on it the next.
TEST(GiftRoll, LevelFactorMovesTheThresholds) {
    struct Case {
        // The factor f is level / 20, held at 1: 6 / 20 = 0.3, 10 / 20 = 0.5, and level 40 counts
        // as 1.
        int level;
        // Full slots lower the thresholds: at level 40 a draw of 0.3501 gives gift 0 with room,
        // where the first threshold is 0.5, but gift 1 when full, where it is 0.35.
        bool room;
        // Draws sit 0.0001 to either side of a threshold, so float rounding in the threshold
        // cannot change the answer.
        float r;
        int gift;
    } cases[] = {
        // level 6 with room: 0.64, 0.805, 0.92, 0.965
        {6, true, 0.6399f, 0},
        {6, true, 0.6401f, 1},
        {6, true, 0.8049f, 1},
        {6, true, 0.8051f, 2},
        {6, true, 0.9199f, 2},
        {6, true, 0.9201f, 3},
        {6, true, 0.9649f, 3},
        {6, true, 0.9651f, 4},
        // level 10, full: 0.45, 0.675, 0.85, 0.925
        {10, false, 0.4499f, 0},
        {10, false, 0.4501f, 1},
        {10, false, 0.6749f, 1},
        {10, false, 0.6751f, 2},
        {10, false, 0.8499f, 2},
        {10, false, 0.8501f, 3},
        {10, false, 0.9249f, 3},
        {10, false, 0.9251f, 4},
        // level 20 and 40 read the same (f stays 1), with room: 0.5, 0.7, 0.85, 0.93
        {20, true, 0.4999f, 0},
        {40, true, 0.4999f, 0},
        {40, true, 0.5001f, 1},
        {40, true, 0.9299f, 3},
        {40, true, 0.9301f, 4},
        {40, false, 0.3499f, 0},
        {40, false, 0.3501f, 1},
        {40, false, 0.8999f, 3},
        {40, false, 0.9001f, 4},
        // the ends of the draw
        {6, true, 0.0f, 0},
        {6, false, 0.9999f, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GiftManager::GiftIndexForDraw(c.r, c.level, c.room), c.gift)
            << "level " << c.level << (c.room ? " with room" : " full") << ", r " << c.r;
}

TEST_F(Gifts, LevelEndRollGates) {
    GiftManager* m = Start();
    ScriptableGift* gift = nullptr;
    // The two refusals have one cause each: level 5 with the tutorial flag set, then level 6
    // without it. Neither may count as a roll, or the third roll below would not be the third.
    GameManager::SetActualLevelCurrent(5);
    bw::Prefs::SetInt("TutorialGift", 1);
    EXPECT_FALSE(m->TryGetGiftForLevel(gift));
    GameManager::SetActualLevelCurrent(6);
    bw::Prefs::SetInt("TutorialGift", 0);
    EXPECT_FALSE(m->TryGetGiftForLevel(gift));
    EXPECT_EQ(bw::Prefs::GetInt("NumGift", 0), 0);
    bw::Prefs::SetInt("TutorialGift", 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m->TryGetGiftForLevel(gift));
    EXPECT_EQ(gift, gifts_[2].get());  // the third counted roll
    EXPECT_EQ(bw::Prefs::GetInt("NumGift", 0), 3);
}

}  // namespace
}  // namespace Brackwater::Managers
