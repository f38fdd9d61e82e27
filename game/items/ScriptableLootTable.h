#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/SeededRandom.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"
#include "game/core/AnalyticsReason.h"
#include "game/items/ScriptableArmor.h"
#include "game/items/ScriptableCharm.h"
#include "game/items/ScriptableLoot.h"
#include "game/items/ScriptableWeapon.h"

class ScriptableCurrency;

namespace Brackwater::GeneralGameplay {

// Turns a seed into a drop bundle: one of the designer bundles by weight, or, when there are none, a
// bundle rolled from the item-kind and rarity tables. The same seed gives the same bundle.
class ScriptableLootTable final : public bw::Asset {
public:
    using ItemRarity = ScriptableWeapon::ItemRarity;

    // A currency named by its store name; generated entries also hold the currency itself.
    struct CurrencyDrop {
        std::string Currency;
        int NumberCurrency = 0;
        std::shared_ptr<ScriptableCurrency> resolved;
        CurrencyDrop() = default;
        CurrencyDrop(std::shared_ptr<ScriptableCurrency> currency, int number);
        // The currency, looked up among the currency manager's ones when only the name is known.
        std::shared_ptr<ScriptableCurrency> GetCurrency() const;
        void Reflect(bw::FieldVisitor& v);
    };

    struct ArmorRarityDrop {
        bw::AssetRef<ScriptableArmor> Armor;
        int Rarity = 0;  // the dropped piece's evolution level
        ArmorRarityDrop() = default;
        ArmorRarityDrop(bw::AssetRef<ScriptableArmor> armor, int rarity)
            : Armor(std::move(armor)), Rarity(rarity) {}
        void Reflect(bw::FieldVisitor& v);
    };

    // A drop bundle.
    struct DropRarity {
        ItemRarity DisplayedRarity = ItemRarity::Common;
        float Probability01 = 1;
        std::vector<bw::AssetRef<ScriptableWeapon>> WeaponDrops;
        std::vector<CurrencyDrop> CurrencyDrops;
        std::vector<bw::AssetRef<ScriptableLoot>> LootDrops;
        std::vector<bw::AssetRef<ScriptableCharm>> CharmDrops;
        std::vector<ArmorRarityDrop> ArmorDrops;
        int Seed = 0;

        DropRarity() = default;
        DropRarity(ItemRarity displayedRarity, float probability01,
                   std::vector<bw::AssetRef<ScriptableWeapon>> weapons, std::vector<CurrencyDrop> currencies,
                   std::vector<bw::AssetRef<ScriptableLoot>> loot,
                   std::vector<bw::AssetRef<ScriptableCharm>> charms, std::vector<ArmorRarityDrop> armor,
                   int seed);
        void Reflect(bw::FieldVisitor& v);
        // Appends the other bundle's items; the shown rarity becomes the higher one.
        void Join(const DropRarity& other);
        // The highest rarity among the items (currencies do not count), Common without items.
        ItemRarity ComputedRarity();
    };

    // A step function over t in 0..1: the colour of the first key whose threshold is above t, else the last.
    struct StepKey {
        float threshold = 0;
        bw::Color color;
        void Reflect(bw::FieldVisitor& v);
    };
    struct StepTable {
        std::vector<StepKey> keys;
        void Reflect(bw::FieldVisitor& v) { bw::Field(v, "keys", keys); }
        // False for a table without keys.
        bool Evaluate(float t, bw::Color& color) const;
    };
    static bool SameColor(const bw::Color& a, const bw::Color& b);

    struct ConfigurableRarity {
        struct RarityChance {
            bool HasCommon = true, HasUncommon = false, HasRare = false, HasEpic = false, HasLegend = false,
                 HasAstral = false;
            bw::Color commonColor{1, 1, 1, 1}, uncommonColor{0.31f, 1, 0.239f, 1},
                rareColor{0.239f, 0.722f, 1, 1}, epicColor{0.706f, 0.239f, 1, 1},
                legendColor{1, 0.525f, 0.239f, 1}, astralColor{1, 0, 0, 1};
            StepTable rarityOptions;
            void Reflect(bw::FieldVisitor& v);
            ItemRarity SampleRarity(bw::SeededRandom& generator) const;
            // The table from the flags with the default thresholds.
            StepTable BuildOptions() const;
            int PresentKeys() const;
        };

        bool doCurrencyDropWithAllLootDrops = true;
        RarityChance currencyRarityChance;
        std::vector<std::string> overrideCurrencyList;  // currency store names
        bool containsCharms = false;
        RarityChance charmRarityChance;
        bool containsLoot = false;
        RarityChance lootRarityChance;
        std::vector<bw::AssetRef<ScriptableLoot>> overrideLootList;
        bool containsWeapons = false;
        RarityChance weaponRarityChance;
        std::vector<bw::AssetRef<ScriptableWeapon>> overrideWeaponList;
        bool containsArmor = false;
        RarityChance armorRarityChance;
        std::vector<bw::AssetRef<ScriptableArmor>> overrideArmorList;
        StepTable lootDropOptions;
        bw::Color currencyColor = kCurrencyColor, charmColor = kCharmColor, lootColor = kLootColor,
                  weaponColor = kWeaponColor, armorColor = kArmorColor;

        static constexpr bw::Color kCurrencyColor{1, 0.706f, 0.098f, 1};
        static constexpr bw::Color kCharmColor{0.776f, 0.114f, 1, 1};
        static constexpr bw::Color kLootColor{0.114f, 1, 0.157f, 1};
        static constexpr bw::Color kWeaponColor{0.165f, 0.165f, 0.165f, 1};
        static constexpr bw::Color kArmorColor{1, 1, 1, 1};

        void Reflect(bw::FieldVisitor& v);
        std::shared_ptr<DropRarity> SampleItemType(bw::SeededRandom& generator, int numSamples,
                                                   int seed) const;
        StepTable BuildOptions() const;
        int PresentKeys() const;

    private:
        std::shared_ptr<DropRarity> SampleOne(bw::SeededRandom& generator, int seed) const;
        void AddCurrencies(ItemRarity rarity, bw::SeededRandom& generator, DropRarity& drop) const;
    };

    std::vector<DropRarity> allDrops;
    ConfigurableRarity rarity;
    int numLootDropsPer = 1;

    void Reflect(bw::FieldVisitor& v) override;
    // Loading is an edit of the data: the step tables missing from a file are built from its flags.
    void Read(const nlohmann::json& file, bw::DataIssues& issues) override;

    // A designer bundle is the table's own object (valid while the table lives), a generated one is new.
    std::shared_ptr<DropRarity> GetRandomDrop(int rngIndex);

    // What an edit of the data does: shown rarities corrected (logged), kind colours reset, tables rebuilt
    // from the flags when their number of keys no longer matches.
    void OnValidate();

    // Coins of a currency entry: min(N, 35) coins worth max(N / 35, 1) each; none for N <= 0.
    struct CoinSplit {
        int count = 0;
        float valuePer = 0;
    };
    static CoinSplit CoinsFor(int numberCurrency);

    // How far from the drop point a coin leaves, along its own launch direction.
    static constexpr float kCoinSpread = 0.5f;

    // Spawns the bundle at the position: coins for every currency entry (spread up to kCoinSpread from it),
    // then the item pick-ups.
    static void DoDrop(const DropRarity& drop, bw::Vector3 spawnPosition, std::string_view itemType,
                       std::string_view itemID, bw::AnalyticsReason flowReason, bool forceAutoCollectLoot,
                       int overrideWeaponDropLevel, float overrideAdditionalBaselineDamage);

private:
    static void DropItems(const DropRarity& drop, bw::Vector3 spawnPosition, bool forceAutoCollectLoot,
                          int overrideWeaponDropLevel, float overrideAdditionalBaselineDamage);
};

}  // namespace Brackwater::GeneralGameplay
