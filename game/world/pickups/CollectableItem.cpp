/*
 * Holds what the item pick-ups have in common: rarity display, fitted model, beam, aura and the
 * hold on the exit. Subclasses supply the beam's table and index, and the beam is spawned from
 * them when the item comes to rest. On collection they call the release helpers here, which let go
 * of pooled or shared things before the pick-up disappears. Most helpers quietly do nothing when a
 * scene object they need is absent.
 */
#include "game/world/pickups/CollectableItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerTutorialController.h"
#include "game/core/GameManager.h"
#include "game/core/MiscUtility.h"
#include "game/core/ResourceManager.h"
#include "game/core/UICanvasManager.h"
#include "game/items/ScriptableWeapon.h"
#include "game/screens/LevelScreens.h"
#include "game/world/ExitHole.h"

namespace Brackwater::GeneralGameplay {

void CollectableItem::Reflect(bw::FieldVisitor& v) {
    GroundCollectable::Reflect(v);
    bw::Field(v, "lootBeamTransform", lootBeamTransform);
    bw::Field(v, "rarityDisplays", rarityDisplays);
    bw::Field(v, "lootObject", lootObject);
    bw::Field(v, "blockExit", blockExit);
}

// Indices 1 to 4 mean the same in all tables. The top tag sits at 5 for weapons and at 6 for
// armor, so index 5 gives AstralLoot for a weapon but CommonLoot for a charm. Zero, negative and
// other values also fall back to CommonLoot, so the result is never null.
const char* CollectableItem::BeamTag(BeamTable table, int index) {
    static constexpr const char* kTags[] = {"CommonLoot", "UncommonLoot", "RareLoot", "EpicLoot",
                                            "LegendaryLoot"};
    if (index >= 1 && index <= 4) return kTags[index];
    if (table == BeamTable::Weapon && index == 5) return "AstralLoot";
    if (table == BeamTable::Armor && index == 6) return "AstralLoot";
    return "CommonLoot";
}

UI::WinGameCanvas* CollectableItem::WinScreen() {
    auto* screens = UI::UICanvasManager::Instance();
    return screens ? screens->GetCanvasOfType<UI::WinGameCanvas>() : nullptr;
}

// All three conditions are needed. A true result also promises that WinScreen() is not null at
// that moment, and callers rely on this.
bool CollectableItem::InLevelPlay() {
    auto* manager = Managers::GameManager::Instance();
    return WinScreen() && manager && manager->CurrentGameState() == Managers::GameManager::GameState::InGame;
}

void GuidedCollectableItem::ActivateTutorialPickup() {
    // The pick-up's own address is its key as a blocker, so ReleaseExitBlocker must pass the same
    // pointer. Adding it also shuts a hole that is already open.
    if (ExitHole* hole = ExitHole::Instance()) hole->AddBlocker(this);
    blockExit = true;
    if (auto* player = Player::PlayerController::Instance())
        if (auto* tutorial = player->PlayerTutorialController())
            tutorial->EnqueueTutorialTarget(this, {}, {},
                                            Player::Tutorial::PlayerTutorialController::kNoMinY, false, {},
                                            Player::Tutorial::PlayerTutorialController::ArrowType::Gold);
}

// The flag is cleared only once a hole has been told, which makes a second call harmless and
// leaves the flag set while no hole exists.
void CollectableItem::ReleaseExitBlocker() {
    if (!blockExit) return;
    if (ExitHole* hole = ExitHole::Instance()) {
        hole->RemoveBlocker(this);
        blockExit = false;
    }
}

void CollectableItem::PlayAura(int rarity) const {
    if (PayingOutOnDestroy()) return;
    auto* player = Player::PlayerController::Instance();
    auto* animation = player ? player->PlayerAnimationController() : nullptr;
    if (animation) animation->PlayAura(static_cast<ScriptableWeapon::ItemRarity>(rarity));
}

// Exactly the entry at the index is shown; an index outside the list hides them all.
void CollectableItem::ShowRarity(int index) {
    for (std::size_t i = 0; i < rarityDisplays.size(); ++i)
        if (bw::GameObject* display = rarityDisplays[i].Get())
            display->SetActive(static_cast<int>(i) == index);
}

void CollectableItem::ShowModel(bw::AssetRef<bw::Template>& model, bw::Transform* holder, float width,
                                float height) {
    // The earlier copy goes first, even if no new one can be made, so two models never stand in
    // the holder through repeated calls.
    if (bw::GameObject* old = model_.Get()) bw::Object::Destroy(old);
    bw::Template* t = model.Get();
    if (!t || !holder) return;
    bw::GameObject* copy = t->Instantiate(holder);
    MiscUtility::CenterAndScaleToFit(copy, holder, width, height);
    model_ = copy;
}

void CollectableItem::SetText(bw::Ref<bw::Text>& text, const std::string& value) {
    if (bw::Text* t = text.Get()) t->SetText(value);
}

// The beam is parented to the beam point and therefore has to be detached again before the pick-up
// goes. Without a beam point or the pools no beam appears.
void CollectableItem::SpawnBeam(BeamTable table, int index) {
    bw::Transform* at = lootBeamTransform.Get();
    auto* pools = Managers::ResourceManager::Instance();
    if (!at || !pools) return;
    beam_ = pools->SpawnFromPool(BeamTag(table, index), at->Position(), at);
}

void CollectableItem::OnAsleep() {
    SpawnBeam(Table(), BeamIndex());
}

// Skipped entirely during a payout on destruction, when the objects are already being torn down.
void CollectableItem::ReleaseShownParts() {
    if (PayingOutOnDestroy()) return;
    if (bw::GameObject* shown = lootObject.Get()) {
        shown->transform()->SetParent(nullptr, true);
        shown->SetActive(false);
    }
    // The beam belongs to its pool, not to the pick-up that is about to go.
    if (bw::GameObject* beam = beam_.Get()) {
        beam->transform()->SetParent(nullptr, true);
        beam->SetActive(false);
    }
    // Forgets the beam, because its pool may hand the same object to another pick-up, which a
    // second call here would then switch off.
    beam_.Reset();
}

}  // namespace Brackwater::GeneralGameplay
