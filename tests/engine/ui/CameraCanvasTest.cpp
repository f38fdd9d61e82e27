#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFrameBridge.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UIPanel.h"

namespace bw {
namespace {

// A camera rig off the origin, turned, with a canvas on its plane; the null renderer shows what each
// camera would draw and where its canvas goes among its objects.
class CameraCanvasTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(720, 1280);
        GameObject* go = GameObject::Create("Rig Camera");
        cam = go->AddComponent<Camera>();
        go->transform()->SetPosition({3, 2, -4});
        go->transform()->SetRotation(Quaternion::Euler(10, 30, 0));
        canvas = MakeCanvas(0, "Rig Canvas");
        canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(cam);
        canvas->SetPlaneDistance(10);
        renderer.Attach();
    }
    // A model `distance` along the camera's view, transparent so the draw lists order it.
    GameObject* Model(float distance, bool transparent) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube, nullptr, Color::Red());
        go->transform()->SetPosition(cam->transform()->Position() + cam->transform()->Forward() * distance);
        go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        go->GetComponent<MeshRenderer>()->material.transparent = transparent;
        return go;
    }
    static Canvas* MakeCanvas(int sortOrder, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->SetSortOrder(sortOrder);
        return c;
    }
    // Screen point of a canvas-space point (canvas centre at the screen centre).
    static Vector2 At(float x, float y) { return {360 + x, 640 + y}; }
    Camera* cam = nullptr;
    Canvas* canvas = nullptr;
    RenderSystem renderer;
};

// The panel lands where it would on a screen canvas, at the plane's depth, and takes the pointer there.
TEST_F(CameraCanvasTest, PanelsCoverTheScreenAsOnAScreenCanvasAtThePlane) {
    Graphic* panel = test::AddPanel("panel", canvas->transform(), {100, -200}, {300, 160}, Color::Blue());
    UISystem::UpdateLayout();
    std::array<Vector2, 4> corners;
    ASSERT_TRUE(UISystem::ScreenCorners(*panel->rectTransform(), *canvas, corners));
    const Vector2 expected[] = {At(-50, -280), At(-50, -120), At(250, -120), At(250, -280)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 0.05f) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 0.05f) << i;
        EXPECT_NEAR(cam->WorldToViewportPoint(panel->rectTransform()->WorldCorners()[i]).z, 10, 1e-3f);
    }
    EXPECT_EQ(EventSystem::Raycast(At(100, -200)), panel);
    EXPECT_EQ(EventSystem::Raycast(At(100, -300)), nullptr);

    // The camera moves: the canvas follows it.
    cam->transform()->SetPosition({-5, 0, 0});
    EXPECT_EQ(EventSystem::Raycast(At(100, -200)), panel);
}

// The canvas is one of its camera's layers, placed among the camera's transparent objects by depth;
// another camera does not draw it, and without its camera it is a screen canvas again.
TEST_F(CameraCanvasTest, TheCanvasSortsWithItsCamerasObjectsByDepth) {
    test::AddPanel("panel", canvas->transform(), {0, 0}, {300, 300}, Color::Blue());
    Canvas* hud = MakeCanvas(5, "Hud");
    Model(4, true);
    Model(25, true);
    Model(14, true);
    Model(6, false);
    GameObject* other = GameObject::Create("Other Camera");
    other->AddComponent<Camera>()->depth = 1;
    Frames(1);
    const auto& cams = renderer.LastFrame().cameras;
    ASSERT_EQ(cams.size(), 2u);
    const CameraPass& pass = cams[0];
    ASSERT_EQ(pass.layers.size(), 1u);
    EXPECT_FLOAT_EQ(pass.layers[0].depth, 10);
    ASSERT_EQ(pass.transparent.size(), 3u);
    EXPECT_EQ(pass.layers[0].transparentBefore, 2u);  // after the models at 25 and 14, before the one at 4
    EXPECT_EQ(pass.opaque.size(), 1u);                // the opaque one in front hides the panel by depth
    EXPECT_TRUE(cams[1].layers.empty());
    ASSERT_EQ(UISystem::Passes().size(), 2u);
    EXPECT_EQ(UISystem::Passes()[0].canvas.Get(), canvas);  // under the screen canvases
    EXPECT_EQ(UISystem::Passes()[1].canvas.Get(), hud);

    cam->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(canvas->DrawingCamera(), nullptr);
    for (const CameraPass& p : renderer.LastFrame().cameras) EXPECT_TRUE(p.layers.empty());
    EXPECT_EQ(canvas->transform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(UISystem::Passes()[0].canvas.Get(), canvas);  // sort order 0 under the hud's 5
}

TEST_F(CameraCanvasTest, ABadPlaneDistanceIsRefused) {
    LogCapture log;
    canvas->SetPlaneDistance(-1);
    canvas->SetPlaneDistance(0);
    EXPECT_EQ(canvas->PlaneDistance(), 10);
    EXPECT_EQ(log.CountErrors(), 2);
    EXPECT_TRUE(log.HasErrorContaining("planeDistance") ||
                log.HasErrorContaining("distance must be positive"));
}

// With the main camera switched off, the rig's camera tagged "MainCamera" is the main one, and world
// canvases are drawn and hit with its view.
TEST_F(CameraCanvasTest, TheRigsCameraTakesOverWhenTheMainCameraIsDisabled) {
    auto bridge = UIFrameBridge::Attach();
    GameObject* mainGo = GameObject::Create("Main Camera");
    mainGo->SetTag(Camera::kMainCameraTag);
    Camera* mainCam = mainGo->AddComponent<Camera>();
    cam->gameObject()->SetTag(Camera::kMainCameraTag);
    cam->gameObject()->SetActive(false);  // the rig is hidden until the screen opens
    EXPECT_EQ(Camera::Main(), mainCam);

    // Opening: the main camera off, the rig on.
    mainCam->SetEnabled(false);
    cam->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::Main(), cam);
    Frames(1);
    Matrix4x4 expected = cam->ProjectionMatrix() * cam->WorldToCameraMatrix();
    EXPECT_EQ(Canvas::WorldViewProjection(), expected);

    // Closing: the other way round.
    mainCam->SetEnabled(true);
    cam->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(Camera::Main(), mainCam);
    EXPECT_EQ(Canvas::WorldViewProjection(), mainCam->ProjectionMatrix() * mainCam->WorldToCameraMatrix());
}

}  // namespace
}  // namespace bw
