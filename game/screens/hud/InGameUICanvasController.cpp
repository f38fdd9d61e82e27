/*
 * Fills and switches the parts of the in-level HUD as the player's belt, bosses and hordes report
 * to it. A belt attaches first: its present weapons are bound to buttons in order, and its events
 * bind those that come later. Boss and horde bars take the place of the level label and hold a
 * hider on the currency counters, released when the fight ends or this object is destroyed. Scene
 * references are checked before use, so a HUD lacking a part goes on without it.
 */
#include "game/screens/hud/InGameUICanvasController.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/UICanvasManager.h"
#include "game/screens/hud/CurrencyCanvas.h"
#include "game/screens/hud/HordeHealthTracker.h"
#include "game/screens/hud/WeaponSlot.h"
#include "game/world/zombies/HealthBarController.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"

BW_COMPONENT_NAMED(Brackwater::UI::InGameUICanvasController, InGameUICanvasController);

namespace Brackwater::UI {

namespace {
void Show(bw::Ref<bw::GameObject>& o, bool on) {
    if (bw::GameObject* go = o.Get()) go->SetActive(on);
}
}  // namespace

void InGameUICanvasController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "weaponSlots", weaponSlots);
    bw::Field(v, "bonusWeaponSlot", bonusWeaponSlot);
    bw::Field(v, "levelOnDisplayText", levelOnDisplayText);
    bw::Field(v, "levelOnParent", levelOnParent);
    bw::Field(v, "subLevelSpawnTransform", subLevelSpawnTransform);
    bw::Field(v, "subLevelIndicatorPastPrefab", subLevelIndicatorPastPrefab);
    bw::Field(v, "subLevelIndicatorCurrentPrefab", subLevelIndicatorCurrentPrefab);
    bw::Field(v, "subLevelIndicatorFuturePrefab", subLevelIndicatorFuturePrefab);
    bw::Field(v, "weaponLayoutParent", weaponLayoutParent);
    bw::Field(v, "bossHealthBar", bossHealthBar);
    bw::Field(v, "bossName", bossName);
    bw::Field(v, "bossKilledParent", bossKilledParent);
    bw::Field(v, "bossKilledText", bossKilledText);
    bw::Field(v, "hordeHealthBar", hordeHealthBar);
    bw::Field(v, "hordeKilledParent", hordeKilledParent);
    bw::Field(v, "raidWarningParent", raidWarningParent);
    bw::ReferenceField(v, "hordeSound", hordeSound, bw::ReferenceKind::SoundEvent);
    bw::Field(v, "itemFoundParent", itemFoundParent);
    bw::Field(v, "itemFoundText", itemFoundText);
    bw::Field(v, "itemFoundImage", itemFoundImage);
    bw::Field(v, "weakWeaponsReminderParent", weakWeaponsReminderParent);
}

void InGameUICanvasController::Start() {
    if (bw::Text* label = levelOnDisplayText.Get())
        label->SetText(Managers::GameManager::GetWorldDisplayString(0));
    BuildPips();
}

// Builds the row once from the level's scene list. With five scenes and sub-level 2 current, pips
// 0 and 1 use the past template, 2 the current one, and 3 and 4 the future one.
void InGameUICanvasController::BuildPips() {
    bw::Transform* parent = subLevelSpawnTransform.Get();
    const auto& level = Managers::SceneLoadManager::GameLevelOn();
    if (!parent || !level) return;
    const int current = Managers::GameManager::SubLevelOnCurrent();
    for (int i = 0; i < static_cast<int>(level->AllScenes.size()); ++i) {
        bw::GameObject* prefab = i == current  ? subLevelIndicatorCurrentPrefab.Get()
                                 : i < current ? subLevelIndicatorPastPrefab.Get()
                                               : subLevelIndicatorFuturePrefab.Get();
        // A missing template drops only its own pips; the others keep their order.
        if (!prefab) continue;
        bw::GameObject* pip = bw::Instantiate(prefab, parent);
        // The copy's box is the template's: the copy of a rect transform starts from the default size.
        auto* from = prefab->GetComponent<bw::RectTransform>();
        if (auto* to = pip->GetComponent<bw::RectTransform>(); from && to) {
            to->SetAnchors(from->AnchorMin(), from->AnchorMax());
            to->SetPivot(from->Pivot());
            to->SetSizeDelta(from->SizeDelta());
        }
        pip->SetActive(true);
        pips_.push_back(pip);
    }
}

void InGameUICanvasController::Activate() {
    gameObject()->SetActive(true);
    // The weapon layout is switched through its own reference, so it follows the HUD wherever it
    // sits in the hierarchy.
    Show(weaponLayoutParent, true);
}

void InGameUICanvasController::Deactivate() {
    gameObject()->SetActive(false);
    Show(weaponLayoutParent, false);
}

namespace {
// Judges a weapon by its calculated power. The target stays empty outside a bonus level, and the
// presence of a zombie manager is passed along as the second condition.
bool IsWeaponWeak(Player::WeaponController& weapon) {
    const auto& bonus = Managers::SceneLoadManager::BonusLevelCurrent();
    std::optional<float> target;
    if (bonus) target = bonus->WPTarget;
    return Player::WeaponController::IsPowerWeak(weapon.CalculatedWeaponPower,
                                                 Managers::ZombieManager::Instance() != nullptr, target);
}
}  // namespace

// Binds the belt in two parts: subscriptions for weapons still to come, then a pass over those it
// already holds. Calling it again is the normal way to rebind, since the buttons and both counters
// are reset first.
void InGameUICanvasController::AttachToPlayer(Player::PlayerWeaponManagementController* belt) {
    if (!belt) {
        auto* player = Player::PlayerController::Instance();
        belt = player ? player->PlayerWeaponManagementController() : nullptr;
    }
    if (!belt) {
        bw::Log::Error(
            "InGameUICanvasController: AttachToPlayer without a player's weapon belt; no buttons bound");
        return;
    }
    attachedBelt_ = belt;
    ClearWeapons();
    weaponAdded_ = belt->WeaponAdded.Subscribe(
        [this](Player::WeaponController* w) { AddWeapon(w, w && IsWeaponWeak(*w)); });
    bonusAdded_ =
        belt->BonusWeaponAdded.Subscribe([this](Player::WeaponController* w) { AddBonusWeapon(w); });
    // Belt index 4 is the bonus weapon and has its own button; indices 0 to 3 are the ordinary
    // ones. Empty indices are skipped without leaving a gap, so weapons at 0 and 2 land on the
    // first two buttons.
    if (Player::WeaponController* bonus = belt->Weapon(4)) AddBonusWeapon(bonus);
    for (int i = 0; i < 4; ++i)
        if (Player::WeaponController* w = belt->Weapon(i)) AddWeapon(w, IsWeaponWeak(*w));
}

// The bound is inclusive: 3 weak of 4 is exactly 0.75 and shows the reminder, while 2 of 3 is
// about 0.67 and does not. With nothing bound the first test answers false and keeps zero out of
// the divisor.
bool InGameUICanvasController::ShowsWeakReminder(int numWeak, int weaponOn) {
    return weaponOn > 0 && static_cast<float>(numWeak) / static_cast<float>(weaponOn) >= kWeakReminderRatio;
}

void InGameUICanvasController::ClearWeapons() {
    // AddWeapon uses this counter as the index of the next button, so it has to return to zero
    // together with the buttons.
    weaponOn_ = 0;
    numWeak_ = 0;
    // The buttons are emptied too, so a weapon that did not come back leaves no stale button behind.
    for (auto& slot : weaponSlots)
        if (WeaponSlot* s = slot.Get()) s->Clear();
    Show(weakWeaponsReminderParent, false);
}

// Takes the next free button; weapons beyond the last one are ignored and do not enter the weak
// ratio.
void InGameUICanvasController::AddWeapon(Player::WeaponController* weapon, bool weak) {
    if (!weapon || weaponOn_ >= static_cast<int>(weaponSlots.size())) return;
    if (WeaponSlot* slot = weaponSlots[static_cast<std::size_t>(weaponOn_)].Get())
        slot->AttachToWeapon(weapon, weapon->NumMerge, weak);
    if (weak) ++numWeak_;
    ++weaponOn_;
    // Evaluated again after each weapon, so the reminder can come and go while a belt is bound:
    // one weak weapon alone gives 1.0 and shows it, a strong second one lowers the ratio to 0.5
    // and hides it.
    Show(weakWeaponsReminderParent, ShowsWeakReminder(numWeak_, weaponOn_));
}

// The bonus button stands outside the counters: it takes no ordinary slot, is attached as not weak
// and never affects the reminder.
void InGameUICanvasController::AddBonusWeapon(Player::WeaponController* weapon) {
    WeaponSlot* slot = bonusWeaponSlot.Get();
    if (!weapon || !slot) return;
    slot->gameObject()->SetActive(true);
    slot->AttachToWeapon(weapon, 0, false);
}

void InGameUICanvasController::OnDestroy() {
    // The hider is registered under this object's address, so it must be withdrawn before the
    // object goes, or the counters would stay hidden with no owner left to release them.
    HideCurrencies(false);
}

void InGameUICanvasController::HideCurrencies(bool hide) {
    // Boss and horde code both call this, and repeated requests for the same state stop here. A
    // boss arriving while a horde already hides the counters adds no second hider.
    if (hide == hidingCurrencies_) return;
    hidingCurrencies_ = hide;
    auto* screens = UICanvasManager::Instance();
    auto* counters = screens ? screens->GetCanvasOfType<CurrencyCanvas>() : nullptr;
    if (!counters) return;
    if (hide)
        counters->AddHider(this);
    else
        counters->RemoveHider(this);
}

void InGameUICanvasController::AttachToBoss(Zombies::EnemyHealthController& health) {
    bossKilled_ = health.OnKilled.Subscribe([this](HealthController&) { BossKilled(); });
    if (HealthBarController* bar = bossHealthBar.Get()) {
        bar->gameObject()->SetActive(true);
        bar->Initialize(health);
    }
    Show(levelOnParent, false);
    HideCurrencies(true);
    // Stays set after the boss dies, which is why AttachToHorde keeps refusing hordes for the rest
    // of this object's life.
    attachedToBoss_ = true;
}

void InGameUICanvasController::BossKilled() {
    bossKilled_.Reset();
    Show(bossKilledParent, true);
    if (HealthBarController* bar = bossHealthBar.Get()) bar->gameObject()->SetActive(false);
    Show(levelOnParent, true);
    HideCurrencies(false);
}

void InGameUICanvasController::AttachToHorde(bw::Event<float>& hordeHealthChanged) {
    if (attachedToBoss_) return;
    HordeHealthTracker* bar = hordeHealthBar.Get();
    // Leaves before the label and counters are hidden, since without a bar nothing would later
    // call DeactivateHordeBar to bring them back.
    if (!bar) {
        bw::Log::ErrorOnce("InGameUICanvasController no horde bar",
                           "InGameUICanvasController: '" + gameObject()->Name() + "' has no horde bar");
        return;
    }
    bar->gameObject()->SetActive(true);
    bar->AttachHorde(hordeHealthChanged);
    Show(levelOnParent, false);
    HideCurrencies(true);
}

// Called by the horde tracker once its combined health is used up. The tracker switches its own
// object off, so only the surroundings are restored here.
void InGameUICanvasController::DeactivateHordeBar() {
    Show(levelOnParent, true);
    HideCurrencies(false);
}

// Writes the killed banner's text along with the bar's, so it is ready before BossKilled shows it.
void InGameUICanvasController::SetBossName(const std::string& name) {
    if (bw::Text* t = bossName.Get()) t->SetText(name);
    if (bw::Text* t = bossKilledText.Get()) t->SetText(name);
}

void InGameUICanvasController::ActivateRaidWarning() {
    // The sound is optional: without an audio manager or a sound name the banner still appears.
    if (auto* audio = Managers::AudioManager::Instance(); audio && !hordeSound.empty())
        audio->PlayOneShot(hordeSound, transform()->Position());
    Show(raidWarningParent, true);
}

void InGameUICanvasController::OnHordeKilled() {
    Show(hordeKilledParent, true);
}

void InGameUICanvasController::ActiveItemFound(GeneralGameplay::ScriptableCollectItemSpecial* item) {
    if (!item) return;
    Show(itemFoundParent, true);
    if (bw::Text* t = itemFoundText.Get()) t->SetText(item->LootName);
    // The picture is found by its registered name; an item that names none leaves the image as it
    // was.
    if (bw::Image* i = itemFoundImage.Get(); i && !item->DisplaySprite.empty())
        i->SetSprite(bw::Sprite::Find(item->DisplaySprite));
}

}  // namespace Brackwater::UI
