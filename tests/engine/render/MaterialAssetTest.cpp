/*
 * Loads material files from the source tree's assets and reads the renderer's draw lists to see
 * which colour each puck gets. A MeshRenderer that names a shared material draws with that asset,
 * and one that names none, or a missing one, draws with its own red. The last test compares the
 * data check's report on broken material files with the expected lines.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/data/DataFixture.h"

namespace bw::test {
namespace {

class MaterialAssetTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Comes after the base SetUp, so this root is the one in force when the tests load their
        // files.
        AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
        Screen::SetSize(720, 1280);
        GameObject* go = GameObject::Create("Main Camera");
        // Ten units back on z, the camera has the pucks at z = 0 in view. Culled pucks would be
        // absent from the draw lists.
        go->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
        renderer.Attach();
    }
    // A null path leaves sharedMaterial unset, so the puck keeps the red it was created with.
    MeshRenderer* Puck(float x, const char* shared) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cylinder, "Puck", Color::Red());
        go->transform()->SetPosition({x, 0, 0});
        auto* r = go->GetComponent<MeshRenderer>();
        if (shared) r->sharedMaterial.SetPath(shared);
        return r;
    }
    // Uses at() throughout, so an empty frame throws instead of reading past the end of a list.
    Color DrawnColor(std::size_t batch) const {
        return renderer.LastFrame().cameras.at(0).opaque.at(batch).instances.at(0).color;
    }
    RenderSystem renderer;
};

// Renderers naming one material draw with it, and a change to it shows on all of them; a renderer
// naming none keeps its own.
TEST_F(MaterialAssetTest, RenderersShareTheMaterialTheyName) {
    auto puck = AssetDatabase::Load<MaterialAsset>("materials/puck_sewer.json");
    ASSERT_TRUE(puck);
    MeshRenderer* a = Puck(-2, "materials/puck_sewer.json");
    MeshRenderer* b = Puck(2, "materials/puck_sewer.json");
    Puck(0, nullptr);
    Frames(1);
    // Compares addresses: both renderers and the direct load must end up at one object, or the
    // colour change below would not reach them.
    EXPECT_EQ(a->sharedMaterial.Get(), puck.get());
    EXPECT_EQ(b->sharedMaterial.Get(), puck.get());
    const auto& instances = renderer.LastFrame().cameras.at(0).opaque.at(0).instances;
    ASSERT_EQ(instances.size(), 3u);  // one mesh, one texture: still one batch
    // Counts matches rather than checking positions, so the order of instances in the batch
    // doesn't matter. The third puck is red and must not match.
    int shared = 0;
    for (const DrawInstance& i : instances) shared += i.color == puck->material.color ? 1 : 0;
    EXPECT_EQ(shared, 2);

    // Edits the loaded asset in place. The renderers aren't touched, so the next frame has to read
    // the colour from the asset again.
    puck->material.color = Color::Blue();
    Frames(1);
    shared = 0;
    for (const DrawInstance& i : renderer.LastFrame().cameras.at(0).opaque.at(0).instances)
        shared += i.color == Color::Blue() ? 1 : 0;
    EXPECT_EQ(shared, 2);
}

TEST_F(MaterialAssetTest, AMissingSharedMaterialFallsBackToTheOwnOneWithAnError) {
    LogCapture log;
    Puck(0, "materials/nowhere.json");
    Frames(2);
    EXPECT_EQ(DrawnColor(0), Color::Red());
    EXPECT_TRUE(log.HasErrorContaining("materials/nowhere.json"));
}

TEST_F(MaterialAssetTest, TheShippedMaterialsAreWhatTheScreensNeed) {
    auto white = AssetDatabase::Load<MaterialAsset>("materials/white_out.json");
    ASSERT_TRUE(white);
    EXPECT_EQ(white->material.color, Color::White());
    EXPECT_EQ(white->material.emission, Color(1, 1, 1, 1));  // flat white whatever the light
    // These two only have to load; their contents are not pinned here.
    for (const char* path : {"materials/puck_sewer.json", "materials/puck_canal.json"})
        EXPECT_TRUE(AssetDatabase::Load<MaterialAsset>(path)) << path;
}

TEST_F(MaterialAssetTest, TheDataCheckNamesEveryBrokenMaterial) {
    // Each expected line gives the file, the field and the problem. The unknown field 'colour' is
    // reported, not skipped, so a typo can't quietly leave a default in place.
    ExpectDataCheckReport(
        "materials",
        {
            "materials/missing_texture.json: field 'texture': missing texture 'textures/nothing.png'",
            "materials/absolute.json: field 'texture': asset path '/etc/passwd' must be relative",
            "materials/misspelt.json: field 'colour': unknown field",
        },
        {"textured.json"});
}

}  // namespace
}  // namespace bw::test
