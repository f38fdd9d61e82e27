/*
 * Runs frames with two virtual cameras and checks where CameraBrain puts the real one. The brain
 * follows the enabled virtual camera with the highest priority and blends position and field of
 * view toward it along the curve in defaultBlend, while an impulse adds a passing shake on top.
 * Tests change a priority, an enabled flag or a target, call Frames to let the brain act, and then
 * read the camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraImpulse.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

// A starts live because its priority 10 beats B's 5. The two differ in x and in field of view, so
// a blend weight w can be read from either: x = 10w and fov = 40 + 40w.
class CameraBrainTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag(Camera::kMainCameraTag);
        cam = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
        a = MakeVcam("A", {0, 0, 0}, 40, 10);
        b = MakeVcam("B", {10, 0, 0}, 80, 5);
    }
    VirtualCamera* MakeVcam(const char* name, Vector3 pos, float fov, int priority) {
        auto* v = GameObject::Create(name)->AddComponent<VirtualCamera>();
        v->transform()->SetPosition(pos);
        v->fieldOfView = fov;
        v->priority = priority;
        return v;
    }
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera *a = nullptr, *b = nullptr;
};

TEST(CameraBlendCurve, EachStyleHasItsShape) {
    struct Case {
        CameraBlendStyle style;
        float at25, at50, at75;
    };
    // The rows follow simple powers of t. EaseInOut is 3t^2 - 2t^3, EaseIn t^2, EaseOut 1 - (1 -
    // t)^2, and the Hard pair uses cubes in the same way. At t = 0.25, EaseOut gives 1 - 0.5625 =
    // 0.4375 and HardIn gives 0.015625.
    const Case cases[] = {
        {CameraBlendStyle::Cut, 1, 1, 1},
        {CameraBlendStyle::Linear, 0.25f, 0.5f, 0.75f},
        {CameraBlendStyle::EaseInOut, 0.15625f, 0.5f, 0.84375f},
        {CameraBlendStyle::EaseIn, 0.0625f, 0.25f, 0.5625f},
        {CameraBlendStyle::EaseOut, 0.4375f, 0.75f, 0.9375f},
        {CameraBlendStyle::HardIn, 0.015625f, 0.125f, 0.421875f},
        {CameraBlendStyle::HardOut, 0.578125f, 0.875f, 0.984375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        EXPECT_NEAR(CameraBrain::Evaluate(c.style, 0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(CameraBrain::Evaluate(c.style, 0.5f), c.at50, 1e-5f);
        EXPECT_NEAR(CameraBrain::Evaluate(c.style, 0.75f), c.at75, 1e-5f);
        EXPECT_NEAR(CameraBrain::Evaluate(c.style, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(CameraBrain::Evaluate(c.style, 2.0f), 1.0f, 1e-6f);  // clamped
    }
}

// Switching from A (x 0, fov 40) to B (x 10, fov 80) with a 1 s blend, sampled every 0.25 s.
TEST_F(CameraBrainTest, BlendMovesTheCameraAlongTheStyleCurveOverTheBlendTime) {
    for (CameraBlendStyle style : {CameraBlendStyle::Linear, CameraBlendStyle::EaseInOut,
                                   CameraBlendStyle::EaseIn, CameraBlendStyle::EaseOut}) {
        SCOPED_TRACE(static_cast<int>(style));
        b->priority = 5;
        Frames(1);
        ASSERT_EQ(brain->ActiveVirtualCamera(), a);
        EXPECT_NEAR(cam->transform()->Position().x, 0, 1e-5f);
        // The blend is set before the priority changes, so it is in place in the frame where the
        // brain sees the switch.
        brain->defaultBlend = {style, 1.0f};
        b->priority = 20;
        for (int step = 1; step <= 4; ++step) {
            Frames(1, 0.25);
            // The curve's own shape is pinned by EachStyleHasItsShape, so it can serve as the
            // expected weight here. For EaseIn at step 2, w = 0.25, which puts x at 2.5 and the
            // field of view at 50.
            float w = CameraBrain::Evaluate(style, 0.25f * step);
            EXPECT_NEAR(cam->transform()->Position().x, 10 * w, 1e-4f) << "step " << step;
            EXPECT_NEAR(cam->fieldOfView, 40 + 40 * w, 1e-3f);
        }
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_EQ(brain->ActiveVirtualCamera(), b);
        // Drops B below A again and makes that switch a cut, so the single frame at the top of the
        // next round lands on A at once instead of starting a blend back.
        b->priority = 5;
        brain->defaultBlend = {CameraBlendStyle::Cut, 0};
    }
}

TEST_F(CameraBrainTest, ACutJumpsInTheFrameOfTheSwitch) {
    Frames(1);
    // The 2 s must have no effect: a cut ignores the blend time.
    brain->defaultBlend = {CameraBlendStyle::Cut, 2.0f};
    // With A disabled, B is live despite its lower priority.
    a->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_EQ(cam->transform()->Position(), Vector3(10, 0, 0));
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraBrainTest, EqualPrioritiesPreferTheCameraEnabledLast) {
    b->priority = 10;
    // Turning a camera off and on makes it the latest enabled. Live is read without running a
    // frame, so the choice must not wait for one.
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_EQ(VirtualCamera::Live(), b);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(VirtualCamera::Live(), a);
}

TEST_F(CameraBrainTest, BlendingBackMidwayStartsFromWhereTheCameraIs) {
    Frames(1);
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
    b->priority = 20;
    Frames(2, 0.25);  // halfway: x = 5
    // The new blend has to start from x = 5, where the camera is, so half of it ends at 2.5.
    // Starting from B's own x = 10 would give 5.
    b->priority = 5;
    Frames(1, 0.5);  // half of the way back from 5 to 0
    EXPECT_NEAR(cam->transform()->Position().x, 2.5f, 1e-4f);
}

TEST_F(CameraBrainTest, FollowAndLookAtKeepTheOffsetAndFaceTheTarget) {
    auto* target = GameObject::Create("Target")->transform();
    target->SetPosition({2, 0, 3});
    a->follow = target;
    a->lookAt = target;
    // The offset is added to the target: (2, 0, 3) + (0, 4, -4) = (2, 4, -1). From there the
    // target lies along (0, -4, 4), which normalizes to y = -sqrt(0.5) and z = sqrt(0.5).
    a->followOffset = {0, 4, -4};
    Frames(1);
    EXPECT_EQ(cam->transform()->Position(), Vector3(2, 4, -1));
    Vector3 fwd = cam->transform()->Forward();
    EXPECT_NEAR(fwd.y, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(fwd.z, std::sqrt(0.5f), 1e-4f);

    a->followDamping = 1.0f;
    target->SetPosition({12, 0, 3});
    Frames(1, 0.1);
    float x = cam->transform()->Position().x;
    EXPECT_GT(x, 2.0f);
    EXPECT_LT(x, 12.0f) << "damping closes the gap over time, not at once";
    // Three more seconds, three times the damping value, must shrink the 10 unit gap to under
    // 0.01.
    Frames(60, 0.05);
    EXPECT_NEAR(cam->transform()->Position().x, 12.0f, 1e-2f);
}

TEST_F(CameraBrainTest, AnImpulseShakesTheCameraThenSettlesWhereTheBlendPutIt) {
    auto* impulse = cam->gameObject()->AddComponent<CameraImpulse>();
    Frames(1);
    impulse->GenerateImpulse(1.0f);
    float maxOffset = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // A sits at the origin, so the camera's distance from it is the shake itself. The largest
        // of ten frames is kept because the shake may pass near zero in one of them.
        maxOffset = std::max(maxOffset, cam->transform()->Position().Magnitude());
    }
    EXPECT_GT(maxOffset, 0.05f);
    Frames(30);
    EXPECT_FALSE(impulse->IsShaking());
    // Exact equality on purpose: a shake that leaked into the pose beneath it would leave a small
    // remainder.
    EXPECT_EQ(cam->transform()->Position(), Vector3(0, 0, 0));
    EXPECT_EQ(cam->transform()->Rotation(), Quaternion::Identity());
}

}  // namespace
}  // namespace bw
