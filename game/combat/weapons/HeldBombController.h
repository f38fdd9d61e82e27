#pragma once
#include <string>

#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/combat/weapons/WeaponController.h"

namespace Brackwater::Player {

// The weapon kind that throws a bomb at the target: each throw spawns its projectile at the hand.
class HeldBombController : public WeaponController {
public:
    bw::AssetRef<bw::Template> projectilePrefab;
    std::string throwSoundEventReference;

    void Reflect(bw::FieldVisitor& v) override;
    bool IsUnlimitedAmmo() const override { return false; }
    bw::Template* ProjectilePrefab() override { return projectilePrefab.Get(); }
    float ReloadTimer() const override { return reloadTimer_; }
    void SetReloadTimer(float value) override { reloadTimer_ = value; }
    float BulletSpeed() const override { return bulletSpeed_; }
    void SetBulletSpeed(float value) override { bulletSpeed_ = value; }
    void DoFireWeapon(bw::Vector3 targetPosition, WeaponController* weapon) override;

protected:
    void OnFirstFrame() override;

private:
    float reloadTimer_ = 0;
    float bulletSpeed_ = 0;
};

}  // namespace Brackwater::Player
