/*
 * Turns ad and error events into named text fields and hands them to the analytics channel, with
 * the name functions supplying the text for each enum value.
 */
#include "engine/platform/AdAnalyticsKit.h"

namespace bw {

const char* AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Loaded:
            return "Loaded";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
    }
    // Reached only by a value outside the enum, such as one made by a cast; the switch has no
    // default case, so compilers can warn about a new enumerator left out.
    return "Unknown";
}

const char* AdAnalyticsTypeName(AdAnalyticsType type) {
    // Anything other than Interstitial is reported as RewardedVideo, so a third type would need
    // its own case here.
    return type == AdAnalyticsType::Interstitial ? "Interstitial" : "RewardedVideo";
}

const char* ErrorSeverityName(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Debug:
            return "Debug";
        case ErrorSeverity::Info:
            return "Info";
        case ErrorSeverity::Warning:
            return "Warning";
        case ErrorSeverity::Error:
            return "Error";
        case ErrorSeverity::Critical:
            return "Critical";
    }
    return "Unknown";
}

void AdAnalyticsKit::AdEvent(AdAction action, AdAnalyticsType type, std::string_view network,
                             std::string_view placement) {
    channel_.Send("ad", {{"action", AdActionName(action)},
                         {"adType", AdAnalyticsTypeName(type)},
                         {"network", network},
                         {"placement", placement}});
}

void AdAnalyticsKit::ErrorEvent(ErrorSeverity severity, std::string_view message) {
    channel_.Send("error", {{"severity", ErrorSeverityName(severity)}, {"message", message}});
}

}  // namespace bw
