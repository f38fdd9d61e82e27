#pragma once
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetRef.h"
#include "engine/platform/GameAnalyticsKit.h"
#include "game/items/ScriptableCharm.h"
#include "game/items/ScriptableLoot.h"
#include "game/items/ScriptableWeapon.h"
#include "game/items/StoredRecordList.h"

namespace Brackwater::Managers {

// Everything the player has of weapons and charms, kept in the store: the owned records, four loadouts
// (the first is in use), the charms not on a weapon and the run's bonus weapon. Memory is the truth once
// loaded; every change is saved at once. A persistent manager: the loader creates it once per app run.
class WeaponInventoryManager : public bw::Component, public bw::Singleton<WeaponInventoryManager> {
public:
    class WeaponSave;
    class WeaponLoadout;
    using ScriptableWeapon = GeneralGameplay::ScriptableWeapon;
    using ScriptableCharm = GeneralGameplay::ScriptableCharm;
    using ScriptableLoot = GeneralGameplay::ScriptableLoot;
    using ItemRarity = ScriptableWeapon::ItemRarity;

    // A weapon a level's power-weapon pick-up may offer.
    struct PowerWeaponException {
        bw::AssetRef<ScriptableWeapon> Weapon;
        bool AllowBossLevel = true;
        int MinimumLevel = -1;
        void Reflect(bw::FieldVisitor& v);
        // At or past MinimumLevel, and a boss level only when AllowBossLevel.
        bool IsAllowed(bool isBossLevel) const;
    };
    // Records are shared: a sold or merged record stays readable for whoever still holds it.
    using WeaponPtr = std::shared_ptr<WeaponSave>;

    static constexpr const char* kWeaponsKey = "WeaponLoad";
    static constexpr const char* kLoadoutsKey = "Loadouts";
    static constexpr const char* kCharmsKey = "Charms";
    static constexpr const char* kInstanceIdKey = "InstanceID";
    static constexpr const char* kBonusWeaponKey = "BonusWeapon";
    static constexpr const char* kDefaultWeaponKey = "HasSpawnedDefaultWeapon";
    static constexpr const char* kAutoEquipBestKey = "AutoEquipBest";
    static constexpr const char* kMergeCountKey = "NumWeaponMerge";
    static constexpr int kLoadoutCount = 4;

    // The next InstanceID to hand out.
    static inline int instanceIDOn = 0;

    WeaponInventoryManager();
    ~WeaponInventoryManager() override;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    const std::vector<WeaponPtr>& AllWeapons() const { return allWeapons_; }
    const std::vector<ScriptableCharm*>& AllCharmsInInventory() const { return allCharmsInInventory_; }
    WeaponLoadout* LoadoutEquipped() const { return allLoadouts_[0].get(); }
    // One of the four stored loadouts (0 is the one in use); null outside 0..3.
    const WeaponLoadout* Loadout(int index) const;
    WeaponSave* BonusWeaponEquipped() const { return bonusWeapon_.get(); }
    // False until a store was read: then nothing is saved, so a failed start never overwrites a good save.
    bool IsLoaded() const { return loaded_; }

    std::vector<bw::AssetRef<ScriptableWeapon>>& AllScriptableWeapons() { return allScriptableWeapons; }
    std::vector<bw::AssetRef<ScriptableCharm>>& AllScriptableCharms() { return allScriptableCharms; }
    std::vector<bw::AssetRef<ScriptableLoot>>& AllScriptableLoot() { return allScriptableLoot; }
    std::vector<PowerWeaponException>& AllPowerWeapons() { return allPowerWeapons; }

    bw::Event<WeaponSave&> OnWeaponAdded;
    // Raised for every record leaving the inventory; the record is freed once the event returns.
    bw::Event<WeaponSave&> OnWeaponSold;
    bw::Event<WeaponSave*> OnBonusWeaponChanged;
    bw::Event<> OnCharmInventoryChanged;

    bool TryGetWeaponFromInstanceID(int instanceID, WeaponSave*& weapon) const;
    ScriptableWeapon* GetWeaponFromID(std::string_view id);
    bool TryGetWeaponFromID(std::string_view id, ScriptableWeapon*& weapon);
    bool TryGetCharmFromID(std::string_view charmID, ScriptableCharm*& charm);

    void Save();

    // Creates, stores and returns a new owned weapon; with doEquip (or a pending forced equip) it takes
    // the first empty slot.
    WeaponSave* AddWeaponAndSave(ScriptableWeapon* weapon, int weaponLevel, int upgradeLevel, bool doEquip,
                                 int evolution, int mergeLevel, bw::AnalyticsReason itemFlowReason,
                                 float overrideBaselineDamage);
    // The next added weapon is equipped, in place of the weakest equipped one when the loadout is full.
    bool ForceEquipNextWeaponAdded() const { return forceEquipNextWeaponAdded_; }
    void SetForceEquipNextWeaponAdded(bool force) { forceEquipNextWeaponAdded_ = force; }

    // Two or more distinct owned records of one weapon and one merge level.
    bool CanMerge(std::span<WeaponSave* const> allWeapons) const;
    // Consumes the records into one of the next merge level (equipped when any input was); false and no
    // change when they cannot merge.
    bool TryMergeWeapon(std::span<WeaponSave* const> allWeapons, WeaponSave*& newWeapon);
    // A new, unequipped copy at upgrade level 0; false when the definition is unknown.
    bool TryDuplicateWeaponSave(const WeaponSave& weaponSave);
    // Removes the record from the inventory and from every loadout.
    void TrySellWeapon(WeaponSave& save);

    void AddCharmToInventory(ScriptableCharm* charm, bw::AnalyticsReason itemFlowReason, bool isUnequip);
    void RemoveCharmFromInventory(ScriptableCharm* charm);
    // False, with nothing changed, unless the charm is known, owned and the weapon has none.
    bool TryAddCharmToWeapon(std::string_view charmID, WeaponSave& weaponSave);
    // Gives a weapon's charm back to the charm inventory (a charm id without a definition stays on it).
    void RemoveCharmFromWeapon(WeaponSave& weapon);

    void ClearNewFlag(WeaponSave& weapon);
    void ClearAllNewFlags();

    float GetTotalWPForLoadoutEquipped();
    ItemRarity GetHighestRarity(bool equippedOnly, bool doCheckEquipped, bool ignoreNew);
    bool DoesHaveMorePowerfulNewWeaponUnequipped();
    std::vector<WeaponSave*> GetAllNewWeapons() const;
    std::vector<WeaponSave*> GetAllWeaponsInInventory() const;
    bool IsWeaponEquipped(const WeaponSave& weapon) const;
    bool DoesHaveWeaponUnequippedInInventory() const;
    // The record's power from its definition's formulas; none when the definition is unknown (logged).
    std::optional<int> GetPowerOf(const WeaponSave& weapon);

    void SetBonusWeapon(ScriptableWeapon* weapon, int weaponLevel, bool doSave);
    void ClearBonusWeapon();
    // Puts the four strongest owned weapons into the loadout, strongest first, when forced or while
    // auto-equip is on; true when the loadout changed.
    bool TryReorderWeaponsToBest(bool force);
    // The weapon screen's auto-equip toggle; switching it on reorders at once.
    void SetAutoEquipBestStatus(bool status);

    // Designer data, set on the manager's object.
    std::vector<bw::AssetRef<ScriptableWeapon>> allScriptableWeapons;
    std::vector<bw::AssetRef<ScriptableCharm>> allScriptableCharms;
    std::vector<bw::AssetRef<ScriptableLoot>> allScriptableLoot;
    bw::AssetRef<ScriptableWeapon> defaultWeapon;
    std::vector<PowerWeaponException> allPowerWeapons;

private:
    void Load();
    void LoadWeapons();
    void LoadCharms();
    void LoadLoadouts();
    void LoadBonusWeapon();
    void AddWeaponToList(WeaponPtr weapon);
    bool Owns(const WeaponSave* weapon) const;
    // The filled slot of the lowest power (a slot without record or definition counts lowest).
    int WeakestEquippedSlot();
    void RemoveWeaponFromList(WeaponSave& weapon);
    void WeaponUpgraded(WeaponSave& weapon);
    void LoadoutChanged(WeaponLoadout& loadout);
    // On the first start, and whenever the loaded inventory holds no weapon whose definition exists.
    void GiveDefaultWeapon();
    bool HasUsableWeapon() const;

    std::vector<WeaponPtr> allWeapons_;
    GeneralGameplay::StoredRecordList weaponRecords_;     // keeps unreadable records for the next save
    std::vector<bw::Subscription> upgradeSubscriptions_;  // one per record, same order
    std::vector<ScriptableCharm*> allCharmsInInventory_;
    std::array<std::unique_ptr<WeaponLoadout>, kLoadoutCount> allLoadouts_;
    bw::Subscription loadoutSubscription_;
    std::unique_ptr<WeaponSave> bonusWeapon_;
    bool loaded_ = false;
    bool forceEquipNextWeaponAdded_ = false;
};

}  // namespace Brackwater::Managers
