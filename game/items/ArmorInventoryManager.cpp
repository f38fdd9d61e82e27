/*
 * Owns the player's armor pieces and the loadout that says which are worn, and works out the stats
 * and perks the worn ones give. Load restores the pieces, the loadout and the next free instance
 * id, and until it has finished Save and AddArmorAndSave refuse to work. The loadout refers to
 * pieces by instance id, so a worn piece is found by going from slot to id to piece to definition.
 * Sums are cached per stat and perk; a change of loadout drops them all, an upgrade drops the
 * stats it touches, and both save.
 */
#include "game/items/ArmorInventoryManager.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/MiscUtility.h"
#include "game/core/ScriptableCurrency.h"
#include "game/items/ArmorLoadout.h"
#include "game/items/ArmorSave.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::ArmorInventoryManager, ArmorInventoryManager);

namespace {
using ArmorType = GeneralGameplay::ScriptableArmor::ArmorType;
using ItemRarity = GeneralGameplay::ScriptableWeapon::ItemRarity;

// The file name without folder and extension, so "armor/IronHelm.asset" gives "IronHelm"; a path
// without a name falls back to the id.
std::string AssetName(const bw::Asset& asset, const std::string& id) {
    std::string stem = std::filesystem::path(asset.Path()).stem().string();
    return stem.empty() ? id : stem;
}

const char* ArmorTypeName(ArmorType type) {
    // Indexed by the enum's number, so the order here must follow ArmorType. Other values give
    // "Unknown".
    static constexpr const char* kNames[] = {"Helm", "Chest", "Meds", "Food", "Tools", "Shoes"};
    const int t = static_cast<int>(type);
    return t >= 0 && t < 6 ? kNames[t] : "Unknown";
}

// The perk level a worn piece's evolution gives.
int PerkLevel(int evolution) {
    return evolution >= 5 ? 3 : evolution == 4 ? 2 : evolution == 3 ? 1 : 0;
}
}  // namespace

void ArmorInventoryManager::ArmorTypeCurrency::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "Type", Type);
    bw::Field(v, "Currency", Currency);
}

// Made here so that loadout_ is not null even when Load stops early for want of a store; the
// lookups use it without a test.
ArmorInventoryManager::ArmorInventoryManager() : loadout_(std::make_unique<ArmorLoadout>()) {}

// Defined where ArmorLoadout is a complete type, as the unique_ptr needs that to delete it.
ArmorInventoryManager::~ArmorInventoryManager() = default;

void ArmorInventoryManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "allScriptableArmor", allScriptableArmor);
    bw::Field(v, "costCurveForUpgrades", costCurveForUpgrades);
    bw::Field(v, "ticketCostCurveForUpgrades", ticketCostCurveForUpgrades);
    bw::Field(v, "allArmorTypes", allArmorTypes);
    bw::Field(v, "defaultArmor", defaultArmor);
}

void ArmorInventoryManager::Awake() {
    // A manager that does not become the singleton is not loaded, so its Save writes nothing over
    // the real one's data.
    if (!CreateSingleton(true)) return;
    Load();
}

// ---- Loading and saving --------------------------------------------------------------------------------

void ArmorInventoryManager::Load() {
    instanceIDOn = 0;
    if (!bw::Prefs::Current()) {
        bw::Log::Error(
            "ArmorInventoryManager: no store is open; the armor is not loaded and will not be saved");
        return;
    }
    LoadPieces();
    // Replaces the loadout object, so it has to come before the subscription to OnLoadoutChanged
    // below, which would otherwise hang on the discarded one.
    LoadLoadout();

    const int stored = bw::Prefs::GetInt(kInstanceIdKey, 0);
    // The next id must lie above every id in use, whatever was stored: with 5 stored and pieces 3
    // and 9, it becomes 10. The sum is made in long long so that a piece with the largest int does
    // not overflow before the clamp.
    long long next = stored;
    for (const ArmorPtr& piece : allArmorSaves_) next = std::max(next, piece->InstanceID() + 1LL);
    instanceIDOn = static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max()));
    if (instanceIDOn != stored)
        bw::Log::Error("ArmorInventoryManager: stored \"ArmorInstanceID\" " + std::to_string(stored) +
                       " is below the ids in use; new pieces start at " + std::to_string(instanceIDOn));

    // Subscribed before any screen can be, so the sums are fresh when other handlers ask.
    loadoutSubscription_ = loadout_->OnLoadoutChanged.Subscribe([this](ArmorLoadout&) { LoadoutChanged(); });
    // Set last, so a save asked for during loading cannot overwrite the store with a half-read
    // list.
    loaded_ = true;
}

void ArmorInventoryManager::LoadPieces() {
    pieceRecords_.Read(bw::Prefs::GetString(kArmorKey, ""), "ArmorInventoryManager", "armor", kArmorKey,
                       [this](std::string_view piece, std::string& error) {
                           std::optional<ArmorSave::Stored> stored = ArmorSave::Parse(piece, error);
                           // An unreadable piece is reported back as false and does not enter the
                           // list, while the reading of the others goes on.
                           if (!stored) return false;
                           AddToList(std::make_shared<ArmorSave>(std::move(*stored)));
                           return true;
                       });
}

void ArmorInventoryManager::LoadLoadout() {
    // Starts from an empty loadout, which stays in place when nothing is stored or the text cannot
    // be parsed. Only the second case is logged.
    loadout_ = std::make_unique<ArmorLoadout>();
    const std::string text = bw::Prefs::GetString(kLoadoutKey, "");
    if (text.empty()) return;
    std::string error;
    if (std::optional<ArmorLoadout::Slots> slots = ArmorLoadout::Parse(text, error))
        loadout_ = std::make_unique<ArmorLoadout>(*slots);
    else
        bw::Log::Error("ArmorInventoryManager: \"ArmorLoadout\" is unreadable (" + error +
                       "); nothing is worn: " + bw::Log::Excerpt(text));
}

// Writes the pieces, the loadout and the id counter together, because the loadout's ids mean
// something only beside the pieces they name.
void ArmorInventoryManager::Save() {
    if (!loaded_) {
        bw::Log::Error("ArmorInventoryManager: Save before the armor was loaded; nothing is written");
        return;
    }
    bw::Prefs::SetString(kArmorKey,
                         pieceRecords_.Write(allArmorSaves_, [](const ArmorPtr& p) { return p->ToJson(); }));
    bw::Prefs::SetString(kLoadoutKey, loadout_->ToJson());
    bw::Prefs::SetInt(kInstanceIdKey, instanceIDOn);
    bw::Prefs::Save();
}

// ---- Pieces --------------------------------------------------------------------------------------------

void ArmorInventoryManager::AddToList(ArmorPtr save) {
    // upgradeSubscriptions_ runs parallel to allArmorSaves_: the entry at an index belongs to the
    // piece at the same index. Both lists must grow and shrink together, as here and in
    // RemoveFromList.
    upgradeSubscriptions_.push_back(save->OnUpgraded.Subscribe([this](ArmorSave& s) { PieceUpgraded(s); }));
    allArmorSaves_.push_back(std::move(save));
}

// Hands the piece over to the caller, or returns null if it is not in the list. It neither saves
// nor raises OnArmorRemoved; that is left to the caller.
ArmorInventoryManager::ArmorPtr ArmorInventoryManager::RemoveFromList(ArmorSave& save) {
    auto it = std::find_if(allArmorSaves_.begin(), allArmorSaves_.end(),
                           [&](const ArmorPtr& p) { return p.get() == &save; });
    if (it == allArmorSaves_.end()) return nullptr;
    // Taken before the erase, which invalidates the iterator.
    const auto index = it - allArmorSaves_.begin();
    ArmorPtr removed = std::move(*it);
    allArmorSaves_.erase(it);
    upgradeSubscriptions_.erase(upgradeSubscriptions_.begin() + index);
    return removed;
}

// Returns null without a definition or before loading. Otherwise the returned piece belongs to the
// list, and the pointer is good only as long as the piece is kept.
ArmorInventoryManager::ArmorSave* ArmorInventoryManager::AddArmorAndSave(ScriptableArmor* armor,
                                                                         int armorLevel, int evolution,
                                                                         bw::AnalyticsReason itemFlowReason) {
    if (!armor) {
        bw::Log::Error("ArmorInventoryManager: AddArmorAndSave without an armor definition");
        return nullptr;
    }
    if (!loaded_) {
        bw::Log::Error(
            "ArmorInventoryManager: AddArmorAndSave before the armor was loaded; nothing is added");
        return nullptr;
    }
    GameAnalyticsEventManager::ItemObtained(AssetName(*armor, armor->ID), 0, itemFlowReason);
    auto created = std::make_shared<ArmorSave>(armor->ID, armorLevel, evolution, instanceIDOn);
    // Taken before the move; the list moves only the shared pointer, so the piece itself stays
    // where it is.
    ArmorSave& piece = *created;
    AddToList(std::move(created));
    // Raised before the save, so the stored counter is already past the id just used. The event
    // comes after the save, so its handlers see a piece that is in the list and stored.
    ++instanceIDOn;
    Save();
    OnArmorAdded.Raise(piece);
    return &piece;
}

void ArmorInventoryManager::CheckFreeArmor() {
    // Before loading, the empty list would look like that of a player without armor, so nothing is
    // decided yet.
    if (!loaded_ || bw::Prefs::GetInt(kDefaultArmorKey, 0) != 0) return;
    // A player who already has armor gets no gift, only the mark that the question is settled.
    if (!allArmorSaves_.empty()) {
        bw::Prefs::SetInt(kDefaultArmorKey, 1);
        return;
    }
    ScriptableArmor* armor = defaultArmor.Get();
    if (!armor) {
        // The flag stays unset so a fixed data set still gives the piece next time.
        bw::Log::Error("ArmorInventoryManager: the default armor '" + defaultArmor.Path() +
                       "' cannot be loaded");
        return;
    }
    // Set before the piece is added, so the save inside AddArmorAndSave covers both the flag and
    // the piece.
    bw::Prefs::SetInt(kDefaultArmorKey, 1);
    AddArmorAndSave(armor, 1, static_cast<int>(ItemRarity::Common), bw::AnalyticsReason::Progression);
}

// The copy keeps the evolution but starts again at upgrade level 1, with an instance id of its
// own.
bool ArmorInventoryManager::TryDuplicateArmorSave(const ArmorSave* save) {
    if (!save) return false;
    ScriptableArmor* armor = GetArmorFromID(save->ArmorID());
    if (!armor) return false;
    return AddArmorAndSave(armor, 1, save->EvolutionLevel(), bw::AnalyticsReason::Other) != nullptr;
}

// Accepts two or more different pieces that are in this manager's list and share one armor id and
// one evolution below the highest. TryMergeArmor relies on these checks and does not repeat them.
bool ArmorInventoryManager::CanMerge(const std::vector<ArmorSave*>& allArmor) const {
    if (allArmor.size() < 2 || !allArmor[0]) return false;
    const ArmorSave& first = *allArmor[0];
    // Past Astral there is no detail to merge into.
    if (first.EvolutionLevel() < 0 ||
        first.EvolutionLevel() >= GeneralGameplay::ScriptableWeapon::kRarityCount - 1)
        return false;
    for (std::size_t i = 0; i < allArmor.size(); ++i) {
        const ArmorSave* piece = allArmor[i];
        if (!piece || piece->EvolutionLevel() != first.EvolutionLevel() ||
            piece->ArmorID() != first.ArmorID())
            return false;
        // One piece given twice would turn one piece into a better one.
        for (std::size_t j = 0; j < i; ++j)
            if (allArmor[j] == piece) return false;
        // Compared by address, so a copy of an owned piece does not count as owned.
        const bool owned = std::any_of(allArmorSaves_.begin(), allArmorSaves_.end(),
                                       [&](const ArmorPtr& p) { return p.get() == piece; });
        if (!owned) return false;
    }
    return true;
}

bool ArmorInventoryManager::TryMergeArmor(const std::vector<ArmorSave*>& allArmor, ArmorSave*& newArmor) {
    newArmor = nullptr;
    if (!CanMerge(allArmor)) return false;
    // Looked up before anything is removed, so a missing definition fails the merge with all
    // pieces still in place.
    ScriptableArmor* armor = GetArmorFromID(allArmor[0]->ArmorID());
    if (!armor) return false;
    const int evolution = allArmor[0]->EvolutionLevel() + 1;
    int upgradeLevel = allArmor[0]->UpgradeLevel();
    // The new piece takes the best upgrade level among its parts: levels 4, 9 and 6 at evolution 2
    // give one piece of evolution 3 at level 9.
    for (const ArmorSave* piece : allArmor) upgradeLevel = std::max(upgradeLevel, piece->UpgradeLevel());

    bool anyWorn = false;
    std::vector<ArmorPtr> removed;  // readable until the handlers are done
    for (ArmorSave* piece : allArmor) {
        // Asked before OnArmorRemoved is raised for this piece, so its handlers cannot change the
        // answer by changing the loadout.
        if (!anyWorn) anyWorn = IsArmorEquipped(*piece);
        ArmorPtr held = RemoveFromList(*piece);
        // held is not null because CanMerge found the piece in the list and saw it given only
        // once.
        OnArmorRemoved.Raise(*held);
        removed.push_back(std::move(held));
    }
    newArmor = AddArmorAndSave(armor, upgradeLevel, evolution, bw::AnalyticsReason::Other);
    // The slot still names the id of a piece that is gone, which would read as empty; the new
    // piece takes it over.
    if (anyWorn && newArmor) loadout_->SetInventoryInstance(armor->ThisArmorType, newArmor->InstanceID());
    // AddArmorAndSave saved while the slot still held the old id, so the loadout is written again
    // with the new one.
    Save();
    const int n = bw::Prefs::CountUp(bw::Prefs::GetCounter(kMergeCountKey, 0));
    GameAnalyticsEventManager::OnCheckpoint(bw::TextFormat::Format("ArmorMerge{0}", n));
    bw::Prefs::SetInt(kMergeCountKey, n);
    return true;
}

void ArmorInventoryManager::ClearNewFlag(ArmorSave& armor) {
    // Skips the save when there is nothing to change.
    if (armor.HasClearedNewFlag()) return;
    armor.s_.HasClearedNewFlag = true;
    Save();
}

// Sets the flags directly and saves once, where ClearNewFlag would save for every piece.
void ArmorInventoryManager::ClearAllNewFlags() {
    for (const ArmorPtr& piece : allArmorSaves_) piece->s_.HasClearedNewFlag = true;
    Save();
}

// ---- Lookups -------------------------------------------------------------------------------------------

bool ArmorInventoryManager::TryGetArmorFromInstanceID(int instanceID, ArmorSave*& armor) const {
    for (const ArmorPtr& piece : allArmorSaves_)
        if (piece->InstanceID() == instanceID) {
            armor = piece.get();
            return true;
        }
    // Cleared on failure so that the caller is not left with a pointer from an earlier lookup.
    armor = nullptr;
    return false;
}

// The quiet lookup, for loops that simply pass over a piece whose id has no definition.
// GetArmorFromID is the same search with an error logged on a miss.
ArmorInventoryManager::ScriptableArmor* ArmorInventoryManager::FindDefinition(std::string_view id) {
    for (auto& ref : allScriptableArmor)
        if (ScriptableArmor* a = ref.Get(); a && a->ID == id) return a;
    return nullptr;
}

ArmorInventoryManager::ScriptableArmor* ArmorInventoryManager::GetArmorFromID(std::string_view id) {
    ScriptableArmor* armor = FindDefinition(id);
    if (!armor) bw::Log::Error("Tried to get an armor with ID " + std::string(id) + " but was not found!");
    return armor;
}

std::shared_ptr<ScriptableCurrency> ArmorInventoryManager::GetCurrencyForArmorType(
    ScriptableArmor::ArmorType type) const {
    for (const ArmorTypeCurrency& entry : allArmorTypes) {
        // The first entry of the type decides: if its ticket cannot be found, the result is null
        // and later entries are not tried.
        if (entry.Type != type) continue;
        if (CurrencyManager* currencies = CurrencyManager::Instance())
            for (const auto& ticket : currencies->AllArmorTickets())
                if (ticket && ticket->SaveString == entry.Currency) return ticket;
        bw::Log::Error("ArmorInventoryManager: the ticket currency '" + entry.Currency + "' of armor type " +
                       ArmorTypeName(type) + " is not one of the currency manager's armor tickets");
        return nullptr;
    }
    bw::Log::Error(bw::TextFormat::Format("Tried to get a currency for type {0} but it didn't exist!",
                                          ArmorTypeName(type)));
    return nullptr;
}

int ArmorInventoryManager::GetUpgradeCostForLevel(int level) const {
    // Rounded up twice, first to a whole number and then to a multiple of ten, so a curve value of
    // 121.3 costs 130. Ticket costs below take only the first step.
    const int whole = ArmorStat::CeilToWhole(costCurveForUpgrades.Evaluate(static_cast<float>(level)));
    return MiscUtility::RoundToNearest(whole, 10, MiscUtility::RoundingType::Ceiling);
}

int ArmorInventoryManager::GetTicketUpgradeCostForLevel(int level) const {
    return ArmorStat::CeilToWhole(ticketCostCurveForUpgrades.Evaluate(static_cast<float>(level)));
}

ArmorInventoryManager::ArmorSave* ArmorInventoryManager::FindWorn(ScriptableArmor::ArmorType type) const {
    const int id = loadout_->GetInstanceIDForType(type);
    ArmorSave* piece = nullptr;
    // An id of -1 is an empty slot. An id whose piece is no longer in the list gives null as well,
    // so callers see both as nothing worn.
    if (id == -1 || !TryGetArmorFromInstanceID(id, piece)) return nullptr;
    return piece;
}

// Compares the piece's id with the slot of its own armor type, so a piece without a definition
// counts as not worn.
bool ArmorInventoryManager::IsArmorEquipped(const ArmorSave& save) {
    ScriptableArmor* armor = FindDefinition(save.ArmorID());
    return armor && loadout_->GetInstanceIDForType(armor->ThisArmorType) == save.InstanceID();
}

// Returns 0 cast to a rarity when no piece passes, which looks the same as owning only pieces of
// the lowest one. Setting equippedOnly while doCheckEquipped is false excludes every piece.
GeneralGameplay::ScriptableWeapon::ItemRarity ArmorInventoryManager::GetHighestRarity(bool equippedOnly,
                                                                                      bool doCheckEquipped,
                                                                                      bool ignoreNew) {
    int highest = 0;
    for (const ArmorPtr& piece : allArmorSaves_) {
        const bool worn = IsArmorEquipped(*piece);
        if (equippedOnly && !worn) continue;
        if (!doCheckEquipped && worn) continue;
        // Despite the parameter's name, this drops the pieces whose new flag was cleared, so only
        // those still marked new are counted.
        if (ignoreNew && piece->HasClearedNewFlag()) continue;
        highest = std::max(highest, ScriptableArmor::ClampEvolution(piece->EvolutionLevel()));
    }
    return static_cast<ItemRarity>(highest);
}

std::vector<ArmorInventoryManager::ArmorSave*> ArmorInventoryManager::GetAllNewArmor() const {
    std::vector<ArmorSave*> fresh;
    for (const ArmorPtr& piece : allArmorSaves_)
        if (!piece->HasClearedNewFlag()) fresh.push_back(piece.get());
    return fresh;
}

bool ArmorInventoryManager::DoesHaveMorePowerfulNewArmorUnequipped() {
    for (ArmorSave* piece : GetAllNewArmor()) {
        ScriptableArmor* armor = FindDefinition(piece->ArmorID());
        if (!armor) continue;
        ArmorSave* worn = FindWorn(armor->ThisArmorType);
        // Only evolution is compared, not upgrade level, and an empty slot counts as weaker than
        // any piece. A new piece that is itself worn does not beat itself.
        if (!worn || worn->EvolutionLevel() < piece->EvolutionLevel()) return true;
    }
    return false;
}

bool ArmorInventoryManager::DoesHaveEmptySlotThatCanBeFilled() {
    // One owned piece whose type has nothing worn is enough; being new or not plays no part.
    for (const ArmorPtr& piece : allArmorSaves_) {
        ScriptableArmor* armor = FindDefinition(piece->ArmorID());
        if (armor && !FindWorn(armor->ThisArmorType)) return true;
    }
    return false;
}

int ArmorInventoryManager::TotalMergesAvailable() const {
    std::map<std::pair<std::string, int>, int> groups;
    // Pieces count together only if both id and evolution match. A group exists only once a piece
    // is in it, so n - 1 below is not negative, and the division drops the rest: 7 pieces count as
    // 2.
    for (const ArmorPtr& piece : allArmorSaves_) ++groups[{piece->ArmorID(), piece->EvolutionLevel()}];
    int total = 0;
    for (const auto& [key, n] : groups) total += (n - 1) / 3;
    return total;
}

// ---- Sums ----------------------------------------------------------------------------------------------

float ArmorInventoryManager::UpgradeProgress(const ArmorSave& save) {
    // Level 1 is a progress of 0: with a maximum of 10, level 6 gives (6 - 1) / 10 = 0.5. The
    // clamp holds stored levels outside the range between 0 and 1.
    const float max =
        static_cast<float>(ScriptableArmor::GetMaxUpgradeLevelForEvolutionLevel(save.EvolutionLevel()));
    return std::clamp(static_cast<float>(save.UpgradeLevel() - 1) / max, 0.0f, 1.0f);
}

// Adds the flat changes to the starting value and then multiplies by the percentages. The cache
// holds only the sum and the factor, not the starting value, so one entry serves any start.
float ArmorInventoryManager::GetStatFromType(ArmorStat::Stat stat, float startingValue) {
    auto cached = statCache_.find(stat);
    if (cached == statCache_.end()) {
        float addUp = 0, addDown = 0, percentUp = 0;
        std::vector<float> percentDown;
        for (int t = 0; t < ScriptableArmor::kTypeCount; ++t) {
            ArmorSave* piece = FindWorn(static_cast<ArmorType>(t));
            ScriptableArmor* armor = piece ? FindDefinition(piece->ArmorID()) : nullptr;
            const ScriptableArmor::ArmorDetail* detail =
                armor ? armor->DetailFor(piece->EvolutionLevel()) : nullptr;
            // An empty slot, an unknown armor id and a missing detail all arrive here as null and
            // add nothing.
            if (!detail) continue;
            const float p = UpgradeProgress(*piece);
            for (const ArmorStat& line : detail->AllStats) {
                if (line.ThisStat != stat) continue;
                const float amount = line.GetStat(p);
                if (line.IsPercentageChange)
                    line.IsStatIncrease ? void(percentUp += amount) : percentDown.push_back(amount);
                else
                    (line.IsStatIncrease ? addUp : addDown) += amount;
            }
        }
        // Increases are summed first, while decreases multiply one after another. Starting at 100
        // with +20 and -5 flat, increases of 0.10 and 0.15 and decreases of 0.2 and 0.5, the
        // factor is 1.25 * 0.8 * 0.5 = 0.5 and the result (100 + 15) * 0.5 = 57.5.
        float factor = 1.0f + percentUp;
        for (float d : percentDown) factor *= 1.0f - d;
        // Stored even when no worn piece touches the stat, as 0 and 1, so the slots are not
        // searched again.
        cached = statCache_.emplace(stat, std::pair{addUp - addDown, factor}).first;
    }
    return (startingValue + cached->second.first) * cached->second.second;
}

int ArmorInventoryManager::GetPremiumStatLevel(PremiumArmorStat::Stat stat) {
    auto cached = perkCache_.find(stat);
    if (cached != perkCache_.end()) return cached->second;
    int level = 0;
    for (int t = 0; t < ScriptableArmor::kTypeCount; ++t) {
        ArmorSave* piece = FindWorn(static_cast<ArmorType>(t));
        ScriptableArmor* armor = piece ? FindDefinition(piece->ArmorID()) : nullptr;
        if (armor && armor->PremiumArmorStat.ThisStat == stat)
            level = std::max(level, PerkLevel(piece->EvolutionLevel()));
    }
    perkCache_[stat] = level;
    return level;
}

std::vector<ArmorInventoryManager::ArmorStat::Stat> ArmorInventoryManager::GetAllStatsEquipped() {
    std::vector<ArmorStat::Stat> stats;
    // The result follows the order of kAllStats, not the order of the slots.
    for (ArmorStat::Stat stat : ArmorStat::kAllStats)
        if (HasStatEquipped(stat)) stats.push_back(stat);
    return stats;
}

// Drops just the stats that the piece's current detail names. perkCache_ can stay, since perks
// depend on evolution and not on upgrade level. The save happens even if the definition is
// missing.
void ArmorInventoryManager::PieceUpgraded(ArmorSave& save) {
    if (ScriptableArmor* armor = FindDefinition(save.ArmorID()))
        if (const ScriptableArmor::ArmorDetail* detail = armor->DetailFor(save.EvolutionLevel()))
            for (const ArmorStat& line : detail->AllStats) statCache_.erase(line.ThisStat);
    Save();
}

void ArmorInventoryManager::LoadoutChanged() {
    // Emptied whole, because the piece that left a slot is not known here and its stats must go as
    // well.
    statCache_.clear();
    perkCache_.clear();
    Save();
}

}  // namespace Brackwater::Managers
