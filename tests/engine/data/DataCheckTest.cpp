/*
 * Runs the data check over whole asset trees and compares what it reports. Good trees must give
 * zero errors, and the broken fixture must give exactly the listed ones, each with its file,
 * object and field. The check loads through the same AssetDatabase as the tests, so the last part
 * also makes sure that it leaves no objects, wake-ups or changed root behind.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/data/DataCheck.h"
#include "tests/engine/data/DataFixture.h"

namespace bw::test {
namespace {

using DataCheckTest = DataTest;

TEST_F(DataCheckTest, ShippedAndFixtureDataAreClean) {
    // The assets the program ships are checked along with the fixtures, so a mistake in real data
    // fails this test too; the report is printed with the failure.
    for (const std::string& root : {std::string(BW_SOURCE_DIR "/assets"), FixtureRoot("assets")}) {
        std::ostringstream out;
        EXPECT_EQ(RunDataCheck(root, out), 0) << root << "\n" << out.str();
    }
}

TEST_F(DataCheckTest, ListsEveryErrorWithFileObjectAndField) {
    std::ostringstream out;
    const int errors = RunDataCheck(FixtureRoot("broken"), out);
    const std::string report = out.str();
    // One entry for each expected error; string pieces with no comma between them join into one
    // entry, and the entry count matters below. Errors can follow from one another: mystery.json
    // has an unknown type, so the turret's reference to it is reported as a missing asset. The
    // template that includes itself gives a single error at the depth limit.
    const char* const expected[] = {
        "data/bad_weapon.json: field 'damage': expected a number",
        "data/bad_weapon.json: field 'colour': unknown field",
        "data/cut.json: malformed JSON",
        "data/mystery.json: unknown asset type 'NoSuchAssetType'",
        "data/bad_currency.json: field 'reward': missing asset 'data/nowhere.json'",
        "templates/turret.json: object 'Turret': field 'components[1]': unknown component type "
        "'NoSuchComponent'",
        "templates/turret.json: object 'Turret': field 'DataTestHealth.max': expected an integer",
        "templates/turret.json: object 'Turret': field 'DataTestHealth.target': dangling reference: no "
        "object with "
        "local id 9",
        "templates/turret.json: object 'Turret': field 'DataTestHealth.armour': unknown field",
        "templates/turret.json: object 'Turret': field 'DataTestHealth.weapon': missing asset "
        "'data/mystery.json'",
        "templates/loop.json: object "
        "'Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/"
        "Loop': field 'template': templates nest too deep at 'templates/loop.json' (does a template include "
        "itself?)",
        "scenes/Cut.json: malformed JSON",
        "scenes/Yard.json: object 'Gate': field 'layer': layer 40 is not in 0..31",
        "scenes/Yard.json: object 'Gate': field 'DataTestSpinner.partner': local id 1 names an object of the "
        "wrong "
        "type",
        "scenes/Yard.json: object 'Ghost': field 'template': missing template: Cannot load asset "
        "'templates/missing.json'",
        "scenes/Yard.json: object 'Box': field 'DataTestHealth.weapon': asset 'data/bad_currency.json' is a "
        "DataTestCurrency, not a DataTestWeapon",
    };
    // Lines are searched for anywhere in the report, so their order does not matter.
    for (const char* line : expected)
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    // The search above shows that no expected error is missing; the equal count shows that there
    // are no others.
    EXPECT_EQ(errors, static_cast<int>(std::size(expected))) << report;
    EXPECT_NE(report.find(std::to_string(errors) + " data errors"), std::string::npos);
    // The check builds nothing that stays, wakes nothing, and leaves the database on its own root.
    EXPECT_EQ(DataTestHealth::awakes, 0);
    EXPECT_TRUE(scene->RootObjects().empty());
    // The check was pointed at the broken tree, so it has to put back the root that was set before
    // it ran.
    EXPECT_EQ(AssetDatabase::Root(), FixtureRoot("assets"));
}

}  // namespace
}  // namespace bw::test
