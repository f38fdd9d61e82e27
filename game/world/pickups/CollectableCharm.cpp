/*
 * Sets up a charm pick-up and hands the charm over when it is collected. The charm's own rarity
 * drives the display, the beam and the aura. Because a guided charm can hold the exit shut and
 * carry a tutorial arrow, collecting it also has to release both before the object is removed.
 */
#include "game/world/pickups/CollectableCharm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AnalyticsReason.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/screens/WinGameCanvas.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::CollectableCharm, CollectableCharm);

namespace Brackwater::GeneralGameplay {

void CollectableCharm::Reflect(bw::FieldVisitor& v) {
    CollectableItem::Reflect(v);
    bw::Field(v, "charm", charm);
    bw::Field(v, "charmTransform", charmTransform);
    bw::Field(v, "weaponNameText", weaponNameText);
}

void CollectableCharm::Initialize(ScriptableCharm* item) {
    if (!item) {
        bw::Log::Error("CollectableCharm: Initialize without a charm; the pick-up shows nothing");
        return;
    }
    Hold(charm, item);
    ShowRarity(static_cast<int>(item->Rarity));
    SetText(weaponNameText, item->CharmName);
    ShowModel(item->CharmPrefab, charmTransform.Get(), kModelWidth, kModelHeight);
}

// Without a charm the index is 0, which gives the common beam.
int CollectableCharm::BeamIndex() const {
    return charm.Get() ? static_cast<int>(charm.Get()->Rarity) : 0;
}

// Tests for a win screen alone and not for the game state, so here InLevelPlay would be the wrong
// check. Only without that screen does the charm go straight into the inventory.
void CollectableCharm::CollectThis() {
    ScriptableCharm* item = charm.Get();
    if (item) {
        // A level's charm is a card whatever the game state: the win screen hands it over.
        if (UI::WinGameCanvas* win = WinScreen())
            win->SpawnCharmElement(item, false);
        else if (auto* inventory = Managers::WeaponInventoryManager::Instance())
            inventory->AddCharmToInventory(item, AnalyticsReason::Other, false);
    }
    ReleaseShownParts();
    if (item) PlayAura(static_cast<int>(item->Rarity));
    // Must come before RemoveSelf, since the exit knows this object as a blocker. If it was the
    // last one in a finished level, the hole opens during this call and queues its own arrow; the
    // next line then ends the charm's arrow.
    ReleaseExitBlocker();
    OnTutorialCompleted.Raise(this);
    RemoveSelf(true);
}

}  // namespace Brackwater::GeneralGameplay
