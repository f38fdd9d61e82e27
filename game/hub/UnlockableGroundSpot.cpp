/*
 * Tracks what is still owed on a spot: each cost holds its own remaining amount, and Recount sums
 * them into NumberOn and announces the total, which the hub's manager listens to for saving.
 */
#include "game/hub/UnlockableGroundSpot.h"

#include "engine/core/Reflect.h"
#include "game/hub/SewerBuilderWorldManager.h"

namespace Brackwater::SewerGameplay {

BW_COMPONENT_NAMED(Brackwater::SewerGameplay::UnlockableGroundSpot, UnlockableGroundSpot);

void UnlockableGroundSpot::UnlockableGroundSpotDetail::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "ID", ID);
    bw::Field(v, "NumberRequired", NumberRequired);
}

void UnlockableGroundSpot::UnlockableGroundSpotDetail::SetNumberOn(int number) {
    NumberOn = number;
    OnNumberChanged.Raise(*this, NumberOn);
}

void UnlockableGroundSpot::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "AllDetails", AllDetails);
}

void UnlockableGroundSpot::Awake() {
    for (auto& detail : AllDetails) detail.NumberOn += detail.NumberRequired;
}

void UnlockableGroundSpot::Start() {
    SewerBuilderWorldManager* manager = SewerBuilderWorldManager::Instance();
    // Registered before the amounts are restored, so the manager already listens when the closing
    // Recount makes it take a fresh snapshot.
    if (manager) manager->AddGroundSpot(*this);
    for (auto& detail : AllDetails) {
        int stored = -1;
        const bool found = manager && manager->TryGetLoadValue(detail.ID, stored);
        // A cost without a record starts at its full price.
        detail.SetNumberOn(found ? stored : detail.NumberRequired);
    }
    // Subscribed only after the restore, so loading several costs announces one total and not one
    // per cost.
    for (auto& detail : AllDetails)
        detailChanges_.push_back(detail.OnNumberChanged.Subscribe([this](auto&, int) { Recount(); }));
    Recount();
}

void UnlockableGroundSpot::Recount() {
    NumberOn = 0;
    for (const auto& detail : AllDetails) NumberOn += detail.NumberOn;
    OnNumberChanged.Raise(NumberOn);
}

}  // namespace Brackwater::SewerGameplay
