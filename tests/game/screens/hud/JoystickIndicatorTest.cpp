/*
 * Feeds touch events from a player input to the on-screen joystick and checks where its ring and
 * knob go and when they show. Two switches matter here: the root is active while the indicator has
 * a usable player, and the background inside it only while a touch is held and the setting allows
 * it. Most tests use a small indicator built in SetUp; the last one replaces it with the real
 * canvas template.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/player/PlayerInputController.h"
#include "game/combat/player/PlayerMovementController.h"
#include "game/screens/hud/PlayerMovementIndicatorCanvas.h"
#include "tests/support/EngineFixture.h"

namespace Brackwater::test {
namespace {

using UI::PlayerMovementIndicatorCanvas;

class JoystickIndicatorTest : public bw::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bw::GameObject* go = bw::GameObject::Create("Indicator");
        go->SetActive(false);
        indicator = go->AddComponent<PlayerMovementIndicatorCanvas>();
        root = bw::GameObject::Create("Root", go->transform());
        bw::GameObject* bg = bw::GameObject::Create("Background", root->transform());
        // The knob is a child of the ring, so its local position is its offset from the ring's
        // centre.
        bw::GameObject* knob = bw::GameObject::Create("Knob", bg->transform());
        indicator->rootTransform = root;
        indicator->backgroundTransform = bg->transform();
        indicator->moverTransform = knob->transform();
        // The indicator goes live before the player exists. The player's input then has one frame
        // to attach itself, which the first test asserts.
        go->SetActive(true);

        bw::GameObject* p = bw::GameObject::Create("Player");
        p->SetActive(false);
        p->AddComponent<bw::Rigidbody>();
        movement = p->AddComponent<Player::PlayerMovementController>();
        input = p->AddComponent<Player::PlayerInputController>();
        p->SetActive(true);
        Frames(1);
    }
    bool BackgroundShown() { return indicator->backgroundTransform->gameObject()->ActiveSelf(); }

    PlayerMovementIndicatorCanvas* indicator = nullptr;
    bw::GameObject* root = nullptr;
    Player::PlayerMovementController* movement = nullptr;
    Player::PlayerInputController* input = nullptr;
};

TEST_F(JoystickIndicatorTest, TheKnobFollowsTheDragWithinItsRadius) {
    ASSERT_EQ(indicator->CurrentPlayerInput(), input);
    EXPECT_TRUE(root->ActiveSelf());
    input->OnMouseDown.Raise({200, 300});
    EXPECT_TRUE(BackgroundShown());
    EXPECT_FLOAT_EQ(indicator->backgroundTransform->Position().x, 200.0f);
    // Still inside the radius, so the knob follows the finger exactly: 355 - 300 = 55.
    input->OnMouseHeld.Raise({200, 355});
    EXPECT_NEAR(indicator->moverTransform->LocalPosition().y, 55.0f, 1e-4f);
    // The finger is 300 to the right of where the touch began, but the knob stops at the radius of
    // 110 and keeps the direction.
    input->OnMouseHeld.Raise({500, 300});
    EXPECT_NEAR(indicator->moverTransform->LocalPosition().x, 110.0f, 1e-4f);
    EXPECT_NEAR(indicator->moverTransform->LocalPosition().y, 0.0f, 1e-4f);
    input->OnMouseUp.Raise();
    EXPECT_FALSE(BackgroundShown());
}

TEST_F(JoystickIndicatorTest, WithTheSettingOffATouchMovesTheRingButShowsNothing) {
    // The setting hides the ring but doesn't stop the tracking: the position still follows the
    // touch, and a new touch shows the ring once the setting is back on.
    indicator->MovementStatusChanged(false);
    input->OnMouseDown.Raise({50, 60});
    EXPECT_FALSE(BackgroundShown());
    EXPECT_FLOAT_EQ(indicator->backgroundTransform->Position().x, 50.0f);
    input->OnMouseUp.Raise();
    indicator->MovementStatusChanged(true);
    input->OnMouseDown.Raise({70, 60});
    EXPECT_TRUE(BackgroundShown());
}

TEST_F(JoystickIndicatorTest, AnInputSwitchedOffMidDragTakesTheRingAway) {
    input->OnMouseDown.Raise({200, 300});
    ASSERT_TRUE(BackgroundShown());
    input->SetEnabled(false);  // the exit hole's capture
    // No mouse-up was raised, so switching the input off has to end the drag by itself.
    EXPECT_FALSE(BackgroundShown());
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(JoystickIndicatorTest, HiddenWhileThePlayerCannotMove) {
    bw::GameObject* owner = bw::GameObject::Create("owner");
    // Blockers are tied to an owner, so the same object has to be passed to lift the block again.
    movement->AddMovementBlocker(owner, false);
    EXPECT_FALSE(root->ActiveSelf());
    movement->RemoveMovementBlocker(owner);
    EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(JoystickIndicatorTest, ADetachForAnotherInputIsIgnoredAndADeadPlayerLetsGo) {
    bw::GameObject* other = bw::GameObject::Create("Other");
    // Kept inactive so that this input doesn't attach itself to the indicator; it serves only as
    // an argument that doesn't match the attached one.
    other->SetActive(false);
    auto* otherInput = other->AddComponent<Player::PlayerInputController>();
    indicator->Deactivate(otherInput);
    EXPECT_TRUE(root->ActiveSelf());
    bw::Object::DestroyImmediate(input->gameObject());
    Frames(1);
    EXPECT_FALSE(root->ActiveSelf());
    indicator->Deactivate();  // nothing left to unsubscribe from
}

TEST_F(JoystickIndicatorTest, ASecondIndicatorDestroysItselfAndTheFirstStaysAttached) {
    // Created before the second indicator, so that the error logged about the duplicate is
    // captured.
    bw::LogCapture log;
    bw::GameObject* second = bw::GameObject::Create("Indicator 2");
    second->AddComponent<PlayerMovementIndicatorCanvas>();
    Frames(1);
    EXPECT_EQ(PlayerMovementIndicatorCanvas::Instance(), indicator);
    EXPECT_EQ(indicator->CurrentPlayerInput(), input);
    EXPECT_TRUE(
        log.HasError("Instance of this singleton already exists! New: Indicator 2 | Existing: Indicator"));
}

// The real canvas: the ring's box has never been laid out when the first touch places it.
TEST_F(JoystickIndicatorTest, TheFirstTouchPlacesTheRingUnderTheFingerOnTheLaidOutCanvas) {
    // The first indicator has to go before the template is created, or the new one would find an
    // existing instance and destroy itself. The fixture's indicator and root pointers are dead
    // from here on, so the test works through real.
    bw::Object::DestroyImmediate(indicator->gameObject());
    bw::GameObject* canvas = bw::Template::Instantiate("templates/ui/hud/PlayerMovementIndicatorCanvas.json");
    ASSERT_TRUE(canvas);
    Frames(2);
    auto* real = canvas->GetComponent<PlayerMovementIndicatorCanvas>();
    real->AttachToPlayer(input, movement);  // what the input's start does when the canvas is there first
    Frames(1);
    input->OnMouseDown.Raise({360, 300});
    input->OnMouseHeld.Raise({360, 340});
    Frames(1);
    // Both positions are world positions here, so their difference is the knob's offset: 340 - 300
    // = 40 upwards, well inside the radius. The half-unit tolerance leaves room for the canvas
    // layout.
    bw::Vector3 ring = real->backgroundTransform->Position();
    EXPECT_NEAR(ring.x, 360.0f, 0.5f);
    EXPECT_NEAR(ring.y, 300.0f, 0.5f);
    bw::Vector3 knob = real->moverTransform->Position();
    EXPECT_NEAR(knob.x - ring.x, 0.0f, 0.5f);
    EXPECT_NEAR(knob.y - ring.y, 40.0f, 0.5f);
}

}  // namespace
}  // namespace Brackwater::test
