/*
 * Tests the queue of tutorial targets on the player and the guides that show its head: a gold
 * arrow, a white arrow, and a hand for buttons. Most tests use a player assembled in code, queue
 * fake targets, let them report completion, and read the visible guides back as a short text
 * through Shown. Subscriber counts on the targets show whether the queue has let go of them. The
 * arrow tests add frames to watch movement, and the last test repeats the main points with the
 * player template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerTutorialController.h"
#include "game/core/GameManager.h"
#include "game/tutorial/SimpleButtonTutorial.h"
#include "game/tutorial/TutorialActivationTrackingAttacher.h"
#include "game/tutorial/TutorialArrowController.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {
namespace {

using Player::Tutorial::ITutorialTarget;
using Player::Tutorial::PlayerTutorialController;
using Player::Tutorial::SimpleButtonTutorial;
using ArrowType = PlayerTutorialController::ArrowType;

// A world target that completes when told to.
class FakeTarget : public bw::Component, public ITutorialTarget {
public:
    // The queue subscribes here, so the tests read SubscriberCount to see whether an entry still
    // listens.
    bw::Event<ITutorialTarget*> completed;
    // Keeps no record of having completed, so a test can report the same target twice.
    void Complete() { completed.Raise(this); }
    bw::Event<ITutorialTarget*>& OnTutorialCompletedEvent() override { return completed; }
    bw::Transform* TutorialArrowTargetTransform() override { return transform(); }
    // A world target is shown by an arrow, where a button would get the hand.
    bool IsUIElement() const override { return false; }
    bw::Component* TargetComponent() override { return this; }
};

// Builds a player with the bare parts that the tutorial controller needs, so that each guide can
// be inspected directly.
class TutorialQueue : public bw::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player = bw::GameObject::Create("Player");
        // The player stays inactive while it is put together. The controller then wakes at
        // SetActive(true) below, with its arrows, hand and canvas already assigned.
        player->SetActive(false);
        gold = MakeArrow("Gold Arrow");
        white = MakeArrow("White Arrow");
        hand = bw::GameObject::Create("Hand", player->transform());
        canvas = bw::GameObject::Create("Tutorial Canvas", player->transform());
        // A scale other than 1 makes the scaling of hand offsets visible: 75 becomes 150.
        canvas->transform()->SetLocalScale({2, 2, 1});
        backdrop = bw::GameObject::Create("Backdrop", canvas->transform());
        tutorial = player->AddComponent<PlayerTutorialController>();
        tutorial->tutorialArrowControllerGold = gold;
        tutorial->tutorialArrowControllerWhite = white;
        tutorial->uiHandParent = hand;
        tutorial->canvasTransform = canvas;
        tutorial->blackFillParent = backdrop;
        player->SetActive(true);
        Frames(1);
    }

    // Makes an arrow as a child of the player, with a pointer child that can move apart from it.
    // The distance of 2 is how far from the player the arrow stands on the way to its target.
    TutorialArrowController* MakeArrow(const char* name) {
        auto* go = bw::GameObject::Create(name, player->transform());
        auto* arrow = go->AddComponent<TutorialArrowController>();
        arrow->playerVehicleTransform = player->transform();
        arrow->distanceFromPlayer = 2.0f;
        arrow->pointTransform = bw::GameObject::Create("Pointer", go->transform())->transform();
        return arrow;
    }

    // The default place is ten units ahead, too far for the pointer to drop over the target.
    FakeTarget* MakeTarget(const char* name, bw::Vector3 at = {0, 0, 10}) {
        auto* go = bw::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<FakeTarget>();
    }

    // Which guide shows what: "gold:A", "white:B", "hand", or "none".
    std::string Shown() const {
        // Visible guides are joined by spaces, as in "gold:A hand". Comparing with a single name
        // therefore also proves that the other guides are hidden.
        std::string s;
        auto add = [&](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
        // An arrow counts when it is switched on and has a target, so the name can be read without
        // a null check.
        if (gold->gameObject()->ActiveSelf() && gold->Target())
            add("gold:" + gold->Target()->gameObject()->Name());
        if (white->gameObject()->ActiveSelf() && white->Target())
            add("white:" + white->Target()->gameObject()->Name());
        if (hand->ActiveSelf()) add("hand");
        return s.empty() ? "none" : s;
    }

    // Plain pointers into the scene, filled by SetUp. They keep nothing alive, so a test that
    // destroys the player must not use them afterwards.
    bw::GameObject* player = nullptr;
    TutorialArrowController* gold = nullptr;
    TutorialArrowController* white = nullptr;
    bw::GameObject* hand = nullptr;
    bw::GameObject* canvas = nullptr;
    bw::GameObject* backdrop = nullptr;
    PlayerTutorialController* tutorial = nullptr;
};

TEST_F(TutorialQueue, WakesWithItsGuidesHiddenAndTheArrowsDetached) {
    EXPECT_EQ(Shown(), "none");
    // The arrows were made as children of the player, so a null parent shows that the controller
    // detached them on waking.
    EXPECT_EQ(gold->transform()->Parent(), nullptr);
    EXPECT_EQ(white->transform()->Parent(), nullptr);
    EXPECT_FALSE(backdrop->ActiveSelf());
}

TEST_F(TutorialQueue, OnlyTheHeadIsShownAndAnyEntryCanComplete) {
    FakeTarget* a = MakeTarget("A");
    FakeTarget* b = MakeTarget("B");
    FakeTarget* c = MakeTarget("C");
    std::vector<std::string> ran;
    tutorial->EnqueueTutorialTarget(a, [&] { ran.push_back("A"); });
    // The second entry asks for the white arrow while the head uses gold, so a wrongly shown entry
    // would appear in the text from Shown.
    tutorial->EnqueueTutorialTarget(
        b, [&] { ran.push_back("B"); }, {}, PlayerTutorialController::kNoMinY, false, {}, ArrowType::White);
    tutorial->EnqueueTutorialTarget(c, [&] { ran.push_back("C"); });
    EXPECT_EQ(Shown(), "gold:A");  // a new entry never displaces the shown one

    b->Complete();  // not the head: its entry goes, the head stays
    EXPECT_EQ(ran, std::vector<std::string>{"B"});
    EXPECT_EQ(tutorial->Queue().size(), 2u);
    EXPECT_EQ(Shown(), "gold:A");

    a->Complete();
    EXPECT_EQ(Shown(), "gold:C");
    a->Complete();  // a second report finds nothing to do
    // Still two callbacks, in the order of completion and not of queueing.
    EXPECT_EQ(ran, (std::vector<std::string>{"B", "A"}));

    c->Complete();
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(tutorial->CurrentTarget(), nullptr);
    // A subscription left behind would let a finished target call into the queue again.
    for (FakeTarget* t : {a, b, c}) EXPECT_EQ(t->completed.SubscriberCount(), 0u);
}

TEST_F(TutorialQueue, TheArrowTypePicksTheArrow) {
    FakeTarget* a = MakeTarget("A");
    tutorial->EnqueueTutorialTarget(a, {}, {}, PlayerTutorialController::kNoMinY, false, {},
                                    ArrowType::White);
    EXPECT_EQ(Shown(), "white:A");
    // Empties the queue, so that the next entry becomes the head and is shown at once.
    tutorial->ForceClearTutorial(a);
    // The cast makes a value that is neither gold nor white.
    tutorial->EnqueueTutorialTarget(a, {}, {}, PlayerTutorialController::kNoMinY, false, {},
                                    static_cast<ArrowType>(7));
    EXPECT_EQ(Shown(), "none");  // an unknown type hides the hand and leaves the arrows alone
}

// Each entry subscribes on its own, yet a single report finishes them both. The walk goes from the
// back of the queue, which gives the order 2, 1 and leaves B as the head.
TEST_F(TutorialQueue, ATargetQueuedTwiceRunsBothCallbacksLastAddedFirst) {
    FakeTarget* a = MakeTarget("A");
    FakeTarget* b = MakeTarget("B");
    std::vector<int> ran;
    tutorial->EnqueueTutorialTarget(a, [&] { ran.push_back(1); });
    tutorial->EnqueueTutorialTarget(b);
    tutorial->EnqueueTutorialTarget(a, [&] { ran.push_back(2); });
    EXPECT_EQ(a->completed.SubscriberCount(), 2u);
    a->Complete();
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
    ASSERT_EQ(tutorial->Queue().size(), 1u);
    EXPECT_EQ(Shown(), "gold:B");
}

// The newest entry's callback runs first and clears the whole queue while the walk over it is
// still under way. The walk must notice this and stop, without touching entries that are gone.
TEST_F(TutorialQueue, ACallbackThatClearsTheQueueEndsTheWalk) {
    FakeTarget* a = MakeTarget("A");
    FakeTarget* b = MakeTarget("B");
    int ran = 0;
    tutorial->EnqueueTutorialTarget(a, [&] { ++ran; });
    tutorial->EnqueueTutorialTarget(b);
    tutorial->EnqueueTutorialTarget(a, [&] {
        ++ran;
        tutorial->ForceClearTutorial(nullptr);
    });
    // Captures the log from here on, so the error count at the end covers the walk.
    bw::LogCapture log;
    a->Complete();
    EXPECT_EQ(ran, 1);  // the earlier entry was cleared with the rest
    EXPECT_TRUE(tutorial->Queue().empty());
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(b->completed.SubscriberCount(), 0u);
    EXPECT_EQ(bw::Log::ErrorCount(), 0);
}

// Clearing drops an entry and its subscription silently, so the later report from a reaches
// nobody. Finishing b by force does run its callback, which accounts for the single run.
TEST_F(TutorialQueue, ClearingRunsNoCallbacks) {
    FakeTarget* a = MakeTarget("A");
    FakeTarget* b = MakeTarget("B");
    int ran = 0;
    tutorial->EnqueueTutorialTarget(a, [&] { ++ran; });
    tutorial->EnqueueTutorialTarget(b, [&] { ++ran; });
    tutorial->ForceClearTutorial(a);
    EXPECT_EQ(Shown(), "gold:B");
    EXPECT_EQ(a->completed.SubscriberCount(), 0u);
    a->Complete();
    tutorial->ForceFinishTutorial(b);  // as if b reported
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Shown(), "none");
}

TEST_F(TutorialQueue, TheDeathOfThePlayerEmptiesTheQueueAndEndsEverySubscription) {
    FakeTarget* a = MakeTarget("A");
    FakeTarget* b = MakeTarget("B");
    int ran = 0;
    tutorial->EnqueueTutorialTarget(a, [&] { ++ran; });
    tutorial->EnqueueTutorialTarget(b, [&] { ++ran; });
    // Empties the queue as a death would, while the player object still exists.
    tutorial->DeactivateAll();
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(tutorial->Queue().empty());
    EXPECT_EQ(a->completed.SubscriberCount(), 0u);
    EXPECT_EQ(b->completed.SubscriberCount(), 0u);

    // The player object goes; targets that outlive it report into nothing.
    tutorial->EnqueueTutorialTarget(a, [&] { ++ran; });
    // Destruction needs the next frame to take effect, and by then the subscription must have
    // ended.
    bw::Object::Destroy(player);
    Frames(1);
    EXPECT_EQ(a->completed.SubscriberCount(), 0u);
    a->Complete();
    // Neither clearing nor destruction may count as completing a target.
    EXPECT_EQ(ran, 0);
}

TEST_F(TutorialQueue, AUiButtonPutFirstShowsTheHandAtItsScaledOffset) {
    FakeTarget* a = MakeTarget("A");
    tutorial->EnqueueTutorialTarget(a);
    auto* buttonObject = bw::GameObject::Create("Equip Button");
    buttonObject->transform()->SetPosition({300, 400, 0});
    auto* button = buttonObject->AddComponent<SimpleButtonTutorial>();
    // The offset is multiplied by the canvas scale at the moment of queueing: (75, 50) times 2 is
    // (150, 100).
    auto entry = tutorial->EnqueueTutorialTarget(button, {}, bw::Vector3(75, 50, 0));
    canvas->transform()->SetLocalScale({3, 3, 1});  // later changes do not move queued entries
    EXPECT_EQ(entry->Offset(), bw::Vector3(150, 100, 0));
    EXPECT_EQ(Shown(), "gold:A");

    // Moves the newest entry to the front, and the arrow of the entry it displaces is hidden.
    tutorial->ForceLastAddedTutorial();
    EXPECT_EQ(Shown(), "hand");
    Frames(1);
    // The button's place plus the scaled offset: 300 + 150 = 450 and 400 + 100 = 500.
    EXPECT_EQ(hand->transform()->Position(), bw::Vector3(450, 500, 0));
    // Without an override the hand's up direction points from its own place to the middle of the
    // screen, so a dot product of 1 means that they agree.
    const bw::Vector3 towardCentre =
        (bw::Vector3(bw::Screen::Width() * 0.5f, bw::Screen::Height() * 0.5f, 0) - bw::Vector3(450, 500, 0))
            .Normalized();
    EXPECT_NEAR(bw::Vector3::Dot(hand->transform()->Up(), towardCentre), 1.0f, 1e-4f);

    button->OnAdditionalCallback(false);  // only a true status completes
    EXPECT_EQ(Shown(), "hand");
    button->OnAdditionalCallback(true);
    EXPECT_EQ(Shown(), "gold:A");  // the pre-empted entry is shown again
}

// The given vector (-1, 1) replaces the direction to the middle of the screen. The entry also asks
// for the backdrop, which goes to (10, 20, 0) exactly as given, with no canvas scaling, and takes
// 0.6 as its scale on all three axes.
TEST_F(TutorialQueue, AnOverridePointVectorTurnsTheHand) {
    auto* buttonObject = bw::GameObject::Create("Upgrade Button");
    auto* button = buttonObject->AddComponent<SimpleButtonTutorial>();
    tutorial->EnqueueTutorialTarget(button, {}, bw::Vector3(-125, 25, 0), PlayerTutorialController::kNoMinY,
                                    true, bw::Vector3(10, 20, 0), ArrowType::Gold, 0.6f, bw::Vector2(-1, 1));
    Frames(1);
    EXPECT_NEAR(bw::Vector3::Dot(hand->transform()->Up(), bw::Vector3(-1, 1, 0).Normalized()), 1.0f, 1e-4f);
    EXPECT_TRUE(backdrop->ActiveSelf());
    EXPECT_EQ(backdrop->transform()->Position(), bw::Vector3(10, 20, 0));
    EXPECT_EQ(backdrop->transform()->LocalScale(), bw::Vector3(0.6f, 0.6f, 0.6f));
    // With no argument the call counts as a completion, and the backdrop goes away with its entry.
    button->OnAdditionalCallback();
    EXPECT_FALSE(backdrop->ActiveSelf());
}

TEST_F(TutorialQueue, TheGuideHidesWithItsTargetAndReturnsWithIt) {
    auto* parent = bw::GameObject::Create("Station");
    FakeTarget* a = MakeTarget("A");
    // Hiding the parent hides the target without changing the target's own active flag, so the
    // guide has to follow the whole chain of parents.
    a->transform()->SetParent(parent->transform());
    tutorial->EnqueueTutorialTarget(a);
    EXPECT_EQ(Shown(), "gold:A");
    parent->SetActive(false);
    // Read without letting a frame pass, so hiding and returning must both act at once.
    EXPECT_EQ(Shown(), "none");
    parent->SetActive(true);
    EXPECT_EQ(Shown(), "gold:A");

    // A destroyed target takes the tracker with it, and its entry goes so the next one can show.
    FakeTarget* b = MakeTarget("B");
    tutorial->EnqueueTutorialTarget(b);
    // The target goes with its parent and never reports completion, so the queue must drop the
    // entry by itself.
    bw::Object::Destroy(parent);
    Frames(2);
    ASSERT_EQ(tutorial->Queue().size(), 1u);
    EXPECT_EQ(Shown(), "gold:B");
}

// One distance to the target, and whether the pointer should leave the arrow at that distance.
struct PointerCase {
    const char* name;
    float distance;
    bool dropsOverTarget;
};
// The test framework finds this by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs on the same hand-built player, once for each pointer case.
class TutorialArrow : public TutorialQueue, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(TutorialArrow, ThePointerDropsOverANearTargetOnly) {
    const PointerCase& c = GetParam();
    FakeTarget* a = MakeTarget("A", {c.distance, 0, 0});
    gold->distanceFromPlayer = 0.0f;  // the arrow stays on the player
    gold->targetAboveY = 1.0f;
    tutorial->EnqueueTutorialTarget(a);
    // With no distance from the player, the arrow stands at the origin and merely turns towards
    // the target on the x axis.
    EXPECT_EQ(gold->transform()->Position(), bw::Vector3(0, 0, 0));
    EXPECT_NEAR(bw::Vector3::Dot(gold->transform()->Forward(), bw::Vector3(1, 0, 0)), 1.0f, 1e-4f);
    // The pointer travels over several frames, so it gets time to arrive.
    Frames(120);
    const bw::Vector3 pointer = gold->pointTransform->Position();
    if (c.dropsOverTarget) {
        // The pointer hangs targetAboveY over the target and faces straight down: the near case
        // ends at (2.9, 1, 0).
        EXPECT_NEAR((pointer - bw::Vector3(c.distance, 1, 0)).Magnitude(), 0.0f, 1e-2f);
        EXPECT_NEAR(bw::Vector3::Dot(gold->pointTransform->Forward(), bw::Vector3::Down()), 1.0f, 1e-3f);
    } else {
        // Out of range, the pointer rests at the arrow's own origin.
        EXPECT_NEAR(gold->pointTransform->LocalPosition().Magnitude(), 0.0f, 1e-3f);
    }
}

// The cases at 2.9 and 3.0 fix the limit: a target exactly three units away is no longer near. The
// last argument names each test after its case, so names must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialArrow,
                         ::testing::Values(PointerCase{"Near", 2.9f, true},
                                           PointerCase{"AtThree", 3.0f, false},
                                           PointerCase{"Far", 8.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialQueue, TheArrowStaysNearThePlayerAboveItsLowestHeight) {
    FakeTarget* a = MakeTarget("A", {0, 0, 10});
    // The fourth argument is the lowest height for the arrow. The player and the target are both
    // at height 0, so the arrow is lifted to 1.5.
    tutorial->EnqueueTutorialTarget(a, {}, {}, 1.5f);
    // Two units from the player towards the target at z = 10, reached at once without easing.
    EXPECT_EQ(gold->transform()->Position(), bw::Vector3(0, 1.5f, 2));
    player->transform()->SetPosition({4, 0, 0});
    Frames(120);
    const bw::Vector3 p = gold->transform()->Position();
    // Measured on the ground plane, since the lift of 1.5 would otherwise add to the distance of
    // 2.
    EXPECT_NEAR((bw::Vector3(p.x, 0, p.z) - bw::Vector3(4, 0, 0)).Magnitude(), 2.0f, 1e-2f);
    EXPECT_NEAR(p.y, 1.5f, 1e-4f);
}

// The player template in a level: its guides come with it, and its death empties the queue.
class PlayerTutorial : public ServicesTest {};

TEST_F(PlayerTutorial, TheTemplatesGuidesAreDetachedAndDieWithThePlayer) {
    // Must come before the template is loaded, because its path is relative to this root.
    bw::AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
    bw::GameObject::Create("Game Manager")->AddComponent<Managers::GameManager>();
    auto* ground = bw::GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->transform()->SetLocalScale({40, 1, 40});
    ground->AddComponent<bw::BoxCollider>();
    bw::GameObject* player = bw::Template::Instantiate("templates/player/Player.json", {}, bw::Quaternion());
    ASSERT_NE(player, nullptr);
    Frames(2);
    auto* tutorial = Player::PlayerController::Instance()->PlayerTutorialController();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->tutorialArrowControllerGold.Get(), nullptr);
    ASSERT_NE(tutorial->uiHandParent.Get(), nullptr);
    // References turn false when their objects are destroyed, which is what the end of the test
    // checks. The arrow and the canvas have no parent by then, so they would not go with the
    // player on their own.
    const bw::Ref<bw::GameObject> goldArrow = tutorial->tutorialArrowControllerGold->gameObject();
    const bw::Ref<bw::GameObject> canvas = tutorial->canvasTransform;
    EXPECT_EQ(goldArrow->transform()->Parent(), nullptr);
    EXPECT_EQ(canvas->transform()->Parent(), nullptr);
    EXPECT_FALSE(tutorial->uiHandParent->ActiveSelf());

    auto* go = bw::GameObject::Create("A");
    go->transform()->SetPosition({0, 0, 8});
    FakeTarget* a = go->AddComponent<FakeTarget>();
    tutorial->EnqueueTutorialTarget(a);
    EXPECT_TRUE(goldArrow->ActiveSelf());
    Frames(150);  // past the spawn protection
    // The target lies straight ahead on z, so the arrow's z is its whole distance from a player
    // standing near the origin.
    EXPECT_NEAR(goldArrow->transform()->Position().z,
                tutorial->tutorialArrowControllerGold->distanceFromPlayer, 0.05f);

    auto* health = player->GetComponent<Player::PlayerHealthController>();
    ASSERT_NE(health, nullptr);
    Frames(100);  // past the 2 s of protection every spawn gets
    health->SetMaxHealth(100);
    // Damage is a negative amount, here far beyond the maximum health of 100.
    health->HurtThis(-1e6f, {}, {}, HealthController::DamageType::Base, false);
    EXPECT_TRUE(tutorial->Queue().empty());
    EXPECT_EQ(a->completed.SubscriberCount(), 0u);
    Frames(1);
    EXPECT_FALSE(goldArrow);
    EXPECT_FALSE(canvas);
    // The target outlives the player and reports once more, which must reach nothing.
    a->Complete();
}

}  // namespace
}  // namespace Brackwater::test
