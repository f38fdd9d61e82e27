/*
 * Spawns weapons onto the player's model, keeps them in slots and decides which one is equipped.
 * FirstFrame finds the player, then fills the belt through TrySpawnWeapon and TryAddWeaponToBelt.
 * To equip a weapon the belt calls TrySetEquippedStatus, and the weapon's OnActiveStatusChanged
 * comes back to ActiveWeaponChanged, which records it in currentWeapon_. lastActiveWeapon_
 * survives an unequip, so blockers and loadout resets can return to that slot. Reload events go to
 * WeaponReloadStatusChanged, which swaps the weapon and starts the ring.
 */
#include "game/combat/player/PlayerWeaponManagementController.h"

#include <algorithm>
#include <numeric>

#include "engine/anim/Animator.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerGFXController.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/AudioManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/UICanvasManager.h"
#include "game/items/WeaponLoadout.h"
#include "game/items/WeaponSave.h"
#include "game/screens/hud/InGameUICanvasController.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerWeaponManagementController, PlayerWeaponManagementController);

namespace Brackwater::Player {
namespace {
using Position = GeneralGameplay::ScriptableWeapon::WeaponPosition;

// Picks the hand point a weapon is parented to. Shotguns and grenade launchers share one.
bw::Transform* BoneFor(GeneralGameplay::PlayerGFXController& model, Position position) {
    switch (position) {
        case Position::Pistol:
            return model.PistolSpawnPosition();
        case Position::Shotgun:
        case Position::GrenadeLauncher:
            return model.ShotgunSpawnPosition();
        case Position::Thrown:
            return model.ThrownBombPosition();
        case Position::Sniper:
            return model.SniperSpawnPosition();
        case Position::RocketLauncher:
            return model.RocketLauncherPosition();
        case Position::Melee:
            return model.MeleePosition();
    }
    // Reached only by a value outside the listed positions, which then falls back to the pistol
    // point.
    return model.PistolSpawnPosition();
}

UI::InGameUICanvasController* InGameCanvas() {
    auto* screens = UI::UICanvasManager::Instance();
    return screens ? screens->GetCanvasOfType<UI::InGameUICanvasController>() : nullptr;
}
}  // namespace

void PlayerWeaponManagementController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "reloadCanvasPositionController", reloadCanvasPositionController);
    bw::ReferenceField(v, "equipWeaponSoundEventReference", equipWeaponSoundEventReference,
                       bw::ReferenceKind::SoundEvent);
}

// Out-of-range slots give null, so callers can pass -1 or an unchecked index. A weapon already
// marked for destruction counts as gone, even though the reference still resolves.
WeaponController* PlayerWeaponManagementController::Weapon(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    WeaponController* w = slots_[slot].weapon.Get();
    return w && !w->IsDestroyRequested() ? w : nullptr;
}

int PlayerWeaponManagementController::SlotOf(const WeaponController* weapon) const {
    // Without this check a null argument would match the first empty slot.
    if (!weapon) return -1;
    for (int i = 0; i < kSlotCount; ++i)
        if (Weapon(i) == weapon) return i;
    return -1;
}

// Records and announces the held weapon but equips nothing. The field is written before the event,
// so listeners that read CurrentWeapon() see the new value.
void PlayerWeaponManagementController::SetCurrentWeapon(WeaponController* weapon) {
    currentWeapon_ = weapon;
    CurrentWeaponChanged.Raise(weapon);
}

// Does nothing without a player or animation controller. This class passes -1 when no weapon is
// held.
void PlayerWeaponManagementController::SetPlayerAimDetail(int value) {
    PlayerController* player = playerController_.Get();
    if (auto* animation = player ? player->PlayerAnimationController() : nullptr)
        animation->SetAimDetail(value);
}

void PlayerWeaponManagementController::Start() {
    if (!InLevelScene()) {
        bw::Object::Destroy(this);
        return;
    }
    FirstFrame();
}

// The order matters: playerController_ has to be set before SpawnLoadout, because TrySpawnWeapon
// refuses to work without it unless given another model. The bonus weapon follows the loadout, and
// the HUD is attached last, after the first WeaponAdded events have been raised.
void PlayerWeaponManagementController::FirstFrame() {
    if (bw::Animator* ring = reloadCanvasPositionController.Get()) {
        ring->gameObject()->SetActive(false);
        // Taken before the ring is ever detached. LateFrame reapplies it, so the ring does not
        // turn with the player.
        baseRotationReloadCanvas_ = ring->transform()->Rotation();
    }
    playerController_ = gameObject()->GetComponent<PlayerController>();
    if (auto* gm = Managers::GameManager::Instance()) {
        gameStateChanged_ = gm->OnGameStateChanged.Subscribe([this](GameState s) { GameStateChanged(s); });
        // Set before the direct call below, since GameStateChanged clears it again if the level is
        // already running.
        stateSubscribed_ = true;
        GameStateChanged(gm->CurrentGameState());
    }
    SetPlayerAimDetail(-1);
    SpawnLoadout();
    if (auto* inventory = Managers::WeaponInventoryManager::Instance()) {
        bonusWeaponChanged_ =
            inventory->OnBonusWeaponChanged.Subscribe([this](WeaponSave* s) { SetBonusWeapon(s); });
        SetBonusWeapon(inventory->BonusWeaponEquipped());
    }
    if (auto* hud = InGameCanvas()) hud->AttachToPlayer(this);
}

void PlayerWeaponManagementController::SpawnLoadout() {
    auto* inventory = Managers::WeaponInventoryManager::Instance();
    if (!inventory) return;
    // Empty entries and unknown IDs use up no slot, so weapons close up to the front: a loadout of
    // 7, empty, 9 fills belt slots 0 and 1.
    for (int id : inventory->LoadoutEquipped()->WeaponInstanceIDs()) {
        if (id == Managers::WeaponInventoryManager::WeaponLoadout::kEmpty) continue;
        WeaponSave* save = nullptr;
        if (inventory->TryGetWeaponFromInstanceID(id, save)) TrySpawnWeapon(save, false, nullptr);
    }
}

// Builds a weapon from its save record and puts it on the belt. overrideController supplies a
// different model to attach to; otherwise the player's own is used. Returns false if anything is
// missing, and a new object that can't be used is destroyed again.
bool PlayerWeaponManagementController::TrySpawnWeapon(
    WeaponSave* save, bool isBonusWeapon, GeneralGameplay::PlayerGFXController* overrideController) {
    if (!save) return false;
    if (!overrideController && !playerController_.Get()) return false;
    // TryAddWeaponToBelt checks this too, but testing here avoids creating an object only to
    // destroy it.
    if (!isBonusWeapon && weaponNumberOn_ >= kLoadoutSlots) return false;
    GeneralGameplay::PlayerGFXController* model = overrideController;
    if (!model) {
        auto* animation = playerController_->PlayerAnimationController();
        model = animation ? animation->playerGFX() : nullptr;
    }
    if (!model) return false;
    auto* inventory = Managers::WeaponInventoryManager::Instance();
    GeneralGameplay::ScriptableWeapon* definition =
        inventory ? inventory->GetWeaponFromID(save->WeaponID()) : nullptr;
    if (!definition) return false;
    bw::Transform* bone = BoneFor(*model, definition->Position);
    bw::Template* prefab = definition->WeaponPrefab.Get();
    if (!bone || !prefab) {
        bw::Log::Error("PlayerWeaponManagementController: weapon '" + definition->ID + "' has " +
                       (bone ? "no weapon template" : "no hand point on the player's model") +
                       "; not spawned");
        return false;
    }
    bw::GameObject* object = prefab->Instantiate(bone);
    if (!object) return false;
    // Clears any offset stored in the template, so the weapon sits exactly on the hand point.
    object->transform()->SetLocalPosition(bw::Vector3());
    object->transform()->SetLocalRotation(bw::Quaternion::Identity());
    auto* weapon = object->GetComponent<WeaponController>();
    if (!weapon) {
        bw::Log::Error("PlayerWeaponManagementController: template '" + prefab->Path() +
                       "' has no WeaponController");
        bw::Object::Destroy(object);
        return false;
    }
    // Done before the belt takes the weapon, so WeaponAdded listeners receive one that is already
    // initialized.
    weapon->Initialize(save->WeaponLevel(), save->UpgradeLevel(), save);
    weapon->AttachToSaveForCharm(save);
    if (!TryAddWeaponToBelt(weapon, isBonusWeapon)) {
        bw::Object::Destroy(object);
        return false;
    }
    return true;
}

// Empties a slot and destroys its weapon. Subscriptions go first, so the dying weapon can't call
// back into the belt. That also means ActiveWeaponChanged won't run, which is why the held weapon
// is cleared here directly. weaponNumberOn_ is left to the caller.
void PlayerWeaponManagementController::ClearSlot(int slot) {
    Slot& s = slots_[slot];
    s.reload.Reset();
    s.active.Reset();
    if (WeaponController* w = s.weapon.Get()) {
        // The record may be gone with its replacement: the dying copy must not touch it.
        w->ForgetSave(w->Save());
        if (w == currentWeapon_.Get()) SetCurrentWeapon(nullptr);
        bw::Object::Destroy(w->gameObject());
    }
    s.weapon = nullptr;
}

// Puts a weapon into the bonus slot, replacing what was there, or into the next loadout slot. With
// weaponNumberOn_ at 3 the weapon goes to slot 3 and the count becomes 4; the next one is refused.
// The count only falls in ResetLoadoutWeapons, so a destroyed weapon does not free its slot. On
// false the caller still owns the object.
bool PlayerWeaponManagementController::TryAddWeaponToBelt(WeaponController* weapon, bool isBonusWeapon) {
    if (!weapon) return false;
    int slot = kBonusSlot;
    if (isBonusWeapon) {
        ClearSlot(kBonusSlot);
    } else {
        // Slot 4 is the bonus weapon's: the loadout never spills into it.
        if (weaponNumberOn_ >= kLoadoutSlots) return false;
        slot = weaponNumberOn_++;
    }
    // Stored before the event is raised, so a listener can already find the weapon by its slot.
    slots_[slot].weapon = weapon;
    (isBonusWeapon ? BonusWeaponAdded : WeaponAdded).Raise(weapon);
    slots_[slot].reload = weapon->OnReloadDetailChanged.Subscribe(
        [this](const std::shared_ptr<ReloadDetail>& r) { WeaponReloadStatusChanged(r); });
    slots_[slot].active = weapon->OnActiveStatusChanged.Subscribe(
        [this](WeaponController& w, bool s) { ActiveWeaponChanged(w, s); });
    // Every weapon starts unequipped; selection is a separate step.
    weapon->TrySetEquippedStatus(false);
    return true;
}

// Equips a belt weapon and puts the others away. Returns false for null, for a weapon not on the
// belt, while blocked, when the weapon refuses, and for the tap that starts the level.
bool PlayerWeaponManagementController::TrySelectWeapon(WeaponController* weapon) {
    // The null check matters beyond safety of the call: null would equal an empty slot in the loop
    // and then be dereferenced.
    if (!weapon || allWeaponEquipBlockers_.Any()) return false;
    bool equipped = false;
    for (int i = 0; i < kSlotCount; ++i) {
        if (Weapon(i) != weapon) continue;
        auto* gm = Managers::GameManager::Instance();
        if (gm && gm->CurrentGameState() == GameState::PreGame) {
            // A tap before the level has begun starts it; the start then takes this slot up.
            preGameGun_ = i;
            gm->SetGameState(GameState::InGame);
            return false;
        }
        equipped = weapon->TrySetEquippedStatus(true);
    }
    // Nothing has been put away yet, so a refusal leaves the previous weapon in hand.
    if (!equipped) return false;
    // The others go after the new weapon is equipped. Once that weapon has reported itself active,
    // their inactive reports no longer concern currentWeapon_ and ActiveWeaponChanged ignores
    // them.
    for (int i = 0; i < kSlotCount; ++i)
        if (WeaponController* other = Weapon(i); other && other != weapon) other->TrySetEquippedStatus(false);
    if (auto* audio = Managers::AudioManager::Instance())
        audio->PlayOneShot(equipWeaponSoundEventReference, transform()->Position());
    return true;
}

void PlayerWeaponManagementController::GameStateChanged(GameState state) {
    if (state != GameState::InGame) return;
    lastActiveWeapon_ = preGameGun_;
    TrySelectWeapon(Weapon(preGameGun_));
    // Only the first start of the level counts.
    gameStateChanged_.Reset();
    stateSubscribed_ = false;
}

// Listens to each belt weapon. Only an active report changes lastActiveWeapon_, so putting
// everything away keeps the slot to come back to.
void PlayerWeaponManagementController::ActiveWeaponChanged(WeaponController& weapon, bool status) {
    if (status) {
        SetCurrentWeapon(&weapon);
        lastActiveWeapon_ = SlotOf(&weapon);
        return;
    }
    if (&weapon != currentWeapon_.Get()) return;
    // A switch that takes another weapon up in the same frame never passes through holding none.
    StartCoroutine(ClearHeldAtEndOfFrame(&weapon));
}

// Takes a weak reference because the weapon may be destroyed during the wait. If it was, both
// sides of the test read null and the empty hand is still announced. If another weapon was taken
// up, or this one is active again, nothing happens.
bw::Task<> PlayerWeaponManagementController::ClearHeldAtEndOfFrame(bw::Ref<WeaponController> weapon) {
    co_await bw::EndOfFrame();
    WeaponController* w = weapon.Get();
    if (currentWeapon_.Get() == w && !(w && w->Active())) {
        SetCurrentWeapon(nullptr);
        SetPlayerAimDetail(-1);
    }
}

// Registers an owner that keeps weapons unequipped. The first one puts every weapon away; adding
// the same owner twice has no effect, so one removal is enough.
void PlayerWeaponManagementController::AddWeaponBlocker(const void* o) {
    if (allWeaponEquipBlockers_.Contains(o)) return;
    if (allWeaponEquipBlockers_.Empty())
        for (int i = 0; i < kSlotCount; ++i)
            if (WeaponController* w = Weapon(i)) w->TrySetEquippedStatus(false);
    allWeaponEquipBlockers_.Add(o);
}

void PlayerWeaponManagementController::RemoveWeaponBlocker(const void* o) {
    if (!allWeaponEquipBlockers_.Contains(o)) return;
    // Has to precede the selection below, since TrySelectWeapon refuses while a blocker is
    // registered.
    allWeaponEquipBlockers_.Remove(o);
    if (allWeaponEquipBlockers_.Any()) return;
    // Still -1 if no weapon has been held or chosen yet, so there is nothing to give back.
    if (lastActiveWeapon_ < 0 || lastActiveWeapon_ >= kSlotCount) return;
    // Falls back to the first slot that accepts, for example when the last weapon has been
    // destroyed.
    if (!TrySelectWeapon(Weapon(lastActiveWeapon_)))
        for (int i = 0; i < kSlotCount; ++i)
            if (TrySelectWeapon(Weapon(i))) break;
    PlayerController* player = playerController_.Get();
    if (auto* targeting = player ? player->PlayerTargetingController() : nullptr) targeting->RefreshTargets();
}

// Runs when a reload starts or ends. It works out whether the whole belt is reloading, starts the
// ring if so, and moves the player to another weapon when the held one is reloading or none is
// held. Reloads of weapons not in hand stop at the first check.
void PlayerWeaponManagementController::WeaponReloadStatusChanged(
    const std::shared_ptr<ReloadDetail>& reload) {
    // A completed reload reports no detail, so there is no weapon to compare.
    if (reload && reload->Weapon() != currentWeapon_.Get()) return;
    bool all = true;
    int first = -1;
    for (int i = 0; i < kSlotCount; ++i) {
        WeaponController* w = Weapon(i);
        if (!w) continue;
        if (!w->IsReloading()) {
            all = false;
            continue;
        }
        // Finds the reload that will end first: with timers of 3.0, 1.2 and 2.0 the ring follows
        // the 1.2 one.
        if (first < 0 || w->GetReloadDetail()->ReloadTimer < Weapon(first)->GetReloadDetail()->ReloadTimer)
            first = i;
    }
    // Only the change to all reloading starts a ring, so further events in that state don't start
    // a second coroutine. On an empty belt all stays true, hence the test of first.
    if (all && !isReloadingAllWeapons_ && first >= 0)
        StartCoroutine(RunReloadRing(Weapon(first)->GetReloadDetail()));
    isReloadingAllWeapons_ = all;
    // A finished reload doesn't take the weapon out of the player's hand, and nothing is equipped
    // while blocked.
    if ((!reload && currentWeapon_.Get()) || allWeaponEquipBlockers_.Any()) return;
    const int slot = reload ? SlotOf(reload->Weapon()) : 0;
    if (WeaponController* w = Weapon(slot)) w->TrySetEquippedStatus(false);
    std::array<int, kSlotCount> order;
    std::iota(order.begin(), order.end(), 0);
    // Strongest first. Empty slots count as -1, and the stable sort keeps equal weapons in slot
    // order: powers 10, 30, 30, none, 20 give the order 1, 2, 4, 0, 3.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        WeaponController* wa = Weapon(a);
        WeaponController* wb = Weapon(b);
        const float pa = wa ? wa->CalculatedWeaponPower : -1;
        const float pb = wb ? wb->CalculatedWeaponPower : -1;
        return pa > pb;
    });
    // Stops at the first weapon that accepts. This bypasses TrySelectWeapon, so an automatic swap
    // plays no equip sound from here.
    for (int i : order)
        if (WeaponController* w = Weapon(i); w && w->TrySetEquippedStatus(true)) break;
}

// Fills the ring as the timer runs down: with a maximum of 2 and 0.5 left, Fill01 is 0.75. The
// shared pointer keeps the detail alive across the waits.
bw::Task<> PlayerWeaponManagementController::RunReloadRing(std::shared_ptr<ReloadDetail> detail) {
    bw::Ref<bw::Animator> ring = reloadCanvasPositionController;
    if (!ring) co_return;
    // Detached so it doesn't inherit the player's movement and rotation; LateFrame places it from
    // then on.
    ring->transform()->SetParent(nullptr, true);
    ring->gameObject()->SetActive(true);
    // The ring is tested again after each wait because it can be destroyed in between.
    while (detail && detail->ReloadTimer > 0 && ring) {
        const float max = detail->ReloadTimerMax();
        // A maximum of zero would divide by zero, so it shows as full.
        ring->SetFloat("Fill01", max > 0 ? 1.0f - detail->ReloadTimer / max : 1.0f);
        co_await bw::EndOfFrame();
    }
    if (bw::Animator* a = ring.Get()) a->SetFloat("Fill01", 1.0f);
}

void PlayerWeaponManagementController::LateUpdate() {
    LateFrame();
}

// Keeps a visible ring just above the player's position and advances UpdateBackgroundReload on
// every belt weapon, held or not.
void PlayerWeaponManagementController::LateFrame() {
    if (bw::Animator* ring = reloadCanvasPositionController.Get(); ring && ring->gameObject()->ActiveSelf())
        ring->transform()->SetPositionAndRotation(transform()->Position() + bw::Vector3(0, 0.1f, 0),
                                                  baseRotationReloadCanvas_);
    for (int i = 0; i < kSlotCount; ++i)
        if (WeaponController* w = Weapon(i)) w->UpdateBackgroundReload();
}

// Puts the bonus weapon on the belt and makes it the one to use. Before the level starts,
// preGameGun_ makes the start take it up; during play it is selected at once.
void PlayerWeaponManagementController::SetBonusWeapon(WeaponSave* save) {
    if (!save) {
        // The run's bonus record was cleared: its copy on the belt keeps no hold on it.
        if (WeaponController* w = Weapon(kBonusSlot)) w->ForgetSave(w->Save());
        return;
    }
    TrySpawnWeapon(save, true, nullptr);
    // A bonus weapon makes an ordinary level harder; bonus levels keep their own numbers.
    if (auto* registry = Managers::ZombieManager::Instance();
        registry && !Managers::SceneLoadManager::BonusLevelCurrent())
        registry->MultiplyZombieNumber(1.5f);
    preGameGun_ = kBonusSlot;
    lastActiveWeapon_ = kBonusSlot;
    auto* gm = Managers::GameManager::Instance();
    if (gm && gm->CurrentGameState() == GameState::InGame) TrySelectWeapon(Weapon(kBonusSlot));
}

// Only switches the object on. It skips TrySelectWeapon, so neither blockers nor the game state
// are checked.
void PlayerWeaponManagementController::ForceActivateWeapon(int index) {
    if (WeaponController* w = Weapon(index)) w->gameObject()->SetActive(true);
}

void PlayerWeaponManagementController::ResetLoadoutWeapons() {
    // Read before the slots are cleared, because ClearSlot sets the current weapon to null when it
    // removes the held one.
    const bool wasHolding = currentWeapon_.Get() != nullptr;
    for (int i = 0; i < kLoadoutSlots; ++i) ClearSlot(i);
    // Without this the belt would still count as full or part full, and SpawnLoadout would be
    // refused slots.
    weaponNumberOn_ = 0;
    if (auto* hud = InGameCanvas()) hud->ClearWeapons();
    SpawnLoadout();
    auto* gm = Managers::GameManager::Instance();
    if (!wasHolding || allWeaponEquipBlockers_.Any() || !gm || gm->CurrentGameState() != GameState::InGame)
        return;
    // Goes back to the same slot number, whatever weapon is there now. If slot 2 was held and the
    // new loadout has two weapons, slot 2 is empty and the search starts from slot 0.
    if (!TrySelectWeapon(Weapon(lastActiveWeapon_)))
        for (int i = 0; i < kSlotCount; ++i)
            if (TrySelectWeapon(Weapon(i))) break;
}

// Ends the subscriptions, whose callbacks capture this. A detached ring is no longer under the
// player, so it is destroyed explicitly.
void PlayerWeaponManagementController::OnDestroy() {
    gameStateChanged_.Reset();
    bonusWeaponChanged_.Reset();
    for (Slot& s : slots_) {
        s.reload.Reset();
        s.active.Reset();
    }
    // The ring was detached from the player when it showed.
    if (bw::Animator* ring = reloadCanvasPositionController.Get())
        if (!ring->transform()->IsChildOf(transform())) bw::Object::Destroy(ring->gameObject());
}

}  // namespace Brackwater::Player
