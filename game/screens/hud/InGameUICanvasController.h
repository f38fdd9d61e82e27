#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/UICanvasElement.h"
#include "game/items/ScriptableCollectItemSpecial.h"

namespace bw {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace bw

class HealthBarController;

namespace Brackwater::Player {
class PlayerWeaponManagementController;
class WeaponController;
}  // namespace Brackwater::Player

namespace Brackwater::Zombies {
class EnemyHealthController;
}

namespace Brackwater::UI {

class HordeHealthTracker;
class WeaponSlot;

// The screen over a running level: world and day with a pip per sub-level, the belt's weapon buttons and
// the bonus button, the weak-weapons reminder, the boss and horde bars and the level's banners.
class InGameUICanvasController : public UICanvasElement {
public:
    static constexpr float kWeakReminderRatio = 0.75f;

    std::vector<bw::Ref<WeaponSlot>> weaponSlots;
    bw::Ref<WeaponSlot> bonusWeaponSlot;
    bw::Ref<bw::Text> levelOnDisplayText;
    bw::Ref<bw::GameObject> levelOnParent;
    bw::Ref<bw::Transform> subLevelSpawnTransform;
    bw::Ref<bw::GameObject> subLevelIndicatorPastPrefab;
    bw::Ref<bw::GameObject> subLevelIndicatorCurrentPrefab;
    bw::Ref<bw::GameObject> subLevelIndicatorFuturePrefab;
    bw::Ref<bw::GameObject> weaponLayoutParent;
    bw::Ref<HealthBarController> bossHealthBar;
    bw::Ref<bw::Text> bossName;
    bw::Ref<bw::GameObject> bossKilledParent;
    bw::Ref<bw::Text> bossKilledText;
    bw::Ref<HordeHealthTracker> hordeHealthBar;
    bw::Ref<bw::GameObject> hordeKilledParent;
    bw::Ref<bw::GameObject> raidWarningParent;
    std::string hordeSound;
    bw::Ref<bw::GameObject> itemFoundParent;
    bw::Ref<bw::Text> itemFoundText;
    bw::Ref<bw::Image> itemFoundImage;
    bw::Ref<bw::GameObject> weakWeaponsReminderParent;

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    // Called by a belt when it starts (level start, revive); without one given, the current player's.
    void AttachToPlayer(Player::PlayerWeaponManagementController* belt = nullptr);

    void Activate() override;
    void Deactivate() override;

    // Every button emptied: the belt binds its weapons again after a revive or a forced loadout reset.
    void ClearWeapons();
    void AddWeapon(Player::WeaponController* weapon, bool weak);
    void AddBonusWeapon(Player::WeaponController* weapon);

    // The boss bar replaces the level label and hides the currency counters until the boss dies.
    void AttachToBoss(Zombies::EnemyHealthController& health);
    // A horde's remaining fraction joins the horde bar; ignored once a boss fight began in this scene.
    void AttachToHorde(bw::Event<float>& hordeHealthChanged);
    // Every horde on the bar is beaten: the label and the counters come back.
    void DeactivateHordeBar();
    void SetBossName(const std::string& name);
    void ActivateRaidWarning();
    void OnHordeKilled();
    void ActiveItemFound(GeneralGameplay::ScriptableCollectItemSpecial* item);

    bool AttachedToBoss() const { return attachedToBoss_; }
    int NumWeak() const { return numWeak_; }
    int WeaponOn() const { return weaponOn_; }
    const std::vector<bw::Ref<bw::GameObject>>& Pips() const { return pips_; }

    // The reminder's rule: most of the bound weapons are weak.
    static bool ShowsWeakReminder(int numWeak, int weaponOn);

private:
    void BuildPips();
    void BossKilled();
    void HideCurrencies(bool hide);

    bool attachedToBoss_ = false;
    int numWeak_ = 0;
    int weaponOn_ = 0;
    std::vector<bw::Ref<bw::GameObject>> pips_;
    bw::Ref<bw::Component> attachedBelt_;
    bool hidingCurrencies_ = false;
    bw::Subscription weaponAdded_, bonusAdded_, bossKilled_;
};

}  // namespace Brackwater::UI
