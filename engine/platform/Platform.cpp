/*
 * Owns the platform kits as one lazily built object and gives the game static access to them.
 * Initialize loads the settings, pushes them into the kits and connects both analytics kits to one
 * file; Update then moves the ads and remote config on with the frame time. Shutdown replaces the
 * whole object, so the next Initialize starts from fresh kits.
 */
#include "engine/platform/Platform.h"

#include <SDL2/SDL_misc.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"

namespace bw {
namespace {
struct Kits {
    // Declared before the ads kit, which listens to it.
    Reachability network;
    // Keeps a reference to network; members are destroyed in reverse order, so this one goes
    // first.
    AdsKit ads{network};
    RemoteConfig remote;
    GameAnalyticsKit analytics;
    AdAnalyticsKit adAnalytics;
    ReviewFlow review;
    PlatformSettings settings;
    bool initialized = false;
};

// Built on first use, so the accessors work before Initialize, for instance to subscribe to a
// kit's events.
std::unique_ptr<Kits>& KitsSlot() {
    static std::unique_ptr<Kits> kits = std::make_unique<Kits>();
    return kits;
}

Kits& K() {
    return *KitsSlot();
}
}  // namespace

bool Platform::Initialize(const PlatformOptions& options) {
    Kits& k = K();
    if (k.initialized) {
        Log::Error("Platform::Initialize called twice; the second call is ignored");
        return false;
    }
    // A false result does not mean nothing was started: with unreadable settings or an unopened
    // analytics file the rest still runs and initialized stays true.
    bool ok = true;
    PlatformSettings settings;
    if (!options.settingsPath.empty()) ok = PlatformSettings::TryLoad(options.settingsPath, settings);
    k.settings = settings;
    k.initialized = true;

    WallClock::SetOffsetSeconds(settings.clockOffsetSeconds);
    k.network.SetReachable(settings.networkReachable);
    k.review.SetResults(settings.reviewRequestResult, settings.reviewLaunchResult);
    // Settings come before Initialize because that starts the first loads, which depend on fill
    // and load delay.
    k.ads.ApplySettings(settings.ads);
    k.ads.Initialize();
    k.remote.Initialize(settings.remoteValuesPath, settings.remoteFetchDelaySeconds);

    auto sink = std::make_shared<AnalyticsSink>(options.analyticsPath.empty()
                                                    ? AnalyticsSink::DefaultPath()
                                                    : std::filesystem::path(options.analyticsPath));
    ok = ok && sink->IsOpen();
    // Given the sink even when its file did not open: the kits then stop queueing and the sink
    // drops their events.
    k.analytics.Initialize(sink);
    k.adAnalytics.Initialize(sink);
    return ok;
}

bool Platform::IsInitialized() {
    return K().initialized;
}

void Platform::Update(float unscaledDt) {
    Kits& k = K();
    if (!k.initialized) {
        Log::ErrorOnce("Platform::Update",
                       "Platform::Update called before Platform::Initialize; nothing runs");
        return;
    }
    k.ads.Advance(unscaledDt);
    k.remote.Update(unscaledDt);
}

// References obtained from the accessors dangle after this call and must be fetched again.
void Platform::Shutdown() {
    auto& slot = KitsSlot();
    slot.reset();
    slot = std::make_unique<Kits>();
    // The clock offset is not part of Kits, so it has to be reset separately.
    WallClock::SetOffsetSeconds(0.0);
}

const PlatformSettings& Platform::Settings() {
    return K().settings;
}
AdsKit& Platform::Ads() {
    return K().ads;
}
RemoteConfig& Platform::Remote() {
    return K().remote;
}
GameAnalyticsKit& Platform::Analytics() {
    return K().analytics;
}
AdAnalyticsKit& Platform::AdAnalytics() {
    return K().adAnalytics;
}
ReviewFlow& Platform::Review() {
    return K().review;
}
Reachability& Platform::Network() {
    return K().network;
}
const std::string& Platform::SystemLanguage() {
    return K().settings.systemLanguage;
}

bool Platform::OpenUrl(const std::string& url) {
    // SDL returns 0 on success, which means the request was handed over, not that a page has
    // loaded.
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace bw
