#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UIFixture.h"

namespace bw {
namespace {

// A camera at the origin looking along +z: health bars ten units ahead land around the screen centre.
class WorldCanvasTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas::SetWorldViewProjection(Matrix4x4::Perspective(60, 720.0f / 1280.0f, 0.1f, 100));
    }
    void TearDown() override {
        Canvas::SetWorldViewProjection(Matrix4x4::Identity());
        UITest::TearDown();
    }
    // A 100 x 20 bar at 1/100 scale: one unit wide in the world.
    Image* HealthBar(Vector3 at) {
        GameObject* go = GameObject::Create("bar");
        go->AddComponent<RectTransform>()->SetSizeDelta({100, 20});
        auto* c = go->AddComponent<Canvas>();
        c->SetRenderMode(CanvasRenderMode::WorldSpace);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        return ImageBox("fill", go->transform(), {0, 0}, {100, 20});
    }
};

TEST_F(WorldCanvasTest, BarsProjectOntoTheScreenAndTakeThePointerBehindScreenCanvases) {
    Image* bar = HealthBar({0, 0, 10});
    // Half the screen height is tan(30 deg) * 10 units: a 0.2-unit bar is about 22 px high.
    EXPECT_EQ(EventSystem::Raycast({360, 645}), bar);
    EXPECT_EQ(EventSystem::Raycast({360, 660}), nullptr);
    HealthBar({0, 0, 20});
    EXPECT_EQ(EventSystem::Raycast({360, 640}), bar);  // both are under the pointer: the nearer wins
    Canvas* screen = MakeCanvas();
    Image* hud = ImageBox("hud", screen->transform(), {0, 0}, {50, 50});
    EXPECT_EQ(EventSystem::Raycast({360, 640}), hud);
    bar->transform()->Parent()->SetPosition({0, 0, -5});  // behind the camera
    EXPECT_NE(EventSystem::Raycast({360, 640}), bar);
}

TEST_F(WorldCanvasTest, HundredsOfBarsLayOutInOnePass) {
    for (int i = 0; i < 300; ++i)
        HealthBar({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 7, 30});
    UISystem::UpdateLayout();
    const auto& passes = UISystem::Passes();
    ASSERT_EQ(passes.size(), 300u);
    UIMesh mesh;
    for (const auto& pass : passes) UIRenderer::AppendMesh(pass, mesh);
    EXPECT_EQ(mesh.Vertices().size(), 300u * 6u);
    EXPECT_EQ(mesh.Batches().size(), 1u);  // one texture, one draw
}

}  // namespace
}  // namespace bw
