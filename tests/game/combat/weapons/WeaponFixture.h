/*
 * Supplies what the weapon tests share: test doubles for a weapon and a health, and a fixture that
 * builds records, charms, armor, enemies and templates in memory. SetUp creates the reload and
 * zombie managers on top of the services fixture, and the helpers then assemble objects on demand.
 * Records, charms, armors and templates are handed out as raw or shared pointers while the
 * fixture's vectors keep owning them, so a test may hold on to them until it ends. Step ties
 * frames to the fixed physics step, which lets tests count time in steps.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRef.h"
#include "engine/data/DataIssue.h"
#include "engine/data/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/HealthController.h"
#include "game/combat/ReloadManager.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/weapons/GunController.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/ArmorLoadout.h"
#include "game/items/ArmorSave.h"
#include "game/items/ScriptableArmor.h"
#include "game/items/ScriptableCharm.h"
#include "game/items/ScriptableGun.h"
#include "game/items/WeaponSave.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Player::test {

// The player template's own model is not found at wake in this tree; the rigged skin is put on by hand.
inline void EnsurePlayerModel(Brackwater::Player::PlayerController* player) {
    // A null player and a missing animation controller both end here, and so does a player who
    // already has a model, so calling this again does not put on a second skin.
    auto* anim = player ? player->PlayerAnimationController() : nullptr;
    if (!anim || anim->playerGFX()) return;
    anim->SpawnSkinTemplate(
        bw::AssetDatabase::Load<bw::Template>("templates/player/skins/skin_survivor.json").get());
}

// A weapon kind that only counts its shots, so the base behaviour shows without projectiles.
class CountingWeapon : public WeaponController {
public:
    int shots = 0;
    // Grows together with shots: targets[i] is where shot i + 1 was aimed, so back() belongs to
    // the latest shot.
    std::vector<bw::Vector3> targets;
    float reload = 2;
    // Ammunition is limited so that the magazine and reload rules apply to this weapon.
    bool IsUnlimitedAmmo() const override { return false; }
    // No projectile is needed because DoFireWeapon below launches nothing.
    bw::Template* ProjectilePrefab() override { return nullptr; }
    // Reads a plain public field, so a test can choose the reload time directly. With 0.5 the
    // reload record reports a maximum of 0.5 s.
    float ReloadTimer() const override { return reload; }
    void SetReloadTimer(float value) override { reload = value; }
    float BulletSpeed() const override { return 0; }
    // The value is dropped; the speed stays 0.
    void SetBulletSpeed(float) override {}
    void DoFireWeapon(bw::Vector3 target, WeaponController*) override {
        ++shots;
        targets.push_back(target);
    }
};

// A plain health for hits and kills; a dead one stays in place.
class DummyHealth : public HealthController {
public:
    // Counts each pass through DoHurtThis, damage-over-time ticks included: one hit followed by
    // three ticks makes 4.
    int hurts = 0;
    std::vector<DamageType> types;
    void Init(float max) { SetMaxHealth(max); }

protected:
    void DoHurtThis(float, DamageType type, bw::Vector3, bw::Vector3, bool) override {
        ++hurts;
        types.push_back(type);
    }
    // Left empty so that a killed health still exists afterwards and a test can read its values.
    void KillThis(bw::Vector3, bw::Vector3) override {}
    void OnOutsideLevel() override {}
};

// A level's reload manager, an armor inventory that can wear one perk, and weapon records owned here.
class WeaponTest : public Brackwater::test::ServicesTest {
protected:
    using WeaponSave = Managers::WeaponInventoryManager::WeaponSave;
    using Charm = GeneralGameplay::ScriptableCharm;

    void SetUp() override {
        // The base set-up comes first, since the managers below are game objects created in the
        // world it prepares.
        ServicesTest::SetUp();
        reloads = bw::GameObject::Create("ReloadManager")->AddComponent<Managers::ReloadManager>();
        registry = bw::GameObject::Create("ZombieManager")->AddComponent<Managers::ZombieManager>();
    }

    WeaponSave* Record(int level = 1, int upgrade = 0, int evolution = 0, int merge = 0) {
        WeaponSave::Stored stored;
        stored.WeaponID = "test";
        stored.WeaponLevel = level;
        stored.UpgradeLevel = upgrade;
        // The number of records made so far serves as the ID, taken before the new one is added:
        // 0, 1, 2 and so on, unique within a test.
        stored.InstanceID = static_cast<int>(records_.size());
        stored.EvolutionLevel = evolution;
        stored.MergeLevel = merge;
        // Each record sits in its own allocation, so pointers returned earlier stay valid when the
        // vector grows.
        records_.push_back(std::make_unique<WeaponSave>(stored));
        return records_.back().get();
    }

    template <typename Kind>
    Kind* Weapon(const std::string& name = "weapon") {
        // The weapon comes back uninitialised and not in hand. Tests set its fields first and call
        // Initialize themselves, or leave that out to get a display copy.
        auto* w = bw::GameObject::Create(name)->AddComponent<Kind>();
        auto definition = std::make_shared<GeneralGameplay::ScriptableGun>();
        // The same ID that Record writes as WeaponID, so a weapon and its save name the same gun.
        definition->ID = "test";
        definition->Position = GeneralGameplay::ScriptableWeapon::WeaponPosition::Pistol;
        w->thisWeapon.SetRaw(definition);
        return w;
    }

    std::shared_ptr<Charm> MakeCharm(Charm::BulletCharm type) {
        auto charm = std::make_shared<Charm>();
        charm->ID = "charm";
        charm->CharmType = type;
        // Keeps the charm alive when a caller uses only the raw pointer, and lets a test fetch the
        // newest one with charms_.back().
        charms_.push_back(charm);
        return charm;
    }

    // A template made in memory from its JSON node.
    bw::Template* MakeTemplate(const nlohmann::json& node) {
        auto t = std::make_shared<bw::Template>();
        bw::DataIssues issues;
        t->Read(node, issues);
        // The fixture keeps the owning pointer because only a raw one is returned. AddReference
        // later searches this list to find the owner again.
        templates_.push_back(t);
        return t.get();
    }
    // Gives the charm a keyed object.
    void AddReference(Charm& charm, const std::string& key, bw::Template* object) {
        Charm::UsefulItemReference ref;
        ref.Key = key;
        // The reference takes a shared pointer while callers hold a raw one, so the owner is
        // looked up by address. A template that did not come from MakeTemplate matches nothing,
        // and Object then stays unset.
        for (auto& t : templates_)
            if (t.get() == object) ref.Object.SetRaw(t);
        charm.UsefulReferences.push_back(ref);
    }

    // Wears a helm whose perk is at `level` (1..3; the helm's evolution is level + 2).
    void WearPerk(GeneralGameplay::PremiumArmorStat::Stat perk, int level) {
        auto armor = std::make_shared<GeneralGameplay::ScriptableArmor>();
        armor->ID = "helm";
        armor->ArmorName = "helm";
        armor->ThisArmorType = GeneralGameplay::ScriptableArmor::ArmorType::Helm;
        armor->PremiumArmorStat.ThisStat = perk;
        armor->AllDetails.resize(1);
        armors_.push_back(armor);
        auto* m =
            bw::GameObject::Create("ArmorInventoryManager")->AddComponent<Managers::ArmorInventoryManager>();
        bw::AssetRef<GeneralGameplay::ScriptableArmor> ref;
        ref.SetRaw(armor);
        m->allScriptableArmor.push_back(ref);
        // The evolution carries the perk level with an offset of 2: level 1 means evolution 3,
        // level 3 means evolution 5.
        auto* piece = m->AddArmorAndSave(armor.get(), 1, level + 2, bw::AnalyticsReason::Other);
        // The loadout refers to a piece by its instance ID and not by pointer, so the piece has to
        // be added to the inventory before it can be worn.
        m->LoadoutEquipped()->SetInventoryInstance(armor->ThisArmorType, piece->InstanceID());
    }

    // A standing targetable enemy on the enemy layer: kinematic body, capsule, enemy health.
    Zombies::EnemyHealthController* Enemy(bw::Vector3 at, float health = 1000) {
        bw::GameObject* go = bw::GameObject::Create("enemy");
        // The enemy is put together while inactive and switched on at the end, so position, layer,
        // collider and baseHealth are all in place when its components start.
        go->SetActive(false);
        go->SetLayer(7);
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<bw::Rigidbody>();
        // Kinematic and without gravity, the body stays where it was put however long the test
        // runs.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        go->AddComponent<bw::CapsuleCollider>();
        auto* h = go->AddComponent<Zombies::EnemyHealthController>();
        h->baseHealth = health;
        go->AddComponent<Zombies::TargetableEnemyController>();
        go->SetActive(true);
        return h;
    }
    // A bullet template made in memory: kinematic body, trigger sphere, the controller with `fields`.
    bw::Template* BulletTemplate(const nlohmann::json& fields = nlohmann::json::object()) {
        // In nlohmann::json a brace list made up of string-keyed pairs becomes an object and other
        // lists become arrays. That is why "components" comes out as an array of three objects,
        // and why dropping a brace level here would change the structure.
        return MakeTemplate(
            {{"name", "Bullet"},
             {"components",
              {{{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
               {{"type", "SphereCollider"}, {"fields", {{"isTrigger", true}, {"radius", 0.1}}}},
               {{"type", "BulletController"}, {"fields", fields}}}}});
    }

    // One frame of the fixed step, so physics and frames advance together.
    void Step(int n = 1) { Frames(n, bw::Time::FixedDeltaTime()); }

    Managers::ReloadManager* reloads = nullptr;
    Managers::ZombieManager* registry = nullptr;
    // These four lists are the owners behind the pointers given out above, and they last as long
    // as the fixture.
    std::vector<std::unique_ptr<WeaponSave>> records_;
    std::vector<std::shared_ptr<Charm>> charms_;
    std::vector<std::shared_ptr<GeneralGameplay::ScriptableArmor>> armors_;
    std::vector<std::shared_ptr<bw::Template>> templates_;
};

}  // namespace Brackwater::Player::test
