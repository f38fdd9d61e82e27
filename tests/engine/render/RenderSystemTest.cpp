/*
 * Builds small scenes, runs a frame and reads the renderer's statistics and last draw lists. The
 * tests cover batching, culling, the order of transparent objects, the placeholder for a missing
 * mesh, and particles, and then what happens when shadows or screenshots are asked of a device
 * that can't deliver them. A change to the scene shows in the results only after the next call to
 * Frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

// The null renderer builds the same draw lists a GPU would get; these tests read them.
class RenderSystemTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(720, 1280);
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag(Camera::kMainCameraTag);
        cam = go->AddComponent<Camera>();
        // From z = -20, looking along +z, the camera has the area around the origin in view.
        cam->transform()->SetPosition({0, 0, -20});
        renderer.Attach();
    }
    GameObject* At(PrimitiveType type, Vector3 pos, Color c = Color::White()) {
        GameObject* go = CreatePrimitive(type, nullptr, c);
        go->transform()->SetPosition(pos);
        return go;
    }
    Camera* cam = nullptr;
    RenderSystem renderer;
};

TEST_F(RenderSystemTest, RepeatedMeshesShareOneInstancedDrawWhateverTheirColour) {
    // The capsules fill a grid of 20 by 15, x from -10 to 9 and y from -7 to 7, all in view and
    // each with its own colour. Colour is stored per instance, so it doesn't split the batch; the
    // cube's different mesh does.
    for (int i = 0; i < 300; ++i)
        At(PrimitiveType::Capsule, {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 7, 10},
           Color(i / 300.0f, 0.5f, 0.5f));
    At(PrimitiveType::Cube, {0, 0, 0});
    Frames(1);
    const RenderStats& s = renderer.Stats();
    EXPECT_EQ(s.instances, 301);
    EXPECT_EQ(s.batches, 2);
    EXPECT_EQ(s.drawCalls, 2);
    // The 12 are the cube's triangles, two for each of its six faces.
    EXPECT_EQ(s.triangles, 300LL * Mesh::Builtin(PrimitiveType::Capsule)->TriangleCount() + 12);

    renderer.SetInstancing(false);
    Frames(1);
    // Without instancing every object costs its own draw call: 300 capsules and the cube.
    EXPECT_EQ(renderer.Stats().drawCalls, 301);
    EXPECT_EQ(renderer.Stats().triangles, s.triangles);
}

TEST_F(RenderSystemTest, CullingSkipsOffscreenObjectsAndMaskedLayers) {
    At(PrimitiveType::Cube, {0, 0, 0});
    At(PrimitiveType::Cube, {0, 0, -30});  // behind the camera
    At(PrimitiveType::Cube, {200, 0, 0});  // far to the side
    GameObject* masked = At(PrimitiveType::Cube, {1, 0, 0});
    masked->SetLayer(5);
    // Clears bit 5 only, so layer 5 disappears from this camera and the other layers stay visible.
    cam->cullingMask &= ~(1u << 5);
    Frames(1);
    EXPECT_EQ(renderer.Stats().instances, 1);
    cam->cullingMask = 0xffffffffu;
    Frames(1);
    // The cube on layer 5 is back, while the one behind the camera and the one far to the side are
    // still culled.
    EXPECT_EQ(renderer.Stats().instances, 2);
}

TEST_F(RenderSystemTest, TransparentObjectsDrawAfterOpaqueFarthestFirst) {
    // Created as near, far, middle, so neither creation order nor its reverse gives the expected
    // result. Blending needs the farthest first, because each surface mixes with what is already
    // drawn behind it.
    for (float z : {0.0f, 10.0f, 5.0f}) {
        GameObject* go = At(PrimitiveType::Sphere, {0, 0, z});
        go->GetComponent<MeshRenderer>()->material.transparent = true;
        go->GetComponent<MeshRenderer>()->material.color = Color(1, 1, 1, 0.5f);
    }
    Frames(1);
    const CameraPass& pass = renderer.LastFrame().cameras.at(0);
    // The spheres share a mesh but stay three separate entries, which lets them be ordered by
    // depth.
    ASSERT_EQ(pass.transparent.size(), 3u);
    EXPECT_TRUE(pass.opaque.empty());
    EXPECT_EQ(pass.transparent[0].instances[0].model.GetPosition().z, 10.0f);
    EXPECT_EQ(pass.transparent[2].instances[0].model.GetPosition().z, 0.0f);
}

TEST_F(RenderSystemTest, AMissingMeshDrawsAMagentaPlaceholderAndLogsOnce) {
    LogCapture log;
    GameObject* go = At(PrimitiveType::Cube, {0, 0, 0}, Color::Green());
    // Only the mesh is broken and the material is still green, so magenta in the draw list comes
    // from the placeholder. Three frames with one error show that the failure isn't logged on
    // every draw.
    go->GetComponent<MeshFilter>()->mesh = "models/nothing_here.obj";
    Frames(3);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.HasErrorContaining("models/nothing_here.obj"));
    const CameraPass& pass = renderer.LastFrame().cameras.at(0);
    ASSERT_EQ(pass.opaque.size(), 1u);
    EXPECT_EQ(pass.opaque[0].instances[0].color, Color(1, 0, 1, 1));
}

TEST_F(RenderSystemTest, ParticlesBecomeCameraFacingQuads) {
    auto* ps = GameObject::Create("PS")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->Emit(7);
    Frames(1);
    // Each particle is a quad of two triangles, so 6 corners: 7 * 6 = 42. All of them go out in a
    // single draw call.
    EXPECT_EQ(renderer.LastFrame().cameras.at(0).effects.size(), 7u * 6u);
    EXPECT_EQ(renderer.Stats().particles, 7);
    EXPECT_EQ(renderer.Stats().drawCalls, 1);
}

TEST_F(RenderSystemTest, ShadowsNeedTheQualityLevelAndADeviceThatDrawsThem) {
    GameObject::Create("Sun")->AddComponent<Light>();
    At(PrimitiveType::Cube, {0, 0, 0});
    // Level 2 is the highest, and a light and a cube are in place, so the device is what keeps
    // shadows off.
    QualitySettings::SetQualityLevel(2);
    Frames(1);
    EXPECT_FALSE(renderer.Stats().shadows) << "the null device has no shadow maps";
    LogCapture log;
    // A level out of range is refused with an error, and the current one stays.
    QualitySettings::SetQualityLevel(3);
    EXPECT_TRUE(log.HasError("QualitySettings: level 3 is outside 0..2; keeping level 2"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // The level is static and isn't tied to the fixture, so it is set down from 2 before the next
    // test.
    QualitySettings::SetQualityLevel(1);
}

TEST_F(RenderSystemTest, ScreenshotsInAHeadlessRunAreRefusedWithAMessage) {
    LogCapture log;
    renderer.RequestScreenshot("/tmp/never_written.png");
    // A screenshot is taken from a drawn frame, so the log is read only after one has run.
    Frames(1);
    EXPECT_TRUE(log.HasErrorContaining("the null renderer draws no pixels"));
}

}  // namespace
}  // namespace bw
