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

namespace Brackwater::Player {
class WeaponController;
}

namespace Brackwater::UI {

class WeaponSlot;

// The screen over a running level: world and day with a pip per sub-level, the belt's weapon buttons and
// the bonus button, the weak-weapons reminder and the level's banners.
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
    bw::Ref<bw::Text> bossName;
    bw::Ref<bw::GameObject> bossKilledParent;
    bw::Ref<bw::Text> bossKilledText;
    bw::Ref<bw::GameObject> hordeKilledParent;
    bw::Ref<bw::GameObject> raidWarningParent;
    std::string hordeSound;
    bw::Ref<bw::GameObject> itemFoundParent;
    bw::Ref<bw::Text> itemFoundText;
    bw::Ref<bw::Image> itemFoundImage;
    bw::Ref<bw::GameObject> weakWeaponsReminderParent;

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    // A new player's belt (level start, revive) is taken up on the first frame it is there.
    void LateUpdate() override;
    void AttachToPlayer();

    void Activate() override;
    void Deactivate() override;

    // Every button emptied: the belt binds its weapons again after a revive or a forced loadout reset.
    void ClearWeapons();
    void AddWeapon(Player::WeaponController* weapon, bool weak);
    void AddBonusWeapon(Player::WeaponController* weapon);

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

    bool attachedToBoss_ = false;
    int numWeak_ = 0;
    int weaponOn_ = 0;
    std::vector<bw::Ref<bw::GameObject>> pips_;
    bw::Ref<bw::Component> attachedBelt_;
    bw::Subscription weaponAdded_, bonusAdded_;
};

}  // namespace Brackwater::UI
