/*
 * Checks how presses and drags become heading, speed and stops, and how a single player stays
 * registered. Events are queued through the fixture and take effect on the next frame, so a press
 * and the drag after it are given separate frames where the start point matters. Results are read
 * from the movement part's target, which reacts at once, or from the body after it has had time to
 * speed up or stop.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/combat/player/PlayerFixture.h"

namespace Brackwater::Player::test {
namespace {

using bw::Vector2;
using bw::Vector3;

// One drag: where the finger goes down, where it is held, and where the stick must then point.
struct DragCase {
    const char* name;
    Vector2 down;
    Vector2 held;
    Vector3 heading;  // normalised
    float fraction;
    // False when the press starts over UI: the drag then neither counts as a press nor moves the
    // player.
    bool dragging;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickTest : public PlayerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickTest, DragGivesHeadingAndSpeedFraction) {
    const DragCase& c = GetParam();
    bw::Canvas* canvas = MakeCanvas(0);
    // Lies under (100, 100), where StartOverUI presses, and clear of the other start points.
    ImageBox("panel", canvas->transform(), {-260, -540}, {200, 200});
    int downs = 0;
    // The subscription lasts as long as `sub`, so it has to stay in scope until the checks.
    auto sub = input->OnMouseDown.Subscribe([&](Vector2) { ++downs; });

    // The press gets its own frame, because the point where it lands becomes the centre of the
    // stick.
    Down(c.down);
    Frames(1);
    Move(c.held);
    Frames(1);

    EXPECT_EQ(input->MouseDown(), c.dragging);
    EXPECT_EQ(downs, c.dragging ? 1 : 0);
    EXPECT_NEAR(SpeedFraction(), c.fraction, 1e-4f);
    Vector3 h = Heading();
    // Normalising a drag of zero length would divide by zero, and this check names that failure
    // plainly.
    EXPECT_FALSE(std::isnan(h.x) || std::isnan(h.z));
    EXPECT_NEAR(h.x, c.heading.x, 1e-4f);
    EXPECT_NEAR(h.z, c.heading.z, 1e-4f);
}

// Full speed comes at 110 units from the start point. The diagonal drag of (55, 55) is 77.78 long
// and gives 77.78 / 110 = 0.707, while the drag of 300 is held to 1. Screen y maps to world z, so
// a drag from y 400 to 290 heads towards -z.
INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickTest,
    ::testing::Values(DragCase{"FirstTouchAnywhere", {500, 900}, {610, 900}, {1, 0, 0}, 1.0f, true},
                      DragCase{"FullSpeedAtRadius", {400, 400}, {400, 290}, {0, 0, -1}, 1.0f, true},
                      DragCase{"LongDragClampsToOne", {400, 400}, {100, 400}, {-1, 0, 0}, 1.0f, true},
                      DragCase{
                          "Diagonal", {400, 400}, {455, 455}, {0.70711f, 0, 0.70711f}, 77.78175f / 110, true},
                      // Below 11 units only the speed follows; the heading stays where it was (forward).
                      DragCase{"ShortDragKeepsHeading", {400, 400}, {395, 400}, {0, 0, 1}, 5.0f / 110, true},
                      DragCase{"ZeroLengthDrag", {400, 400}, {400, 400}, {0, 0, 1}, 0.0f, true},
                      DragCase{"StartOverUI", {100, 100}, {300, 100}, {0, 0, 1}, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With mouse input the frame of the press already runs one hold. Touch input differs, as
// TouchDeviceReadsTheFirstFingerOnly shows.
TEST_F(PlayerTest, PressFrameRunsPressAndHold) {
    int held = 0;
    auto sub = input->OnMouseHeld.Subscribe([&](Vector2) { ++held; });
    Down({300, 300});
    Frames(1);
    EXPECT_TRUE(input->MouseDown());
    EXPECT_EQ(held, 1);
    EXPECT_EQ(input->MousePosition().x, 300);
}

TEST_F(PlayerTest, HoldingStillKeepsFullSpeedForTenSeconds) {
    Down({300, 300});
    Frames(1);
    Move({300, 500});
    // No event arrives during these 600 frames, so the hold has to go on from the last known
    // position.
    Frames(600);
    EXPECT_NEAR(SpeedFraction(), 1.0f, 1e-6f);
    EXPECT_NEAR(movement->CurrentMovementSpeed(), 8.0f, 1e-3f);
    EXPECT_NEAR(HorizontalVelocity().z, 8.0f, 0.1f);  // floor friction within the step
    EXPECT_NEAR(HorizontalVelocity().x, 0.0f, 0.05f);
}

TEST_F(PlayerTest, ReleaseDropsTheSpeedTargetInTheSameFrame) {
    Down({300, 300});
    Frames(1);
    Move({410, 300});
    Frames(60);
    int ups = 0;
    auto sub = input->OnMouseUp.Subscribe([&] { ++ups; });
    Up({410, 300});
    Frames(1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(input->MouseDown());
    // Exactly zero in the frame of the release, although the current speed has yet to ease out.
    EXPECT_EQ(movement->MovementSpeedTarget(), 0.0f);
    // The current speed eases out; after a second the player stands.
    Frames(60);
    EXPECT_LT(movement->CurrentMovementSpeed(), 0.01f);
    EXPECT_NEAR(HorizontalVelocity().Magnitude(), 0.0f, 0.02f);
}

TEST_F(PlayerTest, ReleaseAfterAPressOverUIStillStops) {
    bw::Canvas* canvas = MakeCanvas(0);
    ImageBox("panel", canvas->transform(), {-260, -540}, {200, 200});
    // Sets the player moving directly, because a press over UI starts no drag. The release must
    // still be reported and clear this target.
    movement->ChangeHeading({1, 0, 0}, 0.5f);
    int ups = 0;
    auto sub = input->OnMouseUp.Subscribe([&] { ++ups; });
    Down({100, 100});
    Frames(1);
    Up({100, 100});
    Frames(1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(movement->MovementSpeedTarget(), 0.0f);
}

TEST_F(PlayerTest, SecondFingerNeverStealsTheStick) {
    Down({300, 300});
    Frames(1);
    Move({300, 410});
    Frames(1);
    Down({600, 600}, 1);
    Frames(1);
    // If the second finger steered, this drag to the left would turn the heading to -x.
    Move({100, 600}, 1);
    Frames(1);
    Up({100, 600}, 1);
    Frames(1);
    EXPECT_TRUE(input->MouseDown());
    EXPECT_NEAR(Heading().z, 1.0f, 1e-5f);
    EXPECT_NEAR(SpeedFraction(), 1.0f, 1e-5f);
}

TEST_F(PlayerTest, BlockedPlayerKeepsHeadingAndStands) {
    bw::GameObject* owner = bw::GameObject::Create("owner");
    std::vector<bool> statuses;
    auto sub = movement->OnCanMoveStatusChanged.Subscribe([&](bool b) { statuses.push_back(b); });
    // The owner identifies the blocker, and the same object has to be passed to remove it.
    movement->AddMovementBlocker(owner, false);
    Down({300, 300});
    Frames(1);
    Move({410, 300});
    Frames(30);
    EXPECT_FALSE(movement->CanMove());
    EXPECT_TRUE(player->GetComponent<bw::Rigidbody>()->IsKinematic());
    // The finger points to +x, but a blocked player goes on facing +z.
    EXPECT_NEAR(Heading().z, 1.0f, 1e-5f);
    EXPECT_NEAR(player->transform()->Position().x, 0.0f, 1e-4f);
    // The target still follows the stick, so the run resumes at once after the last removal.
    EXPECT_NEAR(SpeedFraction(), 1.0f, 1e-5f);
    movement->RemoveMovementBlocker(owner);
    Move({410, 301});
    Frames(30);
    EXPECT_TRUE(movement->CanMove());
    // At a top speed of 8, half a second covers at most 4 units, so 1 leaves room for speeding up.
    EXPECT_GT(player->transform()->Position().x, 1.0f);
    // One report for each real change: false when the blocker comes, true when it goes, and none
    // in between.
    EXPECT_EQ(statuses, (std::vector<bool>{false, true}));
}

TEST_F(PlayerTest, SecondPlayerLogsAndRemovesItself) {
    bw::LogCapture log;
    bw::Ref<bw::GameObject> second =
        bw::Template::Instantiate("templates/player/Player.json", Vector3(5, 0, 0), bw::Quaternion());
    Frames(1);
    EXPECT_TRUE(log.HasError("Instance of this singleton already exists! New: Player | Existing: Player"));
    EXPECT_EQ(PlayerController::Instance()->gameObject(), player);
    // The whole second object is gone, not just its controller, and the first stays registered.
    EXPECT_EQ(second.Get(), nullptr);
}

TEST_F(PlayerTest, RevivedPlayerRegistersInPlaceOfTheDeadOne) {
    bw::LogCapture log;
    // No frame runs between this and the new spawn, so a destroyed player must not count as an
    // existing one. The fixture's player, movement and input pointers are stale from here on.
    bw::Object::Destroy(player);
    bw::GameObject* revived =
        bw::Template::Instantiate("templates/player/Player.json", Vector3(2, 0, 0), bw::Quaternion());
    Frames(1);
    EXPECT_EQ(log.CountErrors(), 0);
    ASSERT_NE(PlayerController::Instance(), nullptr);
    EXPECT_EQ(PlayerController::Instance()->gameObject(), revived);
    EXPECT_EQ(PlayerInputController::Instance()->gameObject(), revived);
}

// On a phone only touch 0 steers: its first frame only presses, the hold starts the next frame, and a
// cancelled touch stops like a lift.
TEST_F(PlayerTest, TouchDeviceReadsTheFirstFingerOnly) {
    // Set after the fixture has spawned the player; TearDown switches it back.
    PlayerInputController::SetReadsTouches(true);
    int held = 0;
    auto sub = input->OnMouseHeld.Subscribe([&](Vector2) { ++held; });
    Down({300, 300});
    Frames(1);
    EXPECT_TRUE(input->MouseDown());
    EXPECT_EQ(held, 0);
    Move({300, 410});
    // Arrives in the same frame as the first finger's move and must not disturb it.
    Down({600, 900}, 1);
    Frames(1);
    EXPECT_EQ(held, 1);
    EXPECT_NEAR(SpeedFraction(), 1.0f, 1e-5f);
    bw::Input::Queue({bw::PointerEvent::Kind::Cancel, 0, {300, 410}});
    Frames(1);
    EXPECT_FALSE(input->MouseDown());
    EXPECT_EQ(movement->MovementSpeedTarget(), 0.0f);
}

// Without a GameManager the parts for health, targeting, combat and weapons are gone after the
// fixture's two frames, and the controller has to report null for them instead of stale pointers.
TEST_F(PlayerTest, HubPlayerOnlyWalks) {
    auto* hub = PlayerController::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(hub->PlayerMovementController(), nullptr);
    EXPECT_NE(hub->PlayerInputController(), nullptr);
    EXPECT_NE(hub->PlayerAnimationController(), nullptr);
    EXPECT_EQ(hub->PlayerHealthController(), nullptr);
    EXPECT_EQ(hub->PlayerTargetingController(), nullptr);
    EXPECT_EQ(hub->PlayerCombatController(), nullptr);
    EXPECT_EQ(hub->PlayerWeaponManagementController(), nullptr);
}

}  // namespace
}  // namespace Brackwater::Player::test
