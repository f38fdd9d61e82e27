#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/WallClock.h"
#include "engine/store/Prefs.h"
#include "game/core/GameManager.h"
#include "game/screens/ads/ADManager.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {

// The services fixture with the stand-in ads kit running on its own thread and stepped by the frame
// loop, as the app does.
class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        settings.loadDelaySeconds = 0.1;
        settings.displaySeconds = 1.0;
        hook = bw::Engine::AddHook(bw::FramePhase::FrameStart, -100, [] {
            bw::Platform::Ads().Advance(bw::Time::UnscaledDeltaTime());
            bw::Platform::Remote().Update(bw::Time::UnscaledDeltaTime());
        });
    }
    void TearDown() override {
        hook.Reset();
        ServicesTest::TearDown();
    }

    // The kit scripted by a settings file written from `settings`, as the game's --platform file does;
    // remote values on their defaults unless a fetch is given.
    void StartKits(std::string remoteFile = {}, double fetchDelay = 0.0) {
        const std::filesystem::path file = folder_ / "platform.json";
        std::ofstream(file) << nlohmann::json{{"ads",
                                               {{"interstitialFill", settings.interstitialFill},
                                                {"rewardedFill", settings.rewardedFill},
                                                {"loadDelaySeconds", settings.loadDelaySeconds},
                                                {"interstitialShowFailures",
                                                 settings.interstitialShowFailures},
                                                {"rewardedShowFailures", settings.rewardedShowFailures},
                                                {"rewardEarned", settings.rewardEarned},
                                                {"displaySeconds", settings.displaySeconds}}}}
                                   .dump();
        bw::PlatformSettings loaded;
        ASSERT_TRUE(bw::PlatformSettings::TryLoad(file, loaded));
        bw::Platform::Ads().ApplySettings(loaded.ads);
        bw::Platform::Ads().Initialize();
        bw::Platform::Remote().Initialize(std::move(remoteFile), fetchDelay);
    }

    static void SetFirstOpenAgo(double seconds) {
        const auto then = bw::WallClock::UtcNow() - std::chrono::seconds(static_cast<long long>(seconds));
        bw::Prefs::SetString("FirstOpen", bw::WallClock::FormatDateTime(then));
    }

    Advertising::ADManager* MakeAdManager() {
        auto* go = bw::GameObject::Create("ADManager");
        auto* manager = go->AddComponent<Advertising::ADManager>();
        Frames(1);
        return manager;
    }

    static Managers::GameManager* MakeLevel() {
        return bw::GameObject::Create("GameManager")->AddComponent<Managers::GameManager>();
    }

    // Whole seconds of frames at dt, so the kit and the countdown move together.
    void Seconds(double seconds, double dt = 0.25) { Frames(static_cast<int>(seconds / dt + 0.5), dt); }

    bw::AdsSettings settings;
    bw::Subscription hook;
};

}  // namespace Brackwater::test
