#pragma once
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/combat/weapons/WeaponController.h"

namespace bw {
class Collider;
}

namespace Brackwater::Player {

// The swinging weapon kind: a quarter of a second after the trigger pull the swing hurts every living enemy
// within reach in the half-circle in front of the player.
class MeleeWeaponController : public WeaponController {
public:
    static constexpr float kSwingDelay = 0.25f;
    static constexpr int kEnemyMask = 1 << 7;

    std::string swingSoundEventReference;
    std::string throwSoundEventReference;
    bw::AssetRef<bw::Template> sliceSpawnPrefab;
    bw::AssetRef<bw::Template> impactPrefab;

    void Reflect(bw::FieldVisitor& v) override;
    bool IsUnlimitedAmmo() const override { return false; }
    bw::Template* ProjectilePrefab() override { return nullptr; }
    float ReloadTimer() const override { return reloadTimer_; }
    void SetReloadTimer(float value) override { reloadTimer_ = value; }
    float BulletSpeed() const override { return bulletSpeed_; }
    void SetBulletSpeed(float value) override { bulletSpeed_ = value; }
    void DoFireWeapon(bw::Vector3 targetPosition, WeaponController* weapon) override;

    // The bodies a swing from `from` facing `forward` with `reach` (the weapon's DamageRange) would strike,
    // in the order found: enemy layer, in front (height ignored), alive, each body once.
    static std::vector<bw::Collider*> SwingTargets(bw::Vector3 from, bw::Vector3 forward, float reach,
                                                   int* overlapping = nullptr);

protected:
    void OnFirstFrame() override;

private:
    // Runs on its own, outside the weapon: a swing outlives the weapon being put away.
    static bw::Task<> Swing(bw::Ref<MeleeWeaponController> self, bw::Ref<WeaponController> credited,
                            bw::Vector3 target);
    void Land(WeaponController* credited, bw::Vector3 target, bool critical);

    float reloadTimer_ = 0;
    float bulletSpeed_ = 0;
};

}  // namespace Brackwater::Player
