#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/UICanvasManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/screens/hud/InGameUICanvasController.h"
#include "game/world/ExitHole.h"
#include "game/world/zombies/ZombieManager.h"
#include "game/world/zombies/ZombieStateManager.h"
#include "tests/game/world/zombies/ZombiesFixture.h"

namespace Brackwater::test {
namespace {

using Managers::GameManager;
using Managers::SceneLoadManager;

// Plays a level through the loader with nothing but a finger on the screen, the way a player would:
// keep clear of zombies that come close, walk toward the nearest one otherwise (the player fires on
// its own), and run into the exit hole once it is open.
class LevelBot : public ZombiesTest {
protected:
    static constexpr bw::Vector2 kAnchor{360, 300};

    void SetUp() override {
        ZombiesTest::SetUp();
        SceneLoadManager::ResetRunState();
        GameManager::ResetRunState();
        GameManager::ResetCachedCounters();
        bw::SceneManager::SetDeterministicLoads(true);
        input_ = bw::Input::AttachToFrame();
    }
    void TearDown() override {
        input_.Reset();
        bw::SceneManager::SetDeterministicLoads(false);
        ZombiesTest::TearDown();
    }

    void Steer(bw::Vector3 heading) {
        bw::Vector2 d{heading.x, heading.z};
        if (d.Magnitude() < 1e-3f) {
            if (down_) bw::Input::Queue({bw::PointerEvent::Kind::Up, 0, finger_});
            down_ = false;
            return;
        }
        d = d.Normalized() * 100.0f;
        if (!down_) {
            // The finger lands first; it moves from the next frame on, as on a screen.
            bw::Input::Queue({bw::PointerEvent::Kind::Down, 0, kAnchor});
            down_ = true;
            finger_ = kAnchor;
            return;
        }
        finger_ = {kAnchor.x + d.x, kAnchor.y + d.y};
        bw::Input::Queue({bw::PointerEvent::Kind::Move, 0, finger_});
    }

    // Toward `target` round the crates: along the navigation mesh's path when there is one.
    void WalkTo(bw::Vector3 p, bw::Vector3 target) {
        bw::NavMeshHit from;
        bw::NavMeshPath path;
        if (bw::NavMesh::SamplePosition(p, from, 2.0f) &&
            bw::NavMesh::CalculatePath(from.position, target, path) && path.corners.size() >= 2) {
            bw::Vector3 next = path.corners[1] - p;
            next.y = 0;
            if (next.Magnitude() < 0.3f && path.corners.size() >= 3) next = path.corners[2] - p;
            next.y = 0;
            Steer(next);
            return;
        }
        bw::Vector3 straight = target - p;
        straight.y = 0;
        Steer(straight);
    }

    // One decision per frame, from what is on screen.
    void Decide() {
        auto* player = Player::PlayerController::Instance();
        GameManager* gm = GameManager::Instance();
        if (!player || !gm || gm->CurrentGameState() != GameManager::GameState::InGame) {
            Steer({});
            // A press starts a level that waits in PreGame.
            if (gm && gm->CurrentGameState() == GameManager::GameState::PreGame && ++tapWait_ % 30 == 0) {
                bw::Input::Queue({bw::PointerEvent::Kind::Down, 0, kAnchor});
                bw::Input::Queue({bw::PointerEvent::Kind::Up, 0, kAnchor});
            }
            return;
        }
        bw::Vector3 p = player->transform()->Position();
        p.y = 0;
        auto* exit = GeneralGameplay::ExitHole::Instance();
        if (exit && exit->IsOpen()) {
            bw::Vector3 e = exit->transform()->Position();
            // The last steps run straight in: the hole takes a player that moves into it.
            if ((e - p).Magnitude() < 3.0f) {
                Steer(e - p);
                return;
            }
            WalkTo(p, e);
            return;
        }
        std::vector<Enemy*> near;
        if (auto* zm = ZombieManager::Instance())
            zm->GetZombiesInRadius(p, std::numeric_limits<float>::infinity(), true).CopyTo(near);
        if (near.empty()) {
            Steer({});
            return;
        }
        bw::Vector3 z = near.front()->transform()->Position();
        z.y = 0;
        bw::Vector3 away = p - z;
        const float d = away.Magnitude();
        away = d > 1e-3f ? away * (1.0f / d) : bw::Vector3(1, 0, 0);
        // A zombie that still sleeps is walked up to; one that chases is kept at shooting distance.
        auto* state = near.front()->ZombieStateManager();
        const bool chasing = state && state->State() != Zombies::ZombieStateManager::ZombieState::Idle;
        // No kill for 6 s (a crate in the line of fire): close in for 2 s.
        if (near.size() != lastCount_) {
            lastCount_ = near.size();
            stall_ = 0;
        }
        if (++stall_ > 480) stall_ = 0;
        if (d > 8.0f || (!chasing && d > 2.5f) || (stall_ > 360 && d > 2.0f)) {
            WalkTo(p, z);
            return;
        }
        // Circle round the nearest zombie at shooting distance; the turn keeps its way round until it
        // would lead into a wall, so the walls do not corner the player.
        bw::Vector3 side = bw::Vector3{-away.z, 0, away.x} * sideSign_;
        const bool nearWall = std::abs(p.x) > 6.5f || std::abs(p.z) > 14.0f;
        if (nearWall && bw::Vector3::Dot(side, bw::Vector3() - p) < 0) {
            sideSign_ = -sideSign_;
            side = side * -1.0f;
        }
        const float radial = d < 5.0f ? 1.5f : 0.0f;
        Steer(side + away * radial + (bw::Vector3() - p) * 0.04f);
    }

    struct Result {
        std::vector<std::string> scenes;
        bool won = false;
        bool hudShownAtWin = true;
        int frames = 0;
        std::uint64_t hash = 0;
    };

    static constexpr const char* kBonusWeapon = "shotgun_legendary";
    // A pellet strikes only the bodies it meets, so three scenes of zombies take more than a belt.
    static constexpr int kBonusAmmo = 120;

    Result Play(int maxFrames) {
        Result r;
        bw::Random::InitState(11);
        bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Single);
        bool armed = false;
        for (int f = 0; f < maxFrames; ++f) {
            // A strong bonus weapon, handed over before the level's player takes up its belt.
            if (auto* inventory = Managers::WeaponInventoryManager::Instance(); inventory && !armed) {
                inventory->SetBonusWeapon(inventory->GetWeaponFromID(kBonusWeapon), kBonusAmmo, false);
                armed = true;
            }
            Decide();
            Frames(1);
            bw::Scene* active = bw::SceneManager::GetActiveScene();
            if (active && (r.scenes.empty() || r.scenes.back() != active->Name()) &&
                active->Name().rfind("World", 0) == 0)
                r.scenes.push_back(active->Name());
            GameManager* gm = GameManager::Instance();
            if (gm && gm->CurrentGameState() == GameManager::GameState::FailGame) {
                r.frames = f;
                break;
            }
            if (gm && gm->CurrentGameState() == GameManager::GameState::WinGame) {
                r.won = true;
                r.frames = f;
                auto* screens = UI::UICanvasManager::Instance();
                auto* hud = screens ? screens->GetCanvasOfType<UI::InGameUICanvasController>() : nullptr;
                r.hudShownAtWin = hud && hud->gameObject()->ActiveInHierarchy();
                r.hash = bw::Engine::StateHash();
                break;
            }
        }
        return r;
    }

    bw::Subscription input_;
    bool down_ = false;
    bw::Vector2 finger_;
    int tapWait_ = 0;
    float sideSign_ = 1.0f;
    std::size_t lastCount_ = 0;
    int stall_ = 0;
};

TEST_F(LevelBot, WinsTheThreeSceneLevelTheSameWayOnEveryRun) {
    auto prepare = [] {
        bw::Prefs::SetInt(GameManager::kDoneTutorialKey, 1);
        GameManager::SetWorldLevelOn(4);  // the fifth level: three sub-levels
        GameManager::SetActualLevelCurrent(4);
        SceneLoadManager::SetLaunchSewer(false);
    };
    prepare();
    Result first = Play(60 * 240);
    ASSERT_TRUE(first.won) << "scenes " << ::testing::PrintToString(first.scenes) << ", lost after "
                           << first.frames << " frames";
    EXPECT_EQ(first.scenes,
              (std::vector<std::string>{"World1_Level5_1", "World1_Level5_2", "World1_Level5_3"}));
    EXPECT_FALSE(first.hudShownAtWin) << "the HUD stays open behind the win screen";

    TearDown();
    SetUp();
    down_ = false;
    tapWait_ = 0;
    sideSign_ = 1.0f;
    lastCount_ = 0;
    stall_ = 0;
    prepare();
    Result second = Play(60 * 240);
    EXPECT_TRUE(second.won);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.hash, second.hash);
}

}  // namespace
}  // namespace Brackwater::test
