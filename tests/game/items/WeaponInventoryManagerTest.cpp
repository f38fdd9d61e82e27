/*
 * Exercises the weapon inventory from the outside: a test puts texts and counters into the store,
 * starts the manager from its template, and compares the loaded state and the log messages, often
 * again after a save and a restart. Record and Loadout build the stored texts, Start and Restart
 * control the manager's life, and Ids and CharmIds flatten its lists for comparison. Stored values
 * must be in place before Start, because loading happens there. The id counter instanceIDOn is
 * static and so shared by successive managers; a load sets it anew.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/store/Prefs.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/items/WeaponLoadout.h"
#include "game/items/WeaponSave.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Managers {
namespace {
using Slots = WeaponInventoryManager::WeaponLoadout::Slots;
using Manager = WeaponInventoryManager;

// Builds one stored weapon at level 2 with no upgrades, kills, merges or charm. The member order
// and number formats matter: the round-trip tests compare this text character for character with
// what Save writes. The id is inserted unescaped, so it must hold no quotes or backslashes.
std::string Record(const std::string& id, int instanceID) {
    return R"({"<WeaponID>k__BackingField":")" + id +
           R"(","<WeaponLevel>k__BackingField":2,"<UpgradeLevel>k__BackingField":0,"<InstanceID>k__BackingField":)" +
           std::to_string(instanceID) +
           R"(,"<KillCount>k__BackingField":0,"<EvolutionLevel>k__BackingField":0,"<MergeLevel>k__BackingField":0,)"
           R"("<CharmID>k__BackingField":"","<HasClearedNewFlag>k__BackingField":false,)"
           R"("<AdditionalBaselineDamage>k__BackingField":0.0})";
}

// The argument is the inside of a JSON array. A loadout is readable only with four entries, so
// "1,2" serves as a damaged one.
std::string Loadout(const std::string& ids) {
    return R"({"weaponInstanceIDs":[)" + ids + "]}";
}

// -1 marks a slot without a weapon.
const std::string kEmptyLoadout = Loadout("-1,-1,-1,-1");

// The manager as the loader makes it: from its template, with the game's own item lists.
class WeaponInventory : public test::ServicesTest {
protected:
    // Remembers the object in manager_ so that Restart can destroy it, then runs a frame before
    // the manager is used. Returns null when the template or the component is absent.
    Manager* Start() {
        bw::GameObject* go = bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json");
        Manager* manager = go ? go->GetComponent<Manager>() : nullptr;
        if (manager) manager_ = manager->gameObject();
        Frames(1);
        return manager;
    }
    // An app restart: the manager goes, the store is read back from its file.
    Manager* Restart() {
        // The old manager must go first, because a new one made while it lives removes itself as a
        // duplicate. With none started yet this step is skipped, so Restart also works as a first
        // start. Reopening the store makes the next load rely on the file.
        if (bw::GameObject* go = manager_.Get()) bw::Object::DestroyImmediate(go);
        bw::Prefs::Close();
        EXPECT_TRUE(bw::Prefs::Open(storePath_));
        return Start();
    }
    void Store(const std::map<std::string, std::string>& texts) {
        for (const auto& [key, text] : texts) bw::Prefs::SetString(key, text);
    }
    static std::vector<int> Ids(const Manager& m) {
        std::vector<int> ids;
        for (const auto& w : m.AllWeapons()) ids.push_back(w->InstanceID());
        return ids;
    }
    static std::vector<std::string> CharmIds(const Manager& m) {
        std::vector<std::string> ids;
        for (const auto* c : m.AllCharmsInInventory()) ids.push_back(c->ID);
        return ids;
    }
    bw::Ref<bw::GameObject> manager_;
};

// An empty store leads to one gift: the pistol takes id 0 and the first slot, and instanceIDOn
// moves on to 1, the id for the next weapon. The stored default-weapon key records that the gift
// was made, so the restart below finds one pistol and not two.
TEST_F(WeaponInventory, AFreshStartOwnsTheDefaultWeaponOnceInSlotZero) {
    Manager* m = Start();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->AllWeapons().size(), 1u);
    const Manager::WeaponSave& pistol = *m->AllWeapons()[0];
    EXPECT_EQ(pistol.WeaponID(), "pistol_common");
    EXPECT_EQ(pistol.WeaponLevel(), 1);
    EXPECT_TRUE(pistol.HasClearedNewFlag());  // equipped, so seen
    EXPECT_EQ(m->LoadoutEquipped()->WeaponInstanceIDs(), (Slots{0, -1, -1, -1}));
    EXPECT_EQ(Manager::instanceIDOn, 1);
    EXPECT_EQ(bw::Prefs::GetInt(Manager::kDefaultWeaponKey), 1);

    std::vector<nlohmann::json> sent = Analytics();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0],
              nlohmann::json::parse(R"({"kit":"progress","event":"checkpoint","id":"Unlocked_生锈的手枪"})"));
    EXPECT_EQ(sent[1]["event"], "item_obtained");
    EXPECT_EQ(sent[1]["id"], "pistol_common");
    EXPECT_EQ(sent[1]["reason"], "Progression");

    m = Restart();
    ASSERT_EQ(m->AllWeapons().size(), 1u);  // not given again
    EXPECT_EQ(m->AllWeapons()[0]->WeaponID(), "pistol_common");
    EXPECT_EQ(m->LoadoutEquipped()->WeaponInstanceIDs(), (Slots{0, -1, -1, -1}));
}

// The default-weapon key is absent here, so the pistol is given although two weapons are already
// owned. It takes id 2 from the counter and the first free slot, turning 0,-1,-1,-1 into
// 0,2,-1,-1.
TEST_F(WeaponInventory, TheDefaultWeaponJoinsAnInventoryThatNeverHadIt) {
    // The shotgun is not equipped but still wears a charm: the loadout change gives the charm back.
    std::string shotgun = Record("shotgun_rare", 1);
    const std::string noCharm = R"("<CharmID>k__BackingField":"")";
    // Record always writes an empty charm, so the search succeeds; if its spelling changed, find
    // would return npos and replace would throw.
    shotgun.replace(shotgun.find(noCharm), noCharm.size(), R"("<CharmID>k__BackingField":"charm_fire")");
    Store({{Manager::kWeaponsKey, Record("sniper_epic", 0) + "|" + shotgun},
           {Manager::kLoadoutsKey, Loadout("0,-1,-1,-1")}});
    bw::Prefs::SetInt(Manager::kInstanceIdKey, 2);
    Manager* m = Start();
    EXPECT_EQ(Ids(*m), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m->LoadoutEquipped()->WeaponInstanceIDs(), (Slots{0, 2, -1, -1}));
    EXPECT_FALSE(m->AllWeapons()[1]->HasCharm());
    EXPECT_EQ(CharmIds(*m), std::vector<std::string>{"charm_fire"});
    EXPECT_EQ(bw::Prefs::GetString(Manager::kCharmsKey), "charm_fire");
}

TEST_F(WeaponInventory, AddedWeaponsTakeNewIdsAndSendFirstOfRarityOnce) {
    Manager* m = Start();  // the default pistol is 0
    // The pointers stay usable while the inventory grows, because AllWeapons holds its weapons
    // through smart pointers. Restart destroys the manager, so they are not used after it.
    std::vector<Manager::WeaponSave*> added;
    bw::Subscription s = m->OnWeaponAdded.Subscribe([&](Manager::WeaponSave& w) { added.push_back(&w); });
    for (const char* id : {"sniper_epic", "machete_epic", "shotgun_common", "grenade_rare"})
        m->AddWeaponAndSave(m->GetWeaponFromID(id), 3, 1, true, 0, 1, AnalyticsReason::Other, 1.5f);
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(Ids(*m), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m->LoadoutEquipped()->WeaponInstanceIDs(), (Slots{0, 1, 2, 3}));
    EXPECT_FALSE(added[3]->HasClearedNewFlag());  // the loadout was full: kept unequipped and new
    EXPECT_EQ(added[3]->MergeLevel(), 1);
    EXPECT_EQ(added[3]->AdditionalBaselineDamage(), 1.5f);

    std::vector<std::string> checkpoints;
    for (const auto& line : Analytics("checkpoint")) checkpoints.push_back(line["id"]);
    // Each weapon sends its own unlock, followed by a first-of-rarity checkpoint where one is due:
    // the sniper is the first epic, the machete the second and so sends only its unlock, and the
    // grenade is the first rare.
    EXPECT_EQ(checkpoints, (std::vector<std::string>{"Unlocked_生锈的手枪", "Unlocked_残暴的狙击枪",
                                                     "FirstEpicWeaponCollected", "Unlocked_残暴的砍刀",
                                                     "Unlocked_生锈的霰弹枪", "Unlocked_精炼的手雷",
                                                     "FirstRareWeaponCollected"}));
    EXPECT_EQ(bw::Prefs::GetInt("EpicWeaponCollected"), 1);
    EXPECT_FALSE(bw::Prefs::HasKey("NiceWeaponCollected"));
    EXPECT_EQ(Restart()->AllWeapons().size(), 5u);
}

// Loading and saving without a change must give back identical texts. The data is chosen to show
// losses: ids with gaps, a weapon used by two loadouts, a charm owned twice and a weapon id that
// has no definition.
TEST_F(WeaponInventory, AFullInventoryRoundTripsTextForText) {
    const std::string weapons =
        R"({"<WeaponID>k__BackingField":"sniper_epic","<WeaponLevel>k__BackingField":4,)"
        R"("<UpgradeLevel>k__BackingField":3,"<InstanceID>k__BackingField":0,"<KillCount>k__BackingField":251,)"
        R"("<EvolutionLevel>k__BackingField":1,"<MergeLevel>k__BackingField":2,"<CharmID>k__BackingField":"charm_fire",)"
        R"("<HasClearedNewFlag>k__BackingField":true,"<AdditionalBaselineDamage>k__BackingField":2.5})"
        "|" +
        Record("shotgun_common", 3) + "|" + Record("gone_weapon", 5);
    const std::string loadouts =
        Loadout("0,3,-1,-1") + "|" + kEmptyLoadout + "|" + Loadout("5,-1,-1,0") + "|" + kEmptyLoadout;
    const std::string charms = "charm_frost|charm_frost|charm_nuke";
    Store(
        {{Manager::kWeaponsKey, weapons}, {Manager::kLoadoutsKey, loadouts}, {Manager::kCharmsKey, charms}});
    // 6 is one above the highest id, 5, so the counter needs no correction. The default-weapon key
    // set next keeps a pistol from being added, which would change the texts.
    bw::Prefs::SetInt(Manager::kInstanceIdKey, 6);
    bw::Prefs::SetInt(Manager::kDefaultWeaponKey, 1);

    bw::LogCapture log;
    Manager* m = Start();
    m->Save();
    EXPECT_EQ(bw::Prefs::GetString(Manager::kWeaponsKey), weapons);
    EXPECT_EQ(bw::Prefs::GetString(Manager::kLoadoutsKey), loadouts);
    EXPECT_EQ(bw::Prefs::GetString(Manager::kCharmsKey), charms);
    EXPECT_EQ(bw::Prefs::GetInt(Manager::kInstanceIdKey), 6);
    // Even gone_weapon loads silently; the missing definition is reported only when it is asked
    // for, as at the end of this test.
    EXPECT_EQ(log.CountErrors(), 0);

    m = Restart();
    ASSERT_EQ(Ids(*m), (std::vector<int>{0, 3, 5}));
    const Manager::WeaponSave::Stored& s = m->AllWeapons()[0]->Fields();
    EXPECT_EQ(s.WeaponID, "sniper_epic");
    EXPECT_EQ(std::vector<int>(
                  {s.WeaponLevel, s.UpgradeLevel, s.InstanceID, s.KillCount, s.EvolutionLevel, s.MergeLevel}),
              (std::vector<int>{4, 3, 0, 251, 1, 2}));
    EXPECT_EQ(s.CharmID, "charm_fire");
    EXPECT_TRUE(s.HasClearedNewFlag);
    EXPECT_EQ(s.AdditionalBaselineDamage, 2.5f);
    EXPECT_EQ(m->Loadout(2)->WeaponInstanceIDs(), (Slots{5, -1, -1, 0}));
    EXPECT_EQ(CharmIds(*m), (std::vector<std::string>{"charm_frost", "charm_frost", "charm_nuke"}));

    // A record whose weapon no longer exists is kept; asking for its definition names the id.
    EXPECT_EQ(m->GetWeaponFromID("gone_weapon"), nullptr);
    EXPECT_TRUE(log.HasError("Tried to get a weapon with ID gone_weapon but was not found!"));
}

// Each case gives the stored texts, the state expected after loading and a fragment of each error
// to be logged. The state is checked straight after loading and, for the most part, again after a
// save and a restart.
TEST_F(WeaponInventory, DamagedStoredTextsCostOnlyTheirOwnPart) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> texts;
        int storedInstanceId;  // -1: key absent
        std::vector<int> weapons;
        Slots loadout0, loadout1, loadout2;
        std::vector<std::string> charms;
        int nextId;
        std::vector<std::string> errors;
    } cases[] = {
        {"unreadable records among good ones",
         {{Manager::kWeaponsKey,
           Record("pistol_rare", 0) + "|not json|" + Record("machete_epic", 3) +
               R"(|{"<WeaponLevel>k__BackingField":"three","<InstanceID>k__BackingField":9})"},
          {Manager::kLoadoutsKey, Loadout("0,3,-1,-1")},
          {Manager::kCharmsKey, "charm_frost"}},
         4,
         {0, 3},
         {0, 3, -1, -1},
         {-1, -1, -1, -1},
         {-1, -1, -1, -1},
         {"charm_frost"},
         4,
         {"weapon record 1 of \"WeaponLoad\" is unreadable (not a JSON object)",
          "weapon record 3 of \"WeaponLoad\" is unreadable (member '<WeaponLevel>k__BackingField'"}},
        {"a record with members missing keeps the defaults; a missing counter follows the ids",
         {{Manager::kWeaponsKey,
           R"({"<WeaponID>k__BackingField":"pistol_common","<InstanceID>k__BackingField":2})"}},
         -1,
         {2},
         {-1, -1, -1, -1},
         {-1, -1, -1, -1},
         {-1, -1, -1, -1},
         {},
         3,
         {"\"InstanceID\" is missing and is below the ids in use; new weapons start at 3"}},
        {"a stale counter never reuses a loaded id or a slot's id",
         {{Manager::kWeaponsKey, Record("pistol_common", 0) + "|" + Record("pistol_common", 3)},
          {Manager::kLoadoutsKey, Loadout("0,8,-1,-1")}},
         1,
         {0, 3},
         {0, 8, -1, -1},
         {-1, -1, -1, -1},
         {-1, -1, -1, -1},
         {},
         9,
         {"stored \"InstanceID\" 1 is below the ids in use; new weapons start at 9"}},
        {"empty parts are nothing; a counter ahead of the ids stays",
         {{Manager::kWeaponsKey, "||" + Record("pistol_common", 0) + "||"}},
         10,
         {0},
         {-1, -1, -1, -1},
         {-1, -1, -1, -1},
         {-1, -1, -1, -1},
         {},
         10,
         {}},
        {"a bad loadout starts empty, the others load, a fifth is ignored",
         {{Manager::kWeaponsKey, Record("pistol_common", 0)},
          {Manager::kLoadoutsKey, Loadout("0,-1,-1,-1") + "|garbage|" + Loadout("1,2") + "|" +
                                      Loadout("3,-1,-1,-1") + "|" + Loadout("70,70,70,70")}},
         4,
         {0},
         {0, -1, -1, -1},
         {-1, -1, -1, -1},
         {-1, -1, -1, -1},
         {},
         4,
         {"loadout 1 of \"Loadouts\" is unreadable (not a JSON object)",
          "loadout 2 of \"Loadouts\" is unreadable (holds 2 slots, not 4)"}},
        {"an unknown charm id is dropped",
         {{Manager::kWeaponsKey, Record("pistol_common", 0)},
          {Manager::kCharmsKey, "charm_frost|no_such_charm|charm_frost"}},
         1,
         {0},
         {-1, -1, -1, -1},
         {-1, -1, -1, -1},
         {-1, -1, -1, -1},
         {"charm_frost", "charm_frost"},
         1,
         {"no charm has the stored id 'no_such_charm'"}},
        {"a text that is a JSON array is no record; without a usable weapon the default one comes back",
         {{Manager::kWeaponsKey, "[1,2]"}, {Manager::kCharmsKey, "charm_nuke"}},
         0,
         {0},
         {0, -1, -1, -1},
         {-1, -1, -1, -1},
         {-1, -1, -1, -1},
         {"charm_nuke"},
         1,
         {"weapon record 0 of \"WeaponLoad\" is unreadable (not a JSON object)",
          "holds no usable weapon (unreadable records of \"WeaponLoad\": 0); the default weapon is given "
          "again"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bw::Prefs::DeleteAll();
        Store(c.texts);
        if (c.storedInstanceId >= 0) bw::Prefs::SetInt(Manager::kInstanceIdKey, c.storedInstanceId);
        // Marked as already given, so that a pistol is added only where the inventory has no
        // usable weapon left, as in the last case.
        bw::Prefs::SetInt(Manager::kDefaultWeaponKey, 1);
        bw::LogCapture log;
        // Restart rather than Start, since the manager of the previous case is still alive.
        Manager* m = Restart();
        ASSERT_TRUE(m);
        EXPECT_EQ(Ids(*m), c.weapons);
        EXPECT_EQ(m->Loadout(0)->WeaponInstanceIDs(), c.loadout0);
        EXPECT_EQ(m->Loadout(1)->WeaponInstanceIDs(), c.loadout1);
        EXPECT_EQ(m->Loadout(2)->WeaponInstanceIDs(), c.loadout2);
        EXPECT_EQ(CharmIds(*m), c.charms);
        // The counter has to clear the ids of loaded weapons and slots alike: weapons 0 and 3,
        // slot id 8 and a stored 1 give 9, while a stored 10 above weapon 0 stays 10. Ids in
        // ignored parts do not count, so the fifth loadout's 70 leaves 4 in place.
        EXPECT_EQ(Manager::instanceIDOn, c.nextId);
        for (const std::string& e : c.errors) EXPECT_TRUE(log.HasErrorContaining(e)) << e;
        EXPECT_EQ(log.CountErrors(), static_cast<int>(c.errors.size()));

        // What could be read survives the next save and the start after it; an unreadable weapon record
        // is kept as stored, so only it is reported again.
        m->Save();
        log.Clear();
        m = Restart();
        EXPECT_EQ(Ids(*m), c.weapons);
        EXPECT_EQ(m->Loadout(0)->WeaponInstanceIDs(), c.loadout0);
        EXPECT_EQ(CharmIds(*m), c.charms);
        EXPECT_EQ(Manager::instanceIDOn, c.nextId);
        // Bad loadouts, unknown charms and stale counters were replaced or dropped by the save, so
        // their errors do not return. The first case, with two bad weapon records, ends at 2 here
        // and the stale-counter case at 0.
        int kept = 0;
        for (const std::string& e : c.errors) {
            if (!e.starts_with("weapon record")) continue;
            EXPECT_TRUE(log.HasErrorContaining(e)) << e;
            ++kept;
        }
        EXPECT_EQ(log.CountErrors(), kept);
    }
}

// The level is text where a number belongs, so the middle record is refused. It must come back
// between the two good ones after both saves; a version that moved it to the end would fail the
// comparison.
TEST_F(WeaponInventory, AnUnreadableRecordSurvivesLoadsAndSavesInItsPlace) {
    const std::string damaged =
        R"({"<WeaponID>k__BackingField":"sniper_epic","<WeaponLevel>k__BackingField":"four"})";
    const std::string weapons =
        Record("pistol_common", 0) + "|" + damaged + "|" + Record("shotgun_common", 1);
    Store({{Manager::kWeaponsKey, weapons}});
    bw::Prefs::SetInt(Manager::kInstanceIdKey, 2);
    bw::Prefs::SetInt(Manager::kDefaultWeaponKey, 1);
    bw::LogCapture log;
    Manager* m = Start();
    EXPECT_EQ(Ids(*m), (std::vector<int>{0, 1}));
    m->Save();
    EXPECT_EQ(bw::Prefs::GetString(Manager::kWeaponsKey), weapons);
    m = Restart();
    m->Save();
    EXPECT_EQ(bw::Prefs::GetString(Manager::kWeaponsKey), weapons);
    EXPECT_EQ(log.CountErrors(), 2);  // the record is reported at each load, never dropped
}

TEST_F(WeaponInventory, WithoutAStoreNothingIsLoadedAndNothingIsOverwritten) {
    const std::string weapons = Record("sniper_epic", 0);
    Store({{Manager::kWeaponsKey, weapons}});
    bw::Prefs::Close();
    bw::LogCapture log;
    Manager* m = Start();
    EXPECT_TRUE(log.HasErrorContaining("no store is open; the weapons are not loaded and will not be saved"));
    EXPECT_FALSE(m->IsLoaded());
    EXPECT_TRUE(m->AllWeapons().empty());  // and no default weapon

    // With the store open again a save could succeed, but this manager has loaded nothing and its
    // list is empty, so writing it would erase the sniper. Save therefore has to refuse until a
    // load has happened.
    ASSERT_TRUE(bw::Prefs::Open(storePath_));
    m->Save();
    EXPECT_TRUE(
        log.HasError("WeaponInventoryManager: Save before the inventory was loaded; nothing is written"));
    EXPECT_EQ(bw::Prefs::GetString(Manager::kWeaponsKey), weapons);
    // No pistol was given, so the key must not claim that one was; otherwise the next start with
    // an open store would withhold it.
    EXPECT_FALSE(bw::Prefs::HasKey(Manager::kDefaultWeaponKey));
}

TEST_F(WeaponInventory, TheBonusWeaponLastsUntilCleared) {
    Manager* m = Start();
    std::vector<Manager::WeaponSave*> raised;
    bw::Subscription s =
        m->OnBonusWeaponChanged.Subscribe([&](Manager::WeaponSave* w) { raised.push_back(w); });
    m->SetBonusWeapon(m->GetWeaponFromID("rocketlauncher_epic"), 7, false);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], m->BonusWeaponEquipped());
    // The bonus weapon borrows the next free id without using it up, so a weapon added later can
    // get the same number 1. An instance id therefore identifies owned weapons only, which is why
    // the lookup after the restart finds nothing.
    EXPECT_EQ(m->BonusWeaponEquipped()->InstanceID(), Manager::instanceIDOn);  // not advanced
    EXPECT_EQ(Manager::instanceIDOn, 1);

    m = Restart();
    ASSERT_TRUE(m->BonusWeaponEquipped());
    EXPECT_EQ(m->BonusWeaponEquipped()->WeaponID(), "rocketlauncher_epic");
    EXPECT_EQ(m->BonusWeaponEquipped()->WeaponLevel(), 7);
    EXPECT_EQ(m->AllWeapons().size(), 1u);  // never one of the owned weapons
    Manager::WeaponSave* found = nullptr;
    bw::LogCapture log;
    EXPECT_FALSE(m->TryGetWeaponFromInstanceID(m->BonusWeaponEquipped()->InstanceID(), found));

    raised.clear();
    // Restart destroyed the manager that the first subscription listened to, so the new one needs
    // its own.
    s = m->OnBonusWeaponChanged.Subscribe([&](Manager::WeaponSave* w) { raised.push_back(w); });
    m->ClearBonusWeapon();
    EXPECT_EQ(raised, std::vector<Manager::WeaponSave*>{nullptr});
    EXPECT_FALSE(bw::Prefs::HasKey(Manager::kBonusWeaponKey));
    EXPECT_FALSE(Restart()->BonusWeaponEquipped());
}

TEST_F(WeaponInventory, AnUnreadableBonusWeaponIsLoggedAndLeftInTheStore) {
    Store({{Manager::kBonusWeaponKey, "{broken"}});
    bw::LogCapture log;
    Manager* m = Start();
    EXPECT_FALSE(m->BonusWeaponEquipped());
    EXPECT_TRUE(log.HasErrorContaining("\"BonusWeapon\" is unreadable (not a JSON object): {broken"));
    // Save runs with no bonus weapon in memory, yet it must neither delete nor replace the text
    // that could not be read.
    m->Save();
    EXPECT_EQ(bw::Prefs::GetString(Manager::kBonusWeaponKey), "{broken");
}

TEST_F(WeaponInventory, LookupsByIdAndTheirMessages) {
    Manager* m = Start();
    bw::LogCapture log;
    Manager::WeaponSave* weapon = nullptr;
    EXPECT_TRUE(m->TryGetWeaponFromInstanceID(0, weapon));
    EXPECT_EQ(weapon, m->AllWeapons()[0].get());
    // The variable still points at the pistol here; a failed lookup has to reset it to null so
    // that the caller cannot go on with the earlier result.
    EXPECT_FALSE(m->TryGetWeaponFromInstanceID(-1, weapon));
    EXPECT_EQ(weapon, nullptr);
    EXPECT_TRUE(log.HasError("Tried to get a weapon with ID -1 but was not found!"));

    GeneralGameplay::ScriptableWeapon* definition = nullptr;
    EXPECT_TRUE(m->TryGetWeaponFromID("sniper_rare", definition));
    EXPECT_EQ(definition->ID, "sniper_rare");
    EXPECT_FALSE(m->TryGetWeaponFromID("Sniper_rare", definition));  // exact, case-sensitive
    EXPECT_TRUE(log.HasError("Tried to get a weapon with ID Sniper_rare but was not found!"));

    log.Clear();
    GeneralGameplay::ScriptableCharm* charm = nullptr;
    EXPECT_TRUE(m->TryGetCharmFromID("charm_bleed", charm));
    EXPECT_FALSE(m->TryGetCharmFromID("charm_none", charm));
    EXPECT_EQ(log.CountErrors(), 0);  // a missing charm is no error
}

TEST_F(WeaponInventory, ASecondManagerRemovesItself) {
    Manager* first = Start();
    bw::LogCapture log;
    bw::GameObject* second = bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json");
    second->SetName("Second");
    Frames(1);
    EXPECT_TRUE(log.HasErrorContaining("Instance of this singleton already exists!"));
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->AllWeapons().size(), 1u);
}

}  // namespace
}  // namespace Brackwater::Managers

namespace Brackwater::Managers {
namespace {

// The four added weapons take ids 1 to 4, so with the pistol five compete for four slots.
// Reordering runs when the argument is true or the AutoEquipBest setting is 1, and its result
// tells whether the loadout changed.
TEST_F(WeaponInventory, ReorderingPutsTheStrongestFirstWhenForcedOrAutoEquipIsOn) {
    Manager* m = Start();  // the default common pistol is 0
    for (const char* id : {"pistol_uncommon", "shotgun_common", "sniper_epic", "pistol_astral"})
        m->AddWeaponAndSave(m->GetWeaponFromID(id), 1, 0, false, 0, 0, AnalyticsReason::Other, 0);
    // Works out the power through the weapon's own controller from the saved levels and bonus
    // damage, so the test holds no balance numbers that would need updating.
    auto power = [&](int instance) {
        Manager::WeaponSave* w = nullptr;
        EXPECT_TRUE(m->TryGetWeaponFromInstanceID(instance, w));
        return m->GetWeaponFromID(w->WeaponID())
            ->GetWeaponController()
            ->GetPowerLevel(w->WeaponLevel(), w->UpgradeLevel(), w->EvolutionLevel(), w->MergeLevel(),
                            w->AdditionalBaselineDamage());
    };
    EXPECT_FALSE(m->TryReorderWeaponsToBest(false));   // auto-equip is off: no reordering
    EXPECT_EQ(bw::Prefs::GetInt("AutoEquipBest"), 0);  // and at level 0 it is not switched on yet
    bw::Prefs::SetInt("AutoEquipBest", 1);
    ASSERT_TRUE(m->TryReorderWeaponsToBest(false));
    Slots slots = m->LoadoutEquipped()->WeaponInstanceIDs();
    // Neighbours may be equal in power, so only a rise from one slot to the next is an error.
    for (int i = 0; i + 1 < 4; ++i) EXPECT_GE(power(slots[i]), power(slots[i + 1]));
    EXPECT_EQ(slots[0], 4);                          // the astral pistol
    // Forcing skips the setting but not the comparison: the best weapons are already in order, so
    // the answer is false.
    EXPECT_FALSE(m->TryReorderWeaponsToBest(true));  // already the best: nothing changes
}

}  // namespace
}  // namespace Brackwater::Managers
