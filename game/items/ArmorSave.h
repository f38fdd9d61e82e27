/*
 * Pairs the stored fields of an owned piece with the event that announces its upgrades. Other code
 * reads through getters and raises the level through UpgradeThis; the manager, as a friend, can
 * write the fields directly.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "game/items/ArmorInventoryManager.h"

namespace Brackwater::Managers {

// One owned armor piece.
class ArmorInventoryManager::ArmorSave : public std::enable_shared_from_this<ArmorSave> {
public:
    struct Stored {
        std::string ArmorID;
        // Levels count from 1, which the manager's UpgradeProgress turns into progress 0.
        int UpgradeLevel = 1;
        int InstanceID = 0;
        int EvolutionLevel = 0;
        bool HasClearedNewFlag = false;
        void Reflect(bw::FieldVisitor& v);
    };

    ArmorSave(std::string armorID, int upgradeLevel, int evolutionLevel, int instanceID);
    // Takes the fields as they are, without checking their ranges.
    explicit ArmorSave(Stored stored) : s_(std::move(stored)) {}
    // Not copyable: a copy would carry the same InstanceID, and a loadout slot could not tell the
    // two apart.
    ArmorSave(const ArmorSave&) = delete;
    ArmorSave& operator=(const ArmorSave&) = delete;

    const std::string& ArmorID() const { return s_.ArmorID; }
    int UpgradeLevel() const { return s_.UpgradeLevel; }
    int InstanceID() const { return s_.InstanceID; }
    int EvolutionLevel() const { return s_.EvolutionLevel; }
    bool HasClearedNewFlag() const { return s_.HasClearedNewFlag; }

    // One more upgrade level (no cap: the screens enforce it), with its analytics, then OnUpgraded.
    void UpgradeThis(std::string_view analyticsName, bool wasRewarded);

    std::string ToJson() const;
    static std::optional<Stored> Parse(std::string_view text, std::string& error);

    bw::Event<ArmorSave&> OnUpgraded;

private:
    friend class ArmorInventoryManager;
    Stored s_;
};

}  // namespace Brackwater::Managers
