/*
 * Opens a bonus chest once: it starts the unpack animation and a shrink that ends in the chest's
 * destruction, and drops the loot bundle in the same call without waiting for either. UnlockThis
 * removes the chains separately, and OpenThis does not check that it ran.
 */
#include "game/items/OpenableBonusChest.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameObjectReferenceManager.h"

namespace Brackwater::GeneralGameplay {

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::OpenableBonusChest, OpenableBonusChest);

void OpenableBonusChest::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "chainsParent", chainsParent);
    bw::Field(v, "spawnPosition", spawnPosition);
    bw::Field(v, "anim", anim);
}

void OpenableBonusChest::UnlockThis() {
    if (bw::GameObject* chains = chainsParent.Get()) bw::Object::Destroy(chains);
}

void OpenableBonusChest::OpenThis(ScriptableLootTable*, const ScriptableLootTable::DropRarity& drop,
                                  int seed) {
    if (opened_) {
        // A second claim tap while the chest shrinks must not spill the bundle twice.
        bw::Log::Error("OpenableBonusChest: '" + gameObject()->Name() +
                       "' is already open; nothing more drops");
        return;
    }
    // Set before the tween and the drop, so any later call stops at the check above.
    opened_ = true;
    if (bw::Animator* animator = anim.Get()) animator->SetBool("Unpack", true);
    // The callback holds a Ref and asks it again, because the chest may be gone before the shrink
    // ends.
    bw::Ref<bw::GameObject> self = gameObject();
    bw::Tweens::Scale(transform(), 0.0f, kShrinkSeconds).OnComplete([self] {
        if (bw::GameObject* go = self.Get()) bw::Object::Destroy(go);
    });

    // Stays -1 when the bundle has no weapons or there is no reference manager.
    int weaponLevel = -1;
    if (!drop.WeaponDrops.empty()) {
        if (auto* refs = Managers::GameObjectReferenceManager::Instance())
            weaponLevel = refs->GetRandomWeaponLevel(seed);
        else
            bw::Log::Error(
                "OpenableBonusChest: no GameObjectReferenceManager; the weapons roll their level from "
                "the bundle's own seed");
    }
    // Without a spawn position the loot appears at the chest itself.
    bw::Transform* at = spawnPosition.Get() ? spawnPosition.Get() : transform();
    ScriptableLootTable::DoDrop(drop, at->Position(), "LootBox",
                                ScriptableWeapon::RarityName(drop.DisplayedRarity),
                                bw::AnalyticsReason::Progression, false, weaponLevel, 0.0f);
}

}  // namespace Brackwater::GeneralGameplay
