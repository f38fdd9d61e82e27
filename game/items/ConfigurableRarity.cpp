/*
 * Rolls what a loot drop contains: first the kind of item, then its rarity, then an entry from the
 * list that fits, and finally the currency that comes with it or takes its place. SampleItemType
 * repeats SampleOne and joins the results into one drop. Chances are step tables that yield
 * colors, and a color is compared with the configured ones to find the kind or rarity. One
 * generator serves the whole roll, so adding, removing or moving a draw changes the results that
 * follow it.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "game/combat/weapons/MeleeWeaponController.h"
#include "game/core/CohortexManager.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/ScriptableLootTable.h"
#include "game/items/WeaponInventoryManager.h"

namespace Brackwater::GeneralGameplay {

namespace {
using ConfigurableRarity = ScriptableLootTable::ConfigurableRarity;
using RarityChance = ConfigurableRarity::RarityChance;
using ItemRarity = ScriptableWeapon::ItemRarity;
using Currency = std::shared_ptr<ScriptableCurrency>;

// Keeps the entries that resolve to an item and pass the test, in list order, so a drawn index
// means the same entry as long as the lists stay the same.
template <typename T, typename Keep>
std::vector<bw::AssetRef<T>> Candidates(std::vector<bw::AssetRef<T>> list, Keep&& keep) {
    std::vector<bw::AssetRef<T>> kept;
    for (auto& ref : list)
        if (T* item = ref.Get(); item && keep(*item)) kept.push_back(ref);
    return kept;
}

// One currency entry; the ticket entry draws its currency before its amount.
struct CurrencyPicker {
    bw::SeededRandom& rng;
    ScriptableLootTable::DropRarity& drop;
    Managers::CurrencyManager* manager = Managers::CurrencyManager::Instance();

    void Add(const Currency& currency, const char* name, int amount) {
        // Covers a missing manager as well: Fixed then passes null, and the entry is logged and
        // left out while the rest of the drop goes on.
        if (!currency) {
            bw::Log::Error(std::string("ScriptableLootTable: no ") + name +
                           " currency is set; the entry is skipped");
            return;
        }
        drop.CurrencyDrops.emplace_back(currency, amount);
    }
    void Fixed(const Currency& (Managers::CurrencyManager::*get)() const, const char* name, int lo, int hi) {
        // Drawn before the manager is looked at, so a missing currency uses up the same draw as a
        // present one.
        const int amount = rng.Range(lo, hi);
        Add(manager ? (manager->*get)() : nullptr, name, amount);
    }
    void Ticket(int lo, int hi) {
        // Gives the reference something lasting to bind to when there is no manager; its size of 0
        // then fails the index check below.
        static const std::vector<Currency> none;
        const std::vector<Currency>& tickets = manager ? manager->AllArmorTickets() : none;
        // Index and amount are both drawn before the check, so a skipped ticket makes the same two
        // Range calls as one that is added.
        const int index = rng.Range(0, static_cast<int>(tickets.size()));
        const int amount = rng.Range(lo, hi);
        if (index < 0 || index >= static_cast<int>(tickets.size())) {
            bw::Log::Error("ScriptableLootTable: ticket currency " + std::to_string(index) + " of " +
                           std::to_string(tickets.size()) + " does not exist; the entry is skipped");
            return;
        }
        Add(tickets[static_cast<std::size_t>(index)], "ticket", amount);
    }
};

}  // namespace

void RarityChance::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "HasCommon", HasCommon);
    bw::Field(v, "HasUncommon", HasUncommon);
    bw::Field(v, "HasRare", HasRare);
    bw::Field(v, "HasEpic", HasEpic);
    bw::Field(v, "HasLegend", HasLegend);
    bw::Field(v, "HasAstral", HasAstral);
    bw::Field(v, "commonColor", commonColor);
    bw::Field(v, "uncommonColor", uncommonColor);
    bw::Field(v, "rareColor", rareColor);
    bw::Field(v, "epicColor", epicColor);
    bw::Field(v, "legendColor", legendColor);
    bw::Field(v, "astralColor", astralColor);
    bw::Field(v, "rarityOptions", rarityOptions);
}

int RarityChance::PresentKeys() const {
    return HasCommon + HasUncommon + HasRare + HasEpic + HasLegend + HasAstral;
}

// A rarity keeps its position whether or not the others are present: with just Common and Epic the
// keys sit at 0.15 and 0.60.
ScriptableLootTable::StepTable RarityChance::BuildOptions() const {
    StepTable table;
    const std::pair<bool, std::pair<float, bw::Color>> keys[] = {
        {HasCommon, {0.15f, commonColor}}, {HasUncommon, {0.30f, uncommonColor}},
        {HasRare, {0.45f, rareColor}},     {HasEpic, {0.60f, epicColor}},
        {HasLegend, {0.75f, legendColor}}, {HasAstral, {0.90f, astralColor}}};
    for (const auto& [present, key] : keys)
        if (present) table.keys.push_back({key.first, key.second});
    return table;
}

// Turns one draw into a rarity. Worn Luck and the cohort multiplier shift the position before the
// lookup, so they change the odds without a further draw. The lookup reads rarityOptions, not the
// Has flags.
ItemRarity RarityChance::SampleRarity(bw::SeededRandom& generator) const {
    const double r = generator.NextDouble();
    float t = static_cast<float>(r);
    if (Managers::ArmorInventoryManager* armor = Managers::ArmorInventoryManager::Instance())
        t = armor->GetStatFromType(ArmorStat::Stat::Luck, t);
    t *= Managers::CohortexManager::RarityMultiplier();
    bw::Color color;
    // A table without keys is not authored data: it gives Common.
    if (!rarityOptions.Evaluate(t, color)) return ItemRarity::Common;
    // Runs from low to high and the first match wins, so if Rare and Epic shared a color the
    // result would be Rare. Common needs no entry, because a color that matches none of these
    // falls through to it.
    const std::pair<bw::Color, ItemRarity> order[] = {{uncommonColor, ItemRarity::Uncommon},
                                                      {rareColor, ItemRarity::Rare},
                                                      {epicColor, ItemRarity::Epic},
                                                      {legendColor, ItemRarity::Legendary},
                                                      {astralColor, ItemRarity::Astral}};
    for (const auto& [c, rarity] : order)
        if (ScriptableLootTable::SameColor(color, c)) return rarity;
    return ItemRarity::Common;
}

void ConfigurableRarity::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "doCurrencyDropWithAllLootDrops", doCurrencyDropWithAllLootDrops);
    bw::Field(v, "currencyRarityChance", currencyRarityChance);
    bw::Field(v, "overrideCurrencyList", overrideCurrencyList);
    bw::Field(v, "containsCharms", containsCharms);
    bw::Field(v, "charmRarityChance", charmRarityChance);
    bw::Field(v, "containsLoot", containsLoot);
    bw::Field(v, "lootRarityChance", lootRarityChance);
    bw::Field(v, "overrideLootList", overrideLootList);
    bw::Field(v, "containsWeapons", containsWeapons);
    bw::Field(v, "weaponRarityChance", weaponRarityChance);
    bw::Field(v, "overrideWeaponList", overrideWeaponList);
    bw::Field(v, "containsArmor", containsArmor);
    bw::Field(v, "armorRarityChance", armorRarityChance);
    bw::Field(v, "overrideArmorList", overrideArmorList);
    bw::Field(v, "lootDropOptions", lootDropOptions);
    bw::Field(v, "currencyColor", currencyColor);
    bw::Field(v, "charmColor", charmColor);
    bw::Field(v, "lootColor", lootColor);
    bw::Field(v, "weaponColor", weaponColor);
    bw::Field(v, "armorColor", armorColor);
}

int ConfigurableRarity::PresentKeys() const {
    // Currency has no flag and its key is always built, hence the 1.
    return 1 + containsCharms + containsLoot + containsWeapons + containsArmor;
}

ScriptableLootTable::StepTable ConfigurableRarity::BuildOptions() const {
    StepTable table;
    // Positions are fixed here too: with only charms and armor switched on, the keys are 0.15,
    // 0.35 and 0.8.
    table.keys.push_back({0.15f, kCurrencyColor});
    if (containsCharms) table.keys.push_back({0.35f, kCharmColor});
    if (containsLoot) table.keys.push_back({0.5f, kLootColor});
    if (containsWeapons) table.keys.push_back({0.65f, kWeaponColor});
    if (containsArmor) table.keys.push_back({0.8f, kArmorColor});
    return table;
}

std::shared_ptr<ScriptableLootTable::DropRarity> ConfigurableRarity::SampleItemType(
    bw::SeededRandom& generator, int numSamples, int seed) const {
    // The first sample becomes the result and the rest are joined to it, so one is drawn even when
    // numSamples is 0 or negative. They share the seed value and differ because the generator
    // moves on.
    std::shared_ptr<DropRarity> drop = SampleOne(generator, seed);
    for (int i = 1; i < numSamples; ++i) drop->Join(*SampleOne(generator, seed));
    return drop;
}

std::shared_ptr<ScriptableLootTable::DropRarity> ConfigurableRarity::SampleOne(bw::SeededRandom& generator,
                                                                               int seed) const {
    auto drop = std::make_shared<DropRarity>();
    drop->Seed = seed;
    drop->Probability01 = 1;
    const float t = static_cast<float>(generator.NextDouble());
    bw::Color kind;
    // When the table yields no color, the kind tests below fail and the roll becomes a currency
    // roll.
    const bool hasKind = lootDropOptions.Evaluate(t, kind);
    Managers::WeaponInventoryManager* weapons = Managers::WeaponInventoryManager::Instance();
    Managers::ArmorInventoryManager* armor = Managers::ArmorInventoryManager::Instance();
    // Set only in the item branches, which is how the code after them tells an item roll from a
    // currency roll.
    std::optional<ItemRarity> rarity;

    // An empty list draws nothing and leaves the drop without an item. The drawn number is used
    // directly as an index, which relies on Range leaving out its upper bound.
    auto pick = [&](auto& candidates, auto& into) {
        if (!candidates.empty())
            into.push_back(candidates[static_cast<std::size_t>(
                generator.Range(0, static_cast<int>(candidates.size())))]);
    };
    if (hasKind && ScriptableLootTable::SameColor(kind, charmColor)) {
        rarity = charmRarityChance.SampleRarity(generator);
        auto list = Candidates(
            weapons ? weapons->AllScriptableCharms() : std::vector<bw::AssetRef<ScriptableCharm>>{},
            [&](const ScriptableCharm& c) { return c.Rarity == *rarity; });
        pick(list, drop->CharmDrops);
    } else if (hasKind && ScriptableLootTable::SameColor(kind, lootColor)) {
        rarity = lootRarityChance.SampleRarity(generator);
        // The override list replaces the manager's list but is still filtered by the rolled
        // rarity.
        auto source = !overrideLootList.empty() ? overrideLootList
                      : weapons                 ? weapons->AllScriptableLoot()
                                                : std::vector<bw::AssetRef<ScriptableLoot>>{};
        auto list = Candidates(source, [&](const ScriptableLoot& l) { return l.Rarity == *rarity; });
        pick(list, drop->LootDrops);
    } else if (hasKind && ScriptableLootTable::SameColor(kind, weaponColor)) {
        rarity = weaponRarityChance.SampleRarity(generator);
        // One draw for the whole list, made before filtering. Below 0.6 melee weapons compete with
        // the rest; from 0.6 up they are all left out, so 0.7 with a Rare roll picks among Rare
        // weapons without a melee controller.
        const double u = generator.NextDouble();
        const bool useOverride = !overrideWeaponList.empty();
        auto source = useOverride ? overrideWeaponList
                      : weapons   ? weapons->AllScriptableWeapons()
                                  : std::vector<bw::AssetRef<ScriptableWeapon>>{};
        auto list = Candidates(source, [&](ScriptableWeapon& w) {
            // The restriction holds back weapons of the general list only; an override list can
            // still drop them.
            if (!useOverride && w.IsRestrictedDrop) return false;
            if (w.Rarity != *rarity) return false;
            return u < 0.6 ||
                   dynamic_cast<Player::MeleeWeaponController*>(w.GetWeaponController()) == nullptr;
        });
        pick(list, drop->WeaponDrops);
    } else if (hasKind && ScriptableLootTable::SameColor(kind, armorColor)) {
        rarity = armorRarityChance.SampleRarity(generator);
        const bool useOverride = !overrideArmorList.empty();
        auto source = useOverride ? overrideArmorList
                      : armor     ? armor->AllScriptableArmor()
                                  : std::vector<bw::AssetRef<ScriptableArmor>>{};
        // Unlike the other kinds, armor is not filtered by rarity: the piece is drawn from the
        // whole list and the rolled rarity is stored beside it as a number.
        auto list =
            Candidates(source, [&](const ScriptableArmor& a) { return useOverride || !a.IsRestrictedDrop; });
        if (!list.empty()) {
            auto& chosen = list[static_cast<std::size_t>(generator.Range(0, static_cast<int>(list.size())))];
            drop->ArmorDrops.emplace_back(chosen, static_cast<int>(*rarity));
        }
    }
    // An item roll passes its own rarity on to the currency, while a currency roll draws one here.
    // A roll whose list was empty still counts as an item roll, so it gets currency only if
    // doCurrencyDropWithAllLootDrops is set.
    const bool drewKind = rarity.has_value();
    if (!drewKind) rarity = currencyRarityChance.SampleRarity(generator);
    if (!drewKind || doCurrencyDropWithAllLootDrops) AddCurrencies(*rarity, generator, *drop);
    // A drop of currency alone displays Common, whatever rarity set its amounts.
    drop->DisplayedRarity = drewKind ? *rarity : ItemRarity::Common;
    return drop;
}

void ConfigurableRarity::AddCurrencies(ItemRarity rarity, bw::SeededRandom& generator,
                                       DropRarity& drop) const {
    CurrencyPicker p{generator, drop};
    using M = Managers::CurrencyManager;
    if (!overrideCurrencyList.empty()) {
        // An override list replaces the rarity table below with a single entry: the amount is
        // drawn first, then the currency name. Astral draws no amount and keeps this 10.
        int amount = 10;
        switch (rarity) {
            case ItemRarity::Common:
                amount = generator.Range(5, 10);
                break;
            case ItemRarity::Uncommon:
                amount = generator.Range(15, 25);
                break;
            case ItemRarity::Rare:
                amount = generator.Range(25, 35);
                break;
            case ItemRarity::Epic:
                amount = generator.Range(30, 35);
                break;
            case ItemRarity::Legendary:
                amount = generator.Range(35, 40);
                break;
            default:
                break;
        }
        const std::string& name = overrideCurrencyList[static_cast<std::size_t>(
            generator.Range(0, static_cast<int>(overrideCurrencyList.size())))];
        CurrencyDrop entry;
        entry.Currency = name;
        entry.NumberCurrency = amount;
        entry.resolved = entry.GetCurrency();
        if (!entry.resolved)
            bw::Log::Error("ScriptableLootTable: override currency '" + name +
                           "' is not a managed currency; skipped");
        else
            drop.CurrencyDrops.push_back(std::move(entry));
        return;
    }
    switch (rarity) {
        case ItemRarity::Common:
            p.Fixed(&M::Cash, "Cash", 5, 10);
            break;
        case ItemRarity::Uncommon: {
            // Drawn ahead of the Cash amount although it only decides the ticket; swapping the two
            // would change both results for the same generator state.
            const int s = generator.Range(0, 2);
            p.Fixed(&M::Cash, "Cash", 15, 25);
            if (s == 0) p.Ticket(1, 3);
            break;
        }
        case ItemRarity::Rare: {
            const int s = generator.Range(0, 2);
            p.Fixed(&M::Cash, "Cash", 25, 35);
            p.Fixed(&M::Skulls, "Skulls", 2, 5);
            if (s == 0) p.Ticket(2, 5);
            break;
        }
        case ItemRarity::Epic: {
            const int s = generator.Range(0, 3);
            p.Fixed(&M::Cash, "Cash", 30, 35);
            // Besides Cash, 2 gives Gems, 1 gives Skulls and a ticket entry, and 0 gives Skulls
            // only.
            if (s == 2) {
                p.Fixed(&M::Gems, "Gems", 5, 7);
            } else {
                p.Fixed(&M::Skulls, "Skulls", 4, 7);
                if (s == 1) p.Ticket(5, 10);
            }
            break;
        }
        case ItemRarity::Legendary: {
            const int s = generator.Range(0, 3);
            p.Fixed(&M::Cash, "Cash", 35, 40);
            if (s == 0) {
                p.Fixed(&M::Gems, "Gems", 4, 7);
                // Two separate entries, each with its own currency and amount draw, so both may
                // land on the same ticket currency.
                p.Ticket(5, 10);
                p.Ticket(5, 10);
            } else if (s == 1) {
                p.Fixed(&M::Gems, "Gems", 4, 7);
                p.Ticket(10, 15);
            } else {
                p.Fixed(&M::Gems, "Gems", 7, 10);
            }
            break;
        }
        default:
            break;  // Astral gives no currency
    }
}

}  // namespace Brackwater::GeneralGameplay
