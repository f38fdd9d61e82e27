#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/LoadScreenControl.h"
#include "game/core/SceneLoadManager.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {
namespace {

using Managers::GameManager;
using Managers::SceneLoadManager;
using UI::LoadScreenControl;

constexpr double kFrame = 1.0 / 60.0;

// One frame of the loader scene as the player sees it.
struct Shown {
    float bar;        // the loading screen's bar
    float loader;     // the loader's combined progress
    bool gameLoaded;  // the bar's stop
};

class LoadingScreen : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        SceneLoadManager::ResetRunState();
        GameManager::ResetRunState();
        bw::SceneManager::SetDeterministicLoads(true);
    }
    void TearDown() override {
        bw::SceneManager::SetDeterministicLoads(false);
        ServicesTest::TearDown();
    }
    // One frame, with what the loader scene's screen showed in it; false once the loader scene has gone.
    bool Step(std::vector<Shown>& frames) {
        Frames(1, kFrame);
        auto screens = bw::FindObjectsOfType<LoadScreenControl>();
        SceneLoadManager* loader = SceneLoadManager::Instance();
        if (screens.empty() || !loader) return frames.empty();
        frames.push_back({screens[0]->CurrentDisplayProgress(), loader->CurrentTotalLoadProgress(),
                          LoadScreenControl::GameLoaded()});
        return true;
    }
    // Frames of the loader scene until it is gone.
    std::vector<Shown> PlayLoader() {
        bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Single);
        std::vector<Shown> frames;
        for (int i = 0; i < 900; ++i)
            if (!Step(frames)) break;
        return frames;
    }
    // The bar starts empty, moves at most 2 units a second toward the loader's progress and never
    // back, and stands still once stopped.
    static void ExpectEasedAndStopped(const std::vector<Shown>& frames) {
        ASSERT_FALSE(frames.empty());
        const float step = static_cast<float>(2.0 * kFrame);
        float previous = 0, highestLoader = 0;
        bool stopped = false;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const Shown& f = frames[i];
            highestLoader = std::max(highestLoader, f.loader);
            EXPECT_GE(f.bar, previous);
            EXPECT_LE(f.bar - previous, step + 1e-5f);
            EXPECT_LE(f.bar, highestLoader + 1e-5f);
            if (stopped) {
                EXPECT_FLOAT_EQ(f.bar, previous) << "moved after it stopped";
            }
            stopped = stopped || f.gameLoaded;
            previous = f.bar;
        }
    }
};

// The game's own loader into the first level: the bar climbs a thirtieth each frame from 0 toward the
// loader's two thirds, and freezes where it stands when the loader reports the level loaded.
TEST_F(LoadingScreen, TheBarEasesTowardTheLoadAndFreezesWhenTheLevelIsLoaded) {
    const std::vector<Shown> frames = PlayLoader();
    ExpectEasedAndStopped(frames);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_NEAR(frames[0].bar, 2.0 * kFrame, 1e-5f);  // its first frame starts from 0 and takes one step
    for (std::size_t i = 1; i < frames.size() && !frames[i - 1].gameLoaded && frames[i].bar < 0.6f; ++i)
        EXPECT_NEAR(frames[i].bar - frames[i - 1].bar, 2.0 * kFrame, 1e-4) << "frame " << i;
    EXPECT_TRUE(frames.back().gameLoaded);
    EXPECT_TRUE(SceneLoadManager::IsEnvironmentLoaded());
    EXPECT_LT(frames.back().bar, 2.9f / 3.0f + 1e-5f);
}

}  // namespace
}  // namespace Brackwater::test
