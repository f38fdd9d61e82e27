/*
 * Tests the key-value store against real files in a temporary folder. Setters change memory at
 * once, EndFrame hands the changes on for writing, and Flush waits and reports whether they were
 * written. The tests therefore check twice: through the store, and through the file by reopening
 * it or reading its rows directly. Writing and backups happen on another thread, so tests that
 * rely on EndFrame alone poll with a deadline.
 */
#include "engine/store/KeyValueStore.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Log.h"
#include "tests/engine/store/FaultyVfs.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace bw {
namespace {

using test::FileRows;

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Destroys the old store before opening the file again, so its pending changes are written and
    // two stores never hold the file together. The caller's pointer is left null until it takes
    // the result.
    std::unique_ptr<KeyValueStore> Reopen(std::unique_ptr<KeyValueStore>& store) {
        store.reset();
        return KeyValueStore::Open(path);
    }

    // Declared before the path, which is built from it; members are initialised in order of
    // declaration.
    test::TempFolder folder;
    std::string path = folder.File("prefs.db");
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopeningWithTheirTypes) {
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    // The smallest int, written as a sum because 2147483648 by itself does not fit an int.
    store->SetInt("Coins", -2147483647 - 1);
    store->SetFloat("MusicLevel", 0.1f);
    store->SetFloat("Huge", INFINITY);
    store->SetString("WeaponLoad", "3|7|{\"<WeaponID>k__BackingField\":12}");
    store->SetString("Empty", "");
    store->EndFrame();
    const std::uint64_t hash = store->StateHash();

    store = Reopen(store);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coins"), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("MusicLevel"), 0.1f);
    EXPECT_EQ(store->GetFloat("Huge"), INFINITY);
    EXPECT_EQ(store->GetString("WeaponLoad"), "3|7|{\"<WeaponID>k__BackingField\":12}");
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString("Empty", "default"), "");
    EXPECT_EQ(store->StateHash(), hash);
}

TEST_F(KeyValueStoreTest, ReadingAnotherTypeThanWrittenGivesTheDefault) {
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "7");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // A default of -1 or "none" in a column means that reading the key as that type must act as if
    // it were missing.
    const Case cases[] = {
        {"int", 5, -1.0f, "none"},
        {"float", -1, 2.5f, "none"},
        {"string", -1, -1.0f, "7"},
        {"missing", -1, -1.0f, "none"},
    };
    // The first pass reads values still in memory, the second the same values loaded from the
    // file, so both paths must treat types alike.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass ? " after reopening" : " from memory"));
            EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
            EXPECT_EQ(store->GetString(c.key, "none"), c.asString);
        }
        store = Reopen(store);
        ASSERT_TRUE(store);
    }
}

TEST_F(KeyValueStoreTest, RewritingAKeyWithAnotherTypeReplacesIt) {
    auto store = KeyValueStore::Open(path);
    store->SetInt("Setting", 1);
    store->SetString("Setting", "on");
    store->EndFrame();
    store = Reopen(store);
    // The default comes back, so the int was replaced and does not live on beside the string.
    EXPECT_EQ(store->GetInt("Setting", -1), -1);
    EXPECT_EQ(store->GetString("Setting"), "on");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
    auto store = KeyValueStore::Open(path);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->EndFrame();
    store->DeleteKey("b");
    // Deleting an absent key must be harmless, also to the flush that follows.
    store->DeleteKey("never written");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("b", 9), 9);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(FileRows(path), (std::map<std::string, std::string>{{"a", "1"}, {"c", "3"}}));

    // A wipe and new keys in the same frame: the wipe comes first.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("after", 4);
    store->EndFrame();
    store = Reopen(store);
    EXPECT_EQ(store->Size(), 1u);
    EXPECT_EQ(store->GetInt("after"), 4);
}

// Quotes, SQL fragments, wildcards, non-ASCII text and a NUL inside a string must come back
// unchanged, both as keys and as values. The NUL text is given its length of 10, since the
// constructor without one would stop after "nul".
TEST_F(KeyValueStoreTest, KeysAndValuesAreStoredVerbatim) {
    const std::string texts[] = {
        "it's",
        "\"double\" and 'single'",
        "x'); DROP TABLE kv; --",
        "Robert'); DELETE FROM kv WHERE ('1'='1",
        "%_*?[]\\",
        "等级 <color=white>{0}</color>",
        std::string("nul\0inside", 10),
        "",
    };
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    for (const auto& text : texts) store->SetString(text, text + "|value");
    store->SetInt("survivor", 1);
    store->EndFrame();
    store = Reopen(store);
    ASSERT_TRUE(store);
    // Eight texts plus the survivor make 9, so no two keys were merged and no statement inside a
    // text was run.
    EXPECT_EQ(store->Size(), std::size(texts) + 1);
    for (const auto& text : texts) EXPECT_EQ(store->GetString(text), text + "|value") << text;
    EXPECT_EQ(store->GetInt("survivor"), 1);
}

TEST_F(KeyValueStoreTest, NothingReachesTheFileBeforeTheFrameEnds) {
    auto store = KeyValueStore::Open(path);
    store->SetInt("first", 1);
    store->SetInt("second", 2);
    // The setters alone leave the file without rows; a frame's changes go out together.
    EXPECT_TRUE(FileRows(path).empty());
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(FileRows(path).size(), 2u);
}

TEST_F(KeyValueStoreTest, NanIsRefusedAndTheOldValueKept) {
    auto store = KeyValueStore::Open(path);
    store->SetFloat("Volume", 0.5f);
    LogCapture log;
    store->SetFloat("Volume", NAN);
    EXPECT_TRUE(log.HasErrorContaining("SetFloat(\"Volume\") was given NaN"));
    EXPECT_EQ(store->GetFloat("Volume"), 0.5f);
}

// Setting a value back restores the hash, so it depends on what is stored and not on how it got
// there. The type counts too: 250 as a float hashes differently from 250 as an int.
TEST_F(KeyValueStoreTest, StateHashDependsOnContentsOnly) {
    auto store = KeyValueStore::Open(path);
    store->SetString("WeaponLoad", "3|7");
    store->SetFloat("MusicLevel", 0.5f);
    store->SetInt("Coins", 250);
    // Pinned so a change of the hash's byte layout cannot go unnoticed by recorded runs.
    EXPECT_EQ(store->StateHash(), 0x70a619708d360d68ull);

    const std::uint64_t hash = store->StateHash();
    store->SetInt("Coins", 251);
    EXPECT_NE(store->StateHash(), hash);
    store->SetInt("Coins", 250);
    EXPECT_EQ(store->StateHash(), hash);
    store->SetFloat("Coins", 250.0f);
    EXPECT_NE(store->StateHash(), hash);
}

TEST_F(KeyValueStoreTest, SaveLeavesAWholeBackupOfTheFile) {
    auto store = KeyValueStore::Open(path);
    store->SetInt("Level", 4);
    store->SetString("Name", "sewer");
    store->Save();
    store->EndFrame();
    const std::string backup = path + ".bak";
    // The backup is made on the writer thread; run frames until it shows rather than for a set time
    // (a frame that finds the writer busy goes out with the next one).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (FileRows(backup).size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        store->EndFrame();
    }
    EXPECT_EQ(FileRows(backup), (std::map<std::string, std::string>{{"Level", "4"}, {"Name", "sewer"}}));
    EXPECT_EQ(test::IntegrityCheck(backup), "ok");
    // No temporary backup file may be left once the finished backup is in place.
    EXPECT_TRUE(folder.FilesStartingWith("prefs.db.bak.tmp").empty());
}

TEST_F(KeyValueStoreTest, FlushRenewsTheBackupOnlyAfterChanges) {
    // Gives the file's inode number, or 0 when the file cannot be read. A renewed backup is a new
    // file and so has a new number, which shows a renewal even where the contents are equal.
    auto inode = [](const std::string& file) {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    const std::string backup = path + ".bak";
    auto store = KeyValueStore::Open(path);
    store->SetInt("Coins", 1);
    ASSERT_TRUE(store->Flush());
    const auto first = inode(backup);
    ASSERT_NE(first, 0u);
    // Nothing changed since the last flush, so the backup must stay the same file.
    ASSERT_TRUE(store->Flush());
    store->SetInt("Coins", 1);  // the same value is no change
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(inode(backup), first);

    store->SetInt("Coins", 2);
    ASSERT_TRUE(store->Flush());
    EXPECT_NE(inode(backup), first);
    EXPECT_EQ(FileRows(backup).at("Coins"), "2");
}

TEST_F(KeyValueStoreTest, FailedWritesStayInMemoryAndAreRetriedEachFrame) {
    auto store = KeyValueStore::Open(path, {test::FaultyVfs::Name()});
    ASSERT_TRUE(store);
    // Written while the disk still works, so the file has a known state to compare with after the
    // failures.
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Flush());

    LogCapture log;
    test::FaultyVfs::SetFailing(true);
    store->SetInt("a", 2);
    store->SetString("b", "two");
    store->EndFrame();
    EXPECT_FALSE(store->Flush());
    // Sets a to 3, 4, 5, 6 and 7 in turn; memory must keep the last one although none can be
    // written.
    for (int frame = 0; frame < 5; ++frame) {
        store->SetInt("a", 3 + frame);
        store->EndFrame();
    }
    EXPECT_FALSE(store->Flush());
    // One error for the whole outage, however many frames and flushes failed during it.
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.HasErrorContaining("cannot write " + path));
    EXPECT_EQ(store->GetInt("a"), 7);
    // No part of a failed frame reached the file.
    EXPECT_EQ(FileRows(path), (std::map<std::string, std::string>{{"kept", "1"}}));

    // The values set during the outage are not set again: running frames must be enough to write
    // them.
    test::FaultyVfs::SetFailing(false);
    const std::map<std::string, std::string> expected{{"a", "7"}, {"b", "two"}, {"kept", "1"}};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (FileRows(path) != expected && std::chrono::steady_clock::now() < deadline) {
        store->EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(FileRows(path), expected);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(log.CountErrors(), 1);
}

TEST_F(KeyValueStoreTest, MissingFolderLeavesTheStoreClosed) {
    LogCapture log;
    const std::string nowhere = folder.File("no/such/folder/prefs.db");
    EXPECT_EQ(KeyValueStore::Open(nowhere), nullptr);
    EXPECT_TRUE(log.HasErrorContaining("cannot open " + nowhere));
    // A failed open must not create part of the missing path either.
    EXPECT_FALSE(std::filesystem::exists(folder.File("no")));
}

TEST_F(KeyValueStoreTest, UnknownStoredTypeIsSkippedAndLeftInTheFile) {
    // The temporary store is destroyed at the end of this statement, which writes the row before
    // SQLite opens the file directly.
    KeyValueStore::Open(path)->SetInt("good", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // One row has a type number the store does not know, the other a text value under type 0.
    // Loading reports each of them, hence two errors below.
    sqlite3_exec(db, "INSERT INTO kv VALUES('odd', 9, x'00'), ('text as int', 0, 'abc')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);

    LogCapture log;
    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(log.CountErrors(), 2);
    EXPECT_TRUE(log.HasErrorContaining("key \"odd\""));
    EXPECT_EQ(store->Size(), 1u);
    store->SetInt("good", 2);
    store.reset();
    // Saving the changed key must not rewrite the table from memory, which holds one key: the two
    // unreadable rows are still there, 1 + 2 = 3.
    EXPECT_EQ(FileRows(path).size(), 3u);
}

}  // namespace
}  // namespace bw
