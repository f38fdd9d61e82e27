/*
 * Checks that AssetDatabase loads each file once, hands out the same object from then on, and
 * answers a bad request with null and an error that names the cause. AssetRef is tested on top of
 * it, as a path that is turned into an asset only when first asked for. The tests read the fixture
 * assets through DataTest, which empties the database before and after each one, so an asset
 * changed here does not leak into the next test.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRef.h"
#include "tests/engine/data/DataFixture.h"

namespace bw::test {
namespace {

using AssetDatabaseTest = DataTest;

TEST_F(AssetDatabaseTest, LoadsOnceAndSharesRunTimeState) {
    auto coins = AssetDatabase::Load<DataTestCurrency>("data/currencies/coins.json");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->startBalance, 100);
    EXPECT_EQ(coins->Path(), "data/currencies/coins.json");
    EXPECT_EQ(coins->TypeName(), "DataTestCurrency");
    // This field is not read from the file, so finding 250 later proves that the object was kept
    // and not loaded again.
    coins->balance = 250;
    auto again = AssetDatabase::Load<DataTestCurrency>("data/currencies/coins.json");
    EXPECT_EQ(again.get(), coins.get());
    coins.reset();
    again.reset();
    // Nobody holds it now, yet the live balance stays for the run.
    EXPECT_EQ(AssetDatabase::Load<DataTestCurrency>("data/currencies/coins.json")->balance, 250);

    auto pistol = AssetDatabase::Load<DataTestWeapon>("data/weapons/pistol.json");
    ASSERT_TRUE(pistol);
    EXPECT_FLOAT_EQ(pistol->damage, 12.5f);
    EXPECT_EQ(pistol->kind, WeaponKind::Shotgun);
    EXPECT_EQ(pistol->tags, (std::vector<std::string>{"sidearm", "starter"}));
}

TEST_F(AssetDatabaseTest, BadPathsAndTypesGiveNullWithAClearError) {
    struct Case {
        const char* path;
        const char* error;
    };
    // Every row is requested as a DataTestWeapon. The last path names a good file, so only the
    // type check can turn it down.
    const Case cases[] = {
        {"data/weapons/none.json", "Cannot load asset 'data/weapons/none.json': no file"},
        {"../assets/data/weapons/pistol.json", "leaves the assets folder"},
        {"/etc/passwd", "must be relative to the assets folder"},
        {"", "empty asset path"},
        {"data/currencies/coins.json",
         "Asset 'data/currencies/coins.json' is a DataTestCurrency, not a DataTestWeapon"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(AssetDatabase::Load<DataTestWeapon>(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.HasErrorContaining(c.error)) << c.path;
    }
}

TEST_F(AssetDatabaseTest, AssetRefResolvesOnFirstUseAndRemembersAFailure) {
    auto coins = AssetDatabase::Load<DataTestCurrency>("data/currencies/coins.json");
    ASSERT_TRUE(coins);
    // Loading the currency must not pull in the weapon that its reward names; that waits for the
    // first Get.
    EXPECT_FALSE(AssetDatabase::IsLoaded("data/weapons/pistol.json"));
    ASSERT_NE(coins->reward.Get(), nullptr);
    // The pointers are equal, so the reference shares the database's object rather than holding a
    // copy.
    EXPECT_EQ(coins->reward.Get(), AssetDatabase::Load<DataTestWeapon>("data/weapons/pistol.json").get());
    EXPECT_STREQ(coins->reward.AssetTypeName(), "DataTestWeapon");

    AssetRef<DataTestWeapon> unset;
    EXPECT_EQ(unset.Get(), nullptr);
    AssetRef<DataTestWeapon> wrong("data/currencies/coins.json");
    // The capture starts after the unset reference was asked, so the count below belongs to the
    // wrong-typed one alone.
    LogCapture log;
    // Asked twice: the second call must give null again without another load attempt that logs.
    EXPECT_EQ(wrong.Get(), nullptr);
    EXPECT_EQ(wrong.Get(), nullptr);
    EXPECT_EQ(log.CountErrors(), 1);  // not once per frame that asks
}

}  // namespace
}  // namespace bw::test
