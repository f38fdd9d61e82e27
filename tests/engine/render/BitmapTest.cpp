/*
 * Sends a small bitmap through a PNG file and back, checks the exact message for files that can't
 * be read, and checks what a material resolves to when its texture is missing or unset. Scratch
 * files go to the build directory and are removed at the end of each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace bw {
namespace {

TEST(ImageTest, PngRoundTripKeepsEveryPixelAndRowOrder) {
    Bitmap img(3, 2, Color::Black());
    // The two marked pixels sit in opposite corners, so swapped rows or columns would not compare
    // equal.
    img.SetPixel(0, 0, Color(1, 0, 0, 1));
    img.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    std::string path = std::string(BW_BINARY_DIR) + "/image_roundtrip_test.png", error;
    ASSERT_TRUE(img.WritePng(path, error)) << error;
    Bitmap back;
    ASSERT_TRUE(Bitmap::ReadPng(path, back, error)) << error;
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Height(), 2);
    EXPECT_EQ(back.Pixels(), img.Pixels());
    // With two rows, the flip moves the red pixel from (0, 0) to (0, 1).
    back.FlipVertically();
    EXPECT_EQ(back.GetPixel(0, 1), Color(1, 0, 0, 1));
    std::remove(path.c_str());
}

TEST(ImageTest, UnreadableFilesAreRefusedByName) {
    std::string notPng = std::string(BW_BINARY_DIR) + "/image_not_png_test.png", error;
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // ReadPng opens it.
    std::ofstream(notPng) << "hello";
    Bitmap img(1, 1);
    EXPECT_FALSE(Bitmap::ReadPng(notPng, img, error));
    EXPECT_EQ(error, "'" + notPng + "' is not a PNG file");
    EXPECT_FALSE(Bitmap::ReadPng("/nonexistent.png", img, error));
    EXPECT_EQ(error, "cannot open image '/nonexistent.png'");
    EXPECT_EQ(img.Width(), 1) << "the target is untouched";
    std::remove(notPng.c_str());
}

TEST(ImageTest, AMissingTextureGivesTheMagentaPlaceholderAndLogsOnce) {
    LogCapture log;
    Material m;
    m.texture = "textures/missing_for_test.png";
    auto t = m.ResolveTexture();
    m.ResolveTexture();
    EXPECT_TRUE(t->IsPlaceholder());
    EXPECT_EQ(t->GetImage().GetPixel(0, 0), Color(1, 0, 1, 1));
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.HasErrorContaining("textures/missing_for_test.png"));
    // No texture name is not an error: it resolves to the shared white texture, not the
    // placeholder.
    m.texture.clear();
    EXPECT_EQ(m.ResolveTexture(), Texture::White());
}

}  // namespace
}  // namespace bw
