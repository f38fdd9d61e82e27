/*
 * Turns an event name and its fields into one line of JSON text and hands it to a shared sink.
 * Until Initialize supplies that sink, Send keeps the finished lines in queued_; afterwards it
 * writes straight through. The lock covers the switch, so a line is either queued or written, not
 * both.
 */
#include "engine/platform/AnalyticsChannel.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"

namespace bw {

void AnalyticsChannel::Initialize(std::shared_ptr<AnalyticsSink> sink) {
    if (!sink) {
        Log::Error("Analytics kit \"" + kit_ + "\" initialised without a file; it keeps queueing");
        return;
    }
    std::lock_guard lock(mutex_);
    if (sink_) {
        Log::Error("Analytics kit \"" + kit_ + "\" initialised twice; the second call is ignored");
        return;
    }
    sink_ = std::move(sink);
    // Written with the lock held, so a Send on another thread waits and its line lands after the
    // older ones.
    for (const auto& line : queued_) sink_->WriteLine(line);
    queued_.clear();
}

bool AnalyticsChannel::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return sink_ != nullptr;
}

std::size_t AnalyticsChannel::QueuedCount() const {
    std::lock_guard lock(mutex_);
    return queued_.size();
}

void AnalyticsChannel::Send(std::string_view event, Fields fields) {
    Fields line = Fields::object();
    line["time"] = WallClock::FormatTimestamp(WallClock::UtcNow());
    line["kit"] = kit_;
    line["event"] = event;
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Texts come from game data; a broken byte must not stop the event.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    if (sink_)
        sink_->WriteLine(text);
    else
        queued_.push_back(std::move(text));
}

double AnalyticsChannel::Shortest(float value) {
    // JSON has no infinity or NaN; the library dumps such a number as null.
    if (!std::isfinite(value)) return value;
    char buffer[32];
    // For 0.2f the buffer holds "0.2", which is read back as the double nearest to 0.2.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

}  // namespace bw
