/*
 * Checks the weapon buttons of the in-level HUD and the logic the HUD builds on them, using
 * objects made in code instead of a loaded level. Guns are bound to buttons through the HUD or
 * directly, and the tests then raise the guns' ammo events by hand and read the texts, stars and
 * parts that result. The ammo display is also tested alone as a pure calculation. MakeHud returns
 * an inactive HUD, so a test can fill in more fields before switching it on.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/weapons/GunController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/screens/hud/InGameUICanvasController.h"
#include "game/screens/hud/WeaponSlot.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {
namespace {

using UI::InGameUICanvasController;
using UI::WeaponSlot;

// One row of input for the ammo calculation, with the slider and text expected from it; what names
// the row in a failure message.
struct AmmoCase {
    const char* what;
    float current, total;
    bool channeled, charge, discharging;
    float slider;
    const char* text;
};

// A plain gun shows its raw count, the other kinds a percentage. The percentage rounds up, so 1 of
// 3 reads 34%. A charge gun that is building up shows the part already used, 1 - 3/10 = 70%, and
// while discharging the part left, 30%. With a total of zero or less the slider must be 0, not the
// result of a division.
TEST(WeaponSlotAmmo, BarAndTextForEachWeaponKind) {
    const std::vector<AmmoCase> cases = {
        {"plain gun", 7, 12, false, false, false, 7.0f / 12.0f, "7"},
        {"plain, empty", 0, 12, false, false, false, 0, "0"},
        {"channeled", 1, 3, true, false, false, 1.0f / 3.0f, "34%"},
        {"charge gun building up", 3, 10, false, true, false, 0.7f, "70%"},
        {"charge gun discharging", 3, 10, false, true, true, 0.3f, "30%"},
        {"no total at all", 5, 0, false, false, false, 0, "5"},
        {"channeled without a total", 5, 0, true, false, false, 0, "0%"},
        {"negative total", 5, -4, false, true, true, 0, "0%"},
    };
    for (const AmmoCase& c : cases) {
        const WeaponSlot::AmmoView v =
            WeaponSlot::Ammo(c.current, c.total, c.channeled, c.charge, c.discharging);
        EXPECT_NEAR(v.slider, c.slider, 1e-5f) << c.what;
        EXPECT_FALSE(std::isnan(v.slider)) << c.what;
        EXPECT_EQ(v.text, c.text) << c.what;
    }
}

class HudTest : public ServicesTest {
protected:
    // A button with its parts, as the HUD template builds it.
    WeaponSlot* MakeSlot(const std::string& name) {
        bw::GameObject* go = bw::GameObject::Create(name);
        // Kept inactive while the parts are attached, so the button only becomes active with all
        // of its fields set.
        go->SetActive(false);
        auto* slot = go->AddComponent<WeaponSlot>();
        auto part = [&](const char* n) { return bw::GameObject::Create(n, go->transform()); };
        slot->offParent = part("Off");
        slot->onParent = part("On");
        slot->reloadParent = part("Reload");
        slot->weakParent = part("Weak");
        slot->silverStar = part("Silver Star");
        slot->goldStar = part("Gold Star");
        bw::GameObject* text = part("Ammo");
        slot->ammoCount = text->AddComponent<bw::Text>();
        bw::GameObject* reload = part("ReloadText");
        slot->reloadTimer = reload->AddComponent<bw::Text>();
        bw::GameObject* dial = part("Dial");
        slot->reloadSpinDial = dial->AddComponent<bw::Image>();
        bw::GameObject* bar = part("Bar");
        slot->ammoCountSlider = bar->AddComponent<bw::Slider>();
        go->SetActive(true);
        return slot;
    }

    // Ammo is set before a button is bound to the gun, so no button hears of it from here; tests
    // raise OnCurrentAmmoChanged themselves to get the count onto the button.
    Player::GunController* MakeGun(int ammo) {
        auto* gun = bw::GameObject::Create("Gun")->AddComponent<Player::GunController>();
        gun->Ammo = ammo;
        return gun;
    }

    // The buttons are created outside the HUD's own object, so they are already active while the
    // HUD isn't. The bonus button starts hidden, which lets a test see that adding a bonus weapon
    // brings it up. Callers must activate the HUD themselves.
    InGameUICanvasController* MakeHud() {
        bw::GameObject* go = bw::GameObject::Create("HUD");
        go->SetActive(false);
        hud = go->AddComponent<InGameUICanvasController>();
        for (int i = 0; i < 4; ++i) hud->weaponSlots.push_back(MakeSlot("Slot" + std::to_string(i)));
        hud->bonusWeaponSlot = MakeSlot("Bonus");
        hud->bonusWeaponSlot->gameObject()->SetActive(false);
        hud->weakWeaponsReminderParent = bw::GameObject::Create("Reminder", go->transform());
        return hud;
    }

    bool ReminderShown() { return hud->weakWeaponsReminderParent->ActiveSelf(); }

    InGameUICanvasController* hud = nullptr;
};

TEST_F(HudTest, AnEmptyButtonShowsItsOffLookAndIgnoresPresses) {
    WeaponSlot* slot = MakeSlot("Slot");
    EXPECT_TRUE(slot->offParent->ActiveSelf());
    EXPECT_FALSE(slot->onParent->ActiveSelf());
    EXPECT_FALSE(slot->reloadParent->ActiveSelf());
    // No weapon is bound yet, so this press has to pass without effect.
    slot->OnPressed();
    Player::GunController* gun = MakeGun(12);
    // The last argument marks the weapon as weak, which is what turns the weak badge on.
    slot->AttachToWeapon(gun, 0, true);
    EXPECT_TRUE(slot->onParent->ActiveSelf());
    EXPECT_TRUE(slot->weakParent->ActiveSelf());
    gun->OnTotalAmmoChanged.Raise(12);
    gun->OnCurrentAmmoChanged.Raise(12);
    EXPECT_EQ(slot->ammoCount->GetText(), "12");
    // The gun is destroyed while still bound. The button must then report no weapon instead of
    // keeping a stale pointer.
    bw::Object::DestroyImmediate(gun->gameObject());
    EXPECT_EQ(slot->CurrentWeapon(), nullptr);
    slot->OnPressed();  // the weapon is gone: nothing to select
}

TEST_F(HudTest, ReloadShowsOneDecimalAndFillsTheDial) {
    WeaponSlot* slot = MakeSlot("Slot");
    slot->AttachToWeapon(MakeGun(6), 0, false);
    // The second argument is the full reload time, which the dial divides by: 2.26 s left of 3 s
    // reads "2.3" and fills about 0.753.
    slot->ReloadDetailChanged(true, 3.0f);
    EXPECT_TRUE(slot->reloadParent->ActiveSelf());
    slot->ReloadTimerChanged(2.26f);
    EXPECT_EQ(slot->reloadTimer->GetText(), "2.3");
    EXPECT_NEAR(slot->reloadSpinDial->FillAmount(), 2.26f / 3.0f, 1e-5f);
    // The maximum can change in the middle of a reload, without a new start.
    slot->ReloadTimerMaxChanged(4.0f);
    EXPECT_FLOAT_EQ(slot->MaxReloadTimer(), 4.0f);
    slot->ReloadDetailChanged(false, 0);
    EXPECT_FALSE(slot->reloadParent->ActiveSelf());
}

TEST_F(HudTest, TwoWeaponsAndABonusFillTheirOwnButtons) {
    MakeHud();
    hud->gameObject()->SetActive(true);
    std::vector<Player::GunController*> guns = {MakeGun(3), MakeGun(10), MakeGun(20)};
    // The bonus weapon goes in first on purpose: it must not use up an ordinary button, so the gun
    // with 10 still lands on button 0 and the one with 20 on button 1.
    hud->AddBonusWeapon(guns[0]);
    hud->AddWeapon(guns[1], false);
    hud->AddWeapon(guns[2], false);
    for (Player::GunController* g : guns) g->OnCurrentAmmoChanged.Raise(g->Ammo);
    EXPECT_EQ(hud->weaponSlots[0]->ammoCount->GetText(), "10");
    EXPECT_EQ(hud->weaponSlots[1]->ammoCount->GetText(), "20");
    EXPECT_EQ(hud->weaponSlots[2]->CurrentWeapon(), nullptr);
    EXPECT_EQ(hud->weaponSlots[3]->CurrentWeapon(), nullptr);
    EXPECT_TRUE(hud->bonusWeaponSlot->gameObject()->ActiveSelf());
    EXPECT_EQ(hud->bonusWeaponSlot->ammoCount->GetText(), "3");
}

TEST_F(HudTest, AButtonShowsItsWeaponsEvolutionStar) {
    struct Case {
        int evolution;
        bool silver, gold;
    };
    // Goes up through the evolutions and back down on the same button, so a star left on from the
    // previous weapon is caught in both directions.
    const Case cases[] = {
        {0, false, false}, {1, true, false}, {2, false, true}, {1, true, false}, {0, false, false}};
    WeaponSlot* slot = MakeSlot("Slot");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.evolution);
        Player::GunController* gun = MakeGun(5);
        gun->EvolutionNumber = c.evolution;
        slot->AttachToWeapon(gun, 0, false);  // rebinding from the previous case's weapon
        EXPECT_EQ(slot->silverStar->ActiveSelf(), c.silver);
        EXPECT_EQ(slot->goldStar->ActiveSelf(), c.gold);
    }
}

TEST_F(HudTest, TheWeakReminderNeedsThreeQuartersAndComesBackTheSameAfterAReset) {
    MakeHud();
    hud->gameObject()->SetActive(true);
    std::vector<Player::GunController*> guns = {MakeGun(1), MakeGun(2), MakeGun(3), MakeGun(4)};
    // Three weak weapons of four make 0.75, just enough for the reminder; two of four make 0.5,
    // which isn't.
    const std::vector<bool> threeWeak = {true, true, false, true};
    for (std::size_t i = 0; i < 4; ++i) hud->AddWeapon(guns[i], threeWeak[i]);
    EXPECT_TRUE(ReminderShown());
    hud->AddWeapon(MakeGun(5), false);  // no fifth button: ignored
    EXPECT_EQ(hud->WeaponOn(), 4);

    // Clearing must free the buttons and forget the weak count as well. The same four guns then
    // have to give the same answer as in the first round.
    hud->ClearWeapons();
    for (auto& slot : hud->weaponSlots) EXPECT_EQ(slot->CurrentWeapon(), nullptr);
    for (std::size_t i = 0; i < 4; ++i) hud->AddWeapon(guns[i], threeWeak[i]);
    EXPECT_TRUE(ReminderShown());

    hud->ClearWeapons();
    const std::vector<bool> twoWeak = {true, false, false, true};
    for (std::size_t i = 0; i < 4; ++i) hud->AddWeapon(guns[i], twoWeak[i]);
    EXPECT_FALSE(ReminderShown());
    // No weapons at all must not count as weak, while a single weak weapon does bring the reminder
    // up.
    EXPECT_FALSE(InGameUICanvasController::ShowsWeakReminder(0, 0));
    EXPECT_TRUE(InGameUICanvasController::ShowsWeakReminder(1, 1));
}

TEST_F(HudTest, TheLabelNamesWorldAndDayWithAPipPerSubLevel) {
    bw::Prefs::SetInt("DoneTutorial", 1);
    // The stored numbers count from 0 and the label from 1, so world 0 and level 2 read "1-3".
    // Sub-level 1 of three scenes gives one pip behind it, its own and one ahead.
    bw::Prefs::SetInt("SubLevelOnCurrent", 1);
    bw::Prefs::SetInt("WorldOnCurrent", 0);
    bw::Prefs::SetInt("LevelOnCurrent", 2);
    // The counters are cached, so the cache is dropped after the preferences are written;
    // otherwise the label could show values read earlier.
    Managers::GameManager::ResetCachedCounters();
    Managers::SceneLoadManager::GameLevel level;
    for (const char* s : {"a", "b", "c"}) level.AllScenes.push_back({s});
    Managers::SceneLoadManager::SetGameLevelOn(level);
    MakeHud();
    bw::GameObject* go = hud->gameObject();
    hud->levelOnDisplayText = bw::GameObject::Create("Label", go->transform())->AddComponent<bw::Text>();
    hud->subLevelSpawnTransform = bw::GameObject::Create("Pips", go->transform())->transform();
    for (auto [field, name] : {std::pair{&hud->subLevelIndicatorPastPrefab, "Past"},
                               std::pair{&hud->subLevelIndicatorCurrentPrefab, "Current"},
                               std::pair{&hud->subLevelIndicatorFuturePrefab, "Future"}}) {
        bw::GameObject* t = bw::GameObject::Create(name);
        t->SetActive(false);
        *field = t;
    }
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(hud->levelOnDisplayText->GetText(), "世界 1-3");
    std::vector<std::string> pips;
    for (auto& p : hud->Pips()) pips.push_back(p->Name());
    EXPECT_EQ(pips, (std::vector<std::string>{"Past", "Current", "Future"}));
    // The level was set through a static call and would outlive this fixture, so it is cleared for
    // the tests that follow.
    Managers::SceneLoadManager::ResetRunState();
}

}  // namespace
}  // namespace Brackwater::test
