#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerWeaponManagementController.h"
#include "game/core/GameManager.h"
#include "game/core/UICanvasManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/screens/hud/InGameUICanvasController.h"
#include "game/screens/hud/WeaponSlot.h"
#include "tests/game/core/LevelBootFixture.h"

namespace Brackwater {
namespace {

std::string Record(const char* id, int instance) {
    return std::string("{\"<WeaponID>k__BackingField\":\"") + id +
           "\",\"<WeaponLevel>k__BackingField\":8,\"<UpgradeLevel>k__BackingField\":0,"
           "\"<InstanceID>k__BackingField\":" +
           std::to_string(instance) +
           ",\"<KillCount>k__BackingField\":0,\"<EvolutionLevel>k__BackingField\":0,"
           "\"<MergeLevel>k__BackingField\":0,\"<CharmID>k__BackingField\":\"\","
           "\"<HasClearedNewFlag>k__BackingField\":true,\"<AdditionalBaselineDamage>k__BackingField\":0.0}";
}

class WeaponSlotLook : public test::LevelBootTest {
protected:
    // The level's real HUD with a belt of a pistol and a shotgun.
    UI::InGameUICanvasController* BootWithTwoGuns() {
        using Inventory = Managers::WeaponInventoryManager;
        bw::Prefs::SetInt("DoneTutorial", 1);
        bw::Prefs::SetString(Inventory::kWeaponsKey,
                             Record("pistol_epic", 0) + "|" + Record("shotgun_epic", 1));
        bw::Prefs::SetString(Inventory::kLoadoutsKey,
                             "{\"weaponInstanceIDs\":[0,1,-1,-1]}|{\"weaponInstanceIDs\":[-1,-1,-1,-1]}|"
                             "{\"weaponInstanceIDs\":[-1,-1,-1,-1]}|{\"weaponInstanceIDs\":[-1,-1,-1,-1]}");
        bw::Prefs::SetInt(Inventory::kInstanceIdKey, 2);
        bw::Prefs::SetInt(Inventory::kDefaultWeaponKey, 1);
        if (!BootIntoLevel()) return nullptr;
        return UI::UICanvasManager::Instance()->GetCanvasOfType<UI::InGameUICanvasController>();
    }
    static float BodyScale(UI::WeaponSlot* slot) {
        bw::Transform* body = slot->transform()->Find("Body");
        return body ? body->LocalScale().x : 0.0f;
    }
};

// The held weapon's button is the one whose animator is "Active", and it stands out from the others;
// every bound button shows its weapon's icon.
TEST_F(WeaponSlotLook, TheHeldButtonIsMarkedAndEveryButtonShowsItsWeapon) {
    UI::InGameUICanvasController* hud = BootWithTwoGuns();
    ASSERT_NE(hud, nullptr);
    auto* belt = Player::PlayerController::Instance()->PlayerWeaponManagementController();
    ASSERT_NE(belt->Weapon(1), nullptr);
    UI::WeaponSlot* first = hud->weaponSlots[0].Get();
    UI::WeaponSlot* second = hud->weaponSlots[1].Get();
    ASSERT_EQ(second->CurrentWeapon(), belt->Weapon(1));
    for (UI::WeaponSlot* slot : {first, second}) {
        ASSERT_NE(slot->anim.Get(), nullptr);
        bw::Image* icon = slot->weaponDisplayImage.Get();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->Enabled());
        EXPECT_NE(icon->GetSprite(), nullptr);
    }

    for (UI::WeaponSlot* held : {second, first}) {
        UI::WeaponSlot* other = held == first ? second : first;
        belt->TrySelectWeapon(held->CurrentWeapon());
        Frames(30);
        ASSERT_TRUE(held->CurrentWeapon()->Active());
        EXPECT_TRUE(held->anim->GetBool("Active"));
        EXPECT_FALSE(other->anim->GetBool("Active"));
        EXPECT_GT(BodyScale(held), BodyScale(other) + 0.05f);
    }
}

}  // namespace
}  // namespace Brackwater
