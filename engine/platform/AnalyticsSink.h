#pragma once
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace bw {

// The JSON-lines file both analytics kits write to, so a run can be checked afterwards. It only ever
// appends: events of earlier runs stay. Thread-safe.
class AnalyticsSink {
public:
    // Creates missing folders. A file that cannot be opened is logged once; its events are dropped.
    explicit AnalyticsSink(std::filesystem::path path);
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    // One line, flushed at once: a run that crashes keeps what it sent. The first failed write is logged.
    void WriteLine(std::string_view line);

    // $XDG_DATA_HOME/brackwater/analytics.jsonl, or under ~/.local/share when that is unset.
    static std::filesystem::path DefaultPath();

private:
    std::filesystem::path path_;
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool writeFailed_ = false;
};

}  // namespace bw
