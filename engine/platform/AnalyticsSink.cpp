#include "engine/platform/AnalyticsSink.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace bw {

AnalyticsSink::AnalyticsSink(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code error;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_)
        Log::Error("Analytics file \"" + path_.string() +
                   "\" cannot be opened for writing; events are dropped");
}

AnalyticsSink::~AnalyticsSink() {
    if (file_) std::fclose(file_);
}

void AnalyticsSink::WriteLine(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

std::filesystem::path AnalyticsSink::DefaultPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
    return base / "brackwater" / "analytics.jsonl";
}

}  // namespace bw
