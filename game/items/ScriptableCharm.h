#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/items/ScriptableWeapon.h"

namespace Brackwater::GeneralGameplay {

// A charm definition: fits some kinds of weapon and gives their shots or kills an effect.
class ScriptableCharm final : public bw::Asset {
public:
    // Flags; a weapon holds one of them as its own type.
    enum class CharmWeaponType { Gun = 1, Thrown = 2, ExplosiveLauncher = 4, Melee = 8 };

    enum class BulletCharm {
        None = 0,
        Penetration = 1,
        Bouncy = 2,
        Splitter = 3,
        Power = 4,
        Range = 5,
        Ammo = 6,
        Critical = 7,
        Bleed = 8,
        Fear = 9,
        Fire = 10,
        Frost = 11,
        Nuke = 12,
    };
    static constexpr int kBulletCharmCount = 13;

    // A keyed object the charm's effect needs ("Burn", "Fear Material", ...).
    struct UsefulItemReference {
        std::string Key;
        bw::AssetRef<bw::Template> Object;
        bw::AssetRef<bw::Asset> O;
        void Reflect(bw::FieldVisitor& v);
    };

    int weaponTypes = 0;  // CharmWeaponType bits
    std::string ID;
    std::string CharmName;
    std::string CharmDescription;
    std::string DisplaySprite;  // picture path; no sprite asset type exists yet
    ScriptableWeapon::ItemRarity Rarity = ScriptableWeapon::ItemRarity::Common;
    BulletCharm CharmType = BulletCharm::None;
    bw::AssetRef<bw::Template> CharmPrefab;
    std::vector<UsefulItemReference> UsefulReferences;

    void Reflect(bw::FieldVisitor& v) override;

    int WeaponTypes() const { return weaponTypes; }
    // Every bit of the weapon's type must be among the charm's types.
    bool Fits(int weaponType) const { return (weaponTypes & weaponType) == weaponType; }

    // The first entry with exactly this key; null when none has it.
    bw::Template* GetObjectFromKey(std::string_view key) const;
    bw::Asset* GetOFromKey(std::string_view key) const;

    // The keys the weapons look up for a charm of this kind.
    static std::vector<std::string_view> RequiredKeys(BulletCharm type);

private:
    const UsefulItemReference* Find(std::string_view key) const;
};

}  // namespace Brackwater::GeneralGameplay
