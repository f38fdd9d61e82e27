/*
 * Brings up the preference store, random numbers, platform, audio, haptics and camera shakes, and
 * ties them to the engine's frame and focus events. The caller picks the store path, checks the
 * output paths against it, then starts the services. File-level state holds the subscriptions and
 * the shake sink from Start until Stop takes them down, so one run of the services exists at a
 * time.
 */
#include "app/GameServices.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/feedback/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/render/CameraShakeSink.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIFrameBridge.h"

namespace bw {
namespace {
// Holding these subscriptions keeps the callbacks connected; clearing the vector is how Stop
// disconnects them.
std::vector<Subscription> gHooks;
std::unique_ptr<CameraShakeSink> gShakes;
}  // namespace

std::string GameServices::StorePath(const CommandLine& cli) {
    if (auto given = cli.Get("--prefs")) return *given;
    return Prefs::DefaultPath();
}

// Has to run before an output file is opened, because opening it could already overwrite the
// store.
bool GameServices::CheckOutputs(const CommandLine& cli, const std::string& storePath, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* flag : {"--record-input", "--analytics"}) {
        auto output = cli.Get(flag);
        if (!output) continue;
        // Both sides are brought to canonical form, so a relative path or a link to the store is
        // recognised too. The weak variant also accepts files that do not exist yet.
        fs::path written = fs::weakly_canonical(*output, ec);
        // For a store named save.db this refuses save.db itself and also save.db.bak, save.db-wal
        // and save.db-shm.
        for (const char* suffix : {"", ".bak", "-wal", "-shm"}) {
            if (written != fs::weakly_canonical(storePath + suffix, ec)) continue;
            error = std::string(flag) + " names " + *output + ", a file of the preference store " +
                    storePath + "; writing there would destroy the saves";
            return false;
        }
    }
    return true;
}

bool GameServices::Start(const CommandLine& cli, const std::string& storePath, std::string& error) {
    // The store opens first, so a failure returns before another service has started or a hook is
    // in place.
    if (storePath.empty() || !Prefs::Open(storePath)) {
        error = "the preference store '" + storePath + "' cannot be opened";
        return false;
    }
    long long seed = 0;
    std::string ignored;
    cli.GetInt("--seed", 0, 0xffffffffLL, seed, ignored);  // already checked by main
    Random::InitState(static_cast<std::uint64_t>(seed));

    PlatformOptions options;
    options.settingsPath = cli.Get("--platform").value_or("");
    options.analyticsPath =
        cli.Get("--analytics")
            .value_or((std::filesystem::path(storePath).parent_path() / "analytics.jsonl").string());
    Platform::Initialize(options);  // a rejected settings file is logged and the defaults hold

    const bool headless = cli.Has("--headless");
    AudioSystem::InitializeDefault(headless);
    // The events file is found under the asset root, which therefore has to be set before Start.
    AudioSystem::LoadEvents(AssetDatabase::Root() + "/audio/events.json");
    Haptics::Initialize(!headless);
    gShakes = std::make_unique<CameraShakeSink>();
    ShakeSink::Register(gShakes.get());

    gHooks.push_back(
        Engine::AddHook(FramePhase::FrameStart, -100, [] { Platform::Update(Time::UnscaledDeltaTime()); }));
    gHooks.push_back(Engine::AddHook(FramePhase::EndOfFrame, 0, [] { Prefs::EndFrame(); }));
    gHooks.push_back(Engine::AddStateHashSource([] { return Prefs::StateHash(); }));
    for (auto& h : UIFrameBridge::Attach()) gHooks.push_back(std::move(h));
    gHooks.push_back(
        SceneManager::SceneLoaded().Subscribe([](Scene* s) { Log::Info("scene loaded: " + s->Name()); }));
    // Whatever was saved survives the app being killed in the background.
    gHooks.push_back(Engine::FocusChanged().Subscribe([](bool focus) {
        if (!focus) Prefs::Flush();
    }));
    gHooks.push_back(Engine::PauseChanged().Subscribe([](bool paused) {
        AudioSystem::SetPaused(paused);
        if (paused) Prefs::Flush();
    }));
    return true;
}

// The hooks go first, so no frame or focus callback reaches a service that is shutting down. The
// sink is unregistered before it is destroyed because the registration holds a plain pointer to
// it.
void GameServices::Stop() {
    gHooks.clear();
    ShakeSink::Unregister(gShakes.get());
    gShakes.reset();
    Haptics::Shutdown();
    AudioSystem::Shutdown();
    // The end-of-frame hook is already gone, so its work is done by hand here, ahead of the final
    // flush and close.
    Prefs::EndFrame();  // what the teardown's destroy hooks wrote
    Prefs::Flush();
    Prefs::Close();
    Platform::Shutdown();
}

}  // namespace bw
