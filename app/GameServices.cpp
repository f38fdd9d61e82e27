#include "app/GameServices.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/Prefs.h"

namespace bw {
namespace {
std::vector<Subscription> gHooks;
}

bool GameServices::Start(const CommandLine& cli, std::string& error) {
    std::string prefsPath = cli.Get("--prefs").value_or(Prefs::DefaultPath());
    if (prefsPath.empty() || !Prefs::Open(prefsPath)) {
        error = "the preference store '" + prefsPath + "' cannot be opened";
        return false;
    }
    PlatformOptions options;
    options.settingsPath = cli.Get("--platform").value_or("");
    options.analyticsPath = cli.Get("--analytics").value_or("");
    Platform::Initialize(options);  // a rejected settings file is logged and the defaults hold

    gHooks.push_back(
        Engine::AddHook(FramePhase::FrameStart, -100, [] { Platform::Update(Time::UnscaledDeltaTime()); }));
    gHooks.push_back(Engine::AddHook(FramePhase::EndOfFrame, 0, [] { Prefs::EndFrame(); }));
    gHooks.push_back(Engine::AddStateHashSource([] { return Prefs::StateHash(); }));
    // Whatever was saved survives the app being killed in the background.
    gHooks.push_back(Engine::FocusChanged().Subscribe([](bool focus) {
        if (!focus) Prefs::Flush();
    }));
    gHooks.push_back(Engine::PauseChanged().Subscribe([](bool paused) {
        if (paused) Prefs::Flush();
    }));
    return true;
}

void GameServices::Stop() {
    gHooks.clear();
    Prefs::EndFrame();  // what the teardown's destroy hooks wrote
    Prefs::Flush();
    Prefs::Close();
    Platform::Shutdown();
}

}  // namespace bw
