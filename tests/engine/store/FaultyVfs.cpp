/*
 * Wraps SQLite's default VFS and passes file calls on to it, except that writes, truncations and
 * syncs return an error while a flag is set. Name registers the wrapper on first use and gives the
 * name to open a database with; SetFailing switches the flag for all files opened through it.
 */
#include "tests/engine/store/FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>

namespace bw::test {
namespace {

// Atomic because the store writes from its own thread while a test flips the flag.
std::atomic<bool> gFailing{false};
sqlite3_vfs* gReal = nullptr;
// SQLite keeps pointers to both tables after registration and opening, so they must live as long
// as the program.
sqlite3_vfs gVfs;
sqlite3_io_methods gMethods;

// The base must come first, because SQLite passes a sqlite3_file pointer that is cast back to
// File. The real file's own data lies directly behind this struct in the same block.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}
const sqlite3_io_methods* M(sqlite3_file* file) {
    return Real(file)->pMethods;
}

int Write(sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
    // Fails before touching the real file, so nothing of a refused write lands on disk.
    return gFailing ? SQLITE_FULL : M(f)->xWrite(Real(f), data, size, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return gFailing ? SQLITE_IOERR_TRUNCATE : M(f)->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return gFailing ? SQLITE_IOERR_FSYNC : M(f)->xSync(Real(f), flags);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<File*>(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    int rc = gReal->xOpen(gReal, name, wrapper->real, flags, outFlags);
    // With a null method table SQLite makes no further calls on the file, not even xClose.
    wrapper->base.pMethods = rc == SQLITE_OK && wrapper->real->pMethods ? &gMethods : nullptr;
    return rc;
}

void Register() {
    gReal = sqlite3_vfs_find(nullptr);
    // Entries not replaced below, such as deleting and checking for files, keep going straight to
    // the default VFS and do not fail on demand.
    gVfs = *gReal;
    gVfs.zName = "bw-faulty";
    // SQLite allocates this many bytes per file, so it must cover the wrapper and the real file
    // behind it.
    gVfs.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
    gVfs.xOpen = Open;
    gVfs.pNext = nullptr;

    // Version 3 promises SQLite the shared memory and the fetch methods, so they have to be filled
    // in too.
    gMethods.iVersion = 3;
    gMethods.xClose = [](sqlite3_file* f) { return M(f)->xClose(Real(f)); };
    gMethods.xRead = [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) {
        return M(f)->xRead(Real(f), d, n, o);
    };
    gMethods.xWrite = Write;
    gMethods.xTruncate = Truncate;
    gMethods.xSync = Sync;
    gMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return M(f)->xFileSize(Real(f), s); };
    gMethods.xLock = [](sqlite3_file* f, int l) { return M(f)->xLock(Real(f), l); };
    gMethods.xUnlock = [](sqlite3_file* f, int l) { return M(f)->xUnlock(Real(f), l); };
    gMethods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
        return M(f)->xCheckReservedLock(Real(f), r);
    };
    gMethods.xFileControl = [](sqlite3_file* f, int op, void* a) {
        return M(f)->xFileControl(Real(f), op, a);
    };
    gMethods.xSectorSize = [](sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); };
    gMethods.xDeviceCharacteristics = [](sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); };
    gMethods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return M(f)->xShmMap(Real(f), page, size, extend, out);
    };
    gMethods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return M(f)->xShmLock(Real(f), offset, n, flags);
    };
    gMethods.xShmBarrier = [](sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); };
    gMethods.xShmUnmap = [](sqlite3_file* f, int del) { return M(f)->xShmUnmap(Real(f), del); };
    gMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return M(f)->xFetch(Real(f), o, n, p);
    };
    gMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return M(f)->xUnfetch(Real(f), o, p);
    };
    // Zero means not the default: only databases opened with this name are affected.
    sqlite3_vfs_register(&gVfs, 0);
}

}  // namespace

const char* FaultyVfs::Name() {
    // A static local is initialised once, even with several threads calling, so the VFS is
    // registered a single time.
    static const bool registered = (Register(), true);
    (void)registered;
    return gVfs.zName;
}

void FaultyVfs::SetFailing(bool failing) {
    gFailing = failing;
}

}  // namespace bw::test
