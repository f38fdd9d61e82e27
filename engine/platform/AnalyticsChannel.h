#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/AnalyticsSink.h"

namespace bw {

// One analytics kit's way out: stamps each event with the time it was sent and the kit's name, holds
// events sent before the kit is initialised and writes them, in order, when it is. Thread-safe.
class AnalyticsChannel {
public:
    using Fields = nlohmann::ordered_json;

    explicit AnalyticsChannel(std::string kit) : kit_(std::move(kit)) {}

    void Initialize(std::shared_ptr<AnalyticsSink> sink);
    bool IsInitialized() const;
    std::size_t QueuedCount() const;

    // Writes {"time": ..., "kit": ..., "event": ..., then the fields in their order}.
    void Send(std::string_view event, Fields fields = Fields::object());

    // Floats go out in their shortest exact form (0.2, not 0.200000003).
    static double Shortest(float value);

private:
    std::string kit_;
    mutable std::mutex mutex_;
    std::shared_ptr<AnalyticsSink> sink_;
    std::vector<std::string> queued_;
};

}  // namespace bw
