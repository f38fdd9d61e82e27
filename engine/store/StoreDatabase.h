#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/StoreChanges.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bw {

// One SQLite file of the key-value store: opening with recovery, loading, batched writes, checkpoints
// and the backup copy. Used by one thread at a time: the opener, then the store's writer thread.
class StoreDatabase {
public:
    using Rows = std::vector<std::pair<std::string, StoreValue>>;

    // Opens (or creates) the store at path. A damaged file is moved aside and its backup used, or a
    // fresh store started; all logged. Null, with a logged error, when the file cannot be used at all
    // (a missing or unwritable folder, a lock held elsewhere): then nothing on disk was touched.
    // vfs names a SQLite VFS; empty means the default (tests inject I/O faults through their own).
    static std::unique_ptr<StoreDatabase> Open(const std::string& path, const std::string& vfs = {});

    enum class InspectState { Store, NotAStore, Damaged, Unreadable };
    struct Inspection {
        InspectState state = InspectState::Unreadable;
        Rows rows;        // when a store
        std::string why;  // otherwise
    };
    // Reads the file at path without writing anything: no recovery, no table, no backup.
    static Inspection Inspect(const std::string& path);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Every row; rows that cannot be read as a store value are logged and left untouched in the file.
    Rows LoadAll();
    // One transaction: either all of changes reach the file or none does.
    bool Write(const StoreChanges& changes, std::string& error);
    // Full moves the whole log into the main file, syncs it and truncates the log.
    bool Checkpoint(bool full, std::string& error);
    // Writes <path>.bak through a temporary file and a rename, so the backup is always whole. A store
    // that started empty in this run keeps a backup holding keys aside (logged) instead of replacing it.
    bool Backup(std::string& error);
    // Pages in the write-ahead log after the last commit.
    int LogPages() const { return logPages_; }
    const std::string& Path() const { return path_; }

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }

private:
    StoreDatabase(sqlite3* db, std::string path, std::string vfs);
    bool Prepare();
    static int OnCommit(void* self, sqlite3* db, const char* name, int pages);

    sqlite3* db_;
    std::string path_;
    std::string vfs_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    int logPages_ = 0;
    bool startedEmpty_ = false;
};

}  // namespace bw
