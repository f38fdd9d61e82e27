/*
 * Spoils a store's main file or its backup behind the store's back and checks what
 * KeyValueStore::Open makes of it. The usual path is to write and flush a store, close it, change
 * the files, start a LogCapture and open again; then the keys, the logged errors and the file
 * names in the folder are compared. An unusable file is expected to be renamed, a usable backup to
 * be restored, and an empty store to start when neither file helps. Tables of an older shape are
 * migrated where that is possible.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace bw {
namespace {

using test::PatchBytes;
using test::ReadBytes;
using test::ReplaceBytes;

class StoreRecoveryTest : public ::testing::Test {
protected:
    // A store whose file and backup both hold Level=3 and a weapon list.
    void MakeStoreWithBackup() {
        // The store is closed when this returns, so callers may change the files at once. A failed
        // ASSERT ends only this helper, not the test that called it.
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        store->SetInt("Level", 3);
        store->SetString("Weapons", "1|2|3");
        ASSERT_TRUE(store->Flush());
    }

    // Gives the full path of the one main file that was moved aside, ignoring SQLite's -wal and
    // -shm companions. The result is empty when there is none or more than one, so callers check
    // that before they read it.
    std::string BrokenFile() const {
        auto names = folder.FilesStartingWith("prefs.db.broken-");
        std::erase_if(names, [](const std::string& n) { return n.ends_with("-wal") || n.ends_with("-shm"); });
        return names.size() == 1 ? folder.File(names[0]) : std::string();
    }

    // Must stay above path, which is built from it: members are initialised in the order of their
    // declaration.
    test::TempFolder folder;
    std::string path = folder.File("prefs.db");
};

// Ways a main file goes bad: each must be moved aside with its bytes intact, never overwritten.
struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the tables cannot capture anything and get the
    // path as their argument.
    void (*apply)(const std::string& path);
};

// The three get past SQLite to different depths: the first is no database at all, the second keeps
// its header and is broken from byte 4104 on, and the third is a sound database without a kv
// table.
const Damage kDamages[] = {
    {"garbage instead of a database", [](const std::string& p) { ReplaceBytes(p, std::string(8192, 'x')); }},
    {"a damaged table page", [](const std::string& p) { PatchBytes(p, std::string(200, '\xff'), 4096 + 8); }},
    {"a database of something else",
     [](const std::string& p) {
         // Without the removal SQLite would add the table to the existing store instead of
         // starting a new database.
         std::filesystem::remove(p);
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE photos(id INTEGER)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

TEST_F(StoreRecoveryTest, DamagedMainFileIsMovedAsideAndTheBackupUsed) {
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // TempFolder derives its name from the process and the test, so this is the fixture's own
        // folder, emptied again. Each round thus starts without files from the one before.
        test::TempFolder fresh;
        path = fresh.File("prefs.db");
        MakeStoreWithBackup();
        damage.apply(path);
        // Read before Open, which moves the file away from this path.
        const std::string damagedBytes = ReadBytes(path);

        LogCapture log;
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        // With a count of one, both texts checked next must stand in the same log entry.
        EXPECT_EQ(log.CountErrors(), 1);
        EXPECT_TRUE(log.HasErrorContaining("is damaged"));
        EXPECT_TRUE(log.HasErrorContaining("restored the backup"));
        EXPECT_EQ(store->GetInt("Level"), 3);
        EXPECT_EQ(store->GetString("Weapons"), "1|2|3");

        auto names = fresh.FilesStartingWith("prefs.db.broken-");
        // Counts -wal and -shm companions as well, unlike BrokenFile, so exactly one file may have
        // been moved aside.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(ReadBytes(fresh.File(names[0])) == damagedBytes);
        // The restored store must also take writes. The reset closes it, so the second Open reads
        // Level from the file.
        store->SetInt("Level", 5);
        store.reset();
        EXPECT_EQ(KeyValueStore::Open(path)->GetInt("Level"), 5);
    }
}

TEST_F(StoreRecoveryTest, UnopenableFileWithoutBackupIsMovedAsideAndAFreshStoreStarts) {
    ReplaceBytes(path, "not a store, but somebody's bytes");
    LogCapture log;
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.HasErrorContaining("there is no backup, so a fresh store starts"));
    EXPECT_EQ(store->Size(), 0u);
    // BrokenFile returns an empty string when it finds no single file, so this check has to come
    // before the read.
    ASSERT_FALSE(BrokenFile().empty());
    EXPECT_EQ(ReadBytes(BrokenFile()), "not a store, but somebody's bytes");

    store->SetInt("Coins", 10);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(test::FileRows(path).at("Coins"), "10");
}

TEST_F(StoreRecoveryTest, DamagedBackupIsMovedAsideTooNotOverwrittenLater) {
    MakeStoreWithBackup();
    // Different fill letters tell the two files apart: the file moved aside under the main name
    // must hold the m bytes.
    ReplaceBytes(path, std::string(4096, 'm'));
    ReplaceBytes(path + ".bak", std::string(4096, 'b'));

    LogCapture log;
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.HasErrorContaining("the backup " + path + ".bak is unusable too"));
    EXPECT_EQ(store->Size(), 0u);
    EXPECT_EQ(folder.FilesStartingWith("prefs.db.bak.broken-").size(), 1u);
    ASSERT_FALSE(BrokenFile().empty());
    EXPECT_TRUE(ReadBytes(BrokenFile()) == std::string(4096, 'm'));
}

TEST_F(StoreRecoveryTest, MissingMainFileComesBackFromItsBackup) {
    MakeStoreWithBackup();
    std::filesystem::remove(path);
    LogCapture log;
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    // A missing main file with a good backup is no error, whereas a damaged one is logged as such.
    EXPECT_EQ(log.CountErrors(), 0);
    EXPECT_EQ(store->GetInt("Level"), 3);
}

TEST_F(StoreRecoveryTest, GoodFileIsOpenedWithoutTouchingAnything) {
    MakeStoreWithBackup();
    LogCapture log;
    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(log.CountErrors(), 0);
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_TRUE(folder.FilesStartingWith("prefs.db.broken-").empty());
}

// A crash right after creating or replacing a file leaves it empty; the backup is the store then.
TEST_F(StoreRecoveryTest, EmptyMainFileBesideABackupIsRestoredLikeAMissingOne) {
    const Damage empties[] = {
        {"a zero-length file", [](const std::string& p) { ReplaceBytes(p, ""); }},
        {"a database without tables",
         [](const std::string& p) {
             std::filesystem::remove(p);
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // Setting the version makes SQLite write a header page, so the file is a real
             // database with no tables. It counts as empty, while the photos database above counts
             // as damaged.
             sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& empty : empties) {
        SCOPED_TRACE(empty.name);
        test::TempFolder fresh;
        path = fresh.File("prefs.db");
        MakeStoreWithBackup();
        empty.apply(path);

        LogCapture log;
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(log.CountErrors(), 0);
        EXPECT_EQ(store->GetInt("Level"), 3);
        EXPECT_EQ(store->GetString("Weapons"), "1|2|3");
        // The flush after the restore must write the restored keys to the backup, not an empty
        // store over it.
        ASSERT_TRUE(store->Flush());
        EXPECT_EQ(test::FileRows(path + ".bak").at("Level"), "3");
    }
}

TEST_F(StoreRecoveryTest, StoreStartedEmptyKeepsABackupHoldingKeysInsteadOfReplacingIt) {
    MakeStoreWithBackup();
    std::filesystem::remove(path);
    // Something in the way of the restore's temporary file makes the restore fail.
    std::filesystem::create_directories(folder.File("prefs.db.tmp/x"));

    LogCapture log;
    // Open still returns a store when the restore fails: it is empty, and the failure is only
    // logged.
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.HasErrorContaining("copying the backup"));
    EXPECT_EQ(store->Size(), 0u);
    store->SetInt("Coins", 1);
    // Drops the errors from Open, so the next check sees only what Flush logs.
    log.Clear();
    ASSERT_TRUE(store->Flush());
    EXPECT_TRUE(log.HasErrorContaining(path + " started empty in this run while its backup " + path +
                                       ".bak holds keys"));
    auto kept = folder.FilesStartingWith("prefs.db.bak.kept-");
    ASSERT_EQ(kept.size(), 1u);
    // The old backup lives on under the kept- name with Level in it, while the regular backup now
    // holds the new run's Coins.
    EXPECT_EQ(test::FileRows(folder.File(kept[0])).at("Level"), "3");
    EXPECT_EQ(test::FileRows(path + ".bak").at("Coins"), "1");

    // Only the first backup of the run is guarded: later ones replace the store's own backup.
    store->SetInt("Coins", 2);
    log.Clear();
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(log.CountErrors(), 0);
    EXPECT_EQ(test::FileRows(path + ".bak").at("Coins"), "2");
}

// Fills a kv table with three rows for Level, the newest being 9, and one for Coins. Results are
// ignored because a table keyed by key and type rejects the second and third Level row, leaving
// only Level 1 and Coins 5.
void MakeTable(const std::string& path, const char* schema) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
    // Every write appended a row; the last one of a key is what was last written.
    for (const char* row : {"('Level', 0, 1)", "('Coins', 0, 5)", "('Level', 0, 2)", "('Level', 0, 9)"})
        sqlite3_exec(db, (std::string("INSERT INTO kv(key, type, value) VALUES ") + row).c_str(), nullptr,
                     nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(StoreRecoveryTest, KvTableOfAnotherShapeIsMigratedOrMovedAside) {
    struct Case {
        const char* schema;
        bool migrated;  // else moved aside like a damaged file
    };
    // The first two shapes have a rowid or an id that grows with each insert, so the newest row of
    // a key can be told. The third is WITHOUT ROWID and has no such order.
    const Case cases[] = {
        {"CREATE TABLE kv(key TEXT, type INTEGER, value)", true},
        {"CREATE TABLE kv(id INTEGER PRIMARY KEY, key TEXT, type INTEGER, value)", true},
        {"CREATE TABLE kv(key TEXT, type INTEGER, value, PRIMARY KEY(key, type)) WITHOUT ROWID", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schema);
        test::TempFolder fresh;
        path = fresh.File("prefs.db");
        MakeTable(path, c.schema);

        LogCapture log;
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        if (c.migrated) {
            EXPECT_EQ(log.CountErrors(), 0);
            // A migration is logged but does not count as an error, so all entries are searched
            // for the message.
            bool said = false;
            for (const auto& entry : log.Entries())
                said |= entry.message.find("migrated it, keeping the newest row") != std::string::npos;
            EXPECT_TRUE(said);
            EXPECT_EQ(store->GetInt("Level"), 9);
            EXPECT_EQ(store->GetInt("Coins"), 5);
        } else {
            EXPECT_TRUE(log.HasErrorContaining("a kv table keyed by key,type that could not be migrated"));
            EXPECT_EQ(fresh.FilesStartingWith("prefs.db.broken-").size(), 1u);
            EXPECT_EQ(store->Size(), 0u);
        }
        // Writes replace the key's row from now on, so the next start reads what was written last.
        store->SetInt("Level", 11);
        // Closes the store before the second Open. If an old Level row still won over the new one,
        // this would read 9 or 1 instead of 11.
        store.reset();
        EXPECT_EQ(KeyValueStore::Open(path)->GetInt("Level"), 11);
    }
}

}  // namespace
}  // namespace bw
