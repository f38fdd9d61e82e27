#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetRef.h"
#include "game/core/AnalyticsReason.h"
#include "game/items/ScriptableArmor.h"
#include "game/items/StoredRecordList.h"

class ScriptableCurrency;

namespace Brackwater::Managers {

// Every armor piece the player owns and the one worn per armor type, kept in the store; also the sums
// of the worn pieces' stat lines and perks that play reads. Persistent: the loader creates it once.
// Pieces are shared: a removed or merged piece stays readable for whoever still holds it.
class ArmorInventoryManager : public bw::Component, public bw::Singleton<ArmorInventoryManager> {
public:
    class ArmorSave;
    class ArmorLoadout;
    using ScriptableArmor = GeneralGameplay::ScriptableArmor;
    using ArmorStat = GeneralGameplay::ArmorStat;
    using PremiumArmorStat = GeneralGameplay::PremiumArmorStat;
    using ArmorPtr = std::shared_ptr<ArmorSave>;

    // The ticket currency of one armor type, named by the currency's store name.
    struct ArmorTypeCurrency {
        ScriptableArmor::ArmorType Type = ScriptableArmor::ArmorType::Helm;
        std::string Currency;
        void Reflect(bw::FieldVisitor& v);
    };

    static constexpr const char* kArmorKey = "ArmorLoad";
    static constexpr const char* kLoadoutKey = "ArmorLoadout";
    static constexpr const char* kInstanceIdKey = "ArmorInstanceID";
    static constexpr const char* kDefaultArmorKey = "HasSpawnedDefaultArmor";
    static constexpr const char* kMergeCountKey = "NumArmorMerge";

    // The InstanceID the next new piece takes.
    static inline int instanceIDOn = 0;

    ArmorInventoryManager();
    ~ArmorInventoryManager() override;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    const std::vector<ArmorPtr>& AllArmorSaves() const { return allArmorSaves_; }
    std::vector<bw::AssetRef<ScriptableArmor>>& AllScriptableArmor() { return allScriptableArmor; }
    ArmorLoadout* LoadoutEquipped() const { return loadout_.get(); }
    bool IsLoaded() const { return loaded_; }

    bw::Event<ArmorSave&> OnArmorAdded;
    bw::Event<ArmorSave&> OnArmorRemoved;

    ArmorSave* AddArmorAndSave(ScriptableArmor* armor, int armorLevel, int evolution,
                               bw::AnalyticsReason itemFlowReason);
    void CheckFreeArmor();
    bool TryDuplicateArmorSave(const ArmorSave* save);
    bool CanMerge(const std::vector<ArmorSave*>& allArmor) const;
    bool TryMergeArmor(const std::vector<ArmorSave*>& allArmor, ArmorSave*& newArmor);

    bool IsArmorEquipped(const ArmorSave& save);
    bool TryGetArmorFromInstanceID(int instanceID, ArmorSave*& armor) const;
    ScriptableArmor* GetArmorFromID(std::string_view id);
    std::shared_ptr<ScriptableCurrency> GetCurrencyForArmorType(ScriptableArmor::ArmorType type) const;
    int GetUpgradeCostForLevel(int level) const;
    int GetTicketUpgradeCostForLevel(int level) const;

    GeneralGameplay::ScriptableWeapon::ItemRarity GetHighestRarity(bool equippedOnly, bool doCheckEquipped,
                                                                   bool ignoreNew);
    std::vector<ArmorSave*> GetAllNewArmor() const;
    bool DoesHaveMorePowerfulNewArmorUnequipped();
    bool DoesHaveEmptySlotThatCanBeFilled();
    int TotalMergesAvailable() const;
    void ClearNewFlag(ArmorSave& armor);
    void ClearAllNewFlags();
    void Save();

    // Sums of the worn pieces, cached until the worn pieces change.
    float GetStatFromType(ArmorStat::Stat stat, float startingValue);
    int GetPremiumStatLevel(PremiumArmorStat::Stat stat);
    bool HasStatEquipped(ArmorStat::Stat stat) { return GetStatFromType(stat, 1.0f) != 1.0f; }
    std::vector<ArmorStat::Stat> GetAllStatsEquipped();
    // clamp01((UpgradeLevel - 1) / max level of its evolution).
    static float UpgradeProgress(const ArmorSave& save);

    // Designer data, set on the manager's object.
    std::vector<bw::AssetRef<ScriptableArmor>> allScriptableArmor;
    bw::AnimationCurve costCurveForUpgrades;
    bw::AnimationCurve ticketCostCurveForUpgrades;
    std::vector<ArmorTypeCurrency> allArmorTypes;
    bw::AssetRef<ScriptableArmor> defaultArmor;

private:
    void Load();
    void LoadPieces();
    void LoadLoadout();
    void AddToList(ArmorPtr save);
    ArmorPtr RemoveFromList(ArmorSave& save);
    ArmorSave* FindWorn(ScriptableArmor::ArmorType type) const;
    ScriptableArmor* FindDefinition(std::string_view id);
    void PieceUpgraded(ArmorSave& save);
    void LoadoutChanged();

    std::vector<ArmorPtr> allArmorSaves_;
    std::vector<bw::Subscription> upgradeSubscriptions_;  // one per piece, same order
    GeneralGameplay::StoredRecordList pieceRecords_;      // keeps unreadable pieces for the next save
    std::unique_ptr<ArmorLoadout> loadout_;
    bw::Subscription loadoutSubscription_;
    std::map<ArmorStat::Stat, std::pair<float, float>> statCache_;
    std::map<PremiumArmorStat::Stat, int> perkCache_;
    bool loaded_ = false;
};

}  // namespace Brackwater::Managers
