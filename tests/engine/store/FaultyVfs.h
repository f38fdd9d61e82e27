#pragma once

namespace bw::test {

// A SQLite VFS over the default one whose writes, syncs and truncations fail on demand with "disk full",
// so tests running as root (where a read-only folder stops nothing) can still see writes fail.
class FaultyVfs {
public:
    static const char* Name();
    static void SetFailing(bool failing);
};

}  // namespace bw::test
