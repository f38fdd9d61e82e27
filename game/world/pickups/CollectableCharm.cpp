#include "game/world/pickups/CollectableCharm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/world/ExitHole.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::CollectableCharm, CollectableCharm);

namespace Brackwater::GeneralGameplay {

void CollectableCharm::Reflect(bw::FieldVisitor& v) {
    CollectableItem::Reflect(v);
    bw::Field(v, "charm", charm);
    bw::Field(v, "blockExit", blockExit);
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

int CollectableCharm::BeamIndex() const {
    auto* self = const_cast<CollectableCharm*>(this);
    return self->charm.Get() ? static_cast<int>(self->charm.Get()->Rarity) : 0;
}

void CollectableCharm::ActivateTutorialPickup() {
    if (ExitHole* hole = ExitHole::Instance()) hole->AddBlocker(this);
    blockExit = true;
}

void CollectableCharm::CollectThis() {
    ReleaseShownParts();
    if (blockExit)
        if (ExitHole* hole = ExitHole::Instance()) {
            hole->RemoveBlocker(this);
            blockExit = false;
        }
    OnTutorialCompleted.Raise(*this);
    RemoveSelf(true);
}

}  // namespace Brackwater::GeneralGameplay
