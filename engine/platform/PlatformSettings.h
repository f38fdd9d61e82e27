#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/AdsKit.h"
#include "engine/platform/ReviewFlow.h"

namespace bw {

// What the platform stand-ins do in one run, read from the file given by --platform:
//   {"ads": {"interstitialFill": true, "rewardedFill": true, "loadDelaySeconds": 1,
//            "interstitialShowFailures": 0, "rewardedShowFailures": 0, "rewardEarned": true,
//            "displaySeconds": 3},
//    "network": {"reachable": true},
//    "systemLanguage": "English",
//    "review": {"request": "NoError", "launch": "NoError"},
//    "clock": {"offsetSeconds": 0},
//    "remote": {"valuesFile": "remote_values.json", "fetchDelaySeconds": 0.5}}
// Every member is optional. A relative values file is found next to the settings file.
struct PlatformSettings {
    AdsSettings ads;
    bool networkReachable = true;
    std::string systemLanguage = "English";
    ReviewErrorCode reviewRequestResult = ReviewErrorCode::NoError;
    ReviewErrorCode reviewLaunchResult = ReviewErrorCode::NoError;
    double clockOffsetSeconds = 0.0;
    std::string remoteValuesPath;
    double remoteFetchDelaySeconds = 0.5;

    // A missing or malformed file logs what is wrong and gives the defaults, all of them: a file is
    // used whole or not at all.
    static PlatformSettings Load(const std::filesystem::path& path);
    static bool TryLoad(const std::filesystem::path& path, PlatformSettings& out);
    // `out` is untouched unless the document is accepted.
    static bool TryRead(const nlohmann::json& document, const std::filesystem::path& baseFolder,
                        PlatformSettings& out, std::string& problem);
};

}  // namespace bw
