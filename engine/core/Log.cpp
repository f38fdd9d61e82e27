/*
 * Sends log lines of three levels to standard error or to the capture on top, and counts errors.
 * Info, Warning, Error and ErrorOnce all end in Write, which counts first and then captures, drops
 * or prints. One mutex guards the settings, the counter, the seen keys and the entries of the
 * captures.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace bw {
namespace {
std::mutex gMutex;
int gErrorCount = 0;
bool gQuiet = false;
LogLevel gMinimum = LogLevel::Info;
// The innermost live capture; each one links to the one it replaced through previous_.
LogCapture* gCapture = nullptr;
std::set<std::string, std::less<>> gOnceKeys;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(gMutex);
    // Counted before the capture and quiet checks, so an error that is not printed still counts.
    if (level == LogLevel::Error) ++gErrorCount;
    if (gCapture) {
        gCapture->Add(level, message);
        return;
    }
    if (gQuiet || level < gMinimum) return;
    // A string_view need not end in a null, so the length is passed along.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::ErrorOnce(std::string_view key, std::string_view message) {
    {
        // The inner scope releases the mutex before Error, which locks it again; std::mutex cannot
        // be locked twice by one thread.
        std::lock_guard lock(gMutex);
        if (!gOnceKeys.emplace(key).second) return;
    }
    Error(message);
}

std::string Log::Excerpt(std::string_view text, std::size_t limit) {
    // If the byte after the cut is a continuation byte, the cut moves back to the start of that
    // character: a two-byte letter with limit 1 gives cut 0.
    std::size_t cut = std::min(limit, text.size());
    // Never end inside a UTF-8 sequence.
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::string out;
    out.reserve(cut + 48);
    for (char c : text.substr(0, cut)) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
            out += code;
        } else
            out += c;
    }
    if (cut < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

int Log::ErrorCount() {
    std::lock_guard lock(gMutex);
    return gErrorCount;
}

// Forgets the ErrorOnce keys too, so each can log once more.
void Log::ResetErrorCount() {
    std::lock_guard lock(gMutex);
    gErrorCount = 0;
    gOnceKeys.clear();
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(gMutex);
    gQuiet = quiet;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(gMutex);
    gMinimum = level;
}

LogCapture::LogCapture() {
    std::lock_guard lock(gMutex);
    previous_ = gCapture;
    gCapture = this;
}

// Captures must end in the reverse order of their creation, or a dead one could be put back.
LogCapture::~LogCapture() {
    std::lock_guard lock(gMutex);
    gCapture = previous_;
}

// Takes no lock, because Write calls it with gMutex already held.
void LogCapture::Add(LogLevel level, std::string_view message) {
    entries_.push_back({level, std::string(message)});
}

// Returns a copy made under the lock, so the caller can walk it while other threads log.
std::vector<Log::Entry> LogCapture::Entries() const {
    std::lock_guard lock(gMutex);
    return entries_;
}

bool LogCapture::HasError(std::string_view exactText) const {
    std::lock_guard lock(gMutex);
    for (const auto& e : entries_)
        if (e.level == LogLevel::Error && e.message == exactText) return true;
    return false;
}

bool LogCapture::HasErrorContaining(std::string_view part) const {
    std::lock_guard lock(gMutex);
    for (const auto& e : entries_)
        if (e.level == LogLevel::Error && e.message.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::CountErrors() const {
    std::lock_guard lock(gMutex);
    int n = 0;
    for (const auto& e : entries_) n += e.level == LogLevel::Error;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(gMutex);
    entries_.clear();
}

}  // namespace bw
