/*
 * Checks the camera's conversions between world, viewport and screen space against values worked
 * out by hand for a 720 by 1280 screen. Viewport points run from 0 to 1 and screen points in
 * pixels, both from the bottom left, and their z is the depth in front of the camera. The last
 * tests cover a camera limited to part of the screen and the lookup of the main camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(720, 1280);
        cam = GameObject::Create("Cam")->AddComponent<Camera>();
        cam->fieldOfView = 90;  // tan(45) = 1 keeps the expected values readable
    }
    Camera* cam = nullptr;
};

TEST_F(CameraTest, WorldToViewportMatchesThePinholeModel) {
    const float aspect = 720.0f / 1280.0f;
    struct Case {
        Vector3 world, viewport;
    };
    // With tan 45 = 1, viewport y is 0.5 + y / (2z) and viewport x is 0.5 + x / (2z * aspect). The
    // second row gives 0.5 + 5 / 20 = 0.75.
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, 5, 10}, {0.5f, 0.75f, 10}},
        {{0, -10, 10}, {0.5f, 0.0f, 10}},
        {{10 * aspect, 0, 10}, {1.0f, 0.5f, 10}},  // the right edge: +x is screen right
        {{-2.5f * aspect, 2.5f, 5}, {0.25f, 0.75f, 5}},
    };
    for (const Case& c : cases) ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
}

TEST_F(CameraTest, ViewFollowsTheCameraPoseButNotItsScale) {
    cam->transform()->SetPosition({0, 0, -10});
    cam->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
    // If the scale entered the view, the depth below would no longer be 5.
    cam->transform()->SetLocalScale({3, 3, 3});
    ExpectNear(cam->WorldToViewportPoint({5, 0, -10}), {0.5f, 0.5f, 5});
    // With a +90 degree turn about y the camera's right is world -z.
    EXPECT_GT(cam->WorldToViewportPoint({5, 0, -12}).x, 0.5f);
    ExpectNear(cam->WorldToScreenPoint({5, 0, -10}), {360, 640, 5}, 1e-3f);
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneThroughThePixel) {
    const float aspect = 720.0f / 1280.0f;
    Ray centre = cam->ScreenPointToRay({360, 640, 0});
    ExpectNear(centre.origin, {0, 0, cam->nearClipPlane});
    ExpectNear(centre.direction, {0, 0, 1});
    Ray corner = cam->ScreenPointToRay({720, 1280, 0});
    // One unit ahead, the view is 1 high and aspect wide from the centre to the edge, which gives
    // the top right corner's direction.
    ExpectNear(corner.direction, Vector3{aspect, 1, 1}.Normalized());
    // Screen y grows upwards: the bottom row looks down.
    EXPECT_LT(cam->ScreenPointToRay({360, 0, 0}).direction.y, 0);
}

TEST_F(CameraTest, ViewportAndWorldPointsRoundTrip) {
    cam->transform()->SetPosition({3, 4, 5});
    // Turning about all three axes means the round trip holds only if both directions use the same
    // rotation order.
    cam->transform()->SetRotation(Quaternion::Euler(30, -40, 10));
    for (Vector3 vp : {Vector3{0.5f, 0.5f, 3}, Vector3{0.1f, 0.9f, 20}, Vector3{0.8f, 0.3f, 7}})
        ExpectNear(cam->WorldToViewportPoint(cam->ViewportToWorldPoint(vp)), vp, 1e-3f);
    Vector3 world{1, 2, 30};
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world, 2e-3f);
}

TEST_F(CameraTest, ARectCameraMapsIntoItsPartOfTheScreen) {
    // The rect is x, y, width and height as fractions of the screen, here the right half. It is
    // 0.5 * 720 = 360 pixels wide, so its centre is at 360 + 180 = 540.
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(cam->PixelWidth(), 360);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {540, 640, 10}, 1e-3f);
    ExpectNear(cam->ScreenPointToRay({540, 640, 0}).direction, {0, 0, 1});
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    // The fixture's camera is enabled but has no tag, so it doesn't count.
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* go = GameObject::Create("Main");
    go->SetTag(Camera::kMainCameraTag);
    auto* main = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main->SetEnabled(true);
    Object::Destroy(go);
    // Destroy gets a frame to take effect before the lookup is checked.
    Frames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace bw
