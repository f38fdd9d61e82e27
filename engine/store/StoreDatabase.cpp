#include "engine/store/StoreDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Empty: a whole database file (or a zero-length one) without any table, as a crash right after
// creating or replacing a file leaves it.
enum class Verdict { Good, Empty, Damaged, Unusable };

struct Probe {
    Verdict verdict = Verdict::Unusable;
    sqlite3* db = nullptr;
    std::string why;
};

constexpr const char* kLogSuffixes[] = {"", "-wal", "-shm"};

bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_FORMAT;
}

const char* VfsName(const std::string& vfs) {
    return vfs.empty() ? nullptr : vfs.c_str();
}

// Runs one statement and collects the first column of every row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!rows) continue;
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows->emplace_back(text ? text : "");
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Probe Reject(sqlite3* db, Verdict verdict, std::string why) {
    sqlite3_close(db);
    return {verdict, nullptr, std::move(why)};
}

Probe Fail(sqlite3* db, int rc) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return Reject(db, IsDamage(rc) ? Verdict::Damaged : Verdict::Unusable, why);
}

constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// The primary key columns of kv, comma-joined: "key" for a table of the store's own shape.
std::string KeyColumns(sqlite3* db) {
    std::vector<std::string> rows;
    Query(db, "SELECT group_concat(name) FROM pragma_table_info('kv') WHERE pk > 0", &rows);
    return rows.empty() ? std::string() : rows[0];
}

// A kv table written by another tool or an older schema keeps every write as a new row; the newest row
// of each key is what was last written, so that one is kept. False leaves the file as it was.
bool MigrateKeyless(sqlite3* db, std::string& error) {
    const char* steps[] = {
        "BEGIN IMMEDIATE",
        "CREATE TABLE kv_migrated(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
        "INSERT OR REPLACE INTO kv_migrated SELECT key, type, value FROM kv "
        "WHERE key IS NOT NULL AND type IS NOT NULL ORDER BY rowid",
        "DROP TABLE kv",
        "ALTER TABLE kv_migrated RENAME TO kv",
        "COMMIT",
    };
    for (const char* sql : steps) {
        if (Query(db, sql) == SQLITE_OK) continue;
        error = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) Query(db, "ROLLBACK");
        return false;
    }
    return true;
}

Probe Checked(sqlite3* db, int rc, bool readOnly, bool createTable, bool* migrated);
bool HasLogFiles(const std::string& path);

// Opens path and checks that it is a whole store file; a writable one is switched to WAL, gets the table
// when createTable says so, and a kv table of another shape is migrated. Damaged means the file itself
// is bad; Unusable means it could not be looked at. migrated tells the caller to say so.
Probe OpenChecked(const std::string& path, const std::string& vfs, bool readOnly, bool createTable = false,
                  bool* migrated = nullptr) {
    sqlite3* db = nullptr;
    int flags =
        SQLITE_OPEN_NOMUTEX | (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, VfsName(vfs));
    return Checked(db, rc, readOnly, createTable, migrated);
}

// Opens a file read-only without creating anything beside it: a store with no log files open (no
// writer running) is read as an immutable file, so SQLite leaves no -wal or -shm behind.
Probe OpenForLooking(const std::string& path) {
    if (HasLogFiles(path)) return OpenChecked(path, {}, true);
    std::string uri = "file:";
    for (char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2((uri + "?immutable=1").c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    return Checked(db, rc, true, false, nullptr);
}

Probe Checked(sqlite3* db, int rc, bool readOnly, bool createTable, bool* migrated) {
    if (rc != SQLITE_OK) return Fail(db, rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    std::vector<std::string> rows;
    if ((rc = Query(db, "PRAGMA quick_check", &rows)) != SQLITE_OK) return Fail(db, rc);
    if (rows.size() != 1 || rows[0] != "ok")
        return Reject(db, Verdict::Damaged,
                      "quick_check: " + (rows.empty() ? std::string("no answer") : rows[0]));

    rows.clear();
    if ((rc = Query(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", &rows)) != SQLITE_OK)
        return Fail(db, rc);
    bool hasTable = std::find(rows.begin(), rows.end(), "kv") != rows.end();
    if (!hasTable && !rows.empty()) return Reject(db, Verdict::Damaged, "a database of something else");
    if (!hasTable && (readOnly || !createTable)) return Reject(db, Verdict::Empty, "no store table");

    if (!readOnly) {
        rows.clear();
        if ((rc = Query(db, "PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK) return Fail(db, rc);
        if (rows.empty() || rows[0] != "wal")
            return Reject(db, Verdict::Unusable, "cannot use a write-ahead log");
        // Checkpoints run where the store decides (its writer thread), never inside a commit.
        if ((rc = Query(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Fail(db, rc);
        if ((rc = Query(db, "PRAGMA wal_autocheckpoint=0")) != SQLITE_OK) return Fail(db, rc);
        if (!hasTable && (rc = Query(db, kCreateTable)) != SQLITE_OK) return Fail(db, rc);
    }
    if ((rc = Query(db, "SELECT key, type, value FROM kv LIMIT 0")) != SQLITE_OK)
        return Reject(db, Verdict::Damaged, std::string("not a store table: ") + sqlite3_errmsg(db));
    if (std::string keys = KeyColumns(db); keys != "key") {
        std::string shape = "a kv table keyed " + (keys.empty() ? std::string("by nothing") : "by " + keys);
        if (readOnly) return Reject(db, Verdict::Damaged, shape);
        std::string error;
        if (!MigrateKeyless(db, error))
            return Reject(db, Verdict::Damaged, shape + " that could not be migrated (" + error + ")");
        if (migrated) *migrated = true;
    }
    return {Verdict::Good, db, {}};
}

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Renames a file (with its log files) to a free name with a timestamp; nothing is ever deleted.
std::optional<std::string> MoveAside(const std::string& path, std::string& error,
                                     const char* label = ".broken-") {
    std::string base = path + label + Timestamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    for (const char* suffix : kLogSuffixes) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = "cannot rename " + path + suffix + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

bool SyncFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Copies every page of source into a new file at target (which must not hold anything of value).
bool CopyDatabase(sqlite3* source, const std::string& target, const std::string& vfs, std::string& error) {
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &dest,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, VfsName(vfs));
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = sqlite3_errcode(dest);
        } else {
            rc = sqlite3_errcode(dest);
        }
        // The copy carries the source's WAL flag; a plain journal keeps the copy one self-contained file.
        if (rc == SQLITE_OK) rc = Query(dest, "PRAGMA journal_mode=DELETE");
    }
    if (rc != SQLITE_OK) error = dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc);
    sqlite3_close(dest);
    return rc == SQLITE_OK;
}

void RemoveOwnFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    fs::remove(path + "-journal", ec);
}

std::string FolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Writes a copy of source to target through a synced temporary file and a rename, so target is either
// what it was or the whole copy, whenever the process dies.
bool ReplaceWithCopy(sqlite3* source, const std::string& target, const std::string& vfs, std::string& error) {
    std::string temp = target + ".tmp";
    RemoveOwnFile(temp);
    if (!CopyDatabase(source, temp, vfs, error) || !SyncFile(temp)) {
        if (error.empty()) error = "cannot sync " + temp;
        RemoveOwnFile(temp);
        return false;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        error = "cannot rename " + temp + ": " + ec.message();
        RemoveOwnFile(temp);
        return false;
    }
    SyncFile(FolderOf(target));
    return true;
}

bool HasLogFiles(const std::string& path) {
    std::error_code ec;
    return fs::exists(path + "-wal", ec) || fs::exists(path + "-shm", ec);
}

// Puts a good backup in place of the (already moved or missing) main file.
bool RestoreBackup(const std::string& path, const std::string& vfs, std::string& reason) {
    std::string backupPath = StoreDatabase::BackupPath(path);
    std::error_code ec;
    if (!fs::exists(backupPath, ec)) {
        reason = "there is no backup";
        return false;
    }
    Probe backup = OpenChecked(backupPath, vfs, true);
    if (backup.verdict != Verdict::Good) {
        reason = "the backup " + backupPath + " is unusable too (" + backup.why + ")";
        std::string error;
        if (backup.verdict == Verdict::Damaged || backup.verdict == Verdict::Empty) {
            if (auto aside = MoveAside(backupPath, error))
                reason += ", moved it to " + *aside;
            else
                reason += ", " + error;
        }
        return false;
    }
    std::string error;
    // A log left without its main file belongs to no file the backup knows; it must not be replayed.
    if (HasLogFiles(path) && !MoveAside(path, error)) {
        sqlite3_close(backup.db);
        reason = "a log file of the missing store is in the way (" + error + ")";
        return false;
    }
    bool copied = ReplaceWithCopy(backup.db, path, vfs, error);
    sqlite3_close(backup.db);
    if (!copied) reason = "copying the backup " + backupPath + " failed (" + error + ")";
    return copied;
}

// True when the file at path holds store keys, or bytes that cannot be read as a store (which may be
// worth something): such a file is not replaced without being kept.
bool HoldsSomething(const std::string& path, const std::string& vfs) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    Probe probe = OpenChecked(path, vfs, true);
    if (probe.verdict == Verdict::Empty) return false;
    if (probe.verdict != Verdict::Good) return true;
    std::vector<std::string> rows;
    Query(probe.db, "SELECT key FROM kv LIMIT 1", &rows);
    sqlite3_close(probe.db);
    return !rows.empty();
}

}  // namespace

std::unique_ptr<StoreDatabase> StoreDatabase::Open(const std::string& path, const std::string& vfs) {
    std::error_code ec;
    std::string reason;
    const bool missing = !fs::exists(path, ec);
    if (missing && fs::exists(BackupPath(path), ec)) {
        if (RestoreBackup(path, vfs, reason))
            Log::Warning("Prefs: " + path + " was missing; restored it from its backup " + BackupPath(path));
        else
            Log::Error("Prefs: " + path + " was missing and " + reason + ", so a fresh store starts");
    }

    bool migrated = false;
    Probe probe = OpenChecked(path, vfs, false, false, &migrated);
    if (probe.verdict == Verdict::Empty && !missing && fs::exists(BackupPath(path), ec)) {
        // What a crash right after creating the file leaves: the backup is the store, as for a missing one.
        std::string error;
        auto aside = MoveAside(path, error);
        if (!aside) {
            Log::Error("Prefs: " + path + " is empty but could not be moved aside (" + error +
                       "); the store is not opened");
            return nullptr;
        }
        if (RestoreBackup(path, vfs, reason))
            Log::Warning("Prefs: " + path + " was empty (moved it to " + *aside +
                         "); restored it from its backup " + BackupPath(path));
        else
            Log::Error("Prefs: " + path + " was empty (moved it to " + *aside + ") and " + reason +
                       ", so a fresh store starts");
        probe = OpenChecked(path, vfs, false, false, &migrated);
    }
    if (probe.verdict == Verdict::Damaged) {
        std::string error;
        auto aside = MoveAside(path, error);
        if (!aside) {
            Log::Error("Prefs: " + path + " is damaged (" + probe.why + ") but could not be moved aside (" +
                       error + "); the store is not opened");
            return nullptr;
        }
        std::string note = "Prefs: " + path + " is damaged (" + probe.why + "); moved it to " + *aside;
        if (RestoreBackup(path, vfs, reason))
            Log::Error(note + " and restored the backup " + BackupPath(path));
        else
            Log::Error(note + "; " + reason + ", so a fresh store starts");
        probe = OpenChecked(path, vfs, false, false, &migrated);
    }
    bool startedEmpty = false;
    if (probe.verdict == Verdict::Empty) {
        probe = OpenChecked(path, vfs, false, true, &migrated);
        startedEmpty = probe.verdict == Verdict::Good;
    }
    if (probe.verdict != Verdict::Good) {
        Log::Error("Prefs: cannot open " + path + " (" + probe.why + "); the store is not opened");
        return nullptr;
    }
    if (migrated)
        Log::Warning("Prefs: " + path +
                     " had a kv table without its key as primary key; migrated it, keeping the newest row "
                     "of each key");
    auto store = std::unique_ptr<StoreDatabase>(new StoreDatabase(probe.db, path, vfs));
    store->startedEmpty_ = startedEmpty;
    if (!store->Prepare()) return nullptr;
    return store;
}

StoreDatabase::Inspection StoreDatabase::Inspect(const std::string& path) {
    Inspection result;
    Probe probe = OpenForLooking(path);
    if (probe.verdict == Verdict::Good) {
        StoreDatabase reader(probe.db, path, {});
        result.state = InspectState::Store;
        result.rows = reader.LoadAll();
        return result;
    }
    result.why = probe.why;
    if (probe.verdict == Verdict::Empty || probe.why == "a database of something else" ||
        probe.why.find("not a database") != std::string::npos)
        result.state = InspectState::NotAStore;
    else if (probe.verdict == Verdict::Damaged)
        result.state = InspectState::Damaged;
    else
        result.state = InspectState::Unreadable;
    return result;
}

StoreDatabase::StoreDatabase(sqlite3* db, std::string path, std::string vfs)
    : db_(db), path_(std::move(path)), vfs_(std::move(vfs)) {}

StoreDatabase::~StoreDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close(db_);
}

bool StoreDatabase::Prepare() {
    int rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1,
                                &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &erase_, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("Prefs: cannot prepare writes to " + path_ + ": " + sqlite3_errmsg(db_));
        return false;
    }
    // Registering a commit hook also keeps SQLite's own checkpointing off this connection.
    sqlite3_wal_hook(db_, &StoreDatabase::OnCommit, this);
    return true;
}

int StoreDatabase::OnCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<StoreDatabase*>(self)->logPages_ = pages;
    return SQLITE_OK;
}

StoreDatabase::Rows StoreDatabase::LoadAll() {
    Rows rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv ORDER BY key", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        Log::Error("Prefs: cannot read " + path_ + ": " + sqlite3_errmsg(db_));
        return rows;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                        sqlite3_column_bytes(stmt, 0));
        int type = sqlite3_column_int(stmt, 1);
        int storage = sqlite3_column_type(stmt, 2);
        sqlite3_int64 whole = sqlite3_column_int64(stmt, 2);
        if (type == 0 && storage == SQLITE_INTEGER && whole >= INT32_MIN && whole <= INT32_MAX) {
            rows.emplace_back(std::move(key), static_cast<int>(whole));
        } else if (type == 1 && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            rows.emplace_back(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
        } else if (type == 2 && storage == SQLITE_TEXT) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            rows.emplace_back(std::move(key), std::string(text, sqlite3_column_bytes(stmt, 2)));
        } else {
            Log::Error("Prefs: key \"" + Log::Excerpt(key) + "\" in " + path_ +
                       " holds no valid int, float or string (type " + std::to_string(type) +
                       "); it is skipped and left in the file");
        }
    }
    if (rc != SQLITE_DONE) Log::Error("Prefs: reading " + path_ + " stopped early: " + sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return rows;
}

bool StoreDatabase::Write(const StoreChanges& changes, std::string& error) {
    auto step = [&](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    bool ok = Query(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
    if (ok && changes.clearAll) ok = Query(db_, "DELETE FROM kv") == SQLITE_OK;
    for (auto it = changes.keys.begin(); ok && it != changes.keys.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* stmt = value ? upsert_ : erase_;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()));
            if (auto i = std::get_if<int>(&*value))
                sqlite3_bind_int(stmt, 3, *i);
            else if (auto f = std::get_if<float>(&*value))
                sqlite3_bind_double(stmt, 3, *f);
            else {
                const auto& s = std::get<std::string>(*value);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        ok = step(stmt);
    }
    if (ok) ok = Query(db_, "COMMIT") == SQLITE_OK;
    if (!ok) {
        error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) Query(db_, "ROLLBACK");
    }
    return ok;
}

bool StoreDatabase::Checkpoint(bool full, std::string& error) {
    int logFrames = 0, moved = 0;
    int rc = sqlite3_wal_checkpoint_v2(
        db_, nullptr, full ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, &logFrames, &moved);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    if (full || moved == logFrames) logPages_ = 0;
    return true;
}

bool StoreDatabase::Backup(std::string& error) {
    std::string target = BackupPath(path_);
    if (startedEmpty_ && HoldsSomething(target, vfs_)) {
        // The store started empty in this run, so its first backup would wipe the only copy of the keys.
        auto kept = MoveAside(target, error, ".kept-");
        if (!kept) return false;
        Log::Error("Prefs: " + path_ + " started empty in this run while its backup " + target +
                   " holds keys; kept that backup as " + *kept + " instead of replacing it");
    }
    if (!ReplaceWithCopy(db_, target, vfs_, error)) return false;
    startedEmpty_ = false;
    return true;
}

}  // namespace bw
