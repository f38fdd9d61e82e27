/*
 * Binds one HUD button to a weapon and mirrors its state through events. AttachToWeapon drops the
 * old subscriptions, subscribes to the new weapon and then reads its present state once. The
 * ammunition handlers store their value and call RefreshAmmo, which has Ammo turn the cached
 * numbers and kind flags into a bar and a text. Reload data sits in a separate detail object that
 * the weapon can swap, so BindReload handles those two subscriptions itself. Clear and OnDestroy
 * both go through Unbind, while the click subscription outlives changes of weapon.
 */
#include "game/screens/hud/WeaponSlot.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/data/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/weapons/GunController.h"
#include "game/combat/weapons/WeaponController.h"

BW_COMPONENT_NAMED(Brackwater::UI::WeaponSlot, WeaponSlot);

namespace Brackwater::UI {

WeaponSlot::AmmoView WeaponSlot::Ammo(float currentAmmo, float totalAmmo, bool isChanneled, bool isCharge,
                                      bool discharging) {
    const float r = totalAmmo > 0 ? currentAmmo / totalAmmo : 0.0f;
    // Rounded up, but a fraction that is a whole percent in decimal (0.7) stays that percent.
    auto percent = [](float f) {
        // Subtracting 0.001 before rounding up absorbs float noise: 0.701 gives ceil(70.099), so
        // 71%, while 70.00001 still gives 70%. Zero gives ceil(-0.001), which casts to 0.
        return std::to_string(static_cast<long long>(std::ceil(f * 100.0f - 1e-3f))) + "%";
    };
    // A charge weapon that is not discharging shows the part already used: 30 of 100 gives a bar
    // of 0.7 and "70%". The clamp bounds the bar alone, not the text.
    if (isCharge && !discharging) return {std::clamp(1.0f - r, 0.0f, 1.0f), percent(1.0f - r)};
    // A charge weapon gets here only while discharging, and then shows what is left: 30 of 100
    // gives 0.3 and "30%".
    if (isChanneled || isCharge) return {std::clamp(r, 0.0f, 1.0f), percent(r)};
    // Other weapons show a count instead of a percentage: 7 of 20 gives a bar of 0.35 and the text
    // "7".
    return {std::clamp(r, 0.0f, 1.0f), std::to_string(static_cast<long long>(std::floor(currentAmmo)))};
}

std::string WeaponSlot::ReloadText(float secondsLeft) {
    return bw::TextFormat::Format("{0:0.0}", secondsLeft);
}

void WeaponSlot::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "ammoCount", ammoCount);
    bw::Field(v, "reloadTimer", reloadTimer);
    bw::Field(v, "ammoCountSlider", ammoCountSlider);
    bw::Field(v, "weaponDisplayImage", weaponDisplayImage);
    bw::Field(v, "reloadSpinDial", reloadSpinDial);
    bw::Field(v, "dischargeImage", dischargeImage);
    bw::Field(v, "anim", anim);
    bw::Field(v, "offParent", offParent);
    bw::Field(v, "onParent", onParent);
    bw::Field(v, "reloadParent", reloadParent);
    bw::Field(v, "silverStar", silverStar);
    bw::Field(v, "goldStar", goldStar);
    bw::Field(v, "weakParent", weakParent);
    bw::Field(v, "rarityColors", rarityColors);
    bw::Field(v, "button", button);
}

std::shared_ptr<bw::Sprite> WeaponSlot::Icon(const std::string& path) {
    if (path.empty()) return nullptr;
    // The registry is asked first, so a picture already registered is not loaded again. A failed
    // load is not registered, so the next call for that path tries once more.
    if (auto known = bw::Sprite::Find(path)) return known;
    // Registered under its path, so the level's sprite registry frees it with the others.
    auto sprite = bw::Sprite::LoadPng(bw::AssetDatabase::Root() + "/" + path, path);
    if (sprite) bw::Sprite::Register(sprite);
    return sprite;
}

void WeaponSlot::Show(bw::Ref<bw::GameObject>& o, bool on) {
    if (bw::GameObject* go = o.Get()) go->SetActive(on);
}

void WeaponSlot::Awake() {
    if (bw::Button* b = button.Get()) click_ = b->OnClick.Subscribe([this] { OnPressed(); });
    // A weapon may have been attached before Awake runs; clearing without this check would throw
    // that binding away.
    if (!currentWeapon_) Clear();
}

void WeaponSlot::Unbind() {
    // click_ is left out on purpose of this list: it belongs to the button, not the weapon, and
    // must survive rebinding.
    for (bw::Subscription* s :
         {&ammo_, &total_, &active_, &reload_, &dischargeSub_, &reloadTimer_, &reloadMax_})
        s->Reset();
    currentReload_.reset();
}

void WeaponSlot::BindReload(const std::shared_ptr<Managers::ReloadManager::ReloadDetail>& detail) {
    // This runs at attach time and again whenever the weapon swaps its detail, so the old detail's
    // subscriptions go first; otherwise its timer would keep writing to the dial.
    reloadTimer_.Reset();
    reloadMax_.Reset();
    currentReload_ = detail;
    // The full time has to be stored before ReloadTimerChanged runs below, because the dial
    // divides by it. A null detail hides the reload display and leaves nothing subscribed.
    ReloadDetailChanged(detail != nullptr, detail ? detail->ReloadTimerMax() : 0);
    if (!detail) return;
    reloadTimer_ = detail->OnReloadTimerChanged.Subscribe([this](float t) { ReloadTimerChanged(t); });
    reloadMax_ = detail->OnReloadTimerMaxChanged.Subscribe([this](float m) { ReloadTimerMaxChanged(m); });
    ReloadTimerChanged(detail->ReloadTimer);
}

void WeaponSlot::Clear() {
    Unbind();
    currentWeapon_.Reset();
    Show(offParent, true);
    Show(onParent, false);
    Show(reloadParent, false);
    Show(dischargeImage, false);
}

void WeaponSlot::AttachToWeapon(Player::WeaponController* weapon, int numMerges, bool weak) {
    if (!weapon) {
        Clear();
        return;
    }
    // Each handler writes to the shared cached state, so the previous weapon must be silent before
    // the new one's values go in.
    Unbind();
    currentWeapon_ = weapon;
    isChanneled_ = weapon->IsChanneled;
    isCharge_ = false;
    discharging_ = false;
    Show(dischargeImage, false);
    ammo_ = weapon->OnCurrentAmmoChanged.Subscribe([this](int a) { CurrentAmmoChanged(a); });
    total_ = weapon->OnTotalAmmoChanged.Subscribe([this](int a) { TotalAmmoChanged(a); });
    active_ = weapon->OnActiveStatusChanged.Subscribe(
        [this](Player::WeaponController&, bool on) { ActiveStatusChanged(on); });
    reload_ = weapon->OnReloadDetailChanged.Subscribe(
        [this](const std::shared_ptr<Managers::ReloadManager::ReloadDetail>& d) { BindReload(d); });
    // Charge and discharge state exist on guns alone; for other weapons the false values set above
    // stand.
    if (auto* gun = dynamic_cast<Player::GunController*>(weapon)) {
        isCharge_ = gun->IsChargeWeapon;
        dischargeSub_ = gun->OnDischarging.Subscribe([this](bool on) { DischargingChanged(on); });
        discharging_ = gun->IsDischarging();
        Show(dischargeImage, discharging_);
    }
    GeneralGameplay::ScriptableWeapon* definition = weapon->ThisWeapon();
    if (bw::Image* icon = weaponDisplayImage.Get()) {
        // The definition names the icon by its file; a weapon without one shows no picture, not a blank
        // square.
        std::shared_ptr<bw::Sprite> sprite = definition ? Icon(definition->DisplaySprite) : nullptr;
        icon->SetSprite(sprite);
        icon->SetEnabled(sprite != nullptr);
    }
    Show(silverStar, weapon->EvolutionNumber == 1);
    Show(goldStar, weapon->EvolutionNumber == 2);
    Show(weakParent, weak);
    // The rarity is used as an index: a value of 2 shows the third entry and hides the rest, and a
    // value beyond the list shows none. A weapon without a definition counts as 0.
    const int rarity = definition ? static_cast<int>(definition->GetActualRarity(numMerges)) : 0;
    for (std::size_t i = 0; i < rarityColors.size(); ++i)
        Show(rarityColors[i], static_cast<int>(i) == rarity);
    // Both amounts are stored before the single refresh, so the bar never mixes the new weapon's
    // total with the old one's ammunition.
    totalAmmo_ = static_cast<float>(weapon->TotalAmmo());
    currentAmmo_ = static_cast<float>(weapon->CurrentAmmo());
    RefreshAmmo();
    BindReload(weapon->GetReloadDetail());
    ActiveStatusChanged(weapon->Active());
    Show(offParent, false);
    Show(onParent, true);
    Show(reloadParent, currentReload_ != nullptr);
}

void WeaponSlot::OnPressed() {
    // A button whose weapon is gone (or never came) does nothing.
    Player::WeaponController* weapon = currentWeapon_.Get();
    auto* player = Player::PlayerController::Instance();
    auto* belt = player ? player->PlayerWeaponManagementController() : nullptr;
    if (!weapon || !belt) return;
    // The button's look is not changed here; it follows when the weapon reports its active status
    // to ActiveStatusChanged.
    belt->TrySelectWeapon(weapon);
}

void WeaponSlot::RefreshAmmo() {
    const AmmoView view = Ammo(currentAmmo_, totalAmmo_, isChanneled_, isCharge_, discharging_);
    if (bw::Slider* s = ammoCountSlider.Get()) s->SetValueWithoutNotify(view.slider);
    if (bw::Text* t = ammoCount.Get()) t->SetText(view.text);
}

void WeaponSlot::CurrentAmmoChanged(int current) {
    currentAmmo_ = static_cast<float>(current);
    RefreshAmmo();
}

void WeaponSlot::TotalAmmoChanged(int total) {
    totalAmmo_ = static_cast<float>(total);
    RefreshAmmo();
}

void WeaponSlot::ActiveStatusChanged(bool active) {
    if (bw::Animator* a = anim.Get()) a->SetBool("Active", active);
}

void WeaponSlot::DischargingChanged(bool discharging) {
    discharging_ = discharging;
    Show(dischargeImage, discharging);
    RefreshAmmo();
}

void WeaponSlot::ReloadDetailChanged(bool reloading, float reloadTimerMax) {
    Show(reloadParent, reloading);
    // When a reload ends, the last full time is kept, so MaxReloadTimer still returns it until the
    // next reload starts.
    if (reloading) maxReloadTimer_ = reloadTimerMax;
}

void WeaponSlot::ReloadTimerChanged(float secondsLeft) {
    if (bw::Text* t = reloadTimer.Get()) t->SetText(ReloadText(secondsLeft));
    // The dial shows the share of time left: 1.5 of 3 seconds fills half. A full time of 0 gives
    // an empty dial instead of a division by zero.
    if (bw::Image* dial = reloadSpinDial.Get())
        dial->SetFillAmount(maxReloadTimer_ > 0 ? secondsLeft / maxReloadTimer_ : 0);
}

}  // namespace Brackwater::UI
