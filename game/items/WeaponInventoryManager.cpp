/*
 * Holds the player's weapons, loadouts and charms, loads them from the store on waking and
 * rewrites them after changes. Weapons are records found by instance id, and loadout slots hold
 * those ids, so removing a weapon also clears its slots. Adding, merging, copying and giving the
 * default weapon all go through AddWeaponAndSave; merging and selling remove through
 * RemoveWeaponFromList. The equipped loadout's change event is subscribed after loading, and its
 * handler returns the charms of unequipped weapons and saves. The bonus weapon stands apart, under
 * its own key.
 */
#include "game/items/WeaponInventoryManager.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerWeaponManagementController.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/GameManager.h"
#include "game/items/WeaponLoadout.h"
#include "game/items/WeaponSave.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::WeaponInventoryManager, WeaponInventoryManager);

namespace {
// Must stay the same character as StoredRecordList's own, because texts joined with it here are
// split there again.
constexpr char kBar = '|';

std::vector<std::string_view> SplitOnBar(std::string_view text) {
    return GeneralGameplay::StoredRecordList::Split(text);
}

// An item with an empty text still gets its place between the bars, so the n-th piece is the n-th
// item. Loadouts rely on this, as they are read back by position.
template <typename T, typename F>
std::string JoinWithBar(const T& items, F&& text) {
    std::string joined;
    bool first = true;
    for (const auto& item : items) {
        if (!first) joined += kBar;
        first = false;
        joined += text(item);
    }
    return joined;
}

// Once-flags of the first weapon of each rarity above Common, with the checkpoint each sends.
struct RarityFlag {
    const char* key;
    const char* checkpoint;
};
// The order follows ItemRarity from Uncommon up, because the index is the rarity's number minus
// one: Rare is 2 and takes entry 1. The keys live in players' stores, so renaming one would send
// its checkpoint again.
constexpr std::array<RarityFlag, 5> kRarityFlags{{
    {"NiceWeaponCollected", "FirstNiceWeaponCollected"},
    {"RareWeaponCollected", "FirstRareWeaponCollected"},
    {"EpicWeaponCollected", "FirstEpicWeaponCollected"},
    {"LegendWeaponCollected", "FirstLegendWeaponCollected"},
    {"AstralWeaponCollected", "FirstAstralWeaponCollected"},
}};

// Analytics name items by their data asset's file name.
std::string AssetName(const bw::Asset& asset, const std::string& id) {
    // An asset stored as "weapons/Gun.json" is named "Gun"; without a path the stem is empty and
    // the id stands in.
    std::string stem = std::filesystem::path(asset.Path()).stem().string();
    return stem.empty() ? id : stem;
}

// The belt lives only in a level; in the hub it has removed itself.
Player::PlayerWeaponManagementController* LiveBelt() {
    // Null without a GameManager or a player, so callers test the result before touching the belt.
    if (!GameManager::Instance()) return nullptr;
    Player::PlayerController* player = Player::PlayerController::Instance();
    return player ? player->PlayerWeaponManagementController() : nullptr;
}

void LogNotFound(std::string_view id) {
    bw::Log::Error("Tried to get a weapon with ID " + std::string(id) + " but was not found!");
}
}  // namespace

void WeaponInventoryManager::PowerWeaponException::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "Weapon", Weapon);
    bw::Field(v, "AllowBossLevel", AllowBossLevel);
    bw::Field(v, "MinimumLevel", MinimumLevel);
}

WeaponInventoryManager::WeaponInventoryManager() {
    // Filled at construction, so code that runs before a load, or when no store is open, finds
    // loadout objects and not null pointers.
    for (auto& loadout : allLoadouts_) loadout = std::make_unique<WeaponLoadout>();
}

// Defaulted in this file, where WeaponLoadout and WeaponSave are complete types, as unique_ptr
// needs that to delete them.
WeaponInventoryManager::~WeaponInventoryManager() = default;

void WeaponInventoryManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "allScriptableWeapons", allScriptableWeapons);
    bw::Field(v, "allScriptableCharms", allScriptableCharms);
    bw::Field(v, "allScriptableLoot", allScriptableLoot);
    bw::Field(v, "defaultWeapon", defaultWeapon);
    bw::Field(v, "allPowerWeapons", allPowerWeapons);
}

void WeaponInventoryManager::Awake() {
    if (!CreateSingleton(true)) return;
    Load();
}

void WeaponInventoryManager::Start() {
    // An instance that is not the singleton must not hand out a default weapon of its own.
    if (Instance() != this) return;
    GiveDefaultWeapon();
}

// An index outside 0 to kLoadoutCount - 1 gives null instead of reading past the array.
const WeaponInventoryManager::WeaponLoadout* WeaponInventoryManager::Loadout(int index) const {
    return index >= 0 && index < kLoadoutCount ? allLoadouts_[index].get() : nullptr;
}

// ---- Loading -------------------------------------------------------------------------------------------

void WeaponInventoryManager::Load() {
    instanceIDOn = 0;
    // Returning here leaves loaded_ false, which makes Save and GiveDefaultWeapon refuse to act.
    if (!bw::Prefs::Current()) {
        bw::Log::Error(
            "WeaponInventoryManager: no store is open; the weapons are not loaded and will not be saved");
        return;
    }
    // Each key is read on its own, so one unreadable key or part never costs the others.
    LoadWeapons();
    LoadCharms();
    LoadLoadouts();

    // A missing or stale counter would hand out ids that loaded weapons (or slots) already hold.
    const int stored = bw::Prefs::GetInt(kInstanceIdKey, 0);
    // Counted in long long so that adding one to the largest int cannot overflow. With 3 stored
    // and weapons 4 and 7 owned, next becomes 8; a stored 12 would stay 12.
    long long next = stored;
    for (const auto& weapon : allWeapons_) next = std::max(next, weapon->InstanceID() + 1LL);
    for (const auto& loadout : allLoadouts_)
        for (int id : loadout->WeaponInstanceIDs()) next = std::max(next, id + 1LL);
    instanceIDOn = static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max()));
    if (instanceIDOn != stored)
        bw::Log::Error(
            "WeaponInventoryManager: stored \"InstanceID\" " +
            (bw::Prefs::HasKey(kInstanceIdKey) ? std::to_string(stored) : std::string("is missing and")) +
            " is below the ids in use; new weapons start at " + std::to_string(instanceIDOn));

    // Must come after LoadLoadouts, which replaces the loadout objects; an earlier subscription
    // would belong to a destroyed one.
    loadoutSubscription_ =
        LoadoutEquipped()->OnLoadoutChanged.Subscribe([this](WeaponLoadout& l) { LoadoutChanged(l); });
    LoadBonusWeapon();
    // Set last, so that a save triggered halfway through loading cannot overwrite stored data with
    // a partial inventory.
    loaded_ = true;
}

void WeaponInventoryManager::LoadWeapons() {
    // Returning false hands the piece to weaponRecords_, which keeps it for the next Save.
    // Readable records go through AddWeaponToList, so loaded weapons get the same upgrade
    // subscription as new ones.
    weaponRecords_.Read(bw::Prefs::GetString(kWeaponsKey, ""), "WeaponInventoryManager", "weapon",
                        kWeaponsKey, [this](std::string_view piece, std::string& error) {
                            std::optional<WeaponSave::Stored> stored = WeaponSave::Parse(piece, error);
                            if (!stored) return false;
                            // A repeated id is reported, but both records are kept. The break ends
                            // the search at the first match, so a record is reported once however
                            // many others share its id.
                            for (const auto& w : allWeapons_)
                                if (w->InstanceID() == stored->InstanceID) {
                                    bw::Log::Error(
                                        "WeaponInventoryManager: two stored weapons share "
                                        "InstanceID " +
                                        std::to_string(stored->InstanceID) + "; lookups find the first");
                                    break;
                                }
                            AddWeaponToList(std::make_shared<WeaponSave>(std::move(*stored)));
                            return true;
                        });
}

// The inventory holds pointers to definitions, so an id without a definition leaves nothing to
// hold and is missing from the next save, unlike an unreadable weapon record. An id stored twice
// gives two charms.
void WeaponInventoryManager::LoadCharms() {
    const std::string text = bw::Prefs::GetString(kCharmsKey, "");
    if (text.empty()) return;
    for (std::string_view id : SplitOnBar(text)) {
        if (id.empty()) continue;
        ScriptableCharm* charm = nullptr;
        if (TryGetCharmFromID(id, charm))
            allCharmsInInventory_.push_back(charm);
        else
            bw::Log::Error("WeaponInventoryManager: no charm has the stored id '" + std::string(id) +
                           "'; it is dropped from \"Charms\"");
    }
}

void WeaponInventoryManager::LoadLoadouts() {
    // Fresh objects come first, so a loadout that is absent from a short list or cannot be parsed
    // is simply a new one.
    for (auto& loadout : allLoadouts_) loadout = std::make_unique<WeaponLoadout>();
    const std::string text = bw::Prefs::GetString(kLoadoutsKey, "");
    if (text.empty()) return;
    std::vector<std::string_view> parts = SplitOnBar(text);
    // Pieces beyond kLoadoutCount are ignored, which keeps the index below inside the array.
    const std::size_t count = std::min<std::size_t>(parts.size(), kLoadoutCount);
    for (std::size_t i = 0; i < count; ++i) {
        std::string error;
        if (std::optional<WeaponLoadout::Slots> slots = WeaponLoadout::Parse(parts[i], error))
            allLoadouts_[i] = std::make_unique<WeaponLoadout>(*slots);
        else
            bw::Log::Error("WeaponInventoryManager: loadout " + std::to_string(i) + " of \"Loadouts\" is " +
                           "unreadable (" + error + ") and starts empty: " + bw::Log::Excerpt(parts[i]));
    }
}

// The bonus is a single record stored alone, so its text is parsed whole and not split at bars.
void WeaponInventoryManager::LoadBonusWeapon() {
    const std::string text = bw::Prefs::GetString(kBonusWeaponKey, "");
    if (text.empty()) return;
    std::string error;
    std::optional<WeaponSave::Stored> stored = WeaponSave::Parse(text, error);
    if (!stored) {
        // The stored text stays until a new bonus weapon is set or the run's bonus is cleared.
        bw::Log::Error("WeaponInventoryManager: \"BonusWeapon\" is unreadable (" + error +
                       "): " + bw::Log::Excerpt(text));
        return;
    }
    bonusWeapon_ = std::make_unique<WeaponSave>(std::move(*stored));
    // Raised on loading too, so listeners that are already subscribed learn of a restored bonus.
    OnBonusWeaponChanged.Raise(bonusWeapon_.get());
}

// ---- Saving --------------------------------------------------------------------------------------------

void WeaponInventoryManager::Save() {
    if (!loaded_) {
        bw::Log::Error("WeaponInventoryManager: Save before the inventory was loaded; nothing is written");
        return;
    }
    // The keys are rewritten together because they depend on each other: loadouts name weapon ids,
    // and the counter must lie above them. Write also puts the unreadable weapon pieces back
    // between their former neighbours.
    bw::Prefs::SetString(kWeaponsKey,
                         weaponRecords_.Write(allWeapons_, [](const auto& w) { return w->ToJson(); }));
    bw::Prefs::SetString(kLoadoutsKey, JoinWithBar(allLoadouts_, [](const auto& l) { return l->ToJson(); }));
    bw::Prefs::SetString(kCharmsKey,
                         JoinWithBar(allCharmsInInventory_, [](const ScriptableCharm* c) { return c->ID; }));
    bw::Prefs::SetInt(kInstanceIdKey, instanceIDOn);
    bw::Prefs::Save();
}

// ---- Lookups -------------------------------------------------------------------------------------------

bool WeaponInventoryManager::TryGetWeaponFromInstanceID(int instanceID, WeaponSave*& weapon) const {
    // The record handed out stays owned by the inventory and is valid while it remains in the
    // list. On a miss the output is set to null, so a caller's earlier value does not survive.
    for (const auto& w : allWeapons_)
        if (w->InstanceID() == instanceID) {
            weapon = w.get();
            return true;
        }
    weapon = nullptr;
    LogNotFound(std::to_string(instanceID));
    return false;
}

// Null means that no definition has the id; the lookup has already logged it, so callers need not.
WeaponInventoryManager::ScriptableWeapon* WeaponInventoryManager::GetWeaponFromID(std::string_view id) {
    ScriptableWeapon* weapon = nullptr;
    TryGetWeaponFromID(id, weapon);
    return weapon;
}

// Entries whose asset gives null are passed over, so one broken entry does not hide later ones. If
// two definitions share an ID, the first in the list wins.
bool WeaponInventoryManager::TryGetWeaponFromID(std::string_view id, ScriptableWeapon*& weapon) {
    for (auto& ref : allScriptableWeapons)
        if (ScriptableWeapon* w = ref.Get(); w && w->ID == id) {
            weapon = w;
            return true;
        }
    weapon = nullptr;
    LogNotFound(id);
    return false;
}

// Unlike the weapon lookup, a miss is not logged here, so a caller that needs a message writes its
// own, as LoadCharms does.
bool WeaponInventoryManager::TryGetCharmFromID(std::string_view charmID, ScriptableCharm*& charm) {
    for (auto& ref : allScriptableCharms)
        if (ScriptableCharm* c = ref.Get(); c && c->ID == charmID) {
            charm = c;
            return true;
        }
    charm = nullptr;
    return false;
}

// Looks at the equipped loadout alone; a weapon held by another loadout counts as unequipped.
bool WeaponInventoryManager::IsWeaponEquipped(const WeaponSave& weapon) const {
    return LoadoutEquipped()->Holds(weapon.InstanceID());
}

// Compares addresses and not ids. The bonus weapon may carry the same id as a weapon added later,
// yet it is not owned. Null gives false.
bool WeaponInventoryManager::Owns(const WeaponSave* weapon) const {
    return weapon && std::any_of(allWeapons_.begin(), allWeapons_.end(),
                                 [&](const WeaponPtr& w) { return w.get() == weapon; });
}

// ---- Records -------------------------------------------------------------------------------------------

void WeaponInventoryManager::AddWeaponToList(WeaponPtr weapon) {
    // The subscriptions and the weapons run in parallel: entry i of one belongs to entry i of the
    // other. Both must grow and shrink together, because RemoveWeaponFromList erases from the two
    // by the same index.
    upgradeSubscriptions_.push_back(
        weapon->OnUpgraded.Subscribe([this](WeaponSave& w) { WeaponUpgraded(w); }));
    allWeapons_.push_back(std::move(weapon));
}

void WeaponInventoryManager::RemoveWeaponFromList(WeaponSave& weapon) {
    auto it = std::find_if(allWeapons_.begin(), allWeapons_.end(),
                           [&](const auto& w) { return w.get() == &weapon; });
    if (it == allWeapons_.end()) {
        bw::Log::Error(
            "WeaponInventoryManager: RemoveWeaponFromList of a weapon that is not owned (InstanceID " +
            std::to_string(weapon.InstanceID()) + ")");
        return;
    }
    // A second owner keeps the record alive past the erase, since the event at the end still
    // passes it on and the weapon parameter refers to the same object.
    WeaponPtr removed = *it;
    // A record that is gone keeps no slot in any loadout, in use or stored; while it is still owned, so
    // the loadout's reaction gives its charm back.
    for (auto& loadout : allLoadouts_) loadout->Forget(removed->InstanceID());
    // Searched again because Forget can set off LoadoutChanged and further listeners; an iterator
    // taken before that would be invalid if the list had changed meanwhile.
    it = std::find(allWeapons_.begin(), allWeapons_.end(), removed);
    const auto index = it - allWeapons_.begin();
    allWeapons_.erase(it);
    upgradeSubscriptions_.erase(upgradeSubscriptions_.begin() + index);
    // Saved before the event, so a listener that reads the store finds the weapon gone.
    Save();
    OnWeaponSold.Raise(*removed);
}

// Which weapon was upgraded does not matter, as Save writes the whole inventory.
void WeaponInventoryManager::WeaponUpgraded(WeaponSave&) {
    Save();
}

// Creates a record under the next id, equips it if asked and possible, saves and then announces
// it. The returned pointer is owned by the inventory; null comes back only when no definition is
// given.
WeaponInventoryManager::WeaponSave* WeaponInventoryManager::AddWeaponAndSave(
    ScriptableWeapon* weapon, int weaponLevel, int upgradeLevel, bool doEquip, int evolution, int mergeLevel,
    bw::AnalyticsReason itemFlowReason, float overrideBaselineDamage) {
    if (!weapon) {
        bw::Log::Error("WeaponInventoryManager: AddWeaponAndSave without a weapon definition");
        return nullptr;
    }
    GameAnalyticsEventManager::OnCheckpoint("Unlocked_" + weapon->WeaponName);
    const int rarity = static_cast<int>(weapon->Rarity);
    // Uncommon to Astral are 1 to 5 and use entries 0 to 4; Common is 0 and is skipped. The stored
    // flag lets each checkpoint go out once per store.
    if (rarity >= 1 && rarity <= static_cast<int>(kRarityFlags.size())) {
        const RarityFlag& flag = kRarityFlags[rarity - 1];
        if (bw::Prefs::GetInt(flag.key, 0) == 0) {
            GameAnalyticsEventManager::OnCheckpoint(flag.checkpoint);
            bw::Prefs::SetInt(flag.key, 1);
        }
    }
    GameAnalyticsEventManager::ItemObtained(AssetName(*weapon, weapon->ID), 0, itemFlowReason);

    auto created = std::make_shared<WeaponSave>(weapon->ID, weaponLevel, upgradeLevel, instanceIDOn, 0,
                                                overrideBaselineDamage);
    // The constructor call above does not pass these two levels, so they are set directly, before
    // the record joins the list and can be saved.
    created->s_.EvolutionLevel = evolution;
    created->s_.MergeLevel = mergeLevel;
    WeaponPtr record = created;
    AddWeaponToList(std::move(created));
    // Advanced before equipping, because a loadout change already saves through LoadoutChanged,
    // and the stored counter must by then lie past the new id.
    ++instanceIDOn;

    // Read and cleared together, so the request covers one added weapon and does not linger if
    // that weapon cannot be equipped.
    const bool forced = forceEquipNextWeaponAdded_;
    forceEquipNextWeaponAdded_ = false;
    WeaponLoadout* loadout = LoadoutEquipped();
    if (forced && !loadout->HasSpace()) {
        // The new weapon takes the weakest one's slot; the belt is rebuilt from the loadout.
        WeaponLoadout::Slots slots = loadout->WeaponInstanceIDs();
        // A copy of the slots is changed and handed over whole. With weapon 7 in the weakest slot
        // and a new id of 12, the slot becomes 12, while weapon 7 stays owned but unequipped.
        slots[WeakestEquippedSlot()] = record->InstanceID();
        loadout->ReplaceLoadout(slots);
        ClearNewFlag(*record);
        if (auto* belt = LiveBelt()) belt->ResetLoadoutWeapons();
    } else if ((doEquip || forced) && loadout->TryAddWeapon(record->InstanceID(), -1)) {
        // A weapon that goes straight into the loadout is no longer shown as new. A live belt gets
        // this one weapon added and needs no rebuild, as no other slot changed.
        ClearNewFlag(*record);
        if (auto* belt = LiveBelt()) belt->TrySpawnWeapon(record.get(), false, nullptr);
    }
    // Reached on every path, so a weapon that was not equipped is stored too. The event follows
    // last, when list, loadout and store agree.
    Save();
    OnWeaponAdded.Raise(*record);
    return record.get();
}

// A slot whose weapon is not owned or has no known power ranks below all others and is chosen
// first. The strict comparison keeps the earlier slot on a tie: powers 50, 30, 30 give slot 1. If
// every slot is empty the result is -1, which is no usable index.
int WeaponInventoryManager::WeakestEquippedSlot() {
    const WeaponLoadout::Slots& slots = LoadoutEquipped()->WeaponInstanceIDs();
    int weakest = -1;
    long long weakestPower = std::numeric_limits<long long>::max();
    for (int i = 0; i < WeaponLoadout::kSlots; ++i) {
        if (slots[i] == WeaponLoadout::kEmpty) continue;
        WeaponSave* save = nullptr;
        std::optional<int> power;
        if (TryGetWeaponFromInstanceID(slots[i], save)) power = GetPowerOf(*save);
        const long long value = power ? *power : std::numeric_limits<long long>::min();
        if (value < weakestPower) {
            weakestPower = value;
            weakest = i;
        }
    }
    return weakest;
}

// Empty when the definition, its template or the controller is missing. Each caller decides what
// that means: the sorting and the weakest-slot search rank such a weapon lowest, while the total
// leaves it out. The figure comes from the template's controller, fed with this record's levels.
std::optional<int> WeaponInventoryManager::GetPowerOf(const WeaponSave& w) {
    ScriptableWeapon* def = GetWeaponFromID(w.WeaponID());
    Player::WeaponController* stats = def ? def->GetWeaponController() : nullptr;
    if (!stats) return std::nullopt;
    return stats->GetPowerLevel(w.WeaponLevel(), w.UpgradeLevel(), w.EvolutionLevel(), w.MergeLevel(),
                                w.AdditionalBaselineDamage());
}

// ---- Merging, copying, selling -------------------------------------------------------------------------

bool WeaponInventoryManager::CanMerge(std::span<WeaponSave* const> all) const {
    // A merge takes two or more owned records of the same weapon and merge level; their weapon,
    // upgrade and evolution levels may differ.
    if (all.size() < 2) return false;
    // The search runs over the entries before i and ends at begin + i when none of them equals
    // all[i], so any other result means a repeat. For i = 0 the range is empty and the test
    // passes.
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The same record twice would let one weapon become a rarer one on its own.
        if (!Owns(all[i]) || std::find(all.begin(), all.begin() + i, all[i]) != all.begin() + i) return false;
        if (all[i]->MergeLevel() != all[0]->MergeLevel() || all[i]->WeaponID() != all[0]->WeaponID())
            return false;
    }
    return true;
}

bool WeaponInventoryManager::TryMergeWeapon(std::span<WeaponSave* const> all, WeaponSave*& newWeapon) {
    newWeapon = nullptr;
    if (!CanMerge(all)) return false;
    ScriptableWeapon* definition = GetWeaponFromID(all[0]->WeaponID());
    if (!definition) return false;  // the lookup logged it; nothing is consumed
    const int mergeLevel = all[0]->MergeLevel();
    // The merged weapon takes the best evolution and the best upgrade, even from different inputs:
    // evolutions 1 and 3 with upgrades 5 and 2 give 3 and 5. Its weapon level starts at 1, and its
    // merge level rises by one however many inputs there are.
    int evolution = 0;
    int upgrade = 0;
    for (WeaponSave* w : all) {
        evolution = std::max(evolution, w->EvolutionLevel());
        upgrade = std::max(upgrade, w->UpgradeLevel());
    }
    // Held while they leave, so the list below never points at a freed record.
    std::vector<WeaponPtr> inputs;
    for (WeaponSave* w : all)
        for (const WeaponPtr& owned : allWeapons_)
            if (owned.get() == w) inputs.push_back(owned);
    bool anyEquipped = false;
    for (const WeaponPtr& w : inputs) {
        // Asked before the removal, after which the answer would be false. One equipped input is
        // enough to have the result equipped, and the slot it leaves gives the room.
        if (!anyEquipped) anyEquipped = IsWeaponEquipped(*w);
        LoadoutEquipped()->TryRemoveWeapon(w->InstanceID());
        RemoveWeaponFromList(*w);
    }
    newWeapon = AddWeaponAndSave(definition, 1, upgrade, anyEquipped, evolution, mergeLevel + 1,
                                 bw::AnalyticsReason::Other, 0);
    Save();
    const int n = bw::Prefs::CountUp(bw::Prefs::GetCounter(kMergeCountKey, 0));
    GameAnalyticsEventManager::OnCheckpoint(bw::TextFormat::Format("WeaponMerge{0}", n));
    bw::Prefs::SetInt(kMergeCountKey, n);
    return true;
}

// The copy is a record with an id of its own. It takes over weapon level, evolution, merge level
// and additional baseline damage, starts at upgrade level 0 and is not requested to be equipped.
// False means the definition was not found and nothing was added.
bool WeaponInventoryManager::TryDuplicateWeaponSave(const WeaponSave& weaponSave) {
    ScriptableWeapon* definition = nullptr;
    if (!TryGetWeaponFromID(weaponSave.WeaponID(), definition)) return false;
    AddWeaponAndSave(definition, weaponSave.WeaponLevel(), 0, false, weaponSave.EvolutionLevel(),
                     weaponSave.MergeLevel(), bw::AnalyticsReason::Other,
                     weaponSave.AdditionalBaselineDamage());
    return true;
}

// The sale consists of the removal alone, and no payment is made here. OnWeaponSold is raised
// inside the removal, so listeners also hear it for weapons used up in a merge.
void WeaponInventoryManager::TrySellWeapon(WeaponSave& save) {
    RemoveWeaponFromList(save);
}

// ---- Charms --------------------------------------------------------------------------------------------

void WeaponInventoryManager::AddCharmToInventory(ScriptableCharm* charm, bw::AnalyticsReason itemFlowReason,
                                                 bool isUnequip) {
    if (!charm) {
        bw::Log::Error("WeaponInventoryManager: AddCharmToInventory without a charm definition");
        return;
    }
    // A charm coming back from a weapon is not a new gain, so it is not reported as obtained a
    // second time.
    if (!isUnequip) GameAnalyticsEventManager::ItemObtained(AssetName(*charm, charm->ID), 0, itemFlowReason);
    allCharmsInInventory_.push_back(charm);
    Save();
    OnCharmInventoryChanged.Raise();
}

void WeaponInventoryManager::RemoveCharmFromInventory(ScriptableCharm* charm) {
    // Takes out one copy; others of the same definition stay. If the charm is not held, the list
    // is unchanged, but the save and the event still happen.
    auto it = std::find(allCharmsInInventory_.begin(), allCharmsInInventory_.end(), charm);
    if (it != allCharmsInInventory_.end()) allCharmsInInventory_.erase(it);
    Save();
    OnCharmInventoryChanged.Raise();
}

bool WeaponInventoryManager::TryAddCharmToWeapon(std::string_view charmID, WeaponSave& weaponSave) {
    ScriptableCharm* charm = nullptr;
    if (!TryGetCharmFromID(charmID, charm)) return false;
    // The charm must be held in the inventory; a definition with that id is not enough.
    if (std::find(allCharmsInInventory_.begin(), allCharmsInInventory_.end(), charm) ==
        allCharmsInInventory_.end())
        return false;
    // The weapon is asked before the inventory gives anything up, so a refusal leaves the charm
    // where it was. On success one copy leaves the inventory below, which keeps the charm from
    // being in both places.
    if (!weaponSave.TryAddCharm(*charm)) return false;
    constexpr const char* kFirstCharm = "FirstCharmEquipped";
    // The flag is set before RemoveCharmFromInventory, whose Save writes it out along with the
    // inventory.
    if (bw::Prefs::GetInt(kFirstCharm, 0) == 0) {
        GameAnalyticsEventManager::OnCheckpoint(kFirstCharm);
        bw::Prefs::SetInt(kFirstCharm, 1);
    }
    RemoveCharmFromInventory(charm);
    return true;
}

void WeaponInventoryManager::ClearNewFlag(WeaponSave& weapon) {
    // Returning early spares a store write when the flag is already cleared.
    if (weapon.HasClearedNewFlag()) return;
    weapon.s_.HasClearedNewFlag = true;
    Save();
}

void WeaponInventoryManager::RemoveCharmFromWeapon(WeaponSave& weapon) {
    ScriptableCharm* charm = nullptr;
    // The definition is looked up before the charm is taken off, so a charm whose id is unknown
    // stays on the weapon instead of vanishing.
    if (!weapon.HasCharm() || !TryGetCharmFromID(weapon.CharmID(), charm)) return;
    weapon.RemoveCharm();
    AddCharmToInventory(charm, bw::AnalyticsReason::Other, true);
}

void WeaponInventoryManager::ClearAllNewFlags() {
    // The flags are set directly, since ClearNewFlag would save once for each weapon and here one
    // save is enough.
    for (const WeaponPtr& w : allWeapons_) w->s_.HasClearedNewFlag = true;
    Save();
}

// ---- Questions -----------------------------------------------------------------------------------------

float WeaponInventoryManager::GetTotalWPForLoadoutEquipped() {
    float total = 0;
    for (int id : LoadoutEquipped()->WeaponInstanceIDs()) {
        WeaponSave* save = nullptr;
        // Empty slots are tested first because the lookup logs an error for every id it does not
        // find.
        if (id == WeaponLoadout::kEmpty || !TryGetWeaponFromInstanceID(id, save)) continue;
        if (std::optional<int> power = GetPowerOf(*save)) total += static_cast<float>(*power);
    }
    return total;
}

WeaponInventoryManager::ItemRarity WeaponInventoryManager::GetHighestRarity(bool equippedOnly,
                                                                            bool doCheckEquipped,
                                                                            bool ignoreNew) {
    ItemRarity highest = ItemRarity::Common;
    for (const WeaponPtr& w : allWeapons_) {
        const bool equipped = IsWeaponEquipped(*w);
        if ((equippedOnly && !equipped) || (!doCheckEquipped && equipped) ||
            (ignoreNew && w->HasClearedNewFlag()))
            continue;
        // The definition's base rarity counts, not the one raised by merges. Without a weapon that
        // passes the filters the result is Common.
        if (ScriptableWeapon* def = GetWeaponFromID(w->WeaponID())) highest = std::max(highest, def->Rarity);
    }
    return highest;
}

// True when the strongest new weapon beats the weakest equipped one: new powers 40 and 70 against
// equipped 60 and 90 give true, as 70 exceeds 60. If no equipped weapon has a known power, the
// infinity remains and the answer is false.
bool WeaponInventoryManager::DoesHaveMorePowerfulNewWeaponUnequipped() {
    std::vector<WeaponSave*> fresh = GetAllNewWeapons();
    if (fresh.empty()) return false;
    double weakestEquipped = std::numeric_limits<double>::infinity();
    for (int id : LoadoutEquipped()->WeaponInstanceIDs()) {
        WeaponSave* save = nullptr;
        if (id == WeaponLoadout::kEmpty || !TryGetWeaponFromInstanceID(id, save)) continue;
        if (std::optional<int> power = GetPowerOf(*save))
            weakestEquipped = std::min<double>(weakestEquipped, *power);
    }
    double strongestNew = -std::numeric_limits<double>::infinity();
    for (WeaponSave* w : fresh)
        if (std::optional<int> power = GetPowerOf(*w)) strongestNew = std::max<double>(strongestNew, *power);
    return weakestEquipped < strongestNew;
}

// The pointers belong to the inventory, so the list must not be kept across a removal.
std::vector<WeaponInventoryManager::WeaponSave*> WeaponInventoryManager::GetAllNewWeapons() const {
    std::vector<WeaponSave*> out;
    for (const WeaponPtr& w : allWeapons_)
        if (!w->HasClearedNewFlag()) out.push_back(w.get());
    return out;
}

// Inventory here means outside the equipped loadout, so weapons held by another loadout are
// included.
std::vector<WeaponInventoryManager::WeaponSave*> WeaponInventoryManager::GetAllWeaponsInInventory() const {
    std::vector<WeaponSave*> out;
    for (const WeaponPtr& w : allWeapons_)
        if (!IsWeaponEquipped(*w)) out.push_back(w.get());
    return out;
}

bool WeaponInventoryManager::DoesHaveWeaponUnequippedInInventory() const {
    return std::any_of(allWeapons_.begin(), allWeapons_.end(),
                       [&](const WeaponPtr& w) { return !IsWeaponEquipped(*w); });
}

// With MinimumLevel 10 and AllowBossLevel false, an ordinary level 10 is allowed, while level 9
// and a boss level 10 are not.
bool WeaponInventoryManager::PowerWeaponException::IsAllowed(bool isBossLevel) const {
    return GameManager::ActualLevelCurrent() >= MinimumLevel && (AllowBossLevel || !isBossLevel);
}

// A weapon that leaves the loadout gives its charm back; every loadout change is stored.
void WeaponInventoryManager::LoadoutChanged(WeaponLoadout&) {
    // Returning a charm raises OnCharmInventoryChanged while this loop runs, so its listeners must
    // not add or remove weapons.
    for (const auto& weapon : allWeapons_)
        if (!IsWeaponEquipped(*weapon)) RemoveCharmFromWeapon(*weapon);
    // Needed even though each returned charm saves by itself, because a change that returns none
    // would otherwise not be stored.
    Save();
}

// Compares with the definitions directly, because GetWeaponFromID would log an error for every
// weapon without one.
bool WeaponInventoryManager::HasUsableWeapon() const {
    for (const auto& w : allWeapons_)
        for (const auto& ref : allScriptableWeapons)
            if (const ScriptableWeapon* def = ref.Get(); def && def->ID == w->WeaponID()) return true;
    return false;
}

void WeaponInventoryManager::GiveDefaultWeapon() {
    if (!loaded_) return;
    // A set flag means the default weapon was given before; it is then given again only if no
    // owned weapon has a definition.
    if (bw::Prefs::GetInt(kDefaultWeaponKey, 0) != 0) {
        if (HasUsableWeapon()) return;
        // A game that cannot shoot is no stored state to keep; what could not be read stays stored.
        std::string skipped;
        for (const auto& piece : weaponRecords_.Kept())
            skipped += (skipped.empty() ? "" : ", ") + std::to_string(piece.index);
        bw::Log::Error("WeaponInventoryManager: the stored inventory holds no usable weapon" +
                       (skipped.empty() ? std::string()
                                        : " (unreadable records of \"" + std::string(kWeaponsKey) +
                                              "\": " + skipped + ")") +
                       "; the default weapon is given again");
    }
    ScriptableWeapon* weapon = defaultWeapon.Get();
    if (!weapon) {
        // The flag stays unset so a fixed data set still gives the weapon at the next start.
        bw::Log::Error("WeaponInventoryManager: the default weapon '" + defaultWeapon.Path() +
                       "' cannot be loaded");
        return;
    }
    // Set first, so the Save inside AddWeaponAndSave writes the flag and the weapon together.
    bw::Prefs::SetInt(kDefaultWeaponKey, 1);
    AddWeaponAndSave(weapon, 1, 0, true, 0, 0, bw::AnalyticsReason::Progression, 0);
}

// ---- Bonus weapon --------------------------------------------------------------------------------------

void WeaponInventoryManager::SetBonusWeapon(ScriptableWeapon* weapon, int weaponLevel, bool) {
    if (!weapon) {
        bw::Log::Error("WeaponInventoryManager: SetBonusWeapon without a weapon definition");
        return;
    }
    // The id is not advanced: the bonus record is never looked up by id.
    bonusWeapon_ = std::make_unique<WeaponSave>(weapon->ID, weaponLevel, 0, instanceIDOn, 0, 0.0f);
    // The assignment above has freed the previous bonus record, so listeners must drop any older
    // pointer and take this one.
    OnBonusWeaponChanged.Raise(bonusWeapon_.get());
    bw::Prefs::SetString(kBonusWeaponKey, bonusWeapon_->ToJson());
    bw::Prefs::Save();
}

void WeaponInventoryManager::ClearBonusWeapon() {
    // Emptied before the event, so listeners find no bonus weapon left. Deleting the key also
    // removes an unreadable text that LoadBonusWeapon left in place.
    bonusWeapon_.reset();
    OnBonusWeaponChanged.Raise(nullptr);
    bw::Prefs::DeleteKey(kBonusWeaponKey);
    bw::Prefs::Save();
}

bool WeaponInventoryManager::TryReorderWeaponsToBest(bool force) {
    // Without force, nothing is reordered unless the setting is on, and the call that switches it
    // on still returns false. With 14 or fewer interactions and the last one at level 3, level 12
    // switches it on, as 9 exceeds 8; level 11 does not.
    if (!force && bw::Prefs::GetInt(kAutoEquipBestKey, 0) != 1) {
        // A player who barely touches the inventory gets the best weapons from the next call on.
        if (bw::Prefs::GetInt("NumberInteractions", 0) <= 14 &&
            GameManager::ActualLevelCurrent() - bw::Prefs::GetInt("LastPlayerInteractionWithInventory", 0) >
                8)
            bw::Prefs::SetInt(kAutoEquipBestKey, 1);
        return false;
    }
    // (power, instance id); a weapon without a definition sorts after all others. Ties keep the order of
    // acquisition.
    std::vector<std::pair<long long, int>> byPower;
    for (const auto& w : allWeapons_) {
        std::optional<int> power = GetPowerOf(*w);
        byPower.emplace_back(power ? *power : std::numeric_limits<long long>::min(), w->InstanceID());
    }
    // Powers 30, 80, 80 for ids 1, 2, 3 give the order 2, 3, 1.
    std::stable_sort(byPower.begin(), byPower.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    WeaponLoadout::Slots best;
    // Slots beyond the number of owned weapons stay empty.
    best.fill(WeaponLoadout::kEmpty);
    for (std::size_t i = 0; i < best.size() && i < byPower.size(); ++i) best[i] = byPower[i].second;
    WeaponLoadout* loadout = LoadoutEquipped();
    // Slots are compared in order, so the same weapons in other places count as a change. An equal
    // loadout is left alone, which avoids a needless replacement.
    if (loadout->WeaponInstanceIDs() == best) return false;
    loadout->ReplaceLoadout(best);
    return true;
}

void WeaponInventoryManager::SetAutoEquipBestStatus(bool status) {
    bw::Prefs::SetInt(kAutoEquipBestKey, status ? 1 : 0);
    // No force is needed, as the setting was stored as 1 just before and passes the check.
    // Switching it off leaves the loadout as it is.
    if (status) TryReorderWeaponsToBest(false);
}

}  // namespace Brackwater::Managers
