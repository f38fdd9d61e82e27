/*
 * Plays a real level without a display and checks the player's way in, the jump into the exit
 * hole, and death followed by a revive. Boot brings the level up, after which the tests move or
 * hurt the player and let frames pass. They look at the animator, the health bar and the model
 * that results. Objects that may vanish along the way are held by references that turn false when
 * that happens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerAnimationController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerGFXController.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/combat/player/PlayerMovementController.h"
#include "game/core/GameManager.h"
#include "game/core/UICanvasManager.h"
#include "game/screens/FailGameCanvas.h"
#include "game/world/ExitHole.h"
#include "game/world/zombies/HealthBarController.h"
#include "tests/game/core/LevelBootFixture.h"

namespace Brackwater::test {
namespace {

using GeneralGameplay::ExitHole;
using Managers::GameManager;
using State = GameManager::GameState;

// The first level after the tutorial, played headless from the loader.
class EntranceAndExit : public LevelBootTest {
protected:
    // Writes the setting and drops the cached counters before the boot, so that the level does not
    // start from counts left by an earlier test.
    GameManager* Boot() {
        bw::Prefs::SetInt("DoneTutorial", 1);
        GameManager::ResetCachedCounters();
        return BootIntoLevel();
    }
    // Any missing link in the chain gives null, so it can be polled while the player or its model
    // does not exist.
    static bw::Animator* ModelAnimator() {
        auto* player = Player::PlayerController::Instance();
        auto* animation = player ? player->PlayerAnimationController() : nullptr;
        auto* model = animation ? animation->playerGFX() : nullptr;
        return model ? model->PlayerGFXAnimator() : nullptr;
    }
    // Frames until the player's model plays `state` (now or as the state it blends to).
    int FramesUntilState(const std::string& state, int limit) {
        // Returns 0 if the state already plays and -1 if it is not seen in time, which is why
        // callers check for at least 0. Counting the blend target catches a state as soon as the
        // change to it begins.
        for (int i = 0; i < limit; ++i) {
            if (bw::Animator* a = ModelAnimator())
                if (a->GetCurrentAnimatorStateInfo().IsName(state) ||
                    a->GetNextAnimatorStateInfo().IsName(state))
                    return i;
            Frames(1);
        }
        return -1;
    }
    static std::vector<GeneralGameplay::PlayerGFXController*> Models() {
        return bw::FindObjectsOfType<GeneralGameplay::PlayerGFXController>();
    }
};

TEST_F(EntranceAndExit, ThePlayerClimbsOutOfTheManholeAsTheLevelStarts) {
    ASSERT_NE(Boot(), nullptr);
    EXPECT_GE(FramesUntilState("ClimbOut", 30), 0);
}

TEST_F(EntranceAndExit, RunningIntoTheOpenHoleJumpsInAndSendsTheBarAway) {
    GameManager* gm = Boot();
    ASSERT_NE(gm, nullptr);
    gm->SetGameState(State::InGame);
    ExitHole* hole = ExitHole::Instance();
    ASSERT_TRUE(hole);
    hole->LevelFinished();
    ASSERT_TRUE(hole->IsOpen());
    auto* player = Player::PlayerController::Instance();
    ASSERT_TRUE(player);
    HealthBarController* bar = player->PlayerHealthController()->HealthBar();
    ASSERT_TRUE(bar);
    // The bar may be destroyed during the exit, so the later checks go through this reference and
    // not the plain pointer.
    bw::Ref<HealthBarController> barRef = bar;
    const bw::Vector3 h = hole->transform()->Position();
    // Starts three units short of the hole and slightly above the ground, so the run along +z
    // leads into it.
    player->transform()->SetPosition(h + bw::Vector3(0, 0.1f, -3));
    for (int i = 0; i < 120 && !hole->IsCompleted(); ++i) {
        // The heading is given again on each frame, as held input would be, until the hole reports
        // completion.
        player->PlayerMovementController()->ChangeHeading({0, 0, 1}, 1);
        Frames(1);
    }
    ASSERT_TRUE(hole->IsCompleted());
    EXPECT_GE(FramesUntilState("Exiting", 20), 0);
    // Destroyed or inactive are both accepted, and the later check asks the same of the bar's
    // object.
    EXPECT_TRUE(!barRef || !barRef->IsActive());
    Frames(40);
    EXPECT_TRUE(!barRef || !barRef->gameObject()->ActiveInHierarchy()) << "the bar is off screen";
}

TEST_F(EntranceAndExit, AKilledPlayerLiesAsARagdollWithoutItsBarAndARevivedOneStandsAlone) {
    GameManager* gm = Boot();
    ASSERT_NE(gm, nullptr);
    gm->SetGameState(State::InGame);
    Frames(150);  // past the new player's protection
    auto* player = Player::PlayerController::Instance();
    ASSERT_TRUE(player);
    GeneralGameplay::PlayerGFXController* model = player->PlayerAnimationController()->playerGFX();
    ASSERT_TRUE(model);
    // Taken before the death, because afterwards the player can no longer lead to the model.
    bw::Ref<bw::GameObject> corpse = model->gameObject();
    bw::Ref<HealthBarController> bar = player->PlayerHealthController()->HealthBar();
    ASSERT_TRUE(bar);
    // Kept as the measure for having fallen, so the test does not assume that an upright model has
    // exactly 1 here.
    const float standing = model->transform()->Up().y;
    player->PlayerHealthController()->HurtThis(-1e6f,
                                               player->transform()->Position() + bw::Vector3(0, 1.2f, 0),
                                               {0, 1, 4}, HealthController::DamageType::Base, false);
    Frames(90);
    EXPECT_EQ(Player::PlayerController::Instance(), nullptr);
    ASSERT_TRUE(corpse);
    EXPECT_EQ(corpse->transform()->Parent(), nullptr) << "the model is left behind as the corpse";
    EXPECT_FALSE(bar) << "the bar went with its exit";
    // The body fell over rather than standing frozen.
    std::vector<bw::Rigidbody*> bodies = corpse->GetComponentsInChildren<bw::Rigidbody>(true);
    ASSERT_FALSE(bodies.empty());
    // If the upright value is 1, the first body must tilt by more than about 37 degrees to get
    // below 0.8.
    EXPECT_LT(bodies[0]->transform()->Up().y, 0.8f * standing);

    auto* screens = UI::UICanvasManager::Instance();
    ASSERT_TRUE(screens);
    auto* fail = screens->GetCanvasOfType<UI::FailGameCanvas>();
    ASSERT_TRUE(fail);
    // Revives through the fail screen's own handler, as its button would.
    fail->OnRevive();
    Frames(60);
    ASSERT_NE(Player::PlayerController::Instance(), nullptr);
    int standingModels = 0;
    // The corpse has no parent, so it is not counted. A count of 1 means that the revived player
    // has exactly one model.
    for (auto* m : Models())
        if (m->transform()->Parent()) ++standingModels;
    EXPECT_EQ(standingModels, 1);
    // The corpse must outlast the revive, and no health bar may have been attached to it.
    ASSERT_TRUE(corpse);
    EXPECT_FALSE(corpse->GetComponentInChildren<HealthBarController>(true));
}

}  // namespace
}  // namespace Brackwater::test
