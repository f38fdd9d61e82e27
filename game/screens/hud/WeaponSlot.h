#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/combat/ReloadManager.h"
#include "game/combat/weapons/WeaponController.h"

namespace bw {
class Animator;
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace bw

namespace Brackwater::UI {

// One weapon button of the HUD: the bound weapon's icon, rarity frame, stars and weak marker, its
// ammunition bar and text, the reload dial and the discharge glow; a press selects the weapon.
class WeaponSlot : public bw::Component {
public:
    struct AmmoView {
        float slider = 0;
        std::string text;
    };
    // The bar and the text for an ammunition state. A total of 0 or less reads as an empty fraction.
    static AmmoView Ammo(float currentAmmo, float totalAmmo, bool isChanneled, bool isCharge,
                         bool discharging);
    static std::string ReloadText(float secondsLeft);

    bw::Ref<bw::Text> ammoCount;
    bw::Ref<bw::Text> reloadTimer;
    bw::Ref<bw::Slider> ammoCountSlider;
    bw::Ref<bw::Image> weaponDisplayImage;
    bw::Ref<bw::Image> reloadSpinDial;
    bw::Ref<bw::GameObject> dischargeImage;
    bw::Ref<bw::Animator> anim;
    bw::Ref<bw::GameObject> offParent;
    bw::Ref<bw::GameObject> onParent;
    bw::Ref<bw::GameObject> reloadParent;
    bw::Ref<bw::GameObject> silverStar;
    bw::Ref<bw::GameObject> goldStar;
    bw::Ref<bw::GameObject> weakParent;
    std::vector<bw::Ref<bw::GameObject>> rarityColors;
    bw::Ref<bw::Button> button;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override { Unbind(); }

    // Binds the button to a weapon, after letting go of the one it had.
    void AttachToWeapon(Player::WeaponController* weapon, int numMerges, bool weak);
    // Back to the empty look, bound to nothing.
    void Clear();
    Player::WeaponController* CurrentWeapon() const { return currentWeapon_.Get(); }
    void OnPressed();

    // The bound weapon's changes.
    void CurrentAmmoChanged(int current);
    void TotalAmmoChanged(int total);
    void ActiveStatusChanged(bool active);
    void DischargingChanged(bool discharging);
    // A reload starts (with its full time) or ends.
    void ReloadDetailChanged(bool reloading, float reloadTimerMax);
    void ReloadTimerChanged(float secondsLeft);
    void ReloadTimerMaxChanged(float max) { maxReloadTimer_ = max; }

    float CurrentAmmo() const { return currentAmmo_; }
    float TotalAmmo() const { return totalAmmo_; }
    float MaxReloadTimer() const { return maxReloadTimer_; }
    bool IsChanneled() const { return isChanneled_; }
    bool IsCharge() const { return isCharge_; }
    void SetWeaponKind(bool channeled, bool charge) {
        isChanneled_ = channeled;
        isCharge_ = charge;
        RefreshAmmo();
    }

private:
    void RefreshAmmo();
    // A weapon's picture by its asset path, read once; null for no path or an unreadable file.
    static std::shared_ptr<bw::Sprite> Icon(const std::string& path);
    static void Show(bw::Ref<bw::GameObject>& o, bool on);

    bw::Ref<Player::WeaponController> currentWeapon_;
    float maxReloadTimer_ = 0;
    float totalAmmo_ = 0;
    float currentAmmo_ = 0;
    bool isChanneled_ = false;
    bool isCharge_ = false;
    bool discharging_ = false;
    void BindReload(const std::shared_ptr<Managers::ReloadManager::ReloadDetail>& detail);
    void Unbind();

    bw::Subscription click_;
    bw::Subscription ammo_, total_, active_, reload_, dischargeSub_, reloadTimer_, reloadMax_;
    std::shared_ptr<Managers::ReloadManager::ReloadDetail> currentReload_;
};

}  // namespace Brackwater::UI
