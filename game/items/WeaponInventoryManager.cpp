#include "game/items/WeaponInventoryManager.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/GameManager.h"
#include "game/items/WeaponLoadout.h"
#include "game/items/WeaponSave.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::WeaponInventoryManager, WeaponInventoryManager);

namespace {
constexpr char kBar = '|';

std::vector<std::string_view> SplitOnBar(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        std::size_t bar = text.find(kBar);
        parts.push_back(text.substr(0, bar));
        if (bar == std::string_view::npos) return parts;
        text.remove_prefix(bar + 1);
    }
}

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
constexpr std::array<RarityFlag, 5> kRarityFlags{{
    {"NiceWeaponCollected", "FirstNiceWeaponCollected"},
    {"RareWeaponCollected", "FirstRareWeaponCollected"},
    {"EpicWeaponCollected", "FirstEpicWeaponCollected"},
    {"LegendWeaponCollected", "FirstLegendWeaponCollected"},
    {"AstralWeaponCollected", "FirstAstralWeaponCollected"},
}};

// Analytics name items by their data asset's file name.
std::string AssetName(const bw::Asset& asset, const std::string& id) {
    std::string stem = std::filesystem::path(asset.Path()).stem().string();
    return stem.empty() ? id : stem;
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
    for (auto& loadout : allLoadouts_) loadout = std::make_unique<WeaponLoadout>();
}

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
    if (Instance() != this) return;
    GiveDefaultWeapon();
}

const WeaponInventoryManager::WeaponLoadout* WeaponInventoryManager::Loadout(int index) const {
    return index >= 0 && index < kLoadoutCount ? allLoadouts_[index].get() : nullptr;
}

// ---- Loading -------------------------------------------------------------------------------------------

void WeaponInventoryManager::Load() {
    instanceIDOn = 0;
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

    loadoutSubscription_ =
        LoadoutEquipped()->OnLoadoutChanged.Subscribe([this](WeaponLoadout& l) { LoadoutChanged(l); });
    LoadBonusWeapon();
    loaded_ = true;
}

void WeaponInventoryManager::LoadWeapons() {
    const std::string text = bw::Prefs::GetString(kWeaponsKey, "");
    if (text.empty()) return;
    std::vector<std::string_view> parts = SplitOnBar(text);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        std::string error;
        std::optional<WeaponSave::Stored> stored = WeaponSave::Parse(parts[i], error);
        if (!stored) {
            bw::Log::Error("WeaponInventoryManager: weapon record " + std::to_string(i) +
                           " of \"WeaponLoad\" is " + "unreadable (" + error +
                           ") and is skipped: " + std::string(parts[i]));
            continue;
        }
        WeaponSave* same = nullptr;
        for (const auto& w : allWeapons_)
            if (w->InstanceID() == stored->InstanceID) same = w.get();
        if (same)
            bw::Log::Error("WeaponInventoryManager: two stored weapons share InstanceID " +
                           std::to_string(stored->InstanceID) + "; lookups find the first");
        AddWeaponToList(std::make_unique<WeaponSave>(std::move(*stored)));
    }
}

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
    for (auto& loadout : allLoadouts_) loadout = std::make_unique<WeaponLoadout>();
    const std::string text = bw::Prefs::GetString(kLoadoutsKey, "");
    if (text.empty()) return;
    std::vector<std::string_view> parts = SplitOnBar(text);
    const std::size_t count = std::min<std::size_t>(parts.size(), kLoadoutCount);
    for (std::size_t i = 0; i < count; ++i) {
        std::string error;
        if (std::optional<WeaponLoadout::Slots> slots = WeaponLoadout::Parse(parts[i], error))
            allLoadouts_[i] = std::make_unique<WeaponLoadout>(*slots);
        else
            bw::Log::Error("WeaponInventoryManager: loadout " + std::to_string(i) + " of \"Loadouts\" is " +
                           "unreadable (" + error + ") and starts empty: " + std::string(parts[i]));
    }
}

void WeaponInventoryManager::LoadBonusWeapon() {
    const std::string text = bw::Prefs::GetString(kBonusWeaponKey, "");
    if (text.empty()) return;
    std::string error;
    std::optional<WeaponSave::Stored> stored = WeaponSave::Parse(text, error);
    if (!stored) {
        // The stored text stays until a new bonus weapon is set or the run's bonus is cleared.
        bw::Log::Error("WeaponInventoryManager: \"BonusWeapon\" is unreadable (" + error + "): " + text);
        return;
    }
    bonusWeapon_ = std::make_unique<WeaponSave>(std::move(*stored));
    OnBonusWeaponChanged.Raise(bonusWeapon_.get());
}

// ---- Saving --------------------------------------------------------------------------------------------

void WeaponInventoryManager::Save() {
    if (!loaded_) {
        bw::Log::Error("WeaponInventoryManager: Save before the inventory was loaded; nothing is written");
        return;
    }
    bw::Prefs::SetString(kWeaponsKey, JoinWithBar(allWeapons_, [](const auto& w) { return w->ToJson(); }));
    bw::Prefs::SetString(kLoadoutsKey, JoinWithBar(allLoadouts_, [](const auto& l) { return l->ToJson(); }));
    bw::Prefs::SetString(kCharmsKey,
                         JoinWithBar(allCharmsInInventory_, [](const ScriptableCharm* c) { return c->ID; }));
    bw::Prefs::SetInt(kInstanceIdKey, instanceIDOn);
    bw::Prefs::Save();
}

// ---- Lookups -------------------------------------------------------------------------------------------

bool WeaponInventoryManager::TryGetWeaponFromInstanceID(int instanceID, WeaponSave*& weapon) const {
    for (const auto& w : allWeapons_)
        if (w->InstanceID() == instanceID) {
            weapon = w.get();
            return true;
        }
    weapon = nullptr;
    LogNotFound(std::to_string(instanceID));
    return false;
}

WeaponInventoryManager::ScriptableWeapon* WeaponInventoryManager::GetWeaponFromID(std::string_view id) {
    ScriptableWeapon* weapon = nullptr;
    TryGetWeaponFromID(id, weapon);
    return weapon;
}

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

bool WeaponInventoryManager::TryGetCharmFromID(std::string_view charmID, ScriptableCharm*& charm) {
    for (auto& ref : allScriptableCharms)
        if (ScriptableCharm* c = ref.Get(); c && c->ID == charmID) {
            charm = c;
            return true;
        }
    charm = nullptr;
    return false;
}

bool WeaponInventoryManager::IsWeaponEquipped(const WeaponSave& weapon) const {
    return LoadoutEquipped()->Holds(weapon.InstanceID());
}

// ---- Records -------------------------------------------------------------------------------------------

void WeaponInventoryManager::AddWeaponToList(std::unique_ptr<WeaponSave> weapon) {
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
    const auto index = it - allWeapons_.begin();
    std::unique_ptr<WeaponSave> removed = std::move(*it);
    allWeapons_.erase(it);
    upgradeSubscriptions_.erase(upgradeSubscriptions_.begin() + index);
    Save();
    OnWeaponSold.Raise(*removed);
}

void WeaponInventoryManager::WeaponUpgraded(WeaponSave&) {
    Save();
}

WeaponInventoryManager::WeaponSave* WeaponInventoryManager::AddWeaponAndSave(
    ScriptableWeapon* weapon, int weaponLevel, int upgradeLevel, bool doEquip, int evolution, int mergeLevel,
    bw::AnalyticsReason itemFlowReason, float overrideBaselineDamage) {
    if (!weapon) {
        bw::Log::Error("WeaponInventoryManager: AddWeaponAndSave without a weapon definition");
        return nullptr;
    }
    GameAnalyticsEventManager::OnCheckpoint("Unlocked_" + weapon->WeaponName);
    const int rarity = static_cast<int>(weapon->Rarity);
    if (rarity >= 1 && rarity <= static_cast<int>(kRarityFlags.size())) {
        const RarityFlag& flag = kRarityFlags[rarity - 1];
        if (bw::Prefs::GetInt(flag.key, 0) == 0) {
            GameAnalyticsEventManager::OnCheckpoint(flag.checkpoint);
            bw::Prefs::SetInt(flag.key, 1);
        }
    }
    GameAnalyticsEventManager::ItemObtained(AssetName(*weapon, weapon->ID), 0, itemFlowReason);

    auto created = std::make_unique<WeaponSave>(weapon->ID, weaponLevel, upgradeLevel, instanceIDOn, 0,
                                                overrideBaselineDamage);
    created->s_.EvolutionLevel = evolution;
    created->s_.MergeLevel = mergeLevel;
    WeaponSave& record = *created;
    AddWeaponToList(std::move(created));
    ++instanceIDOn;
    if (doEquip && LoadoutEquipped()->TryAddWeapon(record.InstanceID(), -1)) ClearNewFlag(record);
    Save();
    OnWeaponAdded.Raise(record);
    return &record;
}

void WeaponInventoryManager::ClearNewFlag(WeaponSave& weapon) {
    if (weapon.HasClearedNewFlag()) return;
    weapon.s_.HasClearedNewFlag = true;
    Save();
}

void WeaponInventoryManager::RemoveCharmFromWeapon(WeaponSave& weapon) {
    ScriptableCharm* charm = nullptr;
    if (!weapon.HasCharm() || !TryGetCharmFromID(weapon.CharmID(), charm)) return;
    weapon.RemoveCharm();
    allCharmsInInventory_.push_back(charm);
    Save();
    OnCharmInventoryChanged.Raise();
}

void WeaponInventoryManager::AddCharmToInventory(ScriptableCharm* charm, bw::AnalyticsReason itemFlowReason,
                                                 bool isUnequip) {
    if (!charm) {
        bw::Log::Error("WeaponInventoryManager: AddCharmToInventory without a charm definition");
        return;
    }
    if (!isUnequip) GameAnalyticsEventManager::ItemObtained(AssetName(*charm, charm->ID), 0, itemFlowReason);
    allCharmsInInventory_.push_back(charm);
    Save();
    OnCharmInventoryChanged.Raise();
}

// A weapon that leaves the loadout gives its charm back; every loadout change is stored.
void WeaponInventoryManager::LoadoutChanged(WeaponLoadout&) {
    for (const auto& weapon : allWeapons_)
        if (!IsWeaponEquipped(*weapon)) RemoveCharmFromWeapon(*weapon);
    Save();
}

void WeaponInventoryManager::GiveDefaultWeapon() {
    if (!loaded_ || bw::Prefs::GetInt(kDefaultWeaponKey, 0) != 0) return;
    ScriptableWeapon* weapon = defaultWeapon.Get();
    if (!weapon) {
        // The flag stays unset so a fixed data set still gives the weapon at the next start.
        bw::Log::Error("WeaponInventoryManager: the default weapon '" + defaultWeapon.Path() +
                       "' cannot be loaded");
        return;
    }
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
    OnBonusWeaponChanged.Raise(bonusWeapon_.get());
    bw::Prefs::SetString(kBonusWeaponKey, bonusWeapon_->ToJson());
    bw::Prefs::Save();
}

void WeaponInventoryManager::ClearBonusWeapon() {
    bonusWeapon_.reset();
    OnBonusWeaponChanged.Raise(nullptr);
    bw::Prefs::DeleteKey(kBonusWeaponKey);
    bw::Prefs::Save();
}

bool WeaponInventoryManager::TryReorderWeaponsToBest(bool force) {
    if (!force && bw::Prefs::GetInt("AutoEquipBest", 0) != 1) {
        // A player who barely touches the inventory gets the best weapons from the next call on.
        if (bw::Prefs::GetInt("NumberInteractions", 0) <= 14 &&
            GameManager::ActualLevelCurrent() - bw::Prefs::GetInt("LastPlayerInteractionWithInventory", 0) >
                8)
            bw::Prefs::SetInt("AutoEquipBest", 1);
        return false;
    }
    std::vector<std::pair<int, int>> byPower;  // (power, instance id), acquisition order kept for ties
    for (const auto& w : allWeapons_) {
        ScriptableWeapon* def = GetWeaponFromID(w->WeaponID());
        Player::WeaponController* stats = def ? def->GetWeaponController() : nullptr;
        int power = stats ? stats->GetPowerLevel(w->WeaponLevel(), w->UpgradeLevel(), w->EvolutionLevel(),
                                                 w->MergeLevel(), w->AdditionalBaselineDamage())
                          : 0;
        byPower.emplace_back(power, w->InstanceID());
    }
    std::stable_sort(byPower.begin(), byPower.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    WeaponLoadout::Slots best;
    best.fill(WeaponLoadout::kEmpty);
    for (std::size_t i = 0; i < best.size() && i < byPower.size(); ++i) best[i] = byPower[i].second;
    WeaponLoadout* loadout = LoadoutEquipped();
    if (!loadout || loadout->WeaponInstanceIDs() == best) return false;
    loadout->ReplaceLoadout(best);
    return true;
}

}  // namespace Brackwater::Managers
