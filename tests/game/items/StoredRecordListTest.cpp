/*
 * Checks that a list stored as text, with | between its records, can be read, changed and written
 * back without losing the pieces that could not be read. Read passes pieces to a callback, keeps
 * the refused ones with their index and logs them; Write then merges them with the live records. A
 * table covers the merging, and a second test covers the log text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/items/StoredRecordList.h"

namespace Brackwater::GeneralGameplay {
namespace {

// Pieces in braces are readable records; the list read from them is then changed as a save would find it.
TEST(StoredRecordList, UnreadablePiecesGoBackInTheirPlace) {
    struct Case {
        const char* name;
        std::string stored;
        std::vector<std::string> readable;  // what reading hands over
        std::vector<std::string> saved;     // the live list at the save
        std::string written;
    };
    // Refused pieces hold their position while the readable ones close up: in {a}|x|{b}|y|{c}, x
    // and y sit at 1 and 3, so once {b} is removed {c} moves up to 2 and y still follows at 3.
    const Case cases[] = {
        {"unchanged list", "{a}|x|{b}|y", {"{a}", "{b}"}, {"{a}", "{b}"}, "{a}|x|{b}|y"},
        {"unreadable first", "x|{a}", {"{a}"}, {"{a}"}, "x|{a}"},
        {"only unreadable", "x|y", {}, {}, "x|y"},
        {"empty pieces hold nothing", "||{a}||x|", {"{a}"}, {"{a}"}, "{a}|x"},
        {"an added record goes to the end", "{a}|x", {"{a}"}, {"{a}", "{c}"}, "{a}|x|{c}"},
        {"a removed record keeps the others' places",
         "{a}|x|{b}|y|{c}",
         {"{a}", "{b}", "{c}"},
         {"{a}", "{c}"},
         "{a}|x|{c}|y"},
        {"all records removed", "{a}|x|{b}", {"{a}", "{b}"}, {}, "x"},
        {"nothing stored", "", {}, {"{a}"}, "{a}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredRecordList list;
        std::vector<std::string> read;
        bw::LogCapture log;
        list.Read(c.stored, "Owner", "thing", "Key", [&](std::string_view piece, std::string& error) {
            if (!piece.starts_with('{')) {
                error = "not a record";
                return false;
            }
            read.emplace_back(piece);
            return true;
        });
        EXPECT_EQ(read, c.readable);
        // A refusal is never silent: there is one error for each kept piece.
        EXPECT_EQ(log.CountErrors(), static_cast<int>(list.Kept().size()));
        EXPECT_EQ(list.Write(c.saved, [](const std::string& s) { return s; }), c.written);
    }
}

TEST(StoredRecordList, TheLogNamesThePieceAndCutsAHugeOne) {
    StoredRecordList list;
    bw::LogCapture log;
    const std::string huge(100'000, 'z');
    list.Read("{a}|bad\nline|" + huge, "WeaponInventoryManager", "weapon", "WeaponLoad",
              [](std::string_view piece, std::string& error) {
                  error = "not a JSON object";
                  return piece.starts_with('{');
              });
    ASSERT_EQ(list.Kept().size(), 2u);
    // Indexes count from 0, so {a} is 0 and the piece with the line break is 1.
    EXPECT_EQ(list.Kept()[0].index, 1u);
    EXPECT_TRUE(
        log.HasError("WeaponInventoryManager: weapon record 1 of \"WeaponLoad\" is unreadable (not a JSON "
                     "object); it is kept as stored: bad\\nline"));
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    // The 100,000-character piece must not flood the log: the message stays under 600 characters
    // but states the full size.
    EXPECT_LT(entries[1].message.size(), 600u);
    EXPECT_NE(entries[1].message.find("(100000 bytes in all)"), std::string::npos);
}

}  // namespace
}  // namespace Brackwater::GeneralGameplay
