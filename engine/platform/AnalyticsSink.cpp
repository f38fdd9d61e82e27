/*
 * Appends text lines to a file that stays open for the object's lifetime, with a lock that keeps
 * lines from different threads whole. The file is opened once, in the constructor, and not
 * retried, so after a failure WriteLine returns without writing. Errors go to the log, not to the
 * caller.
 */
#include "engine/platform/AnalyticsSink.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace bw {

AnalyticsSink::AnalyticsSink(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code error;
    // With an error code this does not throw; a folder that cannot be made shows up as a failed
    // fopen.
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
    errno = 0;
    bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
    // The newline and the flush are tried even after a short write, and ok keeps the earlier
    // failure.
    ok = std::fputc('\n', file_) != EOF && ok;
    ok = std::fflush(file_) == 0 && ok;
    if (ok || writeFailed_) return;
    // Once: a full disk would otherwise fill the log with one line per event.
    writeFailed_ = true;
    Log::Error("Analytics file \"" + path_.string() + "\" cannot be written (" + std::strerror(errno) +
               "); events are being lost");
}

std::filesystem::path AnalyticsSink::DefaultPath() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
    return base / "brackwater" / "analytics.jsonl";
}

}  // namespace bw
