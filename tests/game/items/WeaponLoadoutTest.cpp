/*
 * Exercises a weapon loadout on its own, without an inventory manager, by editing four slots of
 * plain instance ids where -1 marks an empty one. A table runs add, remove and drag edits and ties
 * the return value, the final slots and the change event together. Further tests cover replacing
 * the whole loadout and the checkpoint for the first unequip, which goes through the analytics and
 * preferences supplied by the services fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/items/WeaponLoadout.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Managers {
namespace {
using Loadout = WeaponInventoryManager::WeaponLoadout;
using Slots = Loadout::Slots;

class WeaponLoadoutEdits : public test::ServicesTest {};

enum class Op { Add, Remove, Place };

TEST_F(WeaponLoadoutEdits, EditsChangeOnlyWhatTheyReport) {
    struct Case {
        // For an add, index -1 asks for the lowest empty slot. A remove ignores index, because it
        // searches by id.
        const char* name;
        Slots start;
        Op op;
        int id;
        int index;
        bool result;
        Slots end;
    };
    // Dragging covers two situations. An id already in the loadout moves or swaps: 5 dragged onto
    // slot 2 of 5, 6, 7 gives 7, 6, 5. An id from outside may only enter an empty slot, so it
    // cannot push out a weapon.
    const Case cases[] = {
        {"add to the lowest empty slot", {7, -1, 8, -1}, Op::Add, 9, -1, true, {7, 9, 8, -1}},
        {"add into a chosen empty slot", {7, -1, 8, -1}, Op::Add, 9, 3, true, {7, -1, 8, 9}},
        {"add into a taken slot", {7, -1, 8, -1}, Op::Add, 9, 0, false, {7, -1, 8, -1}},
        {"add past the last slot", {7, -1, 8, -1}, Op::Add, 9, 4, false, {7, -1, 8, -1}},
        {"add to a full loadout", {1, 2, 3, 4}, Op::Add, 9, -1, false, {1, 2, 3, 4}},
        {"remove empties the lowest slot", {5, 6, 5, -1}, Op::Remove, 5, 0, true, {-1, 6, 5, -1}},
        {"remove an id not equipped", {5, 6, -1, -1}, Op::Remove, 9, 0, false, {5, 6, -1, -1}},
        {"remove the empty marker", {5, -1, -1, -1}, Op::Remove, -1, 0, false, {5, -1, -1, -1}},
        {"drag onto an empty slot moves", {5, 6, -1, -1}, Op::Place, 5, 3, true, {-1, 6, -1, 5}},
        {"drag onto a taken slot swaps", {5, 6, 7, -1}, Op::Place, 5, 2, true, {7, 6, 5, -1}},
        {"drag onto its own slot", {5, 6, 7, -1}, Op::Place, 6, 1, false, {5, 6, 7, -1}},
        {"drag a new weapon onto an empty slot", {5, -1, -1, -1}, Op::Place, 9, 2, true, {5, -1, 9, -1}},
        // Refused adds report false rather than claiming the weapon was placed.
        {"drag a new weapon onto a taken slot", {5, 6, -1, -1}, Op::Place, 9, 1, false, {5, 6, -1, -1}},
        {"drag a new weapon onto a full loadout", {1, 2, 3, 4}, Op::Place, 9, 1, false, {1, 2, 3, 4}},
        {"drag past the last slot", {5, 6, -1, -1}, Op::Place, 5, 4, false, {5, 6, -1, -1}},
        {"drag before the first slot", {5, 6, -1, -1}, Op::Place, 5, -1, false, {5, 6, -1, -1}},
        {"drag into the bonus slot", {5, -1, -1, -1}, Op::Place, 9, 4, false, {5, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loadout loadout(c.start);
        int raised = 0;
        bw::Subscription s = loadout.OnLoadoutChanged.Subscribe([&](Loadout&) { ++raised; });
        bool result = false;
        switch (c.op) {
            case Op::Add:
                result = loadout.TryAddWeapon(c.id, c.index);
                break;
            case Op::Remove:
                result = loadout.TryRemoveWeapon(c.id);
                break;
            case Op::Place:
                result = loadout.TryPlaceWeaponInSlot(c.id, c.index);
                break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(loadout.WeaponInstanceIDs(), c.end);
        // Listeners hear of a successful edit exactly once, even for a swap that changes two
        // slots, and hear nothing of a refused one.
        EXPECT_EQ(raised, c.result ? 1 : 0);
    }
}

TEST_F(WeaponLoadoutEdits, ReplaceTakesAtMostFourIdsAndEmptiesTheRest) {
    struct Case {
        std::vector<int> ids;
        Slots end;
    };
    for (const Case& c :
         {Case{{}, {-1, -1, -1, -1}}, Case{{3, 1}, {3, 1, -1, -1}}, Case{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}}}) {
        // Every slot starts as 9, so one that was not overwritten or emptied would stand out.
        Loadout loadout(Slots{9, 9, 9, 9});
        int raised = 0;
        bw::Subscription s = loadout.OnLoadoutChanged.Subscribe([&](Loadout&) { ++raised; });
        loadout.ReplaceLoadout(c.ids);
        EXPECT_EQ(loadout.WeaponInstanceIDs(), c.end);
        EXPECT_EQ(raised, 1);
    }
}

// The stored FirstUnequip value marks the checkpoint as sent, so removing 2 after 1 adds no second
// event.
TEST_F(WeaponLoadoutEdits, TheFirstUnequipIsReportedOncePerInstallation) {
    Loadout loadout(Slots{1, 2, 3, -1});
    EXPECT_FALSE(loadout.TryRemoveWeapon(7));  // a refused remove is no unequip
    EXPECT_TRUE(loadout.TryRemoveWeapon(1));
    EXPECT_TRUE(loadout.TryRemoveWeapon(2));
    EXPECT_EQ(Analytics("checkpoint").size(), 1u);
    EXPECT_EQ(Analytics("checkpoint")[0]["id"], "FirstUnequip");
    EXPECT_EQ(bw::Prefs::GetInt("FirstUnequip"), 1);
    // A record leaving the inventory is no unequip either.
    EXPECT_TRUE(loadout.Forget(3));
    // Forget empties the slot as a remove does, but without counting as the player's own unequip.
    EXPECT_EQ(loadout.WeaponInstanceIDs(), (Slots{-1, -1, -1, -1}));
    EXPECT_EQ(Analytics("checkpoint").size(), 1u);
}

}  // namespace
}  // namespace Brackwater::Managers
