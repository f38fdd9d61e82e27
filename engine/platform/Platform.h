#pragma once
#include <string>

#include "engine/platform/AdAnalyticsKit.h"
#include "engine/platform/AdsKit.h"
#include "engine/platform/GameAnalyticsKit.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/ReviewFlow.h"

namespace bw {

struct PlatformOptions {
    std::string settingsPath;   // --platform FILE; empty: the built-in defaults
    std::string analyticsPath;  // --analytics FILE; empty: AnalyticsSink::DefaultPath()
};

// The SDK stand-ins of one app run, as the game reaches them. The kits exist from the first access,
// before Initialize, so analytics sent early are queued. Initialize, Update and Shutdown are main
// thread only. Each frame, call Update before MainThreadDispatcher::Drain(): then everything the ads
// kit raised for this frame's time is handed over in the same frame.
class Platform {
public:
    // False when something given was rejected (logged); the platform then runs on defaults.
    static bool Initialize(const PlatformOptions& options);
    static bool IsInitialized();
    static void Update(float unscaledDt);
    // Stops the ads kit's thread, closes the analytics file and puts fresh, uninitialised kits in
    // place; the wall-clock offset goes back to 0.
    static void Shutdown();

    static const PlatformSettings& Settings();
    static AdsKit& Ads();
    static RemoteConfig& Remote();
    static GameAnalyticsKit& Analytics();
    static AdAnalyticsKit& AdAnalytics();
    static ReviewFlow& Review();
    static Reachability& Network();
    static const std::string& SystemLanguage();
    // Opens a web page in the system's browser; false when the system could not.
    static bool OpenUrl(const std::string& url);
};

}  // namespace bw
