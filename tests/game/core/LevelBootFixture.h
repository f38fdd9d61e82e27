/*
 * Boots the game through its loader scene into the first level for tests that need the real
 * scenes. SetUp adds silent audio, haptics, a camera shake sink and deterministic scene loads to
 * the game services; BootIntoLevel then steps frames until the level is running.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/feedback/Haptics.h"
#include "engine/feedback/ShakeSink.h"
#include "engine/render/CameraShakeSink.h"
#include "game/core/GameManager.h"
#include "game/core/HapticManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/WorldGameSettingsHandler.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {

// The game's own loader and first level with the silent sound backend: what a headless run hears,
// films and shows.
class LevelBootTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        bw::AudioSystem::Initialize(std::make_unique<bw::SilentAudioBackend>());
        ASSERT_TRUE(bw::AudioSystem::LoadEvents(std::string(BW_SOURCE_DIR) + "/assets/audio/events.json"));
        bw::Haptics::Initialize();
        bw::ShakeSink::Register(&shakes_);
        bw::SceneManager::SetDeterministicLoads(true);
    }
    void TearDown() override {
        bw::SceneManager::SetDeterministicLoads(false);
        // Scenes and services go while haptics, the shake sink and audio still exist, so objects
        // that stop sounds or shakes on their way out still find them.
        ServicesTest::TearDown();
        bw::Haptics::Shutdown();
        // The sink is registered by address and is a member of the fixture, so it has to be taken
        // out before the fixture is destroyed.
        bw::ShakeSink::Unregister(&shakes_);
        bw::AudioSystem::Shutdown();
        // The frame rate target is global state, so it is put back here in case the booted game
        // changed it for the next test.
        bw::Time::SetTargetFrameRate(-1);
    }
    // Through the loader into the first level; its manager once it has started.
    Managers::GameManager* BootIntoLevel() {
        using Managers::GameManager;
        using Managers::SceneLoadManager;
        bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Single);
        // Gives up after 600 frames and returns null, so callers must check the result. A manager
        // that has started is not enough: the loader scene must be gone too, or a test would begin
        // with both scenes loaded.
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            GameManager* gm = GameManager::Instance();
            if (gm && gm->HasStarted() && !bw::SceneManager::GetSceneByName(SceneLoadManager::kLoaderScene))
                return gm;
        }
        return nullptr;
    }

private:
    bw::CameraShakeSink shakes_;
};

}  // namespace Brackwater::test
