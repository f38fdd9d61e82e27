#pragma once
#include <memory>
#include <string_view>

#include "engine/platform/AnalyticsChannel.h"

namespace bw {

enum class AdAction { Loaded, Show, FailedShow, RewardReceived };
enum class AdAnalyticsType { Interstitial, RewardedVideo };
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };

const char* AdActionName(AdAction action);
const char* AdAnalyticsTypeName(AdAnalyticsType type);
const char* ErrorSeverityName(ErrorSeverity severity);

// Stand-in for the second analytics kit, of ad and error events: one JSON line per event (kit "ads").
// Thread-safe.
class AdAnalyticsKit {
public:
    AdAnalyticsKit() : channel_("ads") {}

    void Initialize(std::shared_ptr<AnalyticsSink> sink) { channel_.Initialize(std::move(sink)); }
    bool IsInitialized() const { return channel_.IsInitialized(); }
    std::size_t QueuedCount() const { return channel_.QueuedCount(); }

    void AdEvent(AdAction action, AdAnalyticsType type, std::string_view network, std::string_view placement);
    void ErrorEvent(ErrorSeverity severity, std::string_view message);

private:
    AnalyticsChannel channel_;
};

}  // namespace bw
