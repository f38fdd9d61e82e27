/*
 * Checks when the player's tutorial guide points at the exit hole and which arrow it uses. The
 * fixture builds a small scene by hand, and each test makes the hole and the player in the order
 * it needs. Opening, blocking or finishing the hole changes the head of the player's tutorial
 * queue, which the tests read through Guided after letting a frame pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerTutorialController.h"
#include "game/core/GameManager.h"
#include "game/items/ScriptableCharm.h"
#include "game/items/ScriptableWeapon.h"
#include "game/world/ExitHole.h"
#include "game/world/pickups/CollectableCharm.h"
#include "game/world/pickups/CollectableWeapon.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {
namespace {

using GeneralGameplay::ExitHole;
using Player::Tutorial::ITutorialTarget;
using Player::Tutorial::PlayerTutorialController;
using Arrow = PlayerTutorialController::ArrowType;

// The shipped player and exit hole on a floor, with the level's manager and enemy registry.
class ExitGuide : public ServicesTest {
protected:
    // The static counters and run state are reset before a manager exists, because they are shared
    // by the whole process and would carry over from an earlier test. The inventory manager gets
    // one frame to itself before the game manager is added.
    void SetUp() override {
        ServicesTest::SetUp();
        Managers::GameManager::ResetCachedCounters();
        Managers::GameManager::ResetRunState();
        bw::Template::Instantiate("templates/weapons/WeaponInventoryManager.json");
        Frames(1);
        bw::GameObject::Create("GameManager")->AddComponent<Managers::GameManager>();
        bw::GameObject::Create("ZombieManager")->AddComponent<Managers::ZombieManager>();
        bw::GameObject* ground = bw::GameObject::Create("Ground");
        ground->SetLayer(3);
        ground->transform()->SetPosition({0, -0.5f, 0});
        // A box one unit high centred at -0.5 has its top at height 0, where the player and the
        // pick-ups are placed.
        ground->AddComponent<bw::BoxCollider>()->SetSize({60, 1, 60});
    }
    // Places the hole 12 units ahead of the player's spawn point, and returns null if the template
    // cannot be made.
    ExitHole* MakeHole() {
        bw::GameObject* go = bw::Template::Instantiate("templates/world/ExitHole.json", {0, 0, 12},
                                                       bw::Quaternion::Identity());
        return go ? go->GetComponent<ExitHole>() : nullptr;
    }
    // Returns the tutorial controller and keeps the player itself in player_ for tests that need
    // its other controllers.
    PlayerTutorialController* MakePlayer() {
        auto* player = bw::Template::Instantiate("templates/player/Player.json", bw::Vector3(),
                                                 bw::Quaternion::Identity())
                           ->GetComponent<Player::PlayerController>();
        player_ = player;
        return player ? player->PlayerTutorialController() : nullptr;
    }
    // The guided target and its arrow; none when nothing is guided.
    static std::pair<ITutorialTarget*, Arrow> Guided(PlayerTutorialController* tutorial) {
        // Gold is also the filler when nothing is guided, so the arrow means something just when
        // the target is not null.
        const auto* head = tutorial ? tutorial->CurrentTarget() : nullptr;
        return {head ? head->Target() : nullptr, head ? head->Type() : Arrow::Gold};
    }
    // Set by MakePlayer and not owned. It is valid until the scene is torn down, and the next
    // MakePlayer replaces it.
    Player::PlayerController* player_ = nullptr;
};

// The hole opens while there is no player to be told, so the guide has to be set up when the
// player arrives.
TEST_F(ExitGuide, AHoleOpenBeforeThePlayerArrivesIsGuidedToWithTheWhiteArrow) {
    ExitHole* hole = MakeHole();
    ASSERT_TRUE(hole);
    Frames(1);
    hole->LevelFinished();
    ASSERT_TRUE(hole->IsOpen());
    PlayerTutorialController* tutorial = MakePlayer();
    ASSERT_TRUE(tutorial);
    Frames(2);
    auto [target, arrow] = Guided(tutorial);
    // The cast makes both sides pointers to the interface, whose address inside the hole can
    // differ from that of the hole itself.
    EXPECT_EQ(target, static_cast<ITutorialTarget*>(hole));
    EXPECT_EQ(arrow, Arrow::White);
    // A single entry shows that the hole was not queued twice.
    EXPECT_EQ(tutorial->Queue().size(), 1u);
}

TEST_F(ExitGuide, EveryOpeningGuidesToTheHoleAndEveryClosingEndsTheGuide) {
    PlayerTutorialController* tutorial = MakePlayer();
    ExitHole* hole = MakeHole();
    ASSERT_TRUE(tutorial && hole);
    Frames(2);
    EXPECT_EQ(Guided(tutorial).first, nullptr);  // shut: nothing to point at
    hole->LevelFinished();
    Frames(1);
    EXPECT_EQ(Guided(tutorial).first, static_cast<ITutorialTarget*>(hole));
    EXPECT_EQ(Guided(tutorial).second, Arrow::White);
    // The address of this local serves as the blocker's identity and its value is not used. The
    // same address must be given to RemoveBlocker.
    int horde = 0;
    // Blocking an open hole counts as a closing, so its guide ends, and lifting the last blocker
    // opens it and guides again.
    hole->AddBlocker(&horde);
    Frames(1);
    EXPECT_EQ(Guided(tutorial).first, nullptr);
    hole->RemoveBlocker(&horde);
    Frames(1);
    EXPECT_EQ(Guided(tutorial).first, static_cast<ITutorialTarget*>(hole));
}

// A tutorial pick-up takes the gold arrow and holds the exit shut until it is collected; the white arrow to
// the hole follows.
TEST_F(ExitGuide, ATutorialPickupIsGuidedToFirstAndHoldsTheExitUntilCollected) {
    struct Case {
        const char* kind;
    } cases[] = {{"weapon"}, {"charm"}};
    for (const Case& c : cases) {
        PlayerTutorialController* tutorial = MakePlayer();
        ExitHole* hole = MakeHole();
        ASSERT_TRUE(tutorial && hole) << c.kind;
        Frames(2);
        // Two views of the same pick-up: one to collect it, the other to compare with the guided
        // target.
        GeneralGameplay::CollectableItem* item = nullptr;
        ITutorialTarget* target = nullptr;
        const bw::Vector3 at{4, 0, 4};
        // Wrapped in a string so that the text is compared and not the pointers.
        if (std::string(c.kind) == "weapon") {
            auto* w = bw::Template::Instantiate("templates/pickups/WeaponPickup.json", at,
                                                bw::Quaternion::Identity())
                          ->GetComponent<GeneralGameplay::CollectableWeapon>();
            w->Initialize(
                bw::AssetDatabase::Load<GeneralGameplay::ScriptableWeapon>("data/weapons/pistol_rare.json")
                    .get(),
                0, 2, 0);
            w->ActivateTutorialPickup();
            item = w;
            target = w;
        } else {
            auto* ch = bw::Template::Instantiate("templates/pickups/CharmPickup.json", at,
                                                 bw::Quaternion::Identity())
                           ->GetComponent<GeneralGameplay::CollectableCharm>();
            ch->Initialize(
                bw::AssetDatabase::Load<GeneralGameplay::ScriptableCharm>("data/charms/charm_power.json")
                    .get());
            ch->ActivateTutorialPickup();
            item = ch;
            target = ch;
        }
        Frames(1);
        EXPECT_EQ(Guided(tutorial).first, target) << c.kind;
        EXPECT_EQ(Guided(tutorial).second, Arrow::Gold) << c.kind;
        // The level is finished while the pick-up still waits, so the hole must stay shut.
        hole->LevelFinished();
        EXPECT_FALSE(hole->IsOpen()) << c.kind;
        // The player walks over and the pick-up flies in.
        bw::Ref<GeneralGameplay::CollectableItem> pickup = item;
        item->OnPlayerEnteredZone(*player_->PlayerInteractionController());
        // Waits up to 240 frames and stops early when the pick-up is collected or gone, since
        // either one ends its flight.
        for (int i = 0; i < 240 && pickup && !pickup->IsCollected(); ++i) Frames(1);
        ASSERT_TRUE(!pickup || pickup->IsCollected()) << c.kind;
        Frames(1);
        EXPECT_TRUE(hole->IsOpen()) << c.kind;
        EXPECT_EQ(Guided(tutorial).first, static_cast<ITutorialTarget*>(hole)) << c.kind;
        EXPECT_EQ(Guided(tutorial).second, Arrow::White) << c.kind;
        // Rebuilds the scene by hand so that the second kind starts without the first one's player
        // and hole. The last SetUp leaves a fresh scene for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace Brackwater::test
