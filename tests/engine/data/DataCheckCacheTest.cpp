/*
 * Checks the cache that lets a data check be skipped when nothing it depends on has changed.
 * ContentHash turns an assets tree and a program stamp into one number, RememberPass writes that
 * number to a record file, and PassedBefore asks whether the record holds a given number. The
 * tests build a small tree on disk, change it in ways that a weak hash would overlook, and then
 * try good, garbled and unwritable records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataCheckCache.h"

namespace bw {
namespace {
namespace fs = std::filesystem;

// A small assets tree in a temporary folder, changed one way per case.
class DataCheckCacheTest : public ::testing::Test {
public:  // the cases' changes are written against the fixture
    // Besides the normal call before each test, a test may call this again to get the original
    // tree back, so it deletes the folder before writing. The test's name is part of the folder
    // name, which keeps tests that run at the same time apart.
    void SetUp() override {
        root =
            fs::temp_directory_path() /
            ("bw_datacheck_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        Write("data/a.json", "{\"x\": 1}");
        Write("scenes/s.json", "{\"objects\": []}");
        Write("textures/t.png", std::string(1000, '\x7f'));
    }
    void TearDown() override { fs::remove_all(root); }
    // Replaces the whole file and creates its folders if needed. The stream is a temporary that
    // closes at the end of the statement, so the bytes are written out before a hash reads them.
    // Binary mode keeps newlines from being translated.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // The default stamp keeps the program the same between calls, so only the files can change the
    // result.
    std::uint64_t Hash(const std::string& stamp = "program 1") const {
        return DataCheckCache::ContentHash(root.string(), stamp);
    }
    fs::path root;
};

TEST_F(DataCheckCacheTest, TheHashFollowsEveryFileAndTheProgram) {
    const std::uint64_t before = Hash();
    EXPECT_EQ(Hash(), before);
    struct Case {
        const char* what;
        std::function<void(DataCheckCacheTest&)> change;
    };
    // The texture row alters only the last of 1000 bytes, so the size stays the same. The rename
    // keeps all contents, so the path has to count. In the last row the two files still join up to
    // the same text, which only a hash that marks where each file ends can tell apart.
    const Case cases[] = {
        {"one byte of a data file", [](DataCheckCacheTest& t) { t.Write("data/a.json", "{\"x\": 2}"); }},
        {"a byte in a texture",
         [](DataCheckCacheTest& t) { t.Write("textures/t.png", std::string(999, '\x7f') + "\x7e"); }},
        {"a new file", [](DataCheckCacheTest& t) { t.Write("data/b.json", "{}"); }},
        {"a renamed file",
         [](DataCheckCacheTest& t) { fs::rename(t.root / "data/a.json", t.root / "data/c.json"); }},
        {"bytes moved from one file to the next",
         [](DataCheckCacheTest& t) {
             t.Write("data/a.json", "{\"x\": 1}{\"objects\": []}");
             t.Write("scenes/s.json", "");
         }},
    };
    for (const Case& c : cases) {
        // Restores the tree first; otherwise the change left by the row before would make this one
        // pass by itself.
        SetUp();
        c.change(*this);
        EXPECT_NE(Hash(), before) << c.what;
    }
    // The files are written anew with the same contents, so an equal hash also shows that write
    // times play no part.
    SetUp();
    EXPECT_EQ(Hash(), before);
    EXPECT_NE(Hash("program 2"), before) << "a rebuilt program judges the data again";
}

TEST_F(DataCheckCacheTest, APassIsRememberedForItsHashOnly) {
    const std::string record = DataCheckCache::FileFor((root / "prefs.db").string());
    EXPECT_FALSE(DataCheckCache::PassedBefore(record, 42)) << "nothing recorded yet";
    std::string error;
    // The top bit of this hash is set, so the record has to keep all 64 bits without a sign; the
    // next hash tried differs only in its lowest bit.
    ASSERT_TRUE(DataCheckCache::RememberPass(record, 0xfedcba9876543210ull, error)) << error;
    EXPECT_TRUE(DataCheckCache::PassedBefore(record, 0xfedcba9876543210ull));
    EXPECT_FALSE(DataCheckCache::PassedBefore(record, 0xfedcba9876543211ull));
    // A record already exists by now, so this write has to replace it.
    ASSERT_TRUE(DataCheckCache::RememberPass(record, 7, error)) << error;
    EXPECT_TRUE(DataCheckCache::PassedBefore(record, 7));
    // No side file with this ending may be left next to the record after a successful write.
    EXPECT_FALSE(fs::exists(record + ".new"));
}

TEST_F(DataCheckCacheTest, AnUnreadableRecordIsAMissAndAnUnwritableOneAnError) {
    const std::string record = (root / "garbled.datacheck").string();
    // The last text starts like a record but ends in something that is not a number. The lookup
    // asks for hash 0 on purpose: a failed parse that left zero behind would otherwise look like a
    // match.
    for (const char* text : {"", "not ours\n", "brackwater data check passed zz\n"}) {
        Write("garbled.datacheck", text);
        EXPECT_FALSE(DataCheckCache::PassedBefore(record, 0)) << '"' << text << '"';
    }
    std::string error;
    // The folders do not exist, and the call must fail rather than create them. The error has to
    // name the path.
    EXPECT_FALSE(DataCheckCache::RememberPass((root / "no/such/folder/x.datacheck").string(), 1, error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace bw
