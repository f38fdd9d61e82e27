#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "game/items/WeaponInventoryManager.h"

namespace Brackwater::Managers {

// One owned weapon. Only its own operations and the inventory change it, except the kill count, which the
// live weapon raises during a level.
class WeaponInventoryManager::WeaponSave {
public:
    // The stored fields, with the key names every save has used.
    struct Stored {
        std::string WeaponID;
        int WeaponLevel = 0;
        int UpgradeLevel = 0;
        int InstanceID = 0;
        int KillCount = 0;
        int EvolutionLevel = 0;
        int MergeLevel = 0;
        std::string CharmID;
        bool HasClearedNewFlag = false;
        float AdditionalBaselineDamage = 0;
        void Reflect(bw::FieldVisitor& v);
    };

    WeaponSave(std::string weaponID, int weaponLevel, int upgradeLevel, int instanceID, int killCount,
               float additionalBaselineDamage);
    explicit WeaponSave(Stored stored) : s_(std::move(stored)) {}
    WeaponSave(const WeaponSave&) = delete;
    WeaponSave& operator=(const WeaponSave&) = delete;

    const std::string& WeaponID() const { return s_.WeaponID; }
    int WeaponLevel() const { return s_.WeaponLevel; }
    int UpgradeLevel() const { return s_.UpgradeLevel; }
    int InstanceID() const { return s_.InstanceID; }
    int KillCount() const { return s_.KillCount; }
    int EvolutionLevel() const { return s_.EvolutionLevel; }
    int MergeLevel() const { return s_.MergeLevel; }
    const std::string& CharmID() const { return s_.CharmID; }
    bool HasClearedNewFlag() const { return s_.HasClearedNewFlag; }
    float AdditionalBaselineDamage() const { return s_.AdditionalBaselineDamage; }
    const Stored& Fields() const { return s_; }

    // One more upgrade level (no cap: the weapon screen decides and charges), with its analytics.
    void UpgradeThis(std::string_view analyticsName, bool wasRewarded);
    // One more evolution level, with its analytics; the kill count stays.
    void EvolveThis(std::string_view analyticsName);

    bool HasCharm() const { return !s_.CharmID.empty(); }
    bool TryAddCharm(const ScriptableCharm& charm);
    void RemoveCharm();
    // One more kill; stored with the inventory's next save.
    void AddKill() { ++s_.KillCount; }

    // The JSON record without white space; ToJson of a parsed text gives the same record back.
    std::string ToJson() const;
    // The record a text holds; none (with the reason in `error`) when it is not a readable record.
    static std::optional<Stored> Parse(std::string_view text, std::string& error);

    // Raised after the upgrade or evolution level changed; the inventory saves.
    bw::Event<WeaponSave&> OnUpgraded;
    // Raised with the newly attached charm, or null when it is taken off.
    bw::Event<const ScriptableCharm*> OnCharmChanged;

private:
    friend class WeaponInventoryManager;
    Stored s_;
};

}  // namespace Brackwater::Managers
