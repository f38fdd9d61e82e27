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
using Unread = std::vector<std::pair<std::size_t, std::string>>;

namespace {

// The stored list: records joined by "|". A piece that cannot be read is reported and kept, with its
// place, so the next write puts it back instead of losing it.
void ReadSpotSaves(std::string_view text, std::vector<Record>& records, Unread& unread) {
    if (text.empty()) return;
    std::size_t index = 0;
    for (std::size_t from = 0;; ++index) {
        const std::size_t bar = text.find('|', from);
        const std::string_view piece = text.substr(from, bar == std::string_view::npos ? bar : bar - from);
        std::string error;
        if (auto record = GeneralGameplay::SavedRecordText::Read<Record>(piece, error))
            records.push_back(std::move(*record));
        else {
            bw::Log::Error(std::string(SewerBuilderWorldManager::kSewerSaveKey) +
                           ": kept an unreadable piece \"" + std::string(piece) + "\": " + error);
            unread.emplace_back(index, std::string(piece));
        }
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
}

std::string WriteSpotSaves(std::vector<std::string> pieces, const Unread& unread) {
    for (const auto& [index, piece] : unread)
        pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(std::min(index, pieces.size())), piece);
    std::string out;
    for (const std::string& piece : pieces) {
        if (!out.empty()) out += '|';
        out += piece;
    }
    return out;
}

}  // namespace

void SewerBuilderWorldManager::GroundSpotSave::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "<ID>k__BackingField", ID);
    bw::Field(v, "<ValueOn>k__BackingField", ValueOn);
}

void SewerBuilderWorldManager::Awake() {
    GameAnalyticsEventManager::MenuLoaded();
    ReadSpotSaves(bw::Prefs::GetString(kSewerSaveKey), groundSpotSaves_, unreadPieces_);
    Managers::SceneLoadManager::SetLaunchSewer(false);
    CreateSingleton();
}

void SewerBuilderWorldManager::Start() {
    StartCoroutine(StartRun());
}

bw::Task<> SewerBuilderWorldManager::StartRun() {
    auto* screens = Brackwater::UI::UICanvasManager::Instance();
    auto* hud = screens ? screens->ActivateCanvas<UI::SewerBaseCanvasController>() : nullptr;
    auto* weapons = WeaponInventoryManager::Instance();
    if (weapons && weapons->TryReorderWeaponsToBest(false) && hud) hud->ActivateWeaponRearange();
    co_await bw::EndOfFrame();
    co_await bw::EndOfFrame();
    weapons = WeaponInventoryManager::Instance();
    if (weapons && weapons->GetHighestRarity(false, true, false) >= WeaponInventoryManager::ItemRarity::Epic)
        CheckRateMe();
    hasLoaded_ = true;
}

void SewerBuilderWorldManager::AddGroundSpot(UnlockableGroundSpot& groundSpot) {
    const std::size_t index = allGroundSpots_.size();
    RegisteredSpot& registered = allGroundSpots_.emplace_back();
    registered.spot = &groundSpot;
    registered.records.assign(groundSpot.AllDetails.size(), -1);
    registered.changes =
        groundSpot.OnNumberChanged.Subscribe([this, index](int number) { NumberChanged(index, number); });
}

bool SewerBuilderWorldManager::TryGetLoadValue(std::string_view spotName, int& value) const {
    value = -1;
    for (const GroundSpotSave& save : groundSpotSaves_) {
        if (save.ID != spotName) continue;
        value = save.ValueOn;
        return true;
    }
    return false;
}

void SewerBuilderWorldManager::Refresh(RegisteredSpot& registered) {
    const UnlockableGroundSpot* spot = registered.spot.Get();
    if (!spot) return;
    const std::size_t n = std::min(spot->AllDetails.size(), registered.records.size());
    for (std::size_t d = 0; d < n; ++d) {
        const auto& detail = spot->AllDetails[d];
        int& record = registered.records[d];
        if (record < 0) {
            auto found = std::find_if(groundSpotSaves_.begin(), groundSpotSaves_.end(),
                                      [&](const GroundSpotSave& s) { return s.ID == detail.ID; });
            if (found == groundSpotSaves_.end()) {
                groundSpotSaves_.emplace_back(detail.ID, detail.NumberOn);
                record = static_cast<int>(groundSpotSaves_.size()) - 1;
                continue;
            }
            record = static_cast<int>(found - groundSpotSaves_.begin());
        }
        int& value = groundSpotSaves_[static_cast<std::size_t>(record)].ValueOn;
        value = std::min(value, detail.NumberOn);
    }
}

void SewerBuilderWorldManager::NumberChanged(std::size_t spotIndex, int number) {
    if (spotIndex < allGroundSpots_.size()) Refresh(allGroundSpots_[spotIndex]);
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
    if (!hasLoaded_) return;
    waitingForSave_ = false;
    std::vector<std::string> pieces;
    for (RegisteredSpot& registered : allGroundSpots_) {
        Refresh(registered);
        for (int record : registered.records)
            if (record >= 0)
                pieces.push_back(GeneralGameplay::SavedRecordText::Write(
                    groundSpotSaves_[static_cast<std::size_t>(record)]));
    }
    if (pieces.empty() || allGroundSpots_.empty()) return;
    bw::Prefs::SetString(kSewerSaveKey, WriteSpotSaves(std::move(pieces), unreadPieces_));
    bw::Prefs::Save();
}

void SewerBuilderWorldManager::Update() {
    if (waitingForSave_ && bw::Time::TimeSinceStart() > saveTime_ + kSaveDelay) Save();
}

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

bool SewerBuilderWorldManager::CheckRateMe() {
    if (bw::Prefs::GetInt(kAskedForRatingKey, 0) == 1) return false;
    gameObject()->AddComponent<Utility::ReviewUtility>();
    bw::Prefs::SetInt(kAskedForRatingKey, 1);
    return true;
}

void SewerBuilderWorldManager::AddWeaponSaveToClear(const WeaponInventoryManager::WeaponSave& weapon) {
    allSaves_.push_back(weapon.InstanceID());
}

void SewerBuilderWorldManager::OnDestroy() {
    auto* weapons = WeaponInventoryManager::Instance();
    if (!weapons) return;
    for (int id : allSaves_) {
        WeaponInventoryManager::WeaponSave* weapon = nullptr;
        if (weapons->TryGetWeaponFromInstanceID(id, weapon) && weapon) weapons->ClearNewFlag(*weapon);
    }
}

void SewerBuilderWorldManager::ReloadGame() {
    if (isReloading_) return;
    isReloading_ = true;
    bw::Scene* scene = gameObject()->GetScene();
    Managers::GameManager::StartReloadRun(scene ? scene->Handle() : -1);
}

}  // namespace Brackwater::SewerGameplay
