/*
 * Drives one live weapon inventory manager through merging, upgrading, copying, selling, charms,
 * automatic equipping and power queries, then checks the records, stored preferences and analytics
 * events left behind. Instance ids follow the order of adding, with 0 for the default pistol, so
 * expected slots and sale lists are plain numbers. Tests use raw record pointers into the
 * manager's inventory, and take a WeaponPtr first where a record is read after leaving it. Events
 * and preferences build up within a test, so later counts depend on the steps before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Template.h"
#include "engine/store/Prefs.h"
#include "game/core/GameManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/items/WeaponLoadout.h"
#include "game/items/WeaponSave.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Managers {
namespace {
using Manager = WeaponInventoryManager;
using Save = Manager::WeaponSave;
using Slots = Manager::WeaponLoadout::Slots;
using ItemRarity = Manager::ItemRarity;

// The game's own manager and items; the default common pistol is record 0 in slot 0.
class WeaponOperations : public test::ServicesTest {
protected:
    // The single-record check pins down the starting point: the ids and slots expected in the
    // tests assume that the default pistol is there and nothing else.
    void SetUp() override {
        ServicesTest::SetUp();
        bw::GameObject* go = bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json");
        m = go->GetComponent<Manager>();
        Frames(1);
        ASSERT_EQ(m->AllWeapons().size(), 1u);
    }
    // The result does not own the record, so it must not be read after that record is sold or
    // merged unless a WeaponPtr was taken beforehand.
    Save* Add(const char* id, bool equip = false, int level = 1, int merge = 0) {
        return m->AddWeaponAndSave(m->GetWeaponFromID(id), level, 0, equip, 0, merge, AnalyticsReason::Other,
                                   0);
    }
    Save* Default() { return m->AllWeapons()[0].get(); }
    Slots Equipped() { return m->LoadoutEquipped()->WeaponInstanceIDs(); }
    std::vector<std::string> CharmIds() {
        std::vector<std::string> ids;
        for (const auto* c : m->AllCharmsInInventory()) ids.push_back(c->ID);
        return ids;
    }
    // Repeats are kept, which lets Count tell a checkpoint sent once from one sent twice.
    std::vector<std::string> Sent(const char* event) {
        std::vector<std::string> ids;
        for (const auto& line : Analytics(event)) ids.push_back(line["id"]);
        return ids;
    }
    int Count(const std::vector<std::string>& ids, const std::string& id) {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    // A failed ASSERT leaves only this helper, not the calling test, so an unknown id is reported
    // but the test runs on without the charm. Calling twice with one id adds two copies.
    void Charm(const char* id) {
        ScriptableCharm* charm = nullptr;
        ASSERT_TRUE(m->TryGetCharmFromID(id, charm));
        m->AddCharmToInventory(charm, AnalyticsReason::Other, false);
    }
    using ScriptableCharm = Manager::ScriptableCharm;
    Manager* m = nullptr;
};

// The ids are 0 for a, 1 for b, 2 for the sniper and 3 for c, and they fill the four slots in that
// order. The merge must put its result in slot 0, empty slots 1 and 3 and leave the sniper where
// it is.
TEST_F(WeaponOperations, MergingThreeEquippedCopiesFreesTheirSlotsAndReturnsTheirCharms) {
    Save* a = Default();
    Save* b = Add("pistol_common", true, 3);
    Add("sniper_common", true);  // slot 2 stays taken
    Save* c = Add("pistol_common", true, 2);
    // Progress is spread over the inputs: b reaches upgrade level 2 and c evolution level 1.
    // Finding both on the result shows that it is gathered from the whole set and not copied from
    // one record.
    b->UpgradeThis("p", false);
    b->UpgradeThis("p", false);
    c->EvolveThis("p");
    Charm("charm_fire");
    Charm("charm_bleed");
    ASSERT_TRUE(m->TryAddCharmToWeapon("charm_fire", *a));
    ASSERT_TRUE(m->TryAddCharmToWeapon("charm_bleed", *c));
    // Counted after the charms were added, so the later difference is due to the merge alone.
    const std::size_t obtainedBefore = Analytics("item_obtained").size();

    Manager::WeaponPtr heldA = m->AllWeapons()[0];  // a screen that still shows an input
    std::vector<int> sold;
    bw::Subscription s = m->OnWeaponSold.Subscribe([&](Save& w) { sold.push_back(w.InstanceID()); });
    Save* merged = nullptr;
    // After this call only a is still read, through heldA; no WeaponPtr was taken for b and c.
    ASSERT_TRUE(m->TryMergeWeapon(std::vector<Save*>{a, b, c}, merged));
    ASSERT_TRUE(merged);
    EXPECT_EQ(sold, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(heldA->InstanceID(), 0);  // still readable after it left the inventory
    EXPECT_EQ(Equipped(), (Slots{merged->InstanceID(), -1, 2, -1}));
    EXPECT_EQ(merged->WeaponID(), "pistol_common");
    // b was level 3 and c level 2, yet the result is level 1: their weapon levels do not carry
    // over the way upgrades and evolutions do.
    EXPECT_EQ(merged->WeaponLevel(), 1);
    EXPECT_EQ(merged->UpgradeLevel(), 2);
    EXPECT_EQ(merged->EvolutionLevel(), 1);
    EXPECT_EQ(merged->MergeLevel(), 1);
    EXPECT_FALSE(merged->HasCharm());
    // The result took over an equipped place, so it does not count as new. The unequipped merge
    // further down shows the opposite.
    EXPECT_TRUE(merged->HasClearedNewFlag());
    // Four records, less three inputs, plus one result.
    EXPECT_EQ(m->AllWeapons().size(), 2u);
    std::vector<std::string> charms = CharmIds();
    std::sort(charms.begin(), charms.end());
    EXPECT_EQ(charms, (std::vector<std::string>{"charm_bleed", "charm_fire"}));
    // Only the merged weapon is obtained; the charms came back without an obtained event.
    ASSERT_EQ(Analytics("item_obtained").size(), obtainedBefore + 1);
    EXPECT_EQ(Analytics("item_obtained").back()["id"], "pistol_common");
    EXPECT_EQ(Analytics("item_obtained").back()["reason"], "Other");
    // The number in the checkpoint name follows the stored merge counter: 1 here, 2 for the second
    // merge below.
    EXPECT_EQ(Count(Sent("checkpoint"), "WeaponMerge1"), 1);
    EXPECT_EQ(bw::Prefs::GetInt("NumWeaponMerge"), 1);

    // Unequipped inputs give an unequipped, new result.
    Save* d = Add("sniper_common");
    Save* e = Add("sniper_common");
    ASSERT_TRUE(m->TryMergeWeapon(std::vector<Save*>{d, e}, merged));
    EXPECT_FALSE(merged->HasClearedNewFlag());
    EXPECT_FALSE(m->IsWeaponEquipped(*merged));
    EXPECT_EQ(Count(Sent("checkpoint"), "WeaponMerge2"), 1);
}

// A refusal must leave no trace: the out pointer becomes null, the number of records stays the
// same and the merge counter is not even created. CanMerge and TryMergeWeapon get the same lists,
// so the two cannot drift apart unnoticed.
TEST_F(WeaponOperations, MergesThatWouldNotConsumeDistinctOwnedCopiesAreRefused) {
    Save* a = Default();
    Save* b = Add("pistol_common");
    Save* upper = Add("pistol_common", false, 1, 1);
    Save* other = Add("sniper_common");
    Save* gone = Add("pistol_common");
    // Taken before the sale, so that one list can carry a readable record that the manager no
    // longer owns.
    Manager::WeaponPtr goneHeld = m->AllWeapons().back();
    m->TrySellWeapon(*gone);
    struct Case {
        const char* name;
        std::vector<Save*> records;
    };
    const Case cases[] = {
        {"one record", {a}},
        {"none", {}},
        {"the same record twice", {a, a}},
        {"the same record three times", {b, b, b}},
        {"a repeated record among others", {a, b, a}},
        {"merge levels 0, 0 and 1", {a, b, upper}},
        {"different weapons", {a, other}},
        {"a record no longer owned", {a, goneHeld.get()}},
        {"a missing record", {a, nullptr}},
    };
    const std::size_t owned = m->AllWeapons().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m->CanMerge(c.records));
        // Starts out pointing at a real record, so the null check proves that a refusal writes the
        // out pointer.
        Save* merged = a;
        EXPECT_FALSE(m->TryMergeWeapon(c.records, merged));
        EXPECT_EQ(merged, nullptr);
        EXPECT_EQ(m->AllWeapons().size(), owned);
    }
    EXPECT_FALSE(bw::Prefs::HasKey("NumWeaponMerge"));
    // The control case: a and b do merge, so the refusals come from how the lists were made up and
    // not from these two records.
    EXPECT_TRUE(m->CanMerge(std::vector<Save*>{a, b}));
}

// Two weapons pass through the same levels and evolutions, so each "first" milestone is reached
// twice but may be sent only once. The ids that contain a weapon's name are counted separately.
TEST_F(WeaponOperations, UpgradesAndEvolutionsSendTheirFirstTimeCheckpointsOnce) {
    Save* a = Default();
    Save* b = Add("sniper_common");
    for (int i = 0; i < 3; ++i) a->UpgradeThis("手枪", false);
    // Only the third call passes true, and it is the sixth upgrade overall. That is why entry 5
    // carries the reason RewardedVideoAd and level 3, while entry 4 still says Other.
    for (int i = 0; i < 3; ++i) b->UpgradeThis("狙击枪", i == 2);
    const std::vector<std::string> checkpoints = Sent("checkpoint");
    for (const char* first : {"FirstLevel1", "FirstLevel2", "FirstLevel3"})
        EXPECT_EQ(Count(checkpoints, first), 1) << first;
    // The name given to UpgradeThis goes into the event ids unchanged, non-ASCII characters
    // included: joined with underscores in the checkpoint and with colons in the design event.
    EXPECT_EQ(Count(checkpoints, "Upgrade_狙击枪_3"), 1);
    EXPECT_EQ(Count(Sent("design"), "Upgrade:手枪:2"), 1);
    std::vector<nlohmann::json> upgraded = Analytics("item_upgraded");
    ASSERT_EQ(upgraded.size(), 6u);
    EXPECT_EQ(upgraded[5]["reason"], "RewardedVideoAd");
    EXPECT_EQ(upgraded[4]["reason"], "Other");
    EXPECT_EQ(upgraded[5]["level"], 3);

    a->EvolveThis("手枪");
    a->EvolveThis("手枪");
    b->EvolveThis("狙击枪");
    b->EvolveThis("狙击枪");
    const std::vector<std::string> after = Sent("checkpoint");
    EXPECT_EQ(Count(after, "FirstSilver"), 1);
    EXPECT_EQ(Count(after, "FirstGold"), 1);
    EXPECT_EQ(Count(Sent("design"), "Evolve:狙击枪:2"), 1);
    // Each change is stored at once.
    EXPECT_NE(bw::Prefs::GetString(Manager::kWeaponsKey).find(R"("<EvolutionLevel>k__BackingField":2)"),
              std::string::npos);
}

// The source has level 4, merge level 2, one upgrade and one evolution. The copy keeps all of
// these except the upgrade, which drops from 1 to 0.
TEST_F(WeaponOperations, ACopyIsNewUnequippedAndStartsItsUpgradesOver) {
    Save* a = Add("sniper_rare", false, 4, 2);
    a->UpgradeThis("s", false);
    a->EvolveThis("s");
    ASSERT_TRUE(m->TryDuplicateWeaponSave(*a));
    // New records go to the end of the list, so back() is the copy.
    const Save& copy = *m->AllWeapons().back();
    EXPECT_NE(copy.InstanceID(), a->InstanceID());
    EXPECT_EQ(copy.WeaponID(), "sniper_rare");
    EXPECT_EQ(copy.WeaponLevel(), 4);
    EXPECT_EQ(copy.UpgradeLevel(), 0);
    EXPECT_EQ(copy.EvolutionLevel(), 1);
    EXPECT_EQ(copy.MergeLevel(), 2);
    EXPECT_FALSE(copy.HasClearedNewFlag());
    EXPECT_FALSE(m->IsWeaponEquipped(copy));

    // Built on the stack and not part of the inventory, with an id that has no weapon definition.
    // The copy fails at that lookup, which logs the error, and no record is added.
    Save stray("retired_gun", 1, 0, 99, 0, 0);
    bw::LogCapture log;
    const std::size_t owned = m->AllWeapons().size();
    EXPECT_FALSE(m->TryDuplicateWeaponSave(stray));
    EXPECT_TRUE(log.HasError("Tried to get a weapon with ID retired_gun but was not found!"));
    EXPECT_EQ(m->AllWeapons().size(), owned);
}

TEST_F(WeaponOperations, ASoldWeaponLeavesEveryLoadoutAndGivesItsCharmBack) {
    // Becomes id 1, the record that both stored loadouts name and that is sold below.
    Add("sniper_common", true);
    // The weapon also stands in a stored loadout that is not in use.
    bw::Prefs::SetString(Manager::kLoadoutsKey, R"({"weaponInstanceIDs":[0,1,-1,-1]}|)"
                                                R"({"weaponInstanceIDs":[-1,-1,1,0]})");
    // The edited loadouts take effect only when a manager starts up and reads them, so the
    // services are restarted and a new manager is made. m must be fetched again, as it still
    // points to the earlier one.
    Restart();
    m = bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json")->GetComponent<Manager>();
    Frames(1);
    Save* a = m->AllWeapons()[1].get();
    Charm("charm_fire");
    ASSERT_TRUE(m->TryAddCharmToWeapon("charm_fire", *a));
    Manager::WeaponPtr held = m->AllWeapons()[1];
    m->TrySellWeapon(*a);
    EXPECT_EQ(Equipped(), (Slots{0, -1, -1, -1}));
    EXPECT_EQ(m->Loadout(1)->WeaponInstanceIDs(), (Slots{-1, -1, -1, 0}));
    EXPECT_EQ(CharmIds(), std::vector<std::string>{"charm_fire"});
    EXPECT_EQ(held->InstanceID(), 1);  // still readable by whoever held it
    const std::string empty = R"({"weaponInstanceIDs":[-1,-1,-1,-1]})";
    // Two loadouts were stored but four are written back, joined with bars; the two that were
    // missing come out empty.
    EXPECT_EQ(
        bw::Prefs::GetString(Manager::kLoadoutsKey),
        R"({"weaponInstanceIDs":[0,-1,-1,-1]}|{"weaponInstanceIDs":[-1,-1,-1,0]}|)" + empty + "|" + empty);
}

TEST_F(WeaponOperations, CharmsMoveBetweenTheInventoryAndWeapons) {
    Save* a = Default();
    Save* spare = Add("sniper_common");
    Charm("charm_fire");
    Charm("charm_fire");
    Charm("charm_bleed");
    struct Refusal {
        const char* name;
        const char* charm;
        Save* weapon;
    };
    ASSERT_TRUE(m->TryAddCharmToWeapon("charm_bleed", *spare));  // allowed on any weapon; it goes back below
    // Each row fails for a different reason: no definition, none owned, or a weapon already
    // holding the bleed charm. Both the inventory and the weapon must stay as they were, or a
    // charm would be lost or doubled.
    const Refusal refusals[] = {
        {"an unknown charm", "charm_nothing", a},
        {"a charm not owned", "charm_nuke", a},
        {"a weapon that has a charm", "charm_fire", spare},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const std::vector<std::string> before = CharmIds();
        const std::string charmBefore = r.weapon->CharmID();
        EXPECT_FALSE(m->TryAddCharmToWeapon(r.charm, *r.weapon));
        EXPECT_EQ(CharmIds(), before);
        EXPECT_EQ(r.weapon->CharmID(), charmBefore);
    }
    std::vector<std::string> seen;
    // The callback receives null when a charm is taken off, noted here as "none".
    bw::Subscription s = a->OnCharmChanged.Subscribe(
        [&](const ScriptableCharm* c) { seen.push_back(c ? c->ID : std::string("none")); });
    ASSERT_TRUE(m->TryAddCharmToWeapon("charm_fire", *a));
    EXPECT_EQ(CharmIds(), std::vector<std::string>{"charm_fire"});  // one of the two left
    EXPECT_EQ(Count(Sent("checkpoint"), "FirstCharmEquipped"), 1);
    m->RemoveCharmFromWeapon(*a);
    // Checked before the charm is fitted again, since that would add a third entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"charm_fire", "none"}));
    ASSERT_TRUE(m->TryAddCharmToWeapon("charm_fire", *a));
    EXPECT_EQ(Count(Sent("checkpoint"), "FirstCharmEquipped"), 1);

    // A loadout change gives the charm of every unequipped weapon back; a fitted charm without a
    // definition stays where it is.
    m->LoadoutEquipped()->TryRemoveWeapon(a->InstanceID());
    EXPECT_FALSE(a->HasCharm());
    EXPECT_FALSE(spare->HasCharm());
    std::vector<std::string> charms = CharmIds();
    std::sort(charms.begin(), charms.end());
    EXPECT_EQ(charms, (std::vector<std::string>{"charm_bleed", "charm_fire", "charm_fire"}));
    // Duplicates are stored as separate entries, so both fire charms are written out.
    EXPECT_EQ(bw::Prefs::GetString(Manager::kCharmsKey), "charm_fire|charm_fire|charm_bleed");
    // Three obtained charms; the ones coming back from weapons are not obtained again.
    int obtained = 0;
    // rfind with position 0 matches only at the start of the id, which keeps the weapons obtained
    // in this test out of the count.
    for (const auto& line : Analytics("item_obtained"))
        obtained += line["id"].get<std::string>().rfind("charm_", 0) == 0;
    EXPECT_EQ(obtained, 3);
}

TEST_F(WeaponOperations, ReorderingPutsTheStrongestFirstAndKeepsEarlierAmongEquals) {
    Save* strong = Add("sniper_epic");
    bw::Prefs::SetInt("AutoEquipBest", 1);
    ASSERT_TRUE(m->TryReorderWeaponsToBest(false));
    EXPECT_EQ(Equipped(), (Slots{strong->InstanceID(), 0, -1, -1}));
    Save* twin = Add("sniper_epic");
    ASSERT_TRUE(m->TryReorderWeaponsToBest(false));
    // The twin is the same weapon and so just as strong. It lands behind the one added first, and
    // the pistol moves down from slot 1 to slot 2.
    EXPECT_EQ(Equipped(), (Slots{strong->InstanceID(), twin->InstanceID(), 0, -1}));
    // Nothing to change: no event, no write.
    int raised = 0;
    bw::Subscription s = m->LoadoutEquipped()->OnLoadoutChanged.Subscribe([&](auto&) { ++raised; });
    // With the key deleted, a write by the next call would bring it back, which makes a needless
    // save visible.
    bw::Prefs::DeleteKey(Manager::kLoadoutsKey);
    EXPECT_FALSE(m->TryReorderWeaponsToBest(true));
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(bw::Prefs::HasKey(Manager::kLoadoutsKey));
}

TEST_F(WeaponOperations, AutoEquipSwitchesBackOnForPlayersWhoRarelyTouchTheInventory) {
    // The rows sit on both sides of two bounds. With 14 interactions, the last at level 1,
    // reaching level 10 is a gap of nine and the setting comes back on. 15 interactions keep it
    // off, and so does a gap of eight, as in 9 minus 1 or 20 minus 12.
    struct Case {
        int interactions;
        int level;
        int lastInteraction;
        int autoEquipAfter;
    };
    for (Case c :
         {Case{14, 10, 1, 1}, Case{15, 10, 1, 0}, Case{14, 9, 1, 0}, Case{0, 9, 0, 1}, Case{3, 20, 12, 0}}) {
        SCOPED_TRACE(testing::Message() << c.interactions << " interactions, level " << c.level);
        bw::Prefs::SetInt("AutoEquipBest", 0);
        bw::Prefs::SetInt("NumberInteractions", c.interactions);
        bw::Prefs::SetInt("LastPlayerInteractionWithInventory", c.lastInteraction);
        GameManager::SetActualLevelCurrent(c.level);
        // Leaves a stronger weapon unequipped, so a reordering done too early would show up as a
        // changed loadout.
        Add("sniper_epic");
        const Slots before = Equipped();
        EXPECT_FALSE(m->TryReorderWeaponsToBest(false));
        EXPECT_EQ(Equipped(), before);  // the reordering waits for the next call
        EXPECT_EQ(bw::Prefs::GetInt("AutoEquipBest"), c.autoEquipAfter);
    }
}

TEST_F(WeaponOperations, TheAutoEquipToggleStoresItsStateAndReordersWhenSwitchedOn) {
    Save* strong = Add("sniper_epic");
    m->SetAutoEquipBestStatus(false);
    // The fallback of 9 tells a stored 0 from a missing key.
    EXPECT_EQ(bw::Prefs::GetInt("AutoEquipBest", 9), 0);
    EXPECT_EQ(Equipped(), (Slots{0, -1, -1, -1}));
    m->SetAutoEquipBestStatus(true);
    EXPECT_EQ(bw::Prefs::GetInt("AutoEquipBest"), 1);
    EXPECT_EQ(Equipped(), (Slots{strong->InstanceID(), 0, -1, -1}));
}

TEST_F(WeaponOperations, AForcedEquipTakesTheWeakestSlotOfAFullLoadout) {
    Add("sniper_epic", true);
    Add("shotgun_rare", true);
    Add("pistol_uncommon", true);
    int weakest = 0;
    // The weakest slot is worked out from the manager's own power figures, so the test does not
    // depend on particular weapon data. The strict comparison keeps the lower slot when two are
    // equal.
    for (int i = 1; i < 4; ++i) {
        Save* w = nullptr;
        Save* low = nullptr;
        ASSERT_TRUE(m->TryGetWeaponFromInstanceID(Equipped()[i], w));
        ASSERT_TRUE(m->TryGetWeaponFromInstanceID(Equipped()[weakest], low));
        if (*m->GetPowerOf(*w) < *m->GetPowerOf(*low)) weakest = i;
    }
    const Slots before = Equipped();

    m->SetForceEquipNextWeaponAdded(true);
    // Added with equip set to false, so its place in the loadout can only come from the force
    // flag, which one add uses up.
    Save* forced = Add("machete_common", false);
    Slots expected = before;
    expected[weakest] = forced->InstanceID();
    EXPECT_EQ(Equipped(), expected);
    EXPECT_TRUE(forced->HasClearedNewFlag());
    EXPECT_FALSE(m->ForceEquipNextWeaponAdded());

    Save* next = Add("machete_common", false);  // no longer forced
    EXPECT_FALSE(m->IsWeaponEquipped(*next));

    // Frees the slot that the forced weapon took. It is now the only empty one, and the next
    // forced weapon must go there instead of pushing another out.
    m->LoadoutEquipped()->TryRemoveWeapon(forced->InstanceID());
    m->SetForceEquipNextWeaponAdded(true);
    Save* intoSpace = Add("grenade_common", false);
    EXPECT_EQ(Equipped()[weakest], intoSpace->InstanceID());
}

TEST_F(WeaponOperations, QuestionsAboutRarityPowerAndNewWeapons) {
    EXPECT_EQ(m->GetHighestRarity(false, true, false), ItemRarity::Common);
    EXPECT_FALSE(m->DoesHaveMorePowerfulNewWeaponUnequipped());  // the default weapon is seen
    Save* epic = Add("sniper_epic");
    Save* rare = Add("shotgun_rare", true);
    struct Case {
        bool equippedOnly, doCheckEquipped, ignoreNew;
        ItemRarity expected;
    };
    // Asking for equipped weapons only while also leaving equipped ones out gives nothing to look
    // at, and the answer falls back to Common.
    for (Case c :
         {Case{false, true, false, ItemRarity::Epic}, Case{true, true, false, ItemRarity::Rare},
          Case{false, false, true, ItemRarity::Epic}, Case{true, false, false, ItemRarity::Common}}) {
        SCOPED_TRACE(testing::Message() << c.equippedOnly << c.doCheckEquipped << c.ignoreNew);
        EXPECT_EQ(m->GetHighestRarity(c.equippedOnly, c.doCheckEquipped, c.ignoreNew), c.expected);
    }
    EXPECT_TRUE(m->DoesHaveMorePowerfulNewWeaponUnequipped());
    // The rare shotgun is missing from this list because equipping it on arrival cleared its new
    // flag.
    EXPECT_EQ(m->GetAllNewWeapons(), std::vector<Save*>{epic});
    EXPECT_EQ(m->GetAllWeaponsInInventory(), std::vector<Save*>{epic});
    EXPECT_TRUE(m->DoesHaveWeaponUnequippedInInventory());
    const float total = static_cast<float>(*m->GetPowerOf(*Default()) + *m->GetPowerOf(*rare));
    EXPECT_EQ(m->GetTotalWPForLoadoutEquipped(), total);

    m->ClearNewFlag(*epic);
    EXPECT_FALSE(m->DoesHaveMorePowerfulNewWeaponUnequipped());
    // The same question gave Epic while the sniper was new. With the third argument set, a weapon
    // that has been seen no longer counts, despite what the name ignoreNew suggests.
    EXPECT_EQ(m->GetHighestRarity(false, false, true), ItemRarity::Common);
    Add("pistol_common");
    Add("pistol_common");
    m->ClearAllNewFlags();
    EXPECT_TRUE(m->GetAllNewWeapons().empty());
    EXPECT_EQ(
        bw::Prefs::GetString(Manager::kWeaponsKey).find(R"("<HasClearedNewFlag>k__BackingField":false)"),
        std::string::npos);

    // An empty loadout has no power and nothing weaker than a new weapon.
    m->LoadoutEquipped()->ReplaceLoadout(std::vector<int>{});
    EXPECT_EQ(m->GetTotalWPForLoadoutEquipped(), 0.0f);
    // A new, unequipped epic gave a yes earlier; with nothing equipped there is no weapon to
    // compare it with.
    Add("sniper_epic");
    EXPECT_FALSE(m->DoesHaveMorePowerfulNewWeaponUnequipped());
}

TEST_F(WeaponOperations, PowerWeaponOffersFollowLevelAndBossRules) {
    struct Case {
        int minimumLevel;
        bool allowBoss;
        int level;
        bool boss;
        bool allowed;
    };
    // A minimum of -1 lets even level 0 through, and a minimum of 6 is inclusive: 5 is refused, 6
    // passes. Forbidding boss levels blocks the offer on a boss level only, as the second and
    // third rows show.
    for (Case c :
         {Case{-1, true, 0, true, true}, Case{-1, false, 5, true, false}, Case{-1, false, 5, false, true},
          Case{6, true, 5, false, false}, Case{6, true, 6, false, true}}) {
        SCOPED_TRACE(testing::Message() << "minimum " << c.minimumLevel << " at " << c.level);
        GameManager::SetActualLevelCurrent(c.level);
        Manager::PowerWeaponException offer;
        offer.MinimumLevel = c.minimumLevel;
        offer.AllowBossLevel = c.allowBoss;
        EXPECT_EQ(offer.IsAllowed(c.boss), c.allowed);
    }
}

}  // namespace
}  // namespace Brackwater::Managers
