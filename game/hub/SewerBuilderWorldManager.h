#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "game/items/StoredRecordList.h"
#include "game/items/WeaponInventoryManager.h"

namespace Brackwater::SewerGameplay {

class UnlockableGroundSpot;

// The hub scene's manager: keeps what is still owed on every ground spot under "SewerSave", opens the
// hub's main screen, puts the best weapons into the loadout, asks once for a rating, and leaves the hub
// for the next level.
class SewerBuilderWorldManager : public bw::Component, public bw::Singleton<SewerBuilderWorldManager> {
public:
    struct GroundSpotSave {
        std::string ID;
        int ValueOn = 0;
        GroundSpotSave() = default;
        GroundSpotSave(std::string iD, int valueOn) : ID(std::move(iD)), ValueOn(valueOn) {}
        void Reflect(bw::FieldVisitor& v);
    };

    static constexpr const char* kSewerSaveKey = "SewerSave";
    static constexpr const char* kAskedForRatingKey = "AskedForRating";
    static constexpr float kSaveDelay = 2.0f;
    static constexpr float kFocusSaveDelay = 1.0f;

    bool IsReloading() const { return isReloading_; }
    bool HasLoaded() const { return hasLoaded_; }
    const std::vector<GroundSpotSave>& GroundSpotSaves() const { return groundSpotSaves_; }

    void AddGroundSpot(UnlockableGroundSpot& groundSpot);
    bool TryGetLoadValue(std::string_view spotName, int& value) const;
    void TriggerSave(bool instantSave);
    bool CheckRateMe();
    void AddWeaponSaveToClear(const Managers::WeaponInventoryManager::WeaponSave& weapon);
    void ReloadGame();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    // A registered spot with what each of its costs still owed at its last change, kept on every change so
    // a save never has to read a spot the scene is tearing down.
    struct RegisteredSpot {
        std::vector<std::pair<std::string, int>> details;
        bw::Subscription changes;
    };

    bw::Task<> StartRun();
    void NumberChanged(std::size_t spotIndex, int number);
    void Snapshot(RegisteredSpot& registered, const UnlockableGroundSpot& spot);
    void Save();
    void SaveIfIdle();

    std::vector<RegisteredSpot> allGroundSpots_;
    std::vector<GroundSpotSave> groundSpotSaves_;
    GeneralGameplay::StoredRecordList storedRecords_;  // keeps unreadable pieces for the next save
    std::vector<int> allSaves_;  // instance ids: a weapon sold or merged meanwhile is simply not found
    float saveTime_ = 0.0f;
    bool waitingForSave_ = false;
    bool hasLoaded_ = false;
    bool isReloading_ = false;
};

}  // namespace Brackwater::SewerGameplay
