#pragma once
#include <array>
#include <memory>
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

    // A weapon a level's power-weapon pick-up may offer.
    struct PowerWeaponException {
        bw::AssetRef<ScriptableWeapon> Weapon;
        bool AllowBossLevel = true;
        int MinimumLevel = -1;
        void Reflect(bw::FieldVisitor& v);
    };

    static constexpr const char* kWeaponsKey = "WeaponLoad";
    static constexpr const char* kLoadoutsKey = "Loadouts";
    static constexpr const char* kCharmsKey = "Charms";
    static constexpr const char* kInstanceIdKey = "InstanceID";
    static constexpr const char* kBonusWeaponKey = "BonusWeapon";
    static constexpr const char* kDefaultWeaponKey = "HasSpawnedDefaultWeapon";
    static constexpr int kLoadoutCount = 4;

    // The next InstanceID to hand out.
    static inline int instanceIDOn = 0;

    WeaponInventoryManager();
    ~WeaponInventoryManager() override;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    const std::vector<std::unique_ptr<WeaponSave>>& AllWeapons() const { return allWeapons_; }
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

    // Creates, stores and returns a new owned weapon; with doEquip it takes the first empty slot.
    WeaponSave* AddWeaponAndSave(ScriptableWeapon* weapon, int weaponLevel, int upgradeLevel, bool doEquip,
                                 int evolution, int mergeLevel, bw::AnalyticsReason itemFlowReason,
                                 float overrideBaselineDamage);
    void ClearNewFlag(WeaponSave& weapon);
    // Gives a weapon's charm back to the charm inventory (a charm id without a definition stays on it).
    void RemoveCharmFromWeapon(WeaponSave& weapon);
    // Appends a charm to the owned charms; a charm taken off a weapon (isUnequip) is not a new item.
    void AddCharmToInventory(ScriptableCharm* charm, bw::AnalyticsReason itemFlowReason, bool isUnequip);
    bool IsWeaponEquipped(const WeaponSave& weapon) const;

    void SetBonusWeapon(ScriptableWeapon* weapon, int weaponLevel, bool doSave);
    void ClearBonusWeapon();
    // Puts the four strongest owned weapons into the loadout, strongest first, when forced or while
    // auto-equip is on; true when the loadout changed.
    bool TryReorderWeaponsToBest(bool force);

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
    void AddWeaponToList(std::unique_ptr<WeaponSave> weapon);
    void RemoveWeaponFromList(WeaponSave& weapon);
    void WeaponUpgraded(WeaponSave& weapon);
    void LoadoutChanged(WeaponLoadout& loadout);
    void GiveDefaultWeapon();

    std::vector<std::unique_ptr<WeaponSave>> allWeapons_;
    std::vector<bw::Subscription> upgradeSubscriptions_;  // one per record, same order
    std::vector<ScriptableCharm*> allCharmsInInventory_;
    std::array<std::unique_ptr<WeaponLoadout>, kLoadoutCount> allLoadouts_;
    bw::Subscription loadoutSubscription_;
    std::unique_ptr<WeaponSave> bonusWeapon_;
    bool loaded_ = false;
};

}  // namespace Brackwater::Managers
