/*
 * Renders small scenes in a real 96 by 160 window and checks pixels of the result. SetUp opens the
 * window, then the GL renderer, then the render system, and adds a camera; a test builds its
 * scene, calls Capture and reads the stored image through At or Probe. Those reads see the last
 * Capture, not later changes to the scene. Ambient light, quality level and screen size are global
 * state, so TearDown puts them back for the tests that follow. A failed Probe also makes TearDown
 * write the images to disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UIPanel.h"

namespace bw {
namespace {

constexpr int kWidth = 96, kHeight = 160;  // small captures keep the software renderer quick

// Draws small scenes through the real GL path on the display (Xvfb in CI) and probes pixels. On a failed
// probe the capture and a difference image (probe squares scaled by their error) go to test-images/.
class ScreenshotTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // GTEST_SKIP returns from SetUp and the test body is then not run. A machine without a
        // display or a suitable window skips these tests, while a renderer that fails to
        // initialise in an open window counts as a failure.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: image tests run under xvfb-run";
        std::string error;
        window = Window::Open({kWidth, kHeight, true, false, false, "image test"}, error);
        if (!window) GTEST_SKIP() << "no GL ES 3 window: " << error;
        gl = std::make_unique<GlRenderer>();
        ASSERT_TRUE(gl->Init(error)) << error;
        renderer = std::make_unique<RenderSystem>(gl.get());
        renderer->Attach();
        // Read before the test body can change them; TearDown writes these values back.
        sky = RenderSettings::AmbientSky();
        ground = RenderSettings::AmbientGround();
        quality = QualitySettings::GetQualityLevel();

        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag(Camera::kMainCameraTag);
        cam = go->AddComponent<Camera>();
        // Three different channel values, so swapped colour channels would show up in the
        // background probes.
        cam->backgroundColor = Color(0.1f, 0.2f, 0.3f);
    }
    // Releases in the reverse order of creation: the render system was given a raw pointer to the
    // GL renderer, and the GL renderer was initialised with the window already open. A test may
    // have reset the three pointers itself, in which case the resets here do nothing.
    void TearDown() override {
        if (failed) WriteEvidence();
        renderer.reset();
        gl.reset();
        window.reset();
        // Opening the window set the screen to 96 x 160; code that lays things out by screen size
        // would otherwise keep seeing that.
        Screen::SetSize(720, 1280);
        RenderSettings::SetAmbient(sky, ground);
        QualitySettings::SetQualityLevel(quality);
        EngineTest::TearDown();
    }

    // A few warm-up frames on the fixed clock, then the frame's pixels.
    void Capture(int warmup = 3) {
        Frames(warmup);
        // Draws the scene once more after the warm-up frames, so the pixels read next come from
        // this drawing.
        renderer->RenderScene();
        ASSERT_TRUE(renderer->Capture(image));
        ASSERT_EQ(image.Width(), kWidth);
        // Starts a fresh black difference image, so the probe marks in it belong to the latest
        // capture only.
        diff = Image(kWidth, kHeight, Color::Black());
    }
    // Screen pixels from the bottom-left, as the game counts them.
    Color At(Vector2 screen) const {
        // Image rows count from the top, hence the flip: with a height of 160, screen y 0 reads
        // row 159 and y 159 reads row 0. The casts drop fractions, so 48.9 reads column 48.
        return image.GetPixel(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }
    // Projects through the test camera and drops the depth, so it gives whatever is drawn at that
    // pixel, even if something nearer covers the point.
    Color At(Vector3 world) const {
        Vector3 s = cam->WorldToScreenPoint(world);
        return At(Vector2{s.x, s.y});
    }
    // The error is the largest difference over red, green and blue, so one wrong channel is enough
    // to fail. EXPECT_LE does not stop the test, so later probes still leave their marks.
    void Probe(const char* what, Vector2 screen, Color expected, float tolerance) {
        Color got = At(screen);
        float err = std::max(
            {std::fabs(got.r - expected.r), std::fabs(got.g - expected.g), std::fabs(got.b - expected.b)});
        int x = static_cast<int>(screen.x), y = kHeight - 1 - static_cast<int>(screen.y);
        // Marks a 3 x 3 square. Red grows with the error and is full from 0.125 (0.125 x 8 = 1);
        // green is 1 within the tolerance and 0 beyond it, so good probes look green and bad ones
        // red. A probe at {2, 2} marks columns 1 to 3 and rows 156 to 158, still inside the image.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                diff.SetPixel(x + dx, y + dy,
                              Color(std::min(1.0f, err * 8), err > tolerance ? 0.0f : 1.0f, 0));
        if (err > tolerance) failed = true;
        EXPECT_LE(err, tolerance) << what << ": got (" << got.r << ", " << got.g << ", " << got.b
                                  << "), want (" << expected.r << ", " << expected.g << ", " << expected.b
                                  << ")";
    }
    void WriteEvidence() {
        namespace fs = std::filesystem;
        fs::path dir = fs::path(BW_BINARY_DIR) / "test-images";
        fs::create_directories(dir);
        // The running test's name keeps the files of different tests apart; a later failing run of
        // the same test writes to the same names.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name(), error;
        image.WritePng((dir / (name + "_capture.png")).string(), error);
        diff.WritePng((dir / (name + "_diff.png")).string(), error);
        ADD_FAILURE() << "capture and difference image written to " << dir.string();
    }
    static float Brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> gl;
    std::unique_ptr<RenderSystem> renderer;
    Camera* cam = nullptr;
    Image image, diff;
    // Set by Probe when an error exceeds its tolerance; TearDown reads it to decide whether to
    // write the images.
    bool failed = false;
    Color sky, ground;
    int quality = 1;
};

TEST_F(ScreenshotTest, CubeCentreHasItsMaterialColourOverTheClearColour) {
    // White ambient and no light: a surface shows exactly its material's colour.
    RenderSettings::SetAmbient(Color::White(), Color::White());
    const Color red(0.8f, 0.2f, 0.1f);
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube, "Cube", red);
    // The turn shows the cube's faces at a slant. Under equal white ambient from sky and ground
    // that must not change their colour.
    cube->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    cam->transform()->SetPosition({0, 0, -4});
    Capture();
    // The tolerance is two and a half steps of an 8-bit channel, enough for rounding but not for a
    // visible shift.
    Probe("cube centre", {kWidth / 2.0f, kHeight / 2.0f}, red, 2.5f / 255);
    Probe("corner", {2, 2}, cam->backgroundColor, 1.5f / 255);
    Probe("top edge", {kWidth / 2.0f, kHeight - 3.0f}, cam->backgroundColor, 1.5f / 255);
}

// A blue panel on a canvas ten units in front of the camera: the red cube before it shows over it, the
// green one behind it is hidden by it.
TEST_F(ScreenshotTest, ACameraCanvasSortsWithTheCamerasModelsByDepth) {
    RenderSettings::SetAmbient(Color::White(), Color::White());
    const Color red(0.8f, 0.2f, 0.1f), green(0.1f, 0.8f, 0.2f), blue(0.1f, 0.2f, 0.9f);
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(10);
    // 600 canvas units over 80 pixels is 7.5 units per pixel, so the 96 pixel width spans 720
    // units. Centred, the panel covers columns 8 to 88, which leaves the corner at {2, 2} free.
    test::AddPanel("Panel", go->transform(), {0, 0}, {600, 600}, blue);  // 80 px on this 96 x 160 screen
    GameObject* front = CreatePrimitive(PrimitiveType::Cube, "Front", red);
    front->transform()->SetPosition({0, 0, 5});
    front->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    GameObject* back = CreatePrimitive(PrimitiveType::Cube, "Back", green);
    // Moved aside so the front cube cannot cover it: its centre lies 3/20 = 0.15 sideways per unit
    // of depth, while the front cube reaches only 0.25/4.75, about 0.05. What hides it at that
    // pixel can then only be the panel.
    back->transform()->SetPosition({3, 0, 20});
    back->transform()->SetLocalScale({2, 2, 2});
    Capture();
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 5});
    Probe("model in front of the panel", {centre.x, centre.y}, red, 2.5f / 255);
    const Vector3 behind = cam->WorldToScreenPoint({3, 0, 20});
    Probe("model behind the panel", {behind.x, behind.y}, blue, 2.5f / 255);
    Probe("outside the panel", {2, 2}, cam->backgroundColor, 1.5f / 255);
}

// Adds a scene with a low sun and a unit box on a pale ground, for tests of lighting and shadows.
// Tests call Build first and then choose the quality level before each Capture.
class LitSceneTest : public ScreenshotTest {
protected:
    void Build() {
        // Sky and ground ambient are equal, so a surface the sun misses gets the same 0.2
        // whichever way it faces.
        RenderSettings::SetAmbient(Color(0.2f, 0.2f, 0.2f), Color(0.2f, 0.2f, 0.2f));
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Quaternion::Euler(35, 0, 0));  // low, away from the camera
        light = sun->AddComponent<Light>();
        light->color = Color::White();
        light->shadowStrength = 1;
        CreatePrimitive(PrimitiveType::Plane, "Ground", Color(0.9f, 0.9f, 0.9f));
        CreatePrimitive(PrimitiveType::Cube, "Box", Color(0.3f, 0.6f, 0.9f))
            ->transform()
            ->SetPosition({0, 0.5f, 0});
        cam->transform()->SetPosition({0, 8, -5});
        // The direction is target minus camera position, aimed at a point just behind the box so
        // that the box and the ground it shades are both in view.
        cam->transform()->SetRotation(Quaternion::LookRotation(Vector3{0, 0.5f, 1} - Vector3{0, 8, -5}));
    }
    Light* light = nullptr;
};

TEST_F(LitSceneTest, FrontFacesAreTheOnesDrawnAndLit) {
    Build();
    // Level 0 draws no shadows, so the faces' brightness depends on the light's direction alone.
    QualitySettings::SetQualityLevel(0);
    Capture();
    // The box's front and top faces look at the camera and towards the light. Were the winding mirrored,
    // the insides of the back and bottom faces (turned away from the light) would show instead, lit by
    // ambient alone (0.9 x 0.2 in blue).
    const float ambientOnly = 0.9f * 0.2f;
    // The limit is 0.18 + 0.3 = 0.48, well clear of what ambient alone can give.
    EXPECT_GT(At(Vector3{0, 0.5f, -0.5f}).b, ambientOnly + 0.3f) << "front face lit";
    EXPECT_GT(At(Vector3{0, 1.0f, 0.0f}).b, ambientOnly + 0.3f) << "top face lit";
}

TEST_F(LitSceneTest, ShadowsFallBehindTheBoxFromMediumQualityUp) {
    Build();
    // With the sun 35 degrees high, the box's 1 unit height throws a shadow about 1 / tan 35 =
    // 1.43 long from its back face at z 0.5, to about z 1.93, so z 1.4 lies inside it. The
    // camera's line to that point passes the back edge at a height of about 1.13, just over the
    // box. The open point has the same depth but lies well to the side.
    const Vector3 shadowed{0, 0, 1.4f}, open{2.2f, 0, 1.4f};
    QualitySettings::SetQualityLevel(1);
    Capture();
    EXPECT_TRUE(renderer->Stats().shadows);
    // In full shadow the ground keeps about 0.9 x 0.2 = 0.18, so this holds once the open ground
    // is brighter than 0.30.
    EXPECT_LT(Brightness(At(shadowed)), 0.6f * Brightness(At(open))) << "the box shades the ground behind it";
    if (HasFailure()) failed = true;

    QualitySettings::SetQualityLevel(0);
    Capture(1);
    EXPECT_FALSE(renderer->Stats().shadows);
    EXPECT_NEAR(Brightness(At(shadowed)), Brightness(At(open)), 0.05f) << "no shadows at Low";
}

TEST_F(ScreenshotTest, TheWindowReportsItsDeviceAndSizeAndTheNullDeviceAfterClosing) {
    EXPECT_STREQ(GraphicsDevice::ApiName(), "OpenGLES3");
    EXPECT_TRUE(GraphicsDevice::SupportsShadows());
    EXPECT_GT(GraphicsDevice::RefreshRate(), 0);
    EXPECT_EQ(Screen::Width(), kWidth);
    EXPECT_EQ(Screen::Height(), kHeight);
    EXPECT_EQ(window->DrawableWidth(), kWidth);
    // Same order as in TearDown. Closing the window must bring back the null device, so that later
    // queries do not describe a window that is gone.
    renderer.reset();
    gl.reset();
    window.reset();
    EXPECT_STREQ(GraphicsDevice::ApiName(), "Null");
    EXPECT_FALSE(GraphicsDevice::SupportsShadows());
}

TEST_F(ScreenshotTest, TexturesKeepTheirUprightOrientation) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(BW_BINARY_DIR) / "texture-test-assets";
    fs::create_directories(root);
    Image tex(4, 4, Color::Blue());
    // Row 0 is the picture's top, so rows 0 and 1 form the upper half.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) tex.SetPixel(x, y, Color::Red());  // the picture's top half is red
    std::string error;
    ASSERT_TRUE(tex.WritePng((root / "updown.png").string(), error)) << error;
    std::string oldRoot = AssetDatabase::Root();
    AssetDatabase::SetRoot(root.string());

    RenderSettings::SetAmbient(Color::White(), Color::White());
    GameObject* quad = CreatePrimitive(PrimitiveType::Quad, "Poster");
    quad->transform()->SetLocalScale({2, 2, 1});
    quad->GetComponent<MeshRenderer>()->material.texture = "updown.png";
    cam->transform()->SetPosition({0, 0, -2});
    Capture();
    // The asset root is global, so it is put back before the probes, which need only the captured
    // pixels. An ASSERT failing inside Capture returns from Capture alone, so this line still
    // runs.
    AssetDatabase::SetRoot(oldRoot);
    // Thirty pixels from the centre keeps the probes away from the edge between red and blue,
    // where filtering could mix the two.
    Probe("upper half", {kWidth / 2.0f, kHeight / 2.0f + 30}, Color::Red(), 3.0f / 255);
    Probe("lower half", {kWidth / 2.0f, kHeight / 2.0f - 30}, Color::Blue(), 3.0f / 255);
}

TEST_F(ScreenshotTest, TransparentSurfacesAndParticlesBlendOverTheScene) {
    RenderSettings::SetAmbient(Color::White(), Color::White());
    cam->backgroundColor = Color::Black();
    GameObject* glass = CreatePrimitive(PrimitiveType::Quad, "Glass", Color(1, 1, 1, 0.5f));
    glass->GetComponent<MeshRenderer>()->material.transparent = true;
    glass->transform()->SetPosition({-0.6f, 0, 0});
    auto* ps = GameObject::Create("Spark")->AddComponent<ParticleSystem>();
    // With automatic play off, Emit(1) supplies the particle. Zero speed and radius hold it at the
    // emitter, equal range ends fix its size and lifetime, and 100 seconds outlasts the capture.
    ps->playOnAwake = false;
    ps->startSpeed = {0, 0};
    ps->startSize = {1, 1};
    ps->startLifetime = {100, 100};
    ps->startColor = Color(0, 1, 0, 1);
    ps->shapeRadius = 0;
    ps->transform()->SetPosition({0.6f, 0, 0});
    ps->Emit(1);
    cam->transform()->SetPosition({0, 0, -3});
    Capture();
    Vector3 g = cam->WorldToScreenPoint({-0.6f, 0, 0}), p = cam->WorldToScreenPoint({0.6f, 0, 0});
    // Alpha 0.5 gives 1 x 0.5 + 0 x 0.5 = 0.5 in each channel. The particle of size 1 spans x 0.1
    // to 1.1, so it does not touch the glass centre at -0.6.
    Probe("half-transparent white over black", {g.x, g.y}, Color(0.5f, 0.5f, 0.5f), 3.0f / 255);
    Probe("particle centre", {p.x, p.y}, Color(0, 1, 0), 3.0f / 255);
}

TEST_F(ScreenshotTest, RequestedScreenshotIsWrittenAtPresent) {
    CreatePrimitive(PrimitiveType::Sphere, "Ball", Color::Yellow());
    cam->transform()->SetPosition({0, 0, -3});
    std::string path = std::string(BW_BINARY_DIR) + "/screenshot_write_test.png", error;
    // The request only records the path; the file appears when the next frame is presented, so it
    // has to come before Frames.
    renderer->RequestScreenshot(path);
    Frames(1);
    Image written;
    ASSERT_TRUE(Image::ReadPng(path, written, error)) << error;
    EXPECT_EQ(written.Width(), kWidth);
    EXPECT_EQ(written.Height(), kHeight);
    Color corner = written.GetPixel(1, 1);
    EXPECT_NEAR(corner.r, cam->backgroundColor.r, 1.5f / 255);
    EXPECT_NEAR(corner.b, cam->backgroundColor.b, 1.5f / 255);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace bw
