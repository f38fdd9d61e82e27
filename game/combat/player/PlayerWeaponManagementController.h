#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OwnerSet.h"
#include "game/combat/ReloadManager.h"
#include "game/core/GameManager.h"
#include "game/items/WeaponInventoryManager.h"

namespace bw {
class Animator;
}

namespace Brackwater::GeneralGameplay {
class PlayerGFXController;
}

namespace Brackwater::Player {

class PlayerController;
class WeaponController;

// The player's weapon belt: five slots of live weapons on the model's hand points (0..3 the loadout, 4 the
// run's bonus weapon), and which one is held: the tapped slot, the strongest ready weapon when the held one
// starts to reload, none while an equip blocker is registered.
class PlayerWeaponManagementController : public bw::Component {
public:
    using WeaponSave = Managers::WeaponInventoryManager::WeaponSave;
    using ReloadDetail = Managers::ReloadManager::ReloadDetail;
    using GameState = Managers::GameManager::GameState;

    static constexpr int kSlotCount = 5;
    static constexpr int kLoadoutSlots = 4;
    static constexpr int kBonusSlot = 4;

    bw::Ref<bw::Animator> reloadCanvasPositionController;
    std::string equipWeaponSoundEventReference;

    bw::Event<WeaponController*> WeaponAdded;
    bw::Event<WeaponController*> BonusWeaponAdded;
    bw::Event<WeaponController*> CurrentWeaponChanged;

    // A slot's weapon; none for an empty slot or a destroyed weapon.
    WeaponController* Weapon(int slot) const;
    WeaponController* CurrentWeapon() const { return currentWeapon_.Get(); }
    void SetCurrentWeapon(WeaponController* weapon);
    int LastActiveWeapon() const { return lastActiveWeapon_; }
    int PreGameGun() const { return preGameGun_; }
    bool IsReloadingAllWeapons() const { return isReloadingAllWeapons_; }
    bool HasWeaponBlockers() const { return allWeaponEquipBlockers_.Any(); }

    bool TrySpawnWeapon(WeaponSave* save, bool isBonusWeapon,
                        GeneralGameplay::PlayerGFXController* overrideController);
    bool TryAddWeaponToBelt(WeaponController* weapon, bool isBonusWeapon);
    bool TrySelectWeapon(WeaponController* weapon);
    void AddWeaponBlocker(const bw::Object* o);
    void RemoveWeaponBlocker(const bw::Object* o);
    // A blocker for a coroutine's waits: it leaves when the token dies, however the coroutine ends.
    [[nodiscard]] bw::OwnerSet::Token HoldWeaponBlocker();
    virtual void ForceActivateWeapon(int index);
    // The forced loadout reset: the belt's loadout weapons go and the loadout is spawned again.
    void ResetLoadoutWeapons();

    void GameStateChanged(GameState state);
    void SetBonusWeapon(WeaponSave* save);
    void ActiveWeaponChanged(WeaponController& weapon, bool status);
    void WeaponReloadStatusChanged(const std::shared_ptr<ReloadDetail>& reload);

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    virtual void FirstFrame();
    virtual void LateFrame();

private:
    struct Slot {
        bw::Ref<WeaponController> weapon;
        bw::Subscription reload, active;
    };
    int SlotOf(const WeaponController* weapon) const;
    void SpawnLoadout();
    void ClearSlot(int slot);
    bw::Task<> ClearHeldAtEndOfFrame(bw::Ref<WeaponController> weapon);
    bw::Task<> RunReloadRing(std::shared_ptr<ReloadDetail> detail);
    void SetPlayerAimDetail(int value);
    void UnequipForFirstBlocker();
    void ReselectAfterBlockers();

    std::array<Slot, kSlotCount> slots_;
    bw::OwnerSet allWeaponEquipBlockers_;
    // The last blocker gone (removed, destroyed or its coroutine ended) hands the weapons back.
    bw::Subscription blockedChanged_ = allWeaponEquipBlockers_.OnStateChanged.Subscribe([this](bool blocked) {
        if (!blocked && !IsDestroyRequested()) ReselectAfterBlockers();
    });
    int preGameGun_ = 0;
    int weaponNumberOn_ = 0;
    int lastActiveWeapon_ = -1;
    bool isReloadingAllWeapons_ = false;
    bool stateSubscribed_ = false;
    bw::Quaternion baseRotationReloadCanvas_;
    bw::Ref<PlayerController> playerController_;
    bw::Ref<WeaponController> currentWeapon_;
    bw::Subscription gameStateChanged_, bonusWeaponChanged_;
};

}  // namespace Brackwater::Player
