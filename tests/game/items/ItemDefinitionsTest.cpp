/*
 * Checks the rules that item definitions answer by themselves: the shown rarity after merges,
 * charm lookups by key, charm fit by weapon bits, and the slots of a loadout. Most cases build a
 * bare object in memory and set its fields directly. One test instead loads shipped files, to show
 * that each gives the right class and field values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/data/AssetDatabase.h"
#include "game/items/SaveableGameplayItem.h"
#include "game/items/ScriptableBomb.h"
#include "game/items/ScriptableCharm.h"
#include "game/items/ScriptableCollectItemSpecial.h"
#include "game/items/ScriptableGun.h"
#include "game/items/ScriptableLoot.h"
#include "game/items/WeaponLoadout.h"
#include "tests/support/EngineFixture.h"

namespace Brackwater::GeneralGameplay {
namespace {
using Rarity = ScriptableWeapon::ItemRarity;
using Charm = ScriptableCharm;

class ItemDefinitions : public bw::test::EngineTest {
protected:
    void TearDown() override { EngineTest::TearDown(); }
};

TEST_F(ItemDefinitions, ActualRarityIsBasePlusMergesWithinCommonToAstral) {
    // The sum is held between Common and Astral: Uncommon is 1, and 1 - 3 = -2 shows as Common.
    // The two int limits make sure that the addition itself cannot overflow, as 3 + 2147483647
    // would in an int. The lowest int is written as a subtraction because 2147483648 alone does
    // not fit an int.
    struct Case {
        Rarity base;
        int merges;
        Rarity shown;
    } cases[] = {
        {Rarity::Legendary, 2, Rarity::Astral},     {Rarity::Rare, 0, Rarity::Rare},
        {Rarity::Uncommon, -3, Rarity::Common},     {Rarity::Common, 1, Rarity::Uncommon},
        {Rarity::Epic, 2147483647, Rarity::Astral}, {Rarity::Astral, -2147483647 - 1, Rarity::Common},
    };
    ScriptableGun gun;
    for (const Case& c : cases) {
        gun.Rarity = c.base;
        EXPECT_EQ(gun.GetActualRarity(c.merges), c.shown) << static_cast<int>(c.base) << " + " << c.merges;
    }
}

TEST_F(ItemDefinitions, CharmReferencesByKeyTakeTheFirstMatch) {
    Charm charm;
    auto first = std::make_shared<bw::Template>();
    auto second = std::make_shared<bw::Template>();
    charm.UsefulReferences.resize(3);
    charm.UsefulReferences[0].Key = "FrostTrail";
    charm.UsefulReferences[0].Object.SetRaw(first);
    charm.UsefulReferences[1].Key = "FrostTrail";
    charm.UsefulReferences[1].Object.SetRaw(second);
    charm.UsefulReferences[2].Key = "Fear Material";
    // This entry fills O instead of Object. The two fields have separate lookups, GetOFromKey and
    // GetObjectFromKey, and the cast shares ownership of the same template.
    charm.UsefulReferences[2].O.SetRaw(std::static_pointer_cast<bw::Asset>(second));

    bw::LogCapture log;
    EXPECT_EQ(charm.GetObjectFromKey("FrostTrail"), first.get());
    EXPECT_EQ(charm.GetOFromKey("Fear Material"), second.get());
    EXPECT_EQ(charm.GetObjectFromKey("Burn"), nullptr);
    EXPECT_EQ(charm.GetObjectFromKey("frosttrail"), nullptr);  // exact keys only
    // A key that is not there gives null without an error in the log, so callers have to test the
    // pointer themselves.
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(ItemDefinitions, ACharmFitsWhenItHoldsEveryBitOfTheWeaponType) {
    // A charm fits when charm & weapon equals weapon. 9 is 8 + 1, so it holds 1 and 8 but not 2; 1
    // & 3 gives 1, not 3, so a partial match is refused. Weapon type 0 asks for no bits and fits
    // even a charm of 0.
    struct Case {
        int charm, weapon;
        bool fits;
    } cases[] = {
        {9, 1, true}, {9, 8, true}, {9, 2, false}, {0, 1, false}, {0, 0, true}, {15, 4, true}, {1, 3, false},
    };
    Charm charm;
    for (const Case& c : cases) {
        charm.weaponTypes = c.charm;
        EXPECT_EQ(charm.Fits(c.weapon), c.fits) << c.charm << " on " << c.weapon;
    }
}

TEST_F(ItemDefinitions, EveryKindLoadsFromItsFile) {
    // Loaded through the base class; the cast below shows that the file's own type decided which
    // class was built.
    auto bomb = bw::AssetDatabase::Load<ScriptableWeapon>("data/weapons/grenade_legendary.json");
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(dynamic_cast<ScriptableBomb*>(bomb.get()));
    EXPECT_EQ(bomb->Position, ScriptableWeapon::WeaponPosition::Thrown);
    EXPECT_EQ(bomb->Rarity, Rarity::Legendary);
    EXPECT_EQ(bomb->WeaponPrefab.Path(), "templates/weapons/grenade_legendary.json");

    auto frost = bw::AssetDatabase::Load<Charm>("data/charms/charm_frost.json");
    ASSERT_TRUE(frost);
    EXPECT_EQ(frost->CharmType, Charm::BulletCharm::Frost);
    EXPECT_TRUE(frost->GetObjectFromKey("FrostExplode"));
    EXPECT_EQ(frost->GetObjectFromKey("Burn"), nullptr);

    auto loot = bw::AssetDatabase::Load<ScriptableLoot>("data/loot/loot_diamond.json");
    ASSERT_TRUE(loot);
    EXPECT_EQ(loot->TotalValue, 200);
    EXPECT_EQ(loot->Rarity, Rarity::Legendary);

    auto quest = bw::AssetDatabase::Load<ScriptableCollectItemSpecial>("data/questitems/quest_lostkey.json");
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->ID, "quest_lostkey");

    // The component is added by its name as text, so this also checks that the name is registered
    // and leads to the right class.
    auto* chest = bw::GameObject::Create("chest")->AddComponent("SaveableGameplayItem");
    EXPECT_TRUE(dynamic_cast<SaveableGameplayItem*>(chest));
}

TEST_F(ItemDefinitions, LoadoutSlots) {
    using Loadout = Managers::WeaponInventoryManager::WeaponLoadout;
    Loadout loadout;
    int changes = 0;
    bw::Subscription s = loadout.OnLoadoutChanged.Subscribe([&](Loadout&) { ++changes; });
    EXPECT_EQ(loadout.NumberWeapons(), 0);
    EXPECT_TRUE(loadout.TryAddWeapon(7, 2));
    EXPECT_FALSE(loadout.TryAddWeapon(8, 2));  // taken
    EXPECT_FALSE(loadout.TryAddWeapon(8, 4));  // out of range
    EXPECT_TRUE(loadout.TryAddWeapon(8, -1));  // lowest empty
    EXPECT_TRUE(loadout.TryAddWeapon(9, -1));
    EXPECT_TRUE(loadout.TryAddWeapon(10, -1));
    EXPECT_FALSE(loadout.HasSpace());
    EXPECT_FALSE(loadout.TryAddWeapon(11, -1));
    // 7 asked for slot 2, and the three adds with -1 took the lowest empty slots in turn: 8 in 0,
    // 9 in 1, then 10 in 3, past the taken one.
    EXPECT_EQ(loadout.WeaponInstanceIDs(), (Loadout::Slots{8, 9, 7, 10}));
    // Four adds succeeded and three were refused; a refused add must not notify subscribers.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(loadout.ToJson(), R"({"weaponInstanceIDs":[8,9,7,10]})");
}

}  // namespace
}  // namespace Brackwater::GeneralGameplay
