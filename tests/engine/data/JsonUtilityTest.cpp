/*
 * Checks JsonUtility by writing nested records to text and reading them back. The save structs
 * list their fields in Reflect, which serves both directions, and their defaulted equality
 * compares whole records at once. Sample builds one record with awkward values. The tests use it
 * as the source of a round trip, as the base that partial text changes and as the state that bad
 * text must leave alone.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/data/JsonUtility.h"

namespace bw {
namespace {

// The gap between 1 and 4 tells the value apart from the position in the list: Legendary must be
// saved as 4, not as 2.
enum class Rarity { Common = 0, Rare = 1, Legendary = 4 };

struct StatsSave {
    float power = 0;
    double precise = 0;
    Vector3 offset;
    bool operator==(const StatsSave&) const = default;
    void Reflect(FieldVisitor& v) {
        Field(v, "<Power>k__BackingField", power);
        Field(v, "<Precise>k__BackingField", precise);
        Field(v, "<Offset>k__BackingField", offset);
    }
};

struct SlotSave {
    int slot = 0;
    std::string item;
    bool operator==(const SlotSave&) const = default;
    void Reflect(FieldVisitor& v) {
        Field(v, "<Slot>k__BackingField", slot);
        Field(v, "<Item>k__BackingField", item);
    }
};

// Mixes numbers, text, an enum, nested lists, a nested record and a colour, so one comparison
// covers them all. A field added here must also go into Reflect, or a value other than its default
// is lost in the round trip.
struct WeaponSave {
    std::string weaponId;
    int level = 1;
    std::int64_t earned = 0;
    bool equipped = false;
    Rarity rarity = Rarity::Common;
    std::vector<int> mods;
    std::vector<bool> flags;
    std::vector<SlotSave> slots;
    std::vector<std::vector<float>> grid;
    StatsSave stats;
    Color tint;
    bool operator==(const WeaponSave&) const = default;
    void Reflect(FieldVisitor& v) {
        Field(v, "<WeaponID>k__BackingField", weaponId);
        Field(v, "<Level>k__BackingField", level);
        Field(v, "<Earned>k__BackingField", earned);
        Field(v, "<Equipped>k__BackingField", equipped);
        Field(v, "<Rarity>k__BackingField", rarity);
        Field(v, "<Mods>k__BackingField", mods);
        Field(v, "<Flags>k__BackingField", flags);
        Field(v, "<Slots>k__BackingField", slots);
        Field(v, "<Grid>k__BackingField", grid);
        Field(v, "<Stats>k__BackingField", stats);
        Field(v, "<Tint>k__BackingField", tint);
    }
};

WeaponSave Sample() {
    WeaponSave w;
    w.weaponId = "shotgun_02 \"gold\" 金";
    w.level = 7;
    // Too large for 32 bits, so a value cut short on the way would not compare equal.
    w.earned = 9000000000LL;
    w.equipped = true;
    w.rarity = Rarity::Legendary;
    w.mods = {3, -1, 2147483647};
    w.flags = {true, false, true};
    w.slots = {{0, "scope"}, {2, "grip"}};
    // The empty middle row must come back as an empty row and not vanish.
    w.grid = {{0.1f, 0.2f}, {}, {1e-30f}};
    w.stats = {0.1f, 1.0 / 3.0, {1.5f, -2.25f, 1e7f}};
    w.tint = {0.2f, 0.4f, 0.6f, 0.8f};
    return w;
}

TEST(JsonUtility, RecordRoundTripKeepsEveryField) {
    WeaponSave original = Sample();
    std::string text = JsonUtility::ToJson(original);
    EXPECT_NE(text.find("\"<WeaponID>k__BackingField\":\"shotgun_02 \\\"gold\\\" 金\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"<Rarity>k__BackingField\":4"), std::string::npos) << text;
    // Item stands before Slot although Reflect visits Slot first: keys are written in order of
    // name, not of visit.
    EXPECT_NE(text.find("\"<Slots>k__BackingField\":[{\"<Item>k__BackingField\":\"scope\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"<Offset>k__BackingField\":{\"x\":1.5,\"y\":-2.25,\"z\":10000000.0}"),
              std::string::npos)
        << text;

    WeaponSave read;
    read.mods = {9, 9, 9, 9, 9};  // a list in the text replaces the whole list
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(text, read));
    EXPECT_EQ(read, original);
    // Writing the record that was read must give the same text again, so loading and saving does
    // not alter a file.
    EXPECT_EQ(JsonUtility::ToJson(read), text);
    EXPECT_EQ(JsonUtility::ToJson(original, true).find('\n') != std::string::npos, true);
}

TEST(JsonUtility, FloatsUseTheirShortestTextAndReadBackExactly) {
    // 16777217 has no exact float and is already 16777216 when the test starts; 1e-45f becomes the
    // smallest denormal.
    const float cases[] = {0.1f,   1.0f / 3.0f, 0.3f,     16777217.0f, FLT_MAX, -FLT_MAX, FLT_MIN,
                           1e-45f, -0.0f,       123.456f, 2.5e-8f,     7.0f,    -1e10f};
    for (float f : cases) {
        StatsSave s;
        s.power = f;
        std::string text = JsonUtility::ToJson(s);
        StatsSave back;
        // None of the cases is 42, so a field that was never read shows up as a difference.
        back.power = 42;
        ASSERT_TRUE(JsonUtility::FromJsonOverwrite(text, back)) << text;
        // Compares bytes because == would take 0.0 for -0.0.
        EXPECT_EQ(std::memcmp(&back.power, &f, sizeof f), 0) << text;
    }
    StatsSave tenth;
    tenth.power = 0.1f;
    // The comma after 0.1 proves that the number ends there. Printed as a double, the same float
    // would read 0.10000000149011612.
    EXPECT_NE(JsonUtility::ToJson(tenth).find("\"<Power>k__BackingField\":0.1,"), std::string::npos)
        << JsonUtility::ToJson(tenth);
}

TEST(JsonUtility, PartialTextSetsOnlyWhatItGives) {
    WeaponSave w = Sample();
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(
        R"({"<Level>k__BackingField": 12, "<Stats>k__BackingField": {"<Power>k__BackingField": 3},
            "<Unknown>k__BackingField": [1, 2], "extra": {"deep": true}})",
        w));
    // Whatever the text leaves out keeps its value, the other parts of Stats included, and unknown
    // keys do not fail the read.
    WeaponSave expected = Sample();
    expected.level = 12;
    expected.stats.power = 3;  // an integer is a good float
    EXPECT_EQ(w, expected);

    WeaponSave empty = Sample();
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite("{}", empty));
    EXPECT_EQ(empty, Sample());
}

TEST(JsonUtility, BadTextChangesNothingAndSaysWhy) {
    struct Case {
        const char* text;
        const char* error;  // part of the logged error
    };
    // Level is an int, so 3000000000 passes its limit of 2147483647; 18446744073709551615 does the
    // same for the signed 64-bit Earned, and 1e39 is above the largest float, about 3.4e38. Errors
    // inside nested values carry the path to them, such as Mods with the index 1.
    const Case cases[] = {
        {"", "malformed JSON"},
        {"{", "malformed JSON"},
        {R"({"<Level>k__BackingField": })", "malformed JSON"},
        {R"({"<Level>k__BackingField": 2} trailing)", "malformed JSON"},
        {"[1, 2]", "not a JSON object"},
        {"null", "not a JSON object"},
        {R"({"<Level>k__BackingField": "seven"})", "field '<Level>k__BackingField': expected an integer"},
        {R"({"<Level>k__BackingField": 2.5})", "expected an integer"},
        {R"({"<Level>k__BackingField": 3000000000})", "number out of range"},
        {R"({"<Earned>k__BackingField": 18446744073709551615})", "number out of range"},
        {R"({"<Stats>k__BackingField": {"<Power>k__BackingField": 1e39}})",
         "field '<Stats>k__BackingField.<Power>k__BackingField': number out of range"},
        {R"({"<Mods>k__BackingField": [1, "x"]})", "field '<Mods>k__BackingField[1]': expected an integer"},
        {R"({"<Slots>k__BackingField": {"a": 1}})", "expected a list"},
        {R"({"<Equipped>k__BackingField": 1})", "expected true or false"},
        {R"({"<Tint>k__BackingField": {"r": 1, "q": 2}})", "unknown part 'q'"},
        {R"({"<Level>k__BackingField": 5, "<WeaponID>k__BackingField": null})", "expected a text"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The last case pairs a good Level of 5 with a bad WeaponID, so one bad field must also
        // hold back the good ones.
        WeaponSave w = Sample();
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(c.text, w)) << c.text;
        EXPECT_EQ(w, Sample()) << c.text;  // nothing half-applied
        EXPECT_TRUE(log.HasErrorContaining(c.error)) << c.text;
    }
}

}  // namespace
}  // namespace bw
