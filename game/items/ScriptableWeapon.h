#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"

namespace Brackwater::Player {
class WeaponController;
}

namespace Brackwater::GeneralGameplay {

// A weapon definition; owned copies keep only its ID. The concrete kinds are ScriptableGun and
// ScriptableBomb.
class ScriptableWeapon : public bw::Asset {
public:
    // Compared by number: higher is rarer, Astral is the ceiling.
    enum class ItemRarity { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4, Astral = 5 };
    static constexpr int kRarityCount = 6;

    enum class WeaponPosition {
        Pistol = 0,
        Shotgun = 1,
        Thrown = 2,
        GrenadeLauncher = 3,
        Sniper = 4,
        RocketLauncher = 5,
        Melee = 6,
    };
    static constexpr int kPositionCount = 7;

    std::string ID;
    std::string WeaponName;
    std::string DisplaySprite;  // picture path; no sprite asset type exists yet
    ItemRarity Rarity = ItemRarity::Common;
    WeaponPosition Position = WeaponPosition::Pistol;
    bw::AssetRef<bw::Template> WeaponPrefab;
    bool IsRestrictedDrop = false;

    void Reflect(bw::FieldVisitor& v) override;

    // Base rarity raised by the merges, kept within Common..Astral.
    ItemRarity GetActualRarity(int numMerges) const;
    static ItemRarity ClampRarity(int value);
    // The rarity's English name ("Rare"), as analytics ids use it; "Common" outside the scale.
    static const char* RarityName(ItemRarity rarity);

    // The WeaponController of the template, built once under an inactive object so nothing on it wakes
    // or changes. Null, with a logged error, when the template is missing or has none.
    Player::WeaponController* GetWeaponController();

protected:
    ScriptableWeapon() = default;

private:
    bw::Ref<bw::GameObject> templateCopy_;
    std::string failedPath_;
};

}  // namespace Brackwater::GeneralGameplay
