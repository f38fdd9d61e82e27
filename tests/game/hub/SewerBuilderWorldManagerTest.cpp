/*
 * Exercises the hub's builder manager: how it loads and saves what is still owed on each spot,
 * when it writes, and what it does about the rating prompt and the new marks of weapons. Spots
 * report amounts to the manager, which merges them with the stored records and delays most writes
 * so that a run of payments ends in one. Tests build the manager before its spots, run frames to
 * let loading finish, then compare the raw stored text. Frame counts stand for time at 60 frames a
 * second.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/store/Prefs.h"
#include "game/core/ReviewUtility.h"
#include "game/core/SceneLoadManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/items/WeaponSave.h"
#include "tests/game/hub/HubFixture.h"

namespace Brackwater::test {
namespace {

using Managers::WeaponInventoryManager;

// The pointers are raw and filled by Begin or by the test itself; after Restart or Destroy they
// must be set again before use.
class SewerSave : public HubTest {
protected:
    // The issue's two spots: A (a1 100) and B (b1 50, b2 20); the start routine has run.
    void Begin() {
        manager = MakeManager();
        a = MakeSpot("A", {{"a1", 100}});
        b = MakeSpot("B", {{"b1", 50}, {"b2", 20}});
        Frames(3);
        ASSERT_TRUE(manager->HasLoaded());
    }
    // The fallback text tells a key that was not written from one that holds an empty string.
    static std::string Stored() { return bw::Prefs::GetString(Manager::kSewerSaveKey, "(missing)"); }

    Manager* manager = nullptr;
    Spot* a = nullptr;
    Spot* b = nullptr;
};

TEST_F(SewerSave, WritesOneRecordPerCostInRegistrationOrderAndKeepsStoredValuesFromGrowing) {
    struct Case {
        const char* name;
        std::optional<std::string> before;
        std::string after;
        int errors;
    };
    // The closing brace is left out, so this piece can't be parsed. It must survive the save as it
    // is, between its old neighbours, at the price of one logged error.
    const std::string unreadable = R"({"<ID>k__BackingField":7)";
    const std::vector<Case> cases = {
        {"empty store", std::nullopt, Joined({Piece("a1", 100), Piece("b1", 50), Piece("b2", 20)}), 0},
        {"stored value stays", Piece("a1", 40), Joined({Piece("a1", 40), Piece("b1", 50), Piece("b2", 20)}),
         0},
        {"unknown id dropped", Joined({Piece("zz", 5), Piece("a1", 40)}),
         Joined({Piece("a1", 40), Piece("b1", 50), Piece("b2", 20)}), 0},
        {"unreadable piece kept in its place", Joined({Piece("a1", 40), unreadable}),
         Joined({Piece("a1", 40), unreadable, Piece("b1", 50), Piece("b2", 20)}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bw::Log::ResetErrorCount();
        if (c.before) bw::Prefs::SetString(Manager::kSewerSaveKey, *c.before);
        ASSERT_NO_FATAL_FAILURE(Begin());
        // The detail's amount at save is its full cost again: the stored, smaller one wins.
        a->AllDetails[0].SetNumberOn(100);
        manager->TriggerSave(true);
        EXPECT_EQ(Stored(), c.after);
        EXPECT_EQ(bw::Log::ErrorCount(), c.errors);
        Restart();
    }
}

TEST_F(SewerSave, LoadsStoredAmountsIntoTheSpotsAndClearsTheHubLaunch) {
    // Stored in another order than the spots, so amounts have to be matched by ID and not by
    // position. A stored 0 is a real amount, fully paid, and must not be taken for a missing
    // record.
    bw::Prefs::SetString(Manager::kSewerSaveKey, Joined({Piece("b2", 0), Piece("a1", 12)}));
    Managers::SceneLoadManager::SetLaunchSewer(true);
    ASSERT_NO_FATAL_FAILURE(Begin());
    EXPECT_FALSE(Managers::SceneLoadManager::LaunchSewer());
    EXPECT_EQ(a->AllDetails[0].NumberOn, 12);
    EXPECT_EQ(b->AllDetails[0].NumberOn, 50);
    EXPECT_EQ(b->AllDetails[1].NumberOn, 0);
    int value = 0;
    EXPECT_TRUE(manager->TryGetLoadValue("a1", value));
    EXPECT_EQ(value, 12);
    // An ID with no stored record fails and overwrites the 12 from the last call with -1, so the
    // caller can't mistake an old value for a loaded one.
    EXPECT_FALSE(manager->TryGetLoadValue("b1", value));
    EXPECT_EQ(value, -1);
}

TEST_F(SewerSave, TheEndOfTheHubSceneWritesEverySpotEvenAsTheSpotsGo) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    // Fewer than two seconds have passed, so no delayed save has run yet and the text checked
    // below has to come from the shutdown itself.
    a->AllDetails[0].SetNumberOn(60);
    // The scene goes: spots and manager in the same frame, the spots first.
    bw::Object::Destroy(a->gameObject());
    bw::Object::Destroy(b->gameObject());
    bw::Object::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_EQ(Stored(), Joined({Piece("a1", 60), Piece("b1", 50), Piece("b2", 20)}));
}

TEST_F(SewerSave, ChangesAreWrittenTwoSecondsAfterTheLastOneAndAPaidSpotAtOnce) {
    manager = MakeManager();
    a = MakeSpot("A", {{"a1", 100}});
    // The spots report their amounts before the first frames end: nothing is written then, but a save
    // follows about two seconds after the start.
    Frames(2);
    EXPECT_EQ(Stored(), "(missing)");
    Frames(100);  // 1.67 s
    EXPECT_EQ(Stored(), "(missing)");
    Frames(30);  // 2.17 s
    EXPECT_EQ(Stored(), Piece("a1", 100));

    // Each change restarts the wait. The second one falls at t + 1.5 s, so the write is due at t +
    // 3.5 s, between the two checks; a timer that ran on from the first change would have written
    // by t + 3.33 s.
    const auto paid = [&](int amount) { a->AllDetails[0].SetNumberOn(amount); };
    paid(90);  // t
    Frames(90);
    paid(80);     // t + 1.5 s
    Frames(110);  // t + 3.33 s
    EXPECT_EQ(Stored(), Piece("a1", 100));
    Frames(20);  // t + 3.67 s
    EXPECT_EQ(Stored(), Piece("a1", 80));

    // Nothing is left to pay, so the write happens inside the call, with no frame run before the
    // check.
    paid(0);
    EXPECT_EQ(Stored(), Piece("a1", 0));
}

TEST_F(SewerSave, AFocusChangeSavesOnlyASecondAfterTheLastRequest) {
    for (int framesAfter : {48, 72}) {  // 0.8 s, 1.2 s
        SCOPED_TRACE(framesAfter);
        manager = MakeManager();
        a = MakeSpot("A", {{"a1", 100}});
        // Long enough for the save after the start to be written. Deleting the key next means that
        // whatever is stored later comes from the focus change, as both waits are shorter than the
        // two-second delay.
        Frames(200);
        bw::Prefs::DeleteKey(Manager::kSewerSaveKey);
        a->AllDetails[0].SetNumberOn(70);
        Frames(framesAfter);
        bw::Engine::SetFocus(false);
        EXPECT_EQ(Stored(), framesAfter == 48 ? "(missing)" : Piece("a1", 70));
        Restart();
    }
}

TEST_F(SewerSave, ASecondManagerDestroysItself) {
    Manager* first = MakeManager();
    auto* second = MakeManager();
    // A tracked reference, since the raw pointer would dangle once the second manager has removed
    // its object.
    bw::Ref<bw::GameObject> secondObject = second->gameObject();
    Frames(1);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_FALSE(secondObject.Get());
    EXPECT_EQ(bw::Log::ErrorCount(), 1);
}

// The store rating is asked for once, and only by an owner of an Epic or better weapon.
class HubRating : public HubTest {};

TEST_F(HubRating, AnEpicWeaponAsksOnceForARating) {
    struct Case {
        const char* weapon;
        int askedBefore;
        bool prompt;
    };
    for (const Case& c :
         {Case{"pistol_rare", 0, false}, Case{"laser_epic", 0, true}, Case{"laser_epic", 1, false}}) {
        SCOPED_TRACE(std::string(c.weapon) + " asked " + std::to_string(c.askedBefore));
        if (c.askedBefore) bw::Prefs::SetInt(Manager::kAskedForRatingKey, 1);
        bw::GameObject* go = bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json");
        ASSERT_TRUE(go);
        Frames(1);
        auto* weapons = WeaponInventoryManager::Instance();
        // The weapon is owned before the manager exists, because the manager looks for it in its
        // first frames.
        weapons->AddWeaponAndSave(weapons->GetWeaponFromID(c.weapon), 1, 0, false, 0, 0,
                                  bw::AnalyticsReason::Other, 0);
        Manager* manager = MakeManager();
        Frames(3);
        // The prompt shows up as a component added to the manager's own object, and the pref
        // records that it was asked.
        EXPECT_EQ(manager->GetComponent<Utility::ReviewUtility>() != nullptr, c.prompt);
        EXPECT_EQ(bw::Prefs::GetInt(Manager::kAskedForRatingKey), c.prompt || c.askedBefore ? 1 : 0);
        Restart();
    }
}

TEST_F(HubRating, WeaponsShownDuringTheVisitLoseTheirNewMarkWhenTheHubEndsAndSoldOnesAreSkipped) {
    ASSERT_TRUE(bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json"));
    Frames(1);
    auto* weapons = WeaponInventoryManager::Instance();
    auto add = [&] {
        return weapons->AddWeaponAndSave(weapons->GetWeaponFromID("pistol_rare"), 1, 0, false, 0, 0,
                                         bw::AnalyticsReason::Other, 0);
    };
    WeaponInventoryManager::WeaponSave* kept = add();
    WeaponInventoryManager::WeaponSave* sold = add();
    ASSERT_FALSE(kept->HasClearedNewFlag());
    Manager* manager = MakeManager();
    Frames(3);
    manager->AddWeaponSaveToClear(*kept);
    manager->AddWeaponSaveToClear(*sold);
    // Read before the sale and used for the lookup at the end, so the test doesn't rely on the old
    // pointer after the inventory has changed.
    const int keptId = kept->InstanceID();
    weapons->TrySellWeapon(*sold);
    // Errors from here on can only come from the manager's end, where the sold weapon's entry no
    // longer matches anything and must be passed over quietly.
    bw::Log::ResetErrorCount();
    bw::Object::Destroy(manager->gameObject());
    Frames(1);
    WeaponInventoryManager::WeaponSave* found = nullptr;
    ASSERT_TRUE(weapons->TryGetWeaponFromInstanceID(keptId, found));
    EXPECT_TRUE(found->HasClearedNewFlag());
    EXPECT_EQ(bw::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace Brackwater::test
