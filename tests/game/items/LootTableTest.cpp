#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SeededRandom.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/ScriptableLootTable.h"
#include "game/world/pickups/CollectableCurrency.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::GeneralGameplay {
namespace {
using Table = ScriptableLootTable;
using ItemRarity = ScriptableWeapon::ItemRarity;

std::shared_ptr<ScriptableCurrency> MakeCurrency(const std::string& name) {
    auto c = std::make_shared<ScriptableCurrency>();
    c->SaveString = name;
    return c;
}

// The first seed whose generator's first double lies in [lo, hi).
int SeedWithFirstDraw(double lo, double hi) {
    // The loop has no end of its own, so the range must be one the generator can reach. The ranges
    // used here are at least 0.1 wide, which takes few tries. A fresh generator for each seed
    // matches a roll that starts from that seed.
    for (int seed = 0;; ++seed) {
        bw::SeededRandom rng(static_cast<std::uint64_t>(seed));
        const double d = rng.NextDouble();
        if (d >= lo && d < hi) return seed;
    }
}

class LootTable : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        bw::GameObject* go = bw::GameObject::Create("CurrencyManager");
        // The object stays inactive while the component is added and its seven currencies are set,
        // so the manager does not wake before they are all in place.
        go->SetActive(false);
        currencies_ = go->AddComponent<Managers::CurrencyManager>();
        currencies_->SetCash(MakeCurrency("Cash"));
        currencies_->SetGems(MakeCurrency("Gems"));
        currencies_->SetSkulls(MakeCurrency("Skulls"));
        currencies_->SetBossSkulls(MakeCurrency("BossSkulls"));
        currencies_->SetSkullCoins(MakeCurrency("SkullCoins"));
        currencies_->SetKeys(MakeCurrency("Keys"));
        currencies_->SetADTickets(MakeCurrency("ADTickets"));
        go->SetActive(true);
    }
    Managers::CurrencyManager* currencies_ = nullptr;
};

TEST_F(LootTable, DesignerBundlesByWeight) {
    Table table;
    // The weights add up to 4, so bundle 0 covers draws up to 0.25, bundle 1 up to 0.5 and bundle
    // 2 the rest. The ranges below keep clear of those borders.
    for (float w : {1.0f, 1.0f, 2.0f}) {
        Table::DropRarity d;
        d.Probability01 = w;
        table.allDrops.push_back(d);
    }
    struct Case {
        double lo, hi;
        std::size_t bundle;
    };
    for (const Case c : {Case{0.05, 0.15, 0}, Case{0.26, 0.49, 1}, Case{0.51, 0.99, 2}}) {
        const int seed = SeedWithFirstDraw(c.lo, c.hi);
        auto drop = table.GetRandomDrop(seed);
        // Addresses are compared: the roll hands out the table's own bundle, not a copy, so a
        // change to the result would change the table.
        EXPECT_EQ(drop.get(), &table.allDrops[c.bundle]) << "draw in [" << c.lo << ", " << c.hi << ")";
        EXPECT_EQ(table.GetRandomDrop(seed).get(), drop.get());
    }
    for (Table::DropRarity& d : table.allDrops) d.Probability01 = 0;
    // With no weight left the first bundle is given, even for a draw in the upper half.
    EXPECT_EQ(table.GetRandomDrop(SeedWithFirstDraw(0.5, 0.99)).get(), &table.allDrops[0]);
}

TEST_F(LootTable, DefaultProceduralTableGivesCommonCash) {
    Table table;
    table.OnValidate();  // builds the default item-type and rarity tables
    // The seed -5 wraps to a very large unsigned number in the cast further down; the table has to
    // convert it the same way for the amounts to agree.
    for (int seed : {0, 1, 2, 77, -5}) {
        auto drop = table.GetRandomDrop(seed);
        ASSERT_EQ(drop->CurrencyDrops.size(), 1u);
        EXPECT_EQ(drop->CurrencyDrops[0].resolved, currencies_->Cash());
        EXPECT_GE(drop->CurrencyDrops[0].NumberCurrency, 5);
        EXPECT_LT(drop->CurrencyDrops[0].NumberCurrency, 10);
        EXPECT_EQ(drop->DisplayedRarity, ItemRarity::Common);
        EXPECT_EQ(drop->Seed, seed);
        EXPECT_EQ(table.GetRandomDrop(seed)->CurrencyDrops[0].NumberCurrency,
                  drop->CurrencyDrops[0].NumberCurrency);

        // Type draw, rarity draw, amount: the same generator gives the amount as its third draw's range.
        bw::SeededRandom rng(static_cast<std::uint64_t>(seed));
        rng.NextDouble();
        rng.NextDouble();
        // Range leaves out its upper end, in line with the amounts of 5 to 9 checked above.
        EXPECT_EQ(drop->CurrencyDrops[0].NumberCurrency, rng.Range(5, 10));
    }
}

TEST_F(LootTable, ArmorDrawAtAstralWithSamplesJoined) {
    bw::GameObject* go = bw::GameObject::Create("ArmorInventoryManager");
    auto* armor = go->AddComponent<Managers::ArmorInventoryManager>();
    auto open = std::make_shared<ScriptableArmor>();
    open->ID = "open";
    auto restricted = std::make_shared<ScriptableArmor>();
    restricted->ID = "restricted";
    // A restricted piece must never be drawn, which is why all three entries below are the open
    // one.
    restricted->IsRestrictedDrop = true;
    for (const auto& def : {open, restricted}) {
        bw::AssetRef<ScriptableArmor> ref;
        ref.SetRaw(def);
        armor->allScriptableArmor.push_back(ref);
    }
    Table table;
    // Three samples are rolled and joined into a single drop, so one call gives three armor
    // entries.
    table.numLootDropsPer = 3;
    table.rarity.containsArmor = true;
    // Otherwise currency would come along with the armor, and the list checked at the end would
    // not be empty.
    table.rarity.doCurrencyDropWithAllLootDrops = false;
    table.rarity.armorRarityChance.HasCommon = false;
    table.rarity.armorRarityChance.HasAstral = true;
    table.OnValidate();
    // Set after OnValidate, which builds the item-type table; set earlier, it could be replaced. A
    // single key leaves the type draw no other outcome.
    table.rarity.lootDropOptions.keys = {{1.0f, Table::ConfigurableRarity::kArmorColor}};  // armor only
    auto drop = table.GetRandomDrop(5);
    ASSERT_EQ(drop->ArmorDrops.size(), 3u);
    for (auto& entry : drop->ArmorDrops) {
        EXPECT_EQ(entry.Armor.Get(), open.get());
        EXPECT_EQ(entry.Rarity, static_cast<int>(ItemRarity::Astral));
    }
    EXPECT_TRUE(drop->CurrencyDrops.empty());
    EXPECT_EQ(drop->DisplayedRarity, ItemRarity::Astral);
}

TEST_F(LootTable, RarityMultiplierAndLuckLiftTheDraw) {
    Table::ConfigurableRarity::RarityChance chance;
    chance.HasUncommon = true;
    // The flags are turned into options by hand, since there is no table here whose OnValidate
    // would do it. After the flags change below, the options have to be built again.
    chance.rarityOptions = chance.BuildOptions();
    const int low = SeedWithFirstDraw(0.0, 0.1);
    bw::SeededRandom a(static_cast<std::uint64_t>(low));
    EXPECT_EQ(chance.SampleRarity(a), ItemRarity::Common);
    // With no Common or Uncommon key, a lifted draw past every threshold gives the last key.
    chance.HasCommon = false;
    chance.HasUncommon = false;
    chance.HasRare = true;
    chance.HasAstral = true;
    chance.rarityOptions = chance.BuildOptions();
    bw::SeededRandom b(static_cast<std::uint64_t>(low));
    // With Common and Uncommon switched off, the same low draw lands on Rare, the lower of the two
    // rarities that remain.
    EXPECT_EQ(chance.SampleRarity(b), ItemRarity::Rare);
    Table::ConfigurableRarity::RarityChance none;
    // No options are built for this one, and the sample falls back to Common instead of failing.
    none.HasCommon = false;
    bw::SeededRandom c(1);
    EXPECT_EQ(none.SampleRarity(c), ItemRarity::Common);
}

TEST_F(LootTable, AstralCurrencyOnlyDrawIsEmptyCommon) {
    Table table;
    table.rarity.currencyRarityChance.HasCommon = false;
    table.rarity.currencyRarityChance.HasAstral = true;
    table.OnValidate();
    auto drop = table.GetRandomDrop(3);
    // Astral has no currency to give here, yet the roll still returns a drop. Callers have to look
    // at its lists, because the pointer alone does not say that there is something to collect.
    EXPECT_TRUE(drop->CurrencyDrops.empty());
    EXPECT_EQ(drop->DisplayedRarity, ItemRarity::Common);
}

TEST_F(LootTable, MissingTicketCurrencyIsLoggedAndSkipped) {
    Table table;
    table.rarity.currencyRarityChance.HasCommon = false;
    table.rarity.currencyRarityChance.HasLegend = true;
    table.OnValidate();
    // Starts after OnValidate, so it holds messages from the rolls alone.
    bw::LogCapture log;
    bool sawTicketDraw = false;
    // Tickets are one of several outcomes at this rarity, so a single seed may miss them; forty
    // make sure that the case comes up.
    for (int seed = 0; seed < 40; ++seed) {
        auto drop = table.GetRandomDrop(seed);
        ASSERT_FALSE(drop->CurrencyDrops.empty());
        EXPECT_EQ(drop->CurrencyDrops[0].resolved, currencies_->Cash());
        // The missing ticket is left out of the list rather than added as an entry without a
        // currency, and the cash before it stays.
        for (const auto& entry : drop->CurrencyDrops) EXPECT_NE(entry.resolved, nullptr);
        sawTicketDraw = sawTicketDraw || log.HasErrorContaining("ticket currency 0 of 0 does not exist");
    }
    EXPECT_TRUE(sawTicketDraw);
}

TEST_F(LootTable, ValidationCorrectsTheShownRarity) {
    auto armor = std::make_shared<ScriptableArmor>();
    Table table;
    Table::DropRarity d;
    bw::AssetRef<ScriptableArmor> ref;
    ref.SetRaw(armor);
    // Rarity 3 is Epic, while the bundle's shown rarity was left at Common. OnValidate raises it
    // to that of the armor and logs the mismatch; the cash entry does not affect it.
    d.ArmorDrops.emplace_back(ref, 3);
    d.CurrencyDrops.emplace_back(currencies_->Cash(), 10);
    table.allDrops.push_back(d);
    bw::LogCapture log;
    table.OnValidate();
    EXPECT_EQ(table.allDrops[0].DisplayedRarity, ItemRarity::Epic);
    EXPECT_TRUE(log.HasErrorContaining("did not match than the stated rarity Common"));
}

TEST(LootTableJoin, JoinKeepsOrderAndTakesTheHigherRarity) {
    Table::DropRarity a, b;
    a.DisplayedRarity = ItemRarity::Rare;
    a.Seed = 4;
    a.CurrencyDrops.emplace_back(MakeCurrency("A"), 1);
    b.DisplayedRarity = ItemRarity::Epic;
    b.Seed = 9;
    b.CurrencyDrops.emplace_back(MakeCurrency("B"), 2);
    // Entries of b go behind those of a, and the higher rarity wins, but the seed stays that of a.
    a.Join(b);
    EXPECT_EQ(a.DisplayedRarity, ItemRarity::Epic);
    ASSERT_EQ(a.CurrencyDrops.size(), 2u);
    EXPECT_EQ(a.CurrencyDrops[1].Currency, "B");
    EXPECT_EQ(a.Seed, 4);
}

TEST_F(LootTable, ACoinSprayIsBuiltAroundTheDropPointWithItsBodiesInTheWorld) {
    auto cash = bw::AssetDatabase::Load<ScriptableCurrency>("data/currencies/Cash.json");
    ASSERT_TRUE(cash);
    Table::DropRarity drop;
    // One more than the limit of 35 coins, so the amount is spread and each coin is worth 36 / 35,
    // a little over 1.
    drop.CurrencyDrops.emplace_back(cash, 36);
    const bw::Vector3 at{3, 1, -2};
    Table::DoDrop(drop, at, "Gameplay", "Drop", bw::AnalyticsReason::Progression, false, -1, 0);
    // No frame has run since DoDrop, so a single spray has to be built in full within the call.
    const std::vector<CollectableCurrency*> coins = bw::FindObjectsOfType<CollectableCurrency>();
    ASSERT_EQ(coins.size(), 35u);
    std::set<std::tuple<float, float, float>> spots;
    for (CollectableCurrency* coin : coins) {
        const bw::Vector3 p = coin->transform()->Position();
        // The small margin allows for float rounding at the edge of the spread. The next check
        // keeps the points in the upper half, so no coin starts below the drop point.
        EXPECT_LE((p - at).Magnitude(), Table::kCoinSpread + 1e-4f);
        EXPECT_GE(p.y, at.y);
        EXPECT_FLOAT_EQ(coin->ValuePer(), 36.0f / 35.0f);
        auto* body = coin->GetComponent<bw::Rigidbody>();
        ASSERT_TRUE(body && body->InWorld());
        EXPECT_GT(body->Velocity().y, 0) << "thrown upward";
        spots.insert({p.x, p.y, p.z});
    }
    // A few equal points are tolerated; a spray from one single point would leave one entry in the
    // set.
    EXPECT_GT(spots.size(), 30u) << "each coin leaves from its own point";
}

TEST_F(LootTable, ABurstOfSpraysLargerThanAFrameIsBuiltOverTheNextFramesEachCoinOnce) {
    auto cash = bw::AssetDatabase::Load<ScriptableCurrency>("data/currencies/Cash.json");
    ASSERT_TRUE(cash);
    Table::DropRarity drop;
    drop.CurrencyDrops.emplace_back(cash, 70);  // 35 coins worth 2
    for (int i = 0; i < 20; ++i)
        Table::DoDrop(drop, {static_cast<float>(i) * 3.0f, 1, 0}, "Gameplay", "Drop",
                      bw::AnalyticsReason::Progression, false, -1, 0);
    auto built = [] { return bw::FindObjectsOfType<CollectableCurrency>().size(); };
    std::size_t last = built();
    // At least one whole spray is there at once, but the 20 sprays make 20 * 35 = 700 coins, and
    // the rest has to wait for later frames.
    EXPECT_GE(last, 35u);
    EXPECT_LT(last, 700u) << "not every coin in the frame of the kills";
    // Thirty frames is the most the burst may take. Within that, a frame that adds nothing while
    // coins are still due is a failure.
    for (int f = 0; f < 30 && built() < 700u; ++f) {
        Frames(1);
        EXPECT_GT(built(), last) << "each following frame builds more";
        last = built();
    }
    // Extra frames after the last coin, so that any coin built a second time would push the count
    // past 700.
    Frames(3);
    const std::vector<CollectableCurrency*> coins = bw::FindObjectsOfType<CollectableCurrency>();
    ASSERT_EQ(coins.size(), 700u);
    float total = 0;
    for (CollectableCurrency* coin : coins) total += coin->ValuePer();
    // 700 coins worth 2 equal the 20 drops of 70, so no value is lost or doubled by spreading the
    // work.
    EXPECT_FLOAT_EQ(total, 1400);
}

TEST(LootDrop, CoinSplit) {
    // Up to 35 the split is one coin per unit; above that there are 35 coins worth n / 35, so 70
    // gives 2 each. Zero and negative amounts give no coins and a value of 0, with no division by
    // zero.
    struct Case {
        int n, count;
        float value;
    };
    for (const Case c : {Case{1, 1, 1}, Case{10, 10, 1}, Case{35, 35, 1}, Case{36, 35, 36.0f / 35.0f},
                         Case{50, 35, 50.0f / 35.0f}, Case{70, 35, 2}, Case{0, 0, 0}, Case{-3, 0, 0}}) {
        const Table::CoinSplit split = Table::CoinsFor(c.n);
        EXPECT_EQ(split.count, c.count) << c.n;
        EXPECT_FLOAT_EQ(split.valuePer, c.value) << c.n;
    }
}

}  // namespace
}  // namespace Brackwater::GeneralGameplay

namespace Brackwater::GeneralGameplay {
namespace {
TEST_F(LootTable, ShippedTablesRollFromTheirFlags) {
    auto table = bw::AssetDatabase::Load<ScriptableLootTable>("data/loot-tables/enemy_elite.json");
    ASSERT_NE(table, nullptr);
    // The test does not call OnValidate, so the key counts show that loading the file already
    // built both option tables from its flags.
    EXPECT_EQ(table->rarity.lootDropOptions.keys.size(), 4u);
    EXPECT_EQ(table->rarity.currencyRarityChance.rarityOptions.keys.size(), 3u);
    auto drop = table->GetRandomDrop(11);
    EXPECT_FALSE(drop->CurrencyDrops.empty());
}
}  // namespace
}  // namespace Brackwater::GeneralGameplay
