/*
 * Picks a bundle from a loot table and throws its contents into the world. GetRandomDrop turns an
 * index into one bundle, from the designer's list when there is one and from the rarity settings
 * otherwise. DoDrop sprays the bundle's currency as coins and hands the rest to DropItems, which
 * builds the weapons, armor, loot and charms at once. The coins pass through one shared queue with
 * a budget per frame, so some may appear after DoDrop has returned. Read runs OnValidate as part
 * of loading, which corrects stated rarities, colors and option tables.
 */
#include "game/items/ScriptableLootTable.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/world/pickups/CollectableArmor.h"
#include "game/world/pickups/CollectableCharm.h"
#include "game/world/pickups/CollectableCurrency.h"
#include "game/world/pickups/CollectableLoot.h"
#include "game/world/pickups/CollectableWeapon.h"

namespace Brackwater::GeneralGameplay {

BW_ASSET_NAMED(Brackwater::GeneralGameplay::ScriptableLootTable, ScriptableLootTable);

namespace {
const char* RarityName(ScriptableWeapon::ItemRarity r) {
    return ScriptableWeapon::RarityName(r);
}
}  // namespace

// Members are initialized in the order of their declaration, so Currency has to be declared before
// resolved; otherwise the name would be read from a pointer that was already moved away.
ScriptableLootTable::CurrencyDrop::CurrencyDrop(std::shared_ptr<ScriptableCurrency> currency, int number)
    : Currency(currency ? currency->SaveString : std::string()),
      NumberCurrency(number),
      resolved(std::move(currency)) {}

// A currency given at construction wins. Otherwise the name is looked up in the manager on each
// call and the result is not kept. Null when there is no manager or no currency has that name.
std::shared_ptr<ScriptableCurrency> ScriptableLootTable::CurrencyDrop::GetCurrency() const {
    if (resolved) return resolved;
    if (Managers::CurrencyManager* manager = Managers::CurrencyManager::Instance())
        for (ScriptableCurrency* c : manager->ManagedCurrencies())
            if (c->SaveString == Currency) return c->shared_from_this();
    return nullptr;
}

// The resolved pointer is not stored, so a loaded drop knows its currency only by name.
void ScriptableLootTable::CurrencyDrop::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "Currency", Currency);
    bw::Field(v, "NumberCurrency", NumberCurrency);
}

void ScriptableLootTable::ArmorRarityDrop::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "Armor", Armor);
    bw::Field(v, "Rarity", Rarity);
}

ScriptableLootTable::DropRarity::DropRarity(ItemRarity displayedRarity, float probability01,
                                            std::vector<bw::AssetRef<ScriptableWeapon>> weapons,
                                            std::vector<CurrencyDrop> currencies,
                                            std::vector<bw::AssetRef<ScriptableLoot>> loot,
                                            std::vector<bw::AssetRef<ScriptableCharm>> charms,
                                            std::vector<ArmorRarityDrop> armor, int seed)
    : DisplayedRarity(displayedRarity),
      Probability01(probability01),
      WeaponDrops(std::move(weapons)),
      CurrencyDrops(std::move(currencies)),
      LootDrops(std::move(loot)),
      CharmDrops(std::move(charms)),
      ArmorDrops(std::move(armor)),
      Seed(seed) {}

void ScriptableLootTable::DropRarity::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "DisplayedRarity", DisplayedRarity);
    bw::Field(v, "Probability01", Probability01);
    bw::Field(v, "WeaponDrops", WeaponDrops);
    bw::Field(v, "CurrencyDrops", CurrencyDrops);
    bw::Field(v, "LootDrops", LootDrops);
    bw::Field(v, "CharmDrops", CharmDrops);
    bw::Field(v, "ArmorDrops", ArmorDrops);
    bw::Field(v, "Seed", Seed);
}

// Takes in the other bundle's contents and the higher of the two rarities. Probability01 and Seed
// stay those of this bundle, so the weapons that join are dropped with this seed.
void ScriptableLootTable::DropRarity::Join(const DropRarity& other) {
    DisplayedRarity = std::max(DisplayedRarity, other.DisplayedRarity);
    auto append = [](auto& into, const auto& from) { into.insert(into.end(), from.begin(), from.end()); };
    append(WeaponDrops, other.WeaponDrops);
    append(CurrencyDrops, other.CurrencyDrops);
    append(LootDrops, other.LootDrops);
    append(CharmDrops, other.CharmDrops);
    append(ArmorDrops, other.ArmorDrops);
}

// The highest rarity among the items, or Common when there are none. References that give no asset
// are passed over and currency doesn't count.
ScriptableLootTable::ItemRarity ScriptableLootTable::DropRarity::ComputedRarity() {
    ItemRarity highest = ItemRarity::Common;
    for (auto& w : WeaponDrops)
        if (ScriptableWeapon* weapon = w.Get()) highest = std::max(highest, weapon->Rarity);
    for (auto& l : LootDrops)
        if (ScriptableLoot* loot = l.Get()) highest = std::max(highest, loot->Rarity);
    for (auto& c : CharmDrops)
        if (ScriptableCharm* charm = c.Get()) highest = std::max(highest, charm->Rarity);
    // An armor's rarity comes from the drop entry, not from the armor definition, and is clamped
    // because it is free data.
    for (const ArmorRarityDrop& a : ArmorDrops)
        highest = std::max(highest, ScriptableWeapon::ClampRarity(a.Rarity));
    return highest;
}

void ScriptableLootTable::StepKey::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "threshold", threshold);
    bw::Field(v, "color", color);
}

// The first key above t wins, so the keys must be in ascending order. With thresholds 0.5, 0.8 and
// 1, t = 0.5 gives the second color because the comparison is strict, and t = 1 falls through to
// the last one. Without keys it returns false and leaves color untouched.
bool ScriptableLootTable::StepTable::Evaluate(float t, bw::Color& color) const {
    if (keys.empty()) return false;
    for (const StepKey& key : keys)
        if (key.threshold > t) {
            color = key.color;
            return true;
        }
    color = keys.back().color;
    return true;
}

bool ScriptableLootTable::SameColor(const bw::Color& a, const bw::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void ScriptableLootTable::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "allDrops", allDrops);
    bw::Field(v, "rarity", rarity);
    bw::Field(v, "numLootDropsPer", numLootDropsPer);
}

void ScriptableLootTable::Read(const nlohmann::json& file, bw::DataIssues& issues) {
    bw::Asset::Read(file, issues);
    OnValidate();
}

// The generator is made anew from rngIndex on each call, so the choice depends only on the index
// and the table's data.
std::shared_ptr<ScriptableLootTable::DropRarity> ScriptableLootTable::GetRandomDrop(int rngIndex) {
    // Widening to a signed 64-bit value first gives a negative index a well-defined seed too.
    bw::SeededRandom generator(static_cast<std::uint64_t>(static_cast<std::int64_t>(rngIndex)));
    if (allDrops.empty()) return rarity.SampleItemType(generator, numLootDropsPer, rngIndex);
    // The probabilities work as weights and needn't add up to 1. With weights 1 and 3 the total is
    // 4; a draw of 0.5 gives r = 2, the running sum passes 1 and reaches 4, and the second bundle
    // is chosen.
    float total = 0;
    for (const DropRarity& d : allDrops) total += d.Probability01;
    const double r = generator.NextDouble() * total;
    float running = 0;
    // The table outlives its bundles' readers (the asset database holds it), so no ownership is shared.
    for (DropRarity& d : allDrops) {
        running += d.Probability01;
        // An empty owner with a real address makes a pointer that tests as non-null but frees
        // nothing. It leads straight into allDrops, so a change made through it changes the table,
        // and it dangles once that list is rebuilt.
        if (running >= r) return std::shared_ptr<DropRarity>(std::shared_ptr<void>(), &d);
    }
    return std::shared_ptr<DropRarity>(std::shared_ptr<void>(), &allDrops.front());
}

// Works on the loaded object in memory. A stated rarity that disagrees with the contents is logged
// and replaced by the computed one.
void ScriptableLootTable::OnValidate() {
    for (DropRarity& drop : allDrops) {
        const ItemRarity computed = drop.ComputedRarity();
        if (computed == drop.DisplayedRarity) continue;
        bw::Log::Error(bw::TextFormat::Format(
            "Loot table {0} has a loot drop of rarity {1} that did not match than the stated rarity {2}",
            Path(), RarityName(computed), RarityName(drop.DisplayedRarity)));
        drop.DisplayedRarity = computed;
    }
    ConfigurableRarity& r = rarity;
    // The colors always come from the constants, whatever the data says. They are set before the
    // option tables below are built.
    r.currencyColor = ConfigurableRarity::kCurrencyColor;
    r.charmColor = ConfigurableRarity::kCharmColor;
    r.lootColor = ConfigurableRarity::kLootColor;
    r.weaponColor = ConfigurableRarity::kWeaponColor;
    r.armorColor = ConfigurableRarity::kArmorColor;
    // A table is rebuilt only when its number of keys differs from the number expected, so one
    // with the right count keeps its keys.
    if (static_cast<int>(r.lootDropOptions.keys.size()) != r.PresentKeys())
        r.lootDropOptions = r.BuildOptions();
    for (auto* chance : {&r.currencyRarityChance, &r.charmRarityChance, &r.lootRarityChance,
                         &r.weaponRarityChance, &r.armorRarityChance})
        if (static_cast<int>(chance->rarityOptions.keys.size()) != chance->PresentKeys())
            chance->rarityOptions = chance->BuildOptions();
}

// At most 35 coins carry the whole amount: 20 becomes 20 coins worth 1 each, 100 becomes 35 coins
// worth about 2.86 each. Zero or less gives no coins.
ScriptableLootTable::CoinSplit ScriptableLootTable::CoinsFor(int numberCurrency) {
    if (numberCurrency <= 0) return {};
    return {std::min(numberCurrency, 35), std::max(static_cast<float>(numberCurrency) / 35.0f, 1.0f)};
}

namespace {

// One coin of a spray, prepared when its drop happened and built when a frame has room for it.
struct PendingCoin {
    // The texts are owned copies, because a coin may be built frames later, when the views passed
    // to DoDrop may no longer be valid.
    std::string prefab;
    bw::Vector3 at, d;
    std::string itemType, itemID;
    bw::AnalyticsReason flowReason;
    float valuePer;
    bool autoCollect;
};

// A burst of kills (a bomb, a horde cleared) drops more coins than one frame can build; the rest wait in
// order and are built in the following frames, each exactly once. A run reset drops what waits with the
// objects it would have joined.
class CoinQueue {
public:
    static constexpr int kCoinsPerFrame = 210;  // six full sprays

    void Add(PendingCoin coin) {
        Refresh();
        // A coin is built at once only when none is waiting; otherwise it would overtake older
        // ones. Seven full sprays in one frame make 245 coins: 210 are built and 35 wait.
        if (waiting_.empty() && builtThisFrame_ < kCoinsPerFrame) {
            ++builtThisFrame_;
            Build(coin);
            return;
        }
        // The hook is added when a coin first has to wait, and is then reused. It captures this,
        // which is fine because the queue is never deleted.
        if (!hook_.Active()) hook_ = bw::Engine::AddHook(bw::FramePhase::FrameStart, 0, [this] { Drain(); });
        waiting_.push_back(std::move(coin));
    }

private:
    // Called before any use of the budget. A new run empties the queue, a new frame only resets
    // the count.
    void Refresh() {
        if (run_ != bw::Engine::RunNumber()) {
            run_ = bw::Engine::RunNumber();
            waiting_.clear();
            builtThisFrame_ = 0;
        }
        if (frame_ != bw::Time::FrameCount()) {
            frame_ = bw::Time::FrameCount();
            builtThisFrame_ = 0;
        }
    }
    void Drain() {
        Refresh();
        while (!waiting_.empty() && builtThisFrame_ < kCoinsPerFrame) {
            // The coin is taken out and counted before it is built, so if building it led to
            // another drop, that one would find the queue and the budget up to date.
            PendingCoin coin = std::move(waiting_.front());
            waiting_.pop_front();
            ++builtThisFrame_;
            Build(coin);
        }
    }
    static void Build(const PendingCoin& c) {
        bw::GameObject* coin = bw::Template::Instantiate(c.prefab, c.at, bw::Quaternion::Identity());
        if (!coin) return;  // the template's error is logged once
        auto* pickup = coin->GetComponent<CollectableCurrency>();
        // Type, ID and reason are set before OnObjectSpawn, the value after it.
        if (pickup) {
            pickup->SetItemType(c.itemType);
            pickup->SetItemID(c.itemID);
            pickup->SetFlowReason(c.flowReason);
            pickup->OnObjectSpawn();
            pickup->SetValuePer(c.valuePer);
        }
        // The same direction that placed the coin pushes it outward, with the upward part made
        // positive and six times as strong.
        if (auto* body = coin->GetComponent<bw::Rigidbody>())
            body->AddForce({c.d.x, std::abs(c.d.y) * 6.0f, c.d.z}, bw::ForceMode::VelocityChange);
        if (pickup && c.autoCollect) pickup->SetCollectOnDrop(true);
    }

    std::deque<PendingCoin> waiting_;
    // Shared by Add and Drain, so coins built directly and coins from the queue count against one
    // budget.
    int builtThisFrame_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t run_ = 0;
    bw::Subscription hook_;
};

CoinQueue& Coins() {
    // Kept for the whole run, like the engine's hooks it holds one of.
    static CoinQueue* queue = new CoinQueue();
    return *queue;
}

}  // namespace

void ScriptableLootTable::DoDrop(const DropRarity& drop, bw::Vector3 spawnPosition, std::string_view itemType,
                                 std::string_view itemID, bw::AnalyticsReason flowReason,
                                 bool forceAutoCollectLoot, int overrideWeaponDropLevel,
                                 float overrideAdditionalBaselineDamage) {
    // Each entry stands alone: one that can't be dropped is logged and skipped, and the others and
    // the items still come out.
    for (const CurrencyDrop& entry : drop.CurrencyDrops) {
        const CoinSplit coins = CoinsFor(entry.NumberCurrency);
        // Checked before the lookup, so an empty amount with an unknown currency logs nothing.
        if (coins.count == 0) continue;
        std::shared_ptr<ScriptableCurrency> currency = entry.GetCurrency();
        if (!currency) {
            bw::Log::Error("ScriptableLootTable: DoDrop skips " + std::to_string(entry.NumberCurrency) +
                           " of currency '" + entry.Currency + "': no such currency");
            continue;
        }
        if (currency->WorldPrefab.empty()) {
            bw::Log::Error("ScriptableLootTable: currency '" + currency->SaveString +
                           "' has no WorldPrefab to drop");
            continue;
        }
        for (int i = 0; i < coins.count; ++i) {
            const bw::Vector3 d = bw::Random::OnUnitSphere();
            // Built where it leaves from: a point of the spray's half-shell, so physics never first sees a
            // drop's coins (or a whole burst of drops) on one spot.
            const bw::Vector3 at = spawnPosition + bw::Vector3{d.x, std::abs(d.y), d.z} * kCoinSpread;
            Coins().Add({currency->WorldPrefab, at, d, std::string(itemType), std::string(itemID), flowReason,
                         coins.valuePer, forceAutoCollectLoot});
        }
    }
    // Items don't pass through the coin queue or its budget; they are built within this call.
    DropItems(drop, spawnPosition, forceAutoCollectLoot, overrideWeaponDropLevel,
              overrideAdditionalBaselineDamage);
}

void ScriptableLootTable::DropItems(const DropRarity& drop, bw::Vector3 spawnPosition,
                                    bool forceAutoCollectLoot, int overrideWeaponDropLevel,
                                    float overrideAdditionalBaselineDamage) {
    auto* refs = Managers::GameObjectReferenceManager::Instance();
    if (!refs) {
        // A bundle of currency alone needs no reference manager, so the error is logged only when
        // items are really lost.
        if (!drop.WeaponDrops.empty() || !drop.ArmorDrops.empty() || !drop.LootDrops.empty() ||
            !drop.CharmDrops.empty())
            bw::Log::Error(
                "ScriptableLootTable: DoDrop has no GameObjectReferenceManager; the items are not dropped");
        return;
    }
    // Each kind: a fresh pick-up from its template, built at the drop point, filled in and started.
    auto spawn = [&](bw::AssetRef<bw::Template>& prefab, auto fill) {
        bw::Template* t = prefab.Get();
        bw::GameObject* go = t ? t->Instantiate(spawnPosition, bw::Quaternion::Identity()) : nullptr;
        if (!go) return;
        // fill sets up the pick-up and returns it, or null if the object lacks the component.
        // Initialize therefore runs before OnObjectSpawn, and the collect flag comes last.
        auto* pickup = fill(go);
        if (pickup) pickup->OnObjectSpawn();
        if (pickup && forceAutoCollectLoot) pickup->SetCollectOnDrop(true);
    };
    // All weapons of a bundle get the same seed, level override and extra damage.
    for (const auto& w : drop.WeaponDrops)
        if (ScriptableWeapon* weapon = w.Get())
            spawn(refs->WeaponDropLootPrefab, [&](bw::GameObject* go) {
                auto* p = go->GetComponent<CollectableWeapon>();
                if (p)
                    p->Initialize(weapon, drop.Seed, overrideWeaponDropLevel,
                                  overrideAdditionalBaselineDamage);
                return p;
            });
    for (const auto& a : drop.ArmorDrops)
        if (ScriptableArmor* armor = a.Armor.Get())
            spawn(refs->ArmorDropLootPrefab, [&](bw::GameObject* go) {
                auto* p = go->GetComponent<CollectableArmor>();
                // The rarity belongs to the drop entry, so one armor definition can drop at
                // different rarities.
                if (p) p->Initialize(armor, a.Rarity);
                return p;
            });
    for (const auto& l : drop.LootDrops)
        if (ScriptableLoot* loot = const_cast<bw::AssetRef<ScriptableLoot>&>(l).Get())
            spawn(refs->LootDropLootPrefab, [&](bw::GameObject* go) {
                auto* p = go->GetComponent<CollectableLoot>();
                if (p) p->Initialize(loot);
                return p;
            });
    for (const auto& c : drop.CharmDrops)
        if (ScriptableCharm* charm = const_cast<bw::AssetRef<ScriptableCharm>&>(c).Get())
            spawn(refs->CharmDropLootPrefab, [&](bw::GameObject* go) {
                auto* p = go->GetComponent<CollectableCharm>();
                if (p) p->Initialize(charm);
                return p;
            });
}

}  // namespace Brackwater::GeneralGameplay
