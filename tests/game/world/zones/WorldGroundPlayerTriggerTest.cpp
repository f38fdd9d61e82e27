#include <gtest/gtest.h>

#include <vector>

#include "tests/game/world/zones/ZoneFixture.h"

namespace Brackwater::test {
namespace {

class Zones : public ZoneTest {};

// The player leaves two frames after being placed inside. Eight more frames bring the time since
// the move to 0.2 s, still short of the entry delay, and the last five bring it to 0.3 s, past it.
// No in-zone call may come in between, so `stays` ends at 0.
TEST_F(Zones, WalkingInAndStraightOutGivesOneEnterThenOneExitAfterTheDelay) {
    RecordingZone* zone = MakeZone({0, 0, 0});
    bw::GameObject* player = MakePlayer({6, 0, 0});
    std::vector<bool> status;
    int tutorial = 0;
    auto s1 = zone->OnActivationStatusChanged.Subscribe([&](bool on) { status.push_back(on); });
    auto s2 = zone->OnTutorialCompleted.Subscribe([&](Player::Tutorial::ITutorialTarget* t) {
        EXPECT_EQ(t, zone);
        ++tutorial;
    });
    Step(0.1);
    Place(player, {0, 0, 0});
    Step(0.04);
    EXPECT_EQ(zone->enters, 1);
    EXPECT_FALSE(zone->activeAtEnter);  // the hook runs before the zone counts as active
    EXPECT_TRUE(zone->IsActive());
    EXPECT_TRUE(zone->PlayerInZone());
    EXPECT_EQ(tutorial, 1);
    Place(player, {6, 0, 0});
    Step(0.16);  // the 0.25 s entry delay still runs
    EXPECT_TRUE(zone->IsActive());
    EXPECT_EQ(zone->exits, 0);
    Step(0.1);
    EXPECT_EQ(zone->enters, 1);
    EXPECT_EQ(zone->exits, 1);
    EXPECT_EQ(zone->stays, 0);
    EXPECT_FALSE(zone->IsActive());
    EXPECT_FALSE(zone->PlayerInZone());
    EXPECT_EQ(status, (std::vector<bool>{true, false}));
    EXPECT_EQ(tutorial, 1);
}

// One second is 50 frames, of which the entry delay takes about 13, so more than 30 in-zone calls
// leaves some slack. The tutorial event fires once for the entry and once more with each in-zone
// call, hence 1 + stays.
TEST_F(Zones, StayingReportsEveryFrameAndTheTutorialWithIt) {
    RecordingZone* zone = MakeZone({0, 0, 0});
    MakePlayer({0, 0, 0});
    int tutorial = 0;
    auto s = zone->OnTutorialCompleted.Subscribe([&](Player::Tutorial::ITutorialTarget*) { ++tutorial; });
    Step(1.0);
    EXPECT_EQ(zone->enters, 1);
    EXPECT_GT(zone->stays, 30);
    EXPECT_EQ(tutorial, 1 + zone->stays);
    EXPECT_EQ(zone->exits, 0);
}

TEST_F(Zones, AnEdgeEntryStaysConfirmedWithinTheEnlargedBounds) {
    RecordingZone* zone = MakeZone({0, 0, 0});
    // The capsule (radius 0.4) touches the box's face at x = 1 while its centre stands outside.
    bw::GameObject* player = MakePlayer({1.3f, 0, 0});
    // The capsule reaches x = 1.3 - 0.4 = 0.9, inside the face at 1. The bounds are expected to
    // stretch to the player's centre and then gain 0.125 on both sides: 1.425 at the top, -1.125
    // at the bottom.
    Step(0.1);
    ASSERT_EQ(zone->enters, 1);
    EXPECT_NEAR(zone->UsedBounds().Max().x, 1.3f + 0.125f, 1e-4f);
    EXPECT_NEAR(zone->UsedBounds().Min().x, -1.125f, 1e-4f);
    EXPECT_NEAR(zone->BaseBounds().Max().x, 1.0f, 1e-4f);
    Place(player, {1.42f, 0, 0});  // no longer touching the volume
    // Half a second outlasts the entry delay, so the position has been judged by now: 1.42 lies
    // just within 1.425, while 1.5 further down does not.
    Step(0.5);
    EXPECT_TRUE(zone->IsActive());
    EXPECT_EQ(zone->exits, 0);
    Place(player, {1.5f, 0, 0});
    Step(0.04);
    EXPECT_EQ(zone->exits, 1);
    EXPECT_NEAR(zone->UsedBounds().Max().x, 1.0f, 1e-4f);  // back to the base bounds
}

// The lock is set only after 0.4 s, when the entry delay is over and in-zone calls are running. At
// x = 8 the player is far outside, so only the lock can hold off the exit. Over 25 frames more
// than 20 calls must still arrive.
TEST_F(Zones, ALockedZoneKeepsTheInZoneCallsUntilUnlockedOrSwitchedOff) {
    RecordingZone* zone = MakeZone({0, 0, 0});
    bw::GameObject* player = MakePlayer({0, 0, 0});
    Step(0.4);
    zone->IsLocked = true;
    Place(player, {8, 0, 0});
    const int before = zone->stays;
    Step(0.5);
    EXPECT_GT(zone->stays, before + 20);
    EXPECT_EQ(zone->exits, 0);

    zone->CanBeActivated = false;  // frozen: still active, no hooks
    const int frozen = zone->stays;
    Step(0.2);
    EXPECT_EQ(zone->stays, frozen);
    EXPECT_TRUE(zone->IsActive());

    zone->CanBeActivated = true;
    zone->IsLocked = false;
    // Two frames are enough here: the player has been outside all along, so the exit follows as
    // soon as the zone is both switched on and unlocked.
    Step(0.04);
    EXPECT_EQ(zone->exits, 1);
}

TEST_F(Zones, ASwitchedOffZoneRefusesEntries) {
    RecordingZone* zone = MakeZone({0, 0, 0});
    zone->CanBeActivated = false;
    MakePlayer({0, 0, 0});
    Step(0.3);
    EXPECT_EQ(zone->enters, 0);
    EXPECT_FALSE(zone->IsActive());
}

struct ReentryCase {
    const char* name;
    bool forceAlwaysRecheck;
    bool useTriggerStay;
    float leaveTo;  // 6: out of the volume; 1.45: outside the bounds, the capsule still in the volume
    int enters;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of the struct's raw bytes.
void PrintTo(const ReentryCase& c, std::ostream* os) {
    *os << c.name;
}

class ZoneReentry : public ZoneTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ZoneReentry, AReturnRightAfterAnExitCountsOnlyWhereTheSwitchesAllow) {
    const ReentryCase& c = GetParam();
    RecordingZone* zone = MakeZone({0, 0, 0});
    zone->forceAlwaysRecheckWithoutTimer = c.forceAlwaysRecheck;
    zone->doUseTriggerStay = c.useTriggerStay;
    bw::GameObject* player = MakePlayer({0, 0, 0});
    Step(0.4);
    ASSERT_EQ(zone->enters, 1);
    Place(player, {c.leaveTo, 0, 0});
    // Stops on the very frame the exit shows, after ten frames at most. A fixed wait could use up
    // the exit delay, and the return below would no longer fall within it.
    for (int i = 0; i < 10 && zone->exits == 0; ++i) Step(kDt);
    ASSERT_EQ(zone->exits, 1);
    Place(player, {0, 0, 0});  // back within the 0.1 s exit delay
    // Fifteen frames outlast the exit delay, so an entry that is still missing was refused and is
    // not merely late.
    Step(0.3);
    EXPECT_EQ(zone->enters, c.enters);
}

// The first two cases make the same move and differ only in the forced recheck, as the last two
// differ only in the trigger-stay switch, so each pair pins the effect of one flag. The names
// become part of the test names and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneReentry,
    ::testing::Values(ReentryCase{"ReturnWithinDelayIgnored", false, false, 6.0f, 1},
                      ReentryCase{"ForcedRecheckAcceptsTheReturn", true, false, 6.0f, 2},
                      ReentryCase{"TriggerStayReentersOnceTheDelayRunsOut", false, true, 1.45f, 2},
                      ReentryCase{"AContinuingContactIsNoNewEntry", false, false, 1.45f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Zones, AMovingTriggerCarriesItsBoundsAndAStillOneRereadsThemAtTheNextEntry) {
    RecordingZone* moving = MakeZone({0, 0, 0});
    moving->isMovingTrigger = true;
    // Without the enlargement the plain box decides, so the margin cannot hide bounds that lag
    // behind the ride.
    moving->doExpandBounds = false;
    bw::GameObject* player = MakePlayer({0, 0, 0});
    Step(0.4);
    ASSERT_TRUE(moving->IsActive());
    // The zone and the player ride on together: still inside.
    for (int i = 0; i < 20; ++i) {
        moving->transform()->SetPosition({0.2f * static_cast<float>(i + 1), 0, 0});
        Place(player, {0.2f * static_cast<float>(i + 1), 0, 0});
        Step(kDt);
    }
    EXPECT_EQ(moving->exits, 0);
    EXPECT_NEAR(moving->BaseBounds().center.x, 4.0f, 1e-3f);
    // After 20 moves of 0.2 the box spans x = 3 to 5, which leaves the player at 0 outside.
    Place(player, {0, 0, 0});  // where the zone used to be
    Step(0.04);
    EXPECT_EQ(moving->exits, 1);

    RecordingZone* still = MakeZone({0, 0, 10});
    Place(player, {0, 0, 10});
    Step(0.4);
    Place(player, {0, 0, 20});
    Step(0.3);
    ASSERT_EQ(still->exits, 1);
    still->transform()->SetPosition({5, 0, 10});
    Place(player, {5, 0, 10});
    Step(0.1);
    EXPECT_EQ(still->enters, 2);
    EXPECT_NEAR(still->BaseBounds().center.x, 5.0f, 1e-3f);
    // Waits out the entry delay. Bounds still centred on x = 0 would end at about 1 and throw out
    // the player at 5, adding a second exit.
    Step(0.4);
    EXPECT_EQ(still->exits, 1);
}

TEST_F(Zones, TheLootSphereAndBodiesWithoutAPlayerSetNothingOff) {
    RecordingZone* zone = MakeZone({0, 0, 0});
    // The sphere spans down to x = 4 - 3.5 = 0.5, inside the face at 1, while the capsule ends at
    // 3.6. The crate is left at the origin, in the middle of the zone, and has no
    // PlayerController.
    bw::GameObject* player = MakePlayer({4, 0, 0}, 3.5f);  // its trigger sphere reaches the zone
    auto* crate = bw::GameObject::Create("Crate");
    crate->AddComponent<bw::Rigidbody>()->SetIsKinematic(true);
    crate->AddComponent<bw::BoxCollider>();
    Step(0.3);
    EXPECT_EQ(zone->enters, 0);
    Place(player, {0, 0, 0});
    Step(0.06);
    EXPECT_EQ(zone->enters, 1);
}

TEST_F(Zones, AZoneTracksTheRevivedPlayerNotTheDeadOne) {
    RecordingZone* zone = MakeZone({0, 0, 0});
    bw::GameObject* first = MakePlayer({0, 0, 0});
    Step(0.4);
    ASSERT_TRUE(zone->IsActive());
    bw::Object::Destroy(first);
    Step(0.2);
    // Nobody to judge by: the zone waits.
    EXPECT_TRUE(zone->IsActive());
    EXPECT_EQ(zone->exits, 0);
    bw::GameObject* revived = MakePlayer({9, 0, 0});
    Step(0.1);
    EXPECT_EQ(zone->exits, 1);
    // Lets the exit delay run out, so that the revived player's return counts as a new entry.
    Step(0.2);
    Place(revived, {0, 0, 0});
    Step(0.1);
    EXPECT_EQ(zone->enters, 2);
    EXPECT_EQ(zone->TrackedPlayer(), revived->GetComponent<Player::PlayerController>());
}

}  // namespace
}  // namespace Brackwater::test
