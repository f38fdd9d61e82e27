/*
 * Boots a real level with two guns in the saved inventory and checks how the weapon buttons of the
 * in-game screen look. The fixture writes the saved belt first and boots afterwards, so the level
 * comes up with both guns bound to buttons 0 and 1. The tests then drive the belt or a button, let
 * frames pass, and compare animator flags, scales and on-screen boxes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

// Builds one saved weapon as JSON text, where just the id and the instance number vary. The id
// goes in unescaped, so it must hold no quotes or backslashes. Record("shotgun_epic", 1) gives a
// level 8 weapon whose instance number is 1.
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
        // Saved weapons are joined by a bar, one record each.
        bw::Prefs::SetString(Inventory::kWeaponsKey,
                             Record("pistol_epic", 0) + "|" + Record("shotgun_epic", 1));
        // Four loadouts of four places each, holding instance numbers, with -1 for an empty place.
        // The 0 and 1 must match the numbers given to Record, or the buttons would have no gun to
        // show.
        bw::Prefs::SetString(Inventory::kLoadoutsKey,
                             "{\"weaponInstanceIDs\":[0,1,-1,-1]}|{\"weaponInstanceIDs\":[-1,-1,-1,-1]}|"
                             "{\"weaponInstanceIDs\":[-1,-1,-1,-1]}|{\"weaponInstanceIDs\":[-1,-1,-1,-1]}");
        // One past the highest instance number used in the records above.
        bw::Prefs::SetInt(Inventory::kInstanceIdKey, 2);
        bw::Prefs::SetInt(Inventory::kDefaultWeaponKey, 1);
        // A failed boot gives null, so each test asserts on the result before using it.
        if (!BootIntoLevel()) return nullptr;
        return UI::UICanvasManager::Instance()->GetCanvasOfType<UI::InGameUICanvasController>();
    }
    // The on-screen box of a part of a button, from its corners.
    static bw::Rect Box(UI::WeaponSlot* slot, const char* path) {
        // An empty path stands for the button itself.
        bw::Transform* t = *path ? slot->transform()->Find(path) : slot->transform();
        auto* rt = t ? t->gameObject()->GetComponent<bw::RectTransform>() : nullptr;
        if (!rt) {
            // Fatal assertions cannot be used in a function that returns a value, so a missing
            // part is recorded as a failure and an empty box is returned.
            ADD_FAILURE() << "no part " << path;
            return {};
        }
        const auto c = rt->WorldCorners();
        // Corners 0 and 2 are opposite each other: (10, 20) and (110, 60) give x 10, y 20, width
        // 100, height 40.
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // Shared edges count as inside.
    static bool Inside(const bw::Rect& in, const bw::Rect& out) {
        return in.x >= out.x && in.y >= out.y && in.x + in.width <= out.x + out.width &&
               in.y + in.height <= out.y + out.height;
    }
    // Strict comparisons, so boxes that merely touch do not overlap.
    static bool Overlap(const bw::Rect& a, const bw::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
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
    // Ties button 1 to belt place 1, which the rest of the test relies on.
    ASSERT_EQ(second->CurrentWeapon(), belt->Weapon(1));
    for (UI::WeaponSlot* slot : {first, second}) {
        ASSERT_NE(slot->anim.Get(), nullptr);
        bw::Image* icon = slot->weaponDisplayImage.Get();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->Enabled());
        EXPECT_NE(icon->GetSprite(), nullptr);
    }

    // Each button takes both roles in turn, so the second pass also shows that the mark leaves the
    // button that had it.
    for (UI::WeaponSlot* held : {second, first}) {
        UI::WeaponSlot* other = held == first ? second : first;
        belt->TrySelectWeapon(held->CurrentWeapon());
        // Gives the selection and the scale change time to settle.
        Frames(30);
        ASSERT_TRUE(held->CurrentWeapon()->Active());
        EXPECT_TRUE(held->anim->GetBool("Active"));
        EXPECT_FALSE(other->anim->GetBool("Active"));
        EXPECT_GT(BodyScale(held), BodyScale(other) + 0.05f);
    }
}

// While a button reloads, its dial and seconds stay inside it and clear of the ammo count, and each
// button's ammo bar stays inside its own button.
TEST_F(WeaponSlotLook, TheReloadDialAndTheAmmoBarStayInsideTheirButton) {
    UI::InGameUICanvasController* hud = BootWithTwoGuns();
    ASSERT_NE(hud, nullptr);
    UI::WeaponSlot* slot = hud->weaponSlots[1].Get();
    // Reload state is fed straight to the button, so no shot has to be fired.
    slot->ReloadDetailChanged(true, 2.0f);
    slot->ReloadTimerChanged(1.3f);
    Frames(2);
    const bw::Rect button = Box(slot, "");
    EXPECT_TRUE(Inside(Box(slot, "Body/Reload/Dial"), button));
    EXPECT_FALSE(Overlap(Box(slot, "Body/Reload/Seconds"), Box(slot, "Body/On/Ammo")));
    // Buttons 2 and 3 have no gun in the seeded loadout, yet their bars must fit too.
    for (int i = 0; i < 4; ++i) {
        UI::WeaponSlot* s = hud->weaponSlots[i].Get();
        EXPECT_TRUE(Inside(Box(s, "Body/On/Ammo Bar"), Box(s, ""))) << "button " << i;
    }
}

}  // namespace
}  // namespace Brackwater
