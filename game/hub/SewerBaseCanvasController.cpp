/*
 * Fills the hub screen with the current world's name, labels and a strip of level markers, and
 * plays an intro when the world differs from the last one recorded in Prefs. Start does nothing
 * without a world; otherwise it sets the labels, calls BuildStrip and may call StartIntro. The
 * intro blocks movement and hides the start group and currency counters until the
 * OnAnimationCompleted event registered in Awake. Completion and destruction both go through
 * ReleaseIntroHolds, but only completion records the world as shown.
 */
#include "game/hub/SewerBaseCanvasController.h"

#include <algorithm>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/UICanvasManager.h"
#include "game/hub/SewerLevelDisplayElement.h"
#include "game/screens/hud/CurrencyCanvas.h"

namespace Brackwater::SewerGameplay::UI {

BW_COMPONENT_NAMED(Brackwater::SewerGameplay::UI::SewerBaseCanvasController, SewerBaseCanvasController);

using Managers::GameManager;
using Managers::SceneLoadManager;

namespace {
void SetLabel(const bw::Ref<bw::Text>& text, std::string value) {
    if (bw::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace

void SewerBaseCanvasController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "gameLevelPrefab", gameLevelPrefab);
    bw::Field(v, "startLevelParent", startLevelParent);
    bw::Field(v, "levelLayoutTransform", levelLayoutTransform);
    bw::Field(v, "worldDisplayText", worldDisplayText);
    bw::Field(v, "areaDisplayText", areaDisplayText);
    bw::Field(v, "worldNameText", worldNameText);
    bw::Field(v, "puckRenderer", puckRenderer);
    bw::Field(v, "director", director);
    bw::Field(v, "weaponRearangeParent", weaponRearangeParent);
}

std::string SewerBaseCanvasController::AreaText(int level, int levelCount) {
    return "<size=60></color>" + std::to_string(level) + "<color=white></size>/" + std::to_string(levelCount);
}

void SewerBaseCanvasController::Awake() {
    RegisterAnimationEvent("OnAnimationCompleted", [this] { OnAnimationCompleted(); });
}

void SewerBaseCanvasController::Activate() {
    gameObject()->SetActive(true);
}

void SewerBaseCanvasController::Deactivate() {
    gameObject()->SetActive(false);
}

void SewerBaseCanvasController::ActivateWeaponRearange() {
    if (bw::GameObject* notice = weaponRearangeParent.Get()) notice->SetActive(true);
}

void SewerBaseCanvasController::Start() {
    const auto& world = SceneLoadManager::GameWorldOn();
    if (!world) return;
    if (bw::MeshRenderer* puck = puckRenderer.Get())
        puck->sharedMaterial = bw::AssetRef<bw::MaterialAsset>(world->PuckMaterial);
    SetLabel(worldNameText, world->WorldName);
    SetLabel(worldDisplayText, GameManager::GetWorldDisplayString(0));
    SetLabel(areaDisplayText,
             AreaText(GameManager::WorldLevelOn(), static_cast<int>(world->AllLevels.size())));
    BuildStrip();
    // The world is recorded only when the intro completes, so one cut short plays again at the
    // next Start. With 1 stored and world 2 current it plays, and completion stores 2.
    if (bw::Prefs::GetInt(kLastWorldShownKey, 0) != GameManager::WorldOnCurrent()) StartIntro();
}

// Needs a current world; Start returns before this call when there is none.
void SewerBaseCanvasController::BuildStrip() {
    const auto& levels = SceneLoadManager::GameWorldOn()->AllLevels;
    const int level = GameManager::WorldLevelOn();
    // Integer division rounds down to the start of the strip holding the current level, and the
    // end is cut at the last level. If kLevelsPerStrip were 5, index 7 among 8 levels would give
    // indices 5, 6 and 7: two Past markers, then Current.
    const int first = level / kLevelsPerStrip * kLevelsPerStrip;
    const int end = std::min(static_cast<int>(levels.size()), first + kLevelsPerStrip);
    auto prefab = gameLevelPrefab.Get();
    for (int i = first; i < end && prefab; ++i) {
        bw::GameObject* copy = prefab->Instantiate(levelLayoutTransform.Get());
        auto* marker = copy->GetComponent<SewerLevelDisplayElement>();
        // Each copy comes from the same prefab, so the rest would fail the same way and building
        // stops.
        if (!marker) {
            bw::Log::Error("gameLevelPrefab has no SewerLevelDisplayElement");
            return;
        }
        const auto pace = i > level    ? SewerLevelDisplayElement::Pacing::Future
                          : i == level ? SewerLevelDisplayElement::Pacing::Current
                                       : SewerLevelDisplayElement::Pacing::Past;
        marker->Initialize(pace, levels[static_cast<std::size_t>(i)].Type);
        markers_.emplace_back(marker);
    }
}

void SewerBaseCanvasController::StartIntro() {
    introRunning_ = true;
    if (bw::TimelinePlayer* timeline = director.Get()) timeline->Play();
    auto* player = Player::PlayerController::Instance();
    // The blocked object is remembered, so the release acts on that same one and is skipped when
    // there was no player.
    if (auto* movement = player ? player->PlayerMovementController() : nullptr) {
        movement->AddMovementBlocker(this, false);
        blockedMovement_ = movement;
    }
    if (bw::GameObject* group = startLevelParent.Get()) group->SetActive(false);
    auto* screens = Brackwater::UI::UICanvasManager::Instance();
    if (auto* counters = screens ? screens->CurrencyCanvas() : nullptr) {
        counters->AddHider(this);
        hiddenCounters_ = counters;
    }
}

void SewerBaseCanvasController::ReleaseIntroHolds() {
    if (auto* movement = blockedMovement_.Get()) movement->RemoveMovementBlocker(this);
    if (auto* counters = hiddenCounters_.Get()) counters->RemoveHider(this);
    // Emptied so that a second release, such as OnDestroy after a completed intro, does nothing.
    blockedMovement_ = nullptr;
    hiddenCounters_ = nullptr;
}

void SewerBaseCanvasController::OnAnimationCompleted() {
    // Ignores the event when no intro is running, so the start group and the stored world are left
    // as they are.
    if (!introRunning_) return;
    introRunning_ = false;
    ReleaseIntroHolds();
    if (bw::GameObject* group = startLevelParent.Get()) group->SetActive(true);
    bw::Prefs::SetInt(kLastWorldShownKey, GameManager::WorldOnCurrent());
}

void SewerBaseCanvasController::OnDestroy() {
    // The intro's wait ends with the screen; the holds must not outlive it.
    introRunning_ = false;
    ReleaseIntroHolds();
}

}  // namespace Brackwater::SewerGameplay::UI
