#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/feedback/Haptics.h"
#include "engine/render/VirtualCamera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraControl.h"
#include "game/core/GameManager.h"
#include "game/core/HapticManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/WorldGameSettingsHandler.h"
#include "game/screens/settings/ConstantCanvas.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater {
namespace {

using Managers::AudioManager;
using Managers::CameraControl;
using Managers::GameManager;
using Managers::SceneLoadManager;
using Managers::WorldGameSettingsHandler;

// The game's own loader and first level with the silent sound backend: what a headless run hears and
// films, and the settings overlay over it.
class LevelFeel : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        bw::AudioSystem::Initialize(std::make_unique<bw::SilentAudioBackend>());
        ASSERT_TRUE(bw::AudioSystem::LoadEvents(std::string(BW_SOURCE_DIR) + "/assets/audio/events.json"));
        bw::Haptics::Initialize();
        WorldGameSettingsHandler::ResetClassState();
        Managers::HapticManager::ResetClassState();
        SceneLoadManager::ResetRunState();
        GameManager::ResetRunState();
        bw::SceneManager::SetDeterministicLoads(true);
    }
    void TearDown() override {
        bw::SceneManager::SetDeterministicLoads(false);
        ServicesTest::TearDown();
        WorldGameSettingsHandler::ResetClassState();
        bw::Haptics::Shutdown();
        bw::AudioSystem::Shutdown();
        bw::Time::SetTargetFrameRate(-1);
    }
    // Through the loader into the first level; its manager once it has started.
    GameManager* BootIntoLevel() {
        bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Single);
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            GameManager* gm = GameManager::Instance();
            if (gm && gm->HasStarted() && !bw::SceneManager::GetSceneByName(SceneLoadManager::kLoaderScene))
                return gm;
        }
        return nullptr;
    }
};

TEST_F(LevelFeel, ALevelPlaysItsMusicOnTheStoredVolumesAndFilmsPlay) {
    bw::Prefs::SetFloat("MusicLevel", 0.4f);
    bw::Prefs::SetFloat("SFXLevel", 0.7f);
    bw::LogCapture log;
    GameManager* gm = BootIntoLevel();
    ASSERT_NE(gm, nullptr);
    EXPECT_FLOAT_EQ(bw::AudioSystem::GetBus("bus:/Music").Volume(), 0.4f);
    EXPECT_FLOAT_EQ(bw::AudioSystem::GetBus("bus:/SFX").Volume(), 0.7f);
    const auto& started = bw::AudioSystem::StartedEvents();
    EXPECT_EQ(std::count(started.begin(), started.end(), "event:/Music/Main"), 1);

    CameraControl* camera = CameraControl::Instance();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetCamera("PreGame"), nullptr);
    EXPECT_TRUE(camera->GetCamera("PreGame")->Camera->Enabled());
    // The player's follow point reached the in-game camera.
    auto* player = Player::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(camera->inGameCamera->follow.Get(),
              player->PlayerMovementController()->CameraTargetTransform());

    gm->SetGameState(GameManager::GameState::InGame);
    Frames(2);
    EXPECT_TRUE(camera->GetCamera("InGame")->Camera->Enabled());
    EXPECT_EQ(bw::VirtualCamera::Live(), camera->GetCamera("InGame")->Camera.Get());
    EXPECT_EQ(log.CountErrors(), 0);
    for (const auto& e : log.Entries())
        if (e.level == bw::LogLevel::Error) ADD_FAILURE() << e.message;
}

TEST_F(LevelFeel, TheSettingsOverlayPausesBlocksAndMuffles) {
    GameManager* gm = BootIntoLevel();
    ASSERT_NE(gm, nullptr);
    auto overlays = bw::FindObjectsOfType<UI::ConstantCanvas>(true);
    ASSERT_EQ(overlays.size(), 1u);  // created once by the loader and kept
    UI::ConstantCanvas* overlay = overlays[0];
    auto* audio = AudioManager::Instance();
    auto* movement = Player::PlayerController::Instance()->PlayerMovementController();
    int adPause = 0;
    gm->AddPause(&adPause);  // an ad's pause is registered with the level too

    overlay->cogButton->OnClick.Raise();
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_EQ(bw::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(movement->IsStopped());
    EXPECT_EQ(audio->TargetMusicMuffle(), 1.0f);
    Frames(30);
    EXPECT_GT(audio->CurrentMusicMuffle(), 0.4f);  // eases in real time while paused

    overlay->volumeSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(bw::Prefs::GetFloat("SFXLevel", -1), 0.25f);
    overlay->hapticToggle->SetIsOn(false);
    EXPECT_FALSE(WorldGameSettingsHandler::IsHapticEnabled());
    EXPECT_FALSE(overlay->hapticToggleOn->ActiveSelf());
    EXPECT_TRUE(overlay->hapticToggleOff->ActiveSelf());

    overlay->exitButton->OnClick.Raise();
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_EQ(bw::Time::TimeScale(), 1.0f);  // even with the ad's pause still registered
    EXPECT_FALSE(movement->IsStopped());
    EXPECT_EQ(audio->TargetMusicMuffle(), 0.0f);
    gm->RemovePause(&adPause);
}

}  // namespace
}  // namespace Brackwater
