/*
 * Loads a sprite sheet from the "sheets" fixture root and checks how its cells are found by index
 * and by name, then that the data check reports the broken sheets under the same root. SetUp
 * switches AssetDatabase to that root after the base fixture has run, and the asset paths in the
 * tests are relative to it.
 */
#include <gtest/gtest.h>

#include "engine/ui/SpriteSheet.h"
#include "tests/engine/data/DataFixture.h"

namespace bw::test {
namespace {

class SpriteSheetTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        AssetDatabase::SetRoot(FixtureRoot("sheets"));
    }
};

TEST_F(SpriteSheetTest, CellsAreCutByIndexAndName) {
    auto sheet = AssetDatabase::Load<SpriteSheet>("data/text/good.json");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->Count(), 2);
    auto blue = sheet->At(1);
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->name, "blue");
    // Blue is the right half of the texture: 0 to 1 across the cell maps to 0.5 to 1. The vertical
    // axis is flipped, so 1 in the cell gives 0 in the texture.
    EXPECT_EQ(blue->Uv(0, 1), Vector2(0.5f, 0.0f));
    EXPECT_EQ(blue->Uv(1, 0), Vector2(1.0f, 1.0f));
    EXPECT_EQ(sheet->At(0)->texture, blue->texture);  // one texture for the whole sheet
    EXPECT_EQ(sheet->Named("blue"), blue);
    // With two cells, 2 is the first index past the end. A miss gives an empty result, not a
    // neighbouring cell.
    EXPECT_FALSE(sheet->At(2));
    EXPECT_FALSE(sheet->At(-1));
    EXPECT_FALSE(sheet->Named("green"));
}

TEST_F(SpriteSheetTest, TheDataCheckNamesEveryBrokenSheet) {
    ExpectDataCheckReport(
        "sheets",
        {
            "data/text/outside.json: field 'sprites': sprite 1 ('wide') lies outside the 32 x 16 texture",
            "data/text/missing.json: field 'texture': missing texture 'textures/none.png'",
            "data/text/escape.json: field 'texture': asset path '../two_cells.png'",
            "data/text/empty.json: field 'sprites': a sprite sheet needs at least one sprite",
        },
        {"good.json"});
}

}  // namespace
}  // namespace bw::test
