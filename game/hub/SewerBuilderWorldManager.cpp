/*
 * Runs the hub: reads the stored ground spot amounts, opens the main screen, and writes the
 * amounts back as the spots are paid off. Awake fills groundSpotSaves_, the spots then register
 * through AddGroundSpot and fetch their amounts with TryGetLoadValue, and StartRun sets hasLoaded_
 * two frames later, which is what lets Save write at all. From then on a change in a spot
 * refreshes its snapshot and either saves at once or starts a delay that Update watches. Save
 * reads only the snapshots, so it also works while the scene is being torn down.
 */
#include "game/hub/SewerBuilderWorldManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ReviewUtility.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/UICanvasManager.h"
#include "game/hub/SewerBaseCanvasController.h"
#include "game/hub/UnlockableGroundSpot.h"
#include "game/items/SavedRecordText.h"
#include "game/items/WeaponSave.h"

namespace Brackwater::SewerGameplay {

BW_COMPONENT_NAMED(Brackwater::SewerGameplay::SewerBuilderWorldManager, SewerBuilderWorldManager);

using Managers::WeaponInventoryManager;
using Record = SewerBuilderWorldManager::GroundSpotSave;

// The visitor knows the fields by these strings and not by the member names, so they have to keep
// matching the text already saved.
void SewerBuilderWorldManager::GroundSpotSave::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "<ID>k__BackingField", ID);
    bw::Field(v, "<ValueOn>k__BackingField", ValueOn);
}

void SewerBuilderWorldManager::Awake() {
    GameAnalyticsEventManager::MenuLoaded();
    // The records are read before CreateSingleton below, so a spot that finds the manager through
    // Instance() also finds the stored amounts.
    storedRecords_.Read(bw::Prefs::GetString(kSewerSaveKey), "SewerBuilderWorldManager", "spot",
                        kSewerSaveKey, [this](std::string_view piece, std::string& error) {
                            auto record = GeneralGameplay::SavedRecordText::Read<Record>(piece, error);
                            if (record) groundSpotSaves_.push_back(std::move(*record));
                            return record.has_value();
                        });
    Managers::SceneLoadManager::SetLaunchSewer(false);
    CreateSingleton();
}

void SewerBuilderWorldManager::Start() {
    // Because StartRun is skipped, a second manager's hasLoaded_ stays false and its Save,
    // including the one from OnDisable, writes nothing.
    if (Instance() != this) return;  // a second manager, on its way out
    StartCoroutine(StartRun());
}

bw::Task<> SewerBuilderWorldManager::StartRun() {
    auto* screens = Brackwater::UI::UICanvasManager::Instance();
    auto* hud = screens ? screens->ActivateCanvas<UI::SewerBaseCanvasController>() : nullptr;
    auto* weapons = WeaponInventoryManager::Instance();
    // The reorder comes before the test of hud, so the loadout is still put in order when the
    // screen could not be opened.
    if (weapons && weapons->TryReorderWeaponsToBest(false) && hud) hud->ActivateWeaponRearange();
    co_await bw::EndOfFrame();
    co_await bw::EndOfFrame();
    // Looked up again because two frames have passed since the first lookup and the old pointer
    // may no longer hold.
    weapons = WeaponInventoryManager::Instance();
    if (weapons && weapons->GetHighestRarity(false, true, false) >= WeaponInventoryManager::ItemRarity::Epic)
        CheckRateMe();
    hasLoaded_ = true;
}

void SewerBuilderWorldManager::AddGroundSpot(UnlockableGroundSpot& groundSpot) {
    // The handler keeps an index and not a reference, since a later registration can move the
    // vector's elements. Entries are not removed, so the index stays right.
    const std::size_t index = allGroundSpots_.size();
    RegisteredSpot& registered = allGroundSpots_.emplace_back();
    Snapshot(registered, groundSpot);
    registered.changes =
        groundSpot.OnNumberChanged.Subscribe([this, index, spot = bw::Ref(&groundSpot)](int n) {
            // If the spot is already gone, its last snapshot stays in place and is what gets
            // saved.
            if (const UnlockableGroundSpot* s = spot.Get()) Snapshot(allGroundSpots_[index], *s);
            NumberChanged(index, n);
        });
}

void SewerBuilderWorldManager::Snapshot(RegisteredSpot& registered, const UnlockableGroundSpot& spot) {
    registered.details.clear();
    for (const auto& detail : spot.AllDetails) registered.details.emplace_back(detail.ID, detail.NumberOn);
}

// The first record with the name wins. On failure value is -1, so callers must go by the return
// value.
bool SewerBuilderWorldManager::TryGetLoadValue(std::string_view spotName, int& value) const {
    value = -1;
    for (const GroundSpotSave& save : groundSpotSaves_) {
        if (save.ID != spotName) continue;
        value = save.ValueOn;
        return true;
    }
    return false;
}

// A total of zero or less means the spot is paid off and is saved at once. Any other change
// restarts the delay: changes at 10.0 and 11.5 seconds lead to one save after 13.5.
void SewerBuilderWorldManager::NumberChanged(std::size_t, int number) {
    if (number <= 0) {
        Save();
        return;
    }
    saveTime_ = static_cast<float>(bw::Time::TimeSinceStart());
    waitingForSave_ = true;
}

void SewerBuilderWorldManager::TriggerSave(bool instantSave) {
    if (instantSave) {
        Save();
        return;
    }
    saveTime_ = static_cast<float>(bw::Time::TimeSinceStart());
    waitingForSave_ = true;
}

void SewerBuilderWorldManager::Save() {
    // Returning before waitingForSave_ is cleared keeps an early request alive, and Update repeats
    // it until loading is done.
    if (!hasLoaded_) return;
    waitingForSave_ = false;
    std::vector<std::size_t> written;  // indices into groundSpotSaves_, in registration order
    for (const RegisteredSpot& registered : allGroundSpots_) {
        for (const auto& [id, numberOn] : registered.details) {
            const auto& key = id;  // clang cannot capture a structured binding yet
            auto found = std::find_if(groundSpotSaves_.begin(), groundSpotSaves_.end(),
                                      [&key](const GroundSpotSave& s) { return s.ID == key; });
            if (found == groundSpotSaves_.end()) {
                groundSpotSaves_.emplace_back(id, numberOn);
                found = groundSpotSaves_.end() - 1;
            } else {
                // What is owed can only go down in the save: with 40 stored, a snapshot of 60
                // leaves 40 and one of 25 lowers it to 25.
                found->ValueOn = std::min(found->ValueOn, numberOn);
            }
            written.push_back(static_cast<std::size_t>(found - groundSpotSaves_.begin()));
        }
    }
    if (written.empty() || allGroundSpots_.empty()) return;
    bw::Prefs::SetString(kSewerSaveKey, storedRecords_.Write(written, [this](std::size_t i) {
        return GeneralGameplay::SavedRecordText::Write(groundSpotSaves_[i]);
    }));
    bw::Prefs::Save();
}

void SewerBuilderWorldManager::Update() {
    if (waitingForSave_ && bw::Time::TimeSinceStart() > saveTime_ + kSaveDelay) Save();
}

// Does not look at waitingForSave_, only at the time since the last change or request: with
// saveTime_ at 10.0, a call at 10.5 does nothing and one at 11.2 saves.
void SewerBuilderWorldManager::SaveIfIdle() {
    if (bw::Time::TimeSinceStart() > saveTime_ + kFocusSaveDelay) Save();
}

void SewerBuilderWorldManager::OnApplicationFocus(bool) {
    SaveIfIdle();
}

void SewerBuilderWorldManager::OnApplicationQuit() {
    SaveIfIdle();
}

void SewerBuilderWorldManager::OnDisable() {
    Save();
}

// Returns true only on the call that asks; the stored flag makes later calls, in later sessions
// too, return false.
bool SewerBuilderWorldManager::CheckRateMe() {
    if (bw::Prefs::GetInt(kAskedForRatingKey, 0) == 1) return false;
    gameObject()->AddComponent<Utility::ReviewUtility>();
    bw::Prefs::SetInt(kAskedForRatingKey, 1);
    return true;
}

// Only notes the id; the new flag itself is cleared in OnDestroy, when the hub goes away.
void SewerBuilderWorldManager::AddWeaponSaveToClear(const WeaponInventoryManager::WeaponSave& weapon) {
    allSaves_.push_back(weapon.InstanceID());
}

void SewerBuilderWorldManager::OnDestroy() {
    auto* weapons = WeaponInventoryManager::Instance();
    if (!weapons) return;
    // A weapon sold or merged during the visit is no longer owned, and so simply not found.
    for (int id : allSaves_)
        for (const auto& weapon : weapons->AllWeapons())
            if (weapon->InstanceID() == id) weapons->ClearNewFlag(*weapon);
}

void SewerBuilderWorldManager::ReloadGame() {
    // The flag is not reset in this class, so one manager starts at most one reload however often
    // this is called.
    if (isReloading_) return;
    isReloading_ = true;
    bw::Scene* scene = gameObject()->GetScene();
    Managers::GameManager::StartReloadRun(scene ? scene->Handle() : -1);
}

}  // namespace Brackwater::SewerGameplay
