/*
 * Spawns the player for tests of health, armor and animation, leaving each test to choose what
 * surrounds it. The order matters: StartLevel and Wear come before Spawn, since the player takes
 * its maximum health and perks from the armor worn at that time. Without StartLevel the health
 * part removes itself within the first frames.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/ArmorLoadout.h"
#include "game/items/ArmorSave.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Player::test {

// The player template on a floor, in a level scene (a live GameManager) unless told otherwise, with the
// worn armor the case needs.
class PlayerHealthTest : public Brackwater::test::ServicesTest {
protected:
    using Armor = Managers::ArmorInventoryManager;
    using Stat = GeneralGameplay::ArmorStat::Stat;
    using Perk = GeneralGameplay::PremiumArmorStat::Stat;
    using ArmorDef = GeneralGameplay::ScriptableArmor;

    void SetUp() override {
        ServicesTest::SetUp();
        bw::AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
        MakeFloor();
    }

    // Apart from SetUp so that a test that restarts the scene can lay the floor again.
    void MakeFloor() {
        bw::GameObject* floor = bw::GameObject::Create("Floor");
        floor->SetLayer(3);
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->transform()->SetLocalScale({200, 1, 200});
        floor->AddComponent<bw::BoxCollider>();
    }

    void StartLevel() {
        manager = bw::GameObject::Create("GameManager")->AddComponent<Managers::GameManager>();
    }

    // Wears one piece whose stat line adds `amount` (absolute or a fraction) and whose perk is at
    // `perkLevel`.
    void Wear(Stat stat, bool percent, float amount, Perk perk = Perk::None, int perkLevel = 0) {
        // The manager is made with the first piece and then reused. After a scene restart the test
        // has to set armor to null, or this would use a pointer from the old scene.
        if (!armor) armor = bw::GameObject::Create("ArmorInventoryManager")->AddComponent<Armor>();
        auto def = std::make_shared<ArmorDef>();
        def->ID = "piece" + std::to_string(defs_.size());
        def->ArmorName = def->ID;
        // The number of pieces so far picks the type, so a second piece takes another slot instead
        // of replacing the first.
        def->ThisArmorType = static_cast<ArmorDef::ArmorType>(defs_.size());
        def->PremiumArmorStat.ThisStat = perk;
        GeneralGameplay::ArmorStat line;
        line.ThisStat = stat;
        line.IsPercentageChange = percent;
        line.IsStatIncrease = true;
        // Equal lower and upper bounds make the rolled value exactly `amount`.
        line.AllPositiveStatDetailRanges = {{amount, amount}};
        // One entry for each evolution from 0 to 5, all with the same line, so the stat does not
        // depend on the perk level.
        def->AllDetails.resize(6);
        for (auto& detail : def->AllDetails) detail.AllStats = {line};
        defs_.push_back(def);
        bw::AssetRef<ArmorDef> ref;
        ref.SetRaw(def);
        armor->allScriptableArmor.push_back(ref);
        // Perk levels 1, 2 and 3 come with evolutions 3, 4 and 5.
        const int evolution = perkLevel > 0 ? perkLevel + 2 : 0;
        auto* piece = armor->AddArmorAndSave(def.get(), 1, evolution, bw::AnalyticsReason::Other);
        armor->LoadoutEquipped()->SetInventoryInstance(def->ThisArmorType, piece->InstanceID());
    }

    // Runs no frame, so the parts are found here even in a hub. There the health pointer goes
    // stale once the part removes itself.
    void Spawn(bw::Vector3 at = {}) {
        player = bw::Template::Instantiate("templates/player/Player.json", at, bw::Quaternion::Identity());
        ASSERT_NE(player, nullptr);
        health = player->GetComponent<PlayerHealthController>();
        movement = player->GetComponent<PlayerMovementController>();
        anim = player->GetComponent<PlayerAnimationController>();
        ASSERT_NE(health, nullptr);
    }

    // HurtThis takes a signed change of health, so positive damage is negated.
    void Hurt(float damage, bw::Vector3 velocity = {}) {
        health->HurtThis(-damage, player->transform()->Position(), velocity,
                         HealthController::DamageType::Base, false);
    }

    Managers::GameManager* manager = nullptr;
    Armor* armor = nullptr;
    bw::GameObject* player = nullptr;
    PlayerHealthController* health = nullptr;
    PlayerMovementController* movement = nullptr;
    PlayerAnimationController* anim = nullptr;

private:
    // Keeps the definitions alive for the whole test and supplies the counter for IDs and types.
    std::vector<std::shared_ptr<ArmorDef>> defs_;
};

}  // namespace Brackwater::Player::test
