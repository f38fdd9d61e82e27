/*
 * Runs the data checks and a weapon template lookup on the shipped assets, which must give no
 * faults, and then on a small asset folder built to be faulty. BrokenCatalogue writes that folder
 * to disk, points AssetDatabase at it and compares the check's report with the messages it must
 * hold. The database root is shared by the whole test program, so TearDown has to put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataCheck.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/items/ItemDataCheck.h"
#include "game/items/ScriptableCharm.h"
#include "game/items/ScriptableWeapon.h"
#include "tests/game/items/StoreFixture.h"

namespace Brackwater::GeneralGameplay {
namespace {

class ItemData : public test::StoreTest {};

TEST_F(ItemData, TheGamesItemFilesReadCleanly) {
    std::ostringstream report;
    // BW_SOURCE_DIR has to be a string literal, because it is joined to "/assets" at compile time.
    EXPECT_EQ(bw::RunDataCheck(BW_SOURCE_DIR "/assets", report), 0) << report.str();
}

TEST_F(ItemData, TheCatalogueIsCompleteAndRarerWeaponsAreStronger) {
    std::ostringstream report;
    EXPECT_EQ(ItemDataCheck::Run(report), 0) << report.str();
}

TEST_F(ItemData, TemplatesAnswerTheFormulasOfTheirDefinition) {
    auto rare = bw::AssetDatabase::Load<ScriptableWeapon>("data/weapons/pistol_rare.json");
    ASSERT_TRUE(rare);
    Player::WeaponController* controller = rare->GetWeaponController();
    ASSERT_TRUE(controller);
    // The template's controller points back to the very definition that it was asked from.
    EXPECT_EQ(controller->ThisWeapon(), rare.get());
    EXPECT_EQ(rare->GetWeaponController(), controller);  // built once
    EXPECT_GT(controller->GetPowerLevel(1, 0, 0, 0, 0), 0);
    EXPECT_FALSE(controller->gameObject()->ActiveInHierarchy());  // the template copy never wakes
}

// A catalogue with the faults the check must name.
class BrokenCatalogue : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The folder name is built from the base fixture's path_, so the base SetUp has to run
        // first.
        root_ = path_.string() + "-assets";
        Write("templates/weapons/WeaponInventoryManager.json", R"({"name": "m", "components": [{
            "type": "WeaponInventoryManager", "fields": {
            "allScriptableWeapons": ["data/weapons/a.json", "data/weapons/b.json", "data/weapons/gone.json"],
            "allScriptableCharms": ["data/charms/fire.json"],
            "defaultWeapon": "data/weapons/a.json"}}]})");
        Write("data/weapons/a.json", Weapon("twin", "templates/weapons/a.json"));
        // Same ID as a.json, and its template has no components, so this one file brings about two
        // of the expected faults.
        Write("data/weapons/b.json", Weapon("twin", "templates/weapons/b.json"));
        Write("templates/weapons/a.json", R"({"name": "a", "components": [{"type": "GunController",
            "fields": {"thisWeapon": "data/weapons/a.json", "DamageValue": 5, "Ammo": 3, "ReloadTimer": 0}}]})");
        Write("templates/weapons/b.json", R"({"name": "b"})");
        // The single key is Burn, while the check looks for WeaponBurn.
        Write("data/charms/fire.json",
              R"({"type": "ScriptableCharm", "fields": {"ID": "fire", "CharmType": 10,
            "UsefulReferences": [{"Key": "Burn"}]}})");
        bw::AssetDatabase::SetRoot(root_);
    }
    void TearDown() override {
        // The root goes back to the shipped assets before the folder is deleted, so the database
        // is never left pointing at a folder that is gone.
        bw::AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
        std::filesystem::remove_all(root_);
        StoreTest::TearDown();
    }
    // The raw strings stop right after an opening quote so that the values can be spliced in; id
    // twin gives "ID": "twin" in the finished text.
    static std::string Weapon(const std::string& id, const std::string& prefab) {
        return R"({"type": "ScriptableGun", "fields": {"ID": ")" + id + R"(", "WeaponPrefab": ")" + prefab +
               "\"}}";
    }
    void Write(const std::string& path, const std::string& text) {
        // An ofstream does not create folders. A folder that already exists is no error here, so
        // several files can share one.
        std::filesystem::create_directories(std::filesystem::path(root_ + "/" + path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(root_ + "/" + path) << text;
    }
    std::string root_;
};

TEST_F(BrokenCatalogue, EveryFaultIsNamed) {
    bw::LogCapture log;
    std::ostringstream report;
    EXPECT_GT(ItemDataCheck::Run(report), 0);
    const std::string text = report.str();
    // Each message is searched for on its own, so their order and further faults in the report do
    // not matter. The last three come from items that the small folder lacks altogether.
    for (const char* expected : {
             "allScriptableWeapons[2]: asset 'data/weapons/gone.json' cannot be loaded",
             "data/weapons/b.json: ID 'twin' is also the ID of data/weapons/a.json",
             "templates/weapons/a.json: ReloadTimer is 0.000000; it must be above 0",
             "data/weapons/b.json: the weapon template 'templates/weapons/b.json' has no WeaponController",
             "data/charms/fire.json: no UsefulReferences entry 'WeaponBurn'",
             "weapons of position 3: no weapon that loot can drop at rarity 0",
             "charms: no charm of kind 1",
             "loot: no loot valuable of rarity 5",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
}

}  // namespace
}  // namespace Brackwater::GeneralGameplay
