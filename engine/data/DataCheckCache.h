#pragma once
#include <cstdint>
#include <string>

namespace bw {

// Remembers that the data check passed, keyed by a hash of what it judged: every file under the assets
// root (path and bytes) and the program that judged it. The start of the game skips the check while the
// hash is the one that passed last; `--check-data` always runs it.
class DataCheckCache {
public:
    // Hash of every regular file under `assetsRoot` (relative path and content, in path order) and of
    // `programStamp`.
    static std::uint64_t ContentHash(const std::string& assetsRoot, const std::string& programStamp);
    // Size and modification time of the running program: a rebuilt checker judges the data afresh.
    static std::string ProgramStamp();
    // The cache file beside the preference store `prefsPath`.
    static std::string FileFor(const std::string& prefsPath);
    // True when `cacheFile` records a pass with exactly this hash. A missing file is a miss; an
    // unreadable one is a miss with a warning naming it.
    static bool PassedBefore(const std::string& cacheFile, std::uint64_t hash);
    // Records a pass (written whole or not at all). False with `error` set when the file cannot be written.
    static bool RememberPass(const std::string& cacheFile, std::uint64_t hash, std::string& error);
};

}  // namespace bw
