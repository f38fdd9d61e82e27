/*
 * Boots the first level with its HUD open, feeds pointer events through the input queue and
 * watches the game state. A press on a weapon slot must leave the level in PreGame; a press on
 * open floor starts it only when no movement blocker is set. The frames between the steps matter,
 * since queued events and blocker changes are checked only after a frame has run.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFrameBridge.h"
#include "engine/ui/UISystem.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerMovementController.h"
#include "game/core/UICanvasManager.h"
#include "game/screens/hud/InGameUICanvasController.h"
#include "game/screens/hud/WeaponSlot.h"
#include "tests/game/core/LevelBootFixture.h"

namespace Brackwater::test {
namespace {

using Managers::GameManager;
using State = GameManager::GameState;

// The first level waiting in PreGame with its HUD open: a finger going down starts it only away from the
// HUD's buttons and only while the player may move.
class TapToStart : public LevelBootTest {
protected:
    void SetUp() override {
        LevelBootTest::SetUp();
        // The pointer reaches the game and the screens as in the app's frame.
        hooks.push_back(bw::Input::AttachToFrame());
        for (auto& h : bw::UIFrameBridge::Attach()) hooks.push_back(std::move(h));
        bw::Prefs::SetInt("DoneTutorial", 1);
        gm = BootIntoLevel();
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(gm->CurrentGameState(), State::PreGame);
        // Subscribed once the level has reached PreGame, so `raised` holds only changes that come
        // after the boot.
        states = gm->OnGameStateChanged.Subscribe([this](State s) { raised.push_back(s); });
        auto* hud = UI::UICanvasManager::Instance()->GetCanvasOfType<UI::InGameUICanvasController>();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->gameObject()->ActiveInHierarchy());
        ASSERT_FALSE(hud->weaponSlots.empty());
        Frames(2);  // laid out
        button = CentreOf(*hud->weaponSlots[0]->gameObject()->GetComponent<bw::RectTransform>());
    }
    static bw::Vector2 CentreOf(const bw::RectTransform& rt) {
        std::array<bw::Vector2, 4> corners;
        // ASSERT macros work only in functions that return void, so this helper, which returns a
        // value, reports with EXPECT.
        const bw::Canvas* canvas = rt.gameObject()->GetComponentInParent<bw::Canvas>();
        EXPECT_TRUE(canvas && bw::UISystem::ScreenCorners(rt, *canvas, corners));
        // Corners 0 and 2 lie opposite each other, so their mean is the centre, also for a rotated
        // rectangle.
        return (corners[0] + corners[2]) * 0.5f;
    }
    void Down(bw::Vector2 at) {
        bw::Input::Queue({bw::PointerEvent::Kind::Down, 0, at});
        Frames(1);
    }
    void Up(bw::Vector2 at) {
        bw::Input::Queue({bw::PointerEvent::Kind::Up, 0, at});
        Frames(1);
    }

    std::vector<bw::Subscription> hooks;
    GameManager* gm = nullptr;
    bw::Vector2 button;
    bw::Subscription states;
    std::vector<State> raised;
};

TEST_F(TapToStart, AFingerOnAHudButtonDoesNotStartTheLevel) {
    Down(button);
    EXPECT_EQ(gm->CurrentGameState(), State::PreGame);
    EXPECT_TRUE(raised.empty());
}

TEST_F(TapToStart, ABlockedPlayerWaitsAndAFreeOneStarts) {
    // The middle of the floor, clear of every button.
    const bw::Vector2 open{static_cast<float>(bw::Screen::Width()) * 0.5f,
                           static_cast<float>(bw::Screen::Height()) * 0.55f};
    auto* movement = Player::PlayerController::Instance()->PlayerMovementController();
    ASSERT_NE(movement, nullptr);
    int blocker = 0;
    // The address serves as the blocker's key: the same pointer has to be passed again to remove
    // it.
    movement->AddMovementBlocker(&blocker, false);
    Frames(1);
    ASSERT_FALSE(movement->CanMove());
    Down(open);
    // The finger is lifted so that the next Down is a new press and not one held since the player
    // was blocked.
    Up(open);
    EXPECT_EQ(gm->CurrentGameState(), State::PreGame);
    EXPECT_TRUE(raised.empty());

    movement->RemoveMovementBlocker(&blocker);
    Frames(1);
    // No Up follows: the press alone has to start the level, and the state must be raised exactly
    // once.
    Down(open);
    EXPECT_EQ(gm->CurrentGameState(), State::InGame);
    EXPECT_EQ(raised, std::vector<State>{State::InGame});
}

}  // namespace
}  // namespace Brackwater::test
