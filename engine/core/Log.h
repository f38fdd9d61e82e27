#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class LogLevel { Info, Warning, Error };

// Logs go to standard error. Tests capture them to assert exact texts; a strict run fails when any
// error was logged, because the game logs and skips a step where data is missing.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Logs an error only the first time this key is seen (a missing asset drawn every frame).
    static void ErrorOnce(std::string_view key, std::string_view message);

    // A stored or given text as it goes into a log line: newlines and other control characters escaped,
    // cut after `limit` bytes with its full length named, so one huge record is not one huge line.
    static std::string Excerpt(std::string_view text, std::size_t limit = 300);

    static int ErrorCount();
    static void ResetErrorCount();
    // Quiet mode keeps counting and capturing but prints nothing (benchmarks, fuzzers).
    static void SetQuiet(bool quiet);
    static void SetMinimumLevel(LogLevel level);

    struct Entry {
        LogLevel level;
        std::string message;
    };
};

// While alive, records every log line (on any thread) and keeps it off standard error.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Log::Entry> Entries() const;
    bool HasError(std::string_view exactText) const;
    bool HasErrorContaining(std::string_view part) const;
    int CountErrors() const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view message);
    std::vector<Log::Entry> entries_;
    LogCapture* previous_;
};

}  // namespace bw
