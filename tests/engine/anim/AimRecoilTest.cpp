/*
 * Checks that AimSolver turns an upper body toward a target and that Recoil kicks an arm and lets
 * it settle. Each test adds the component it needs to a freshly made rig, advances the engine with
 * Frames and reads the bone transforms back. The last test checks bad input through the captured
 * log.
 */
#include <gtest/gtest.h>

#include "engine/anim/AimSolver.h"
#include "engine/anim/Recoil.h"
#include "tests/engine/anim/AnimRig.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

class AimRecoilTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rig = test::MakeRig();
        upper = rig->transform()->Find("Hips/UpperBody");
        arm = rig->transform()->Find("Hips/UpperBody/ArmR");
        target = GameObject::Create("Target")->transform();
        // 90 degrees to the right of the body, at its height.
        target->SetPosition(upper->Position() + Vector3(5, 0, 0));
    }
    GameObject* rig = nullptr;
    Transform* upper = nullptr;
    Transform* arm = nullptr;
    Transform* target = nullptr;
};

TEST_F(AimRecoilTest, UpperBodyTurnsTowardTheTargetByItsWeight) {
    auto* aim = rig->AddComponent<AimSolver>();
    aim->SetUpperBodyPath("Hips/UpperBody");
    aim->SetTarget(target);
    struct Case {
        float weight;
        float expectedYaw;
    };
    // The target is at 90 degrees, yet half weight expects 40, not 45: the limit of 80 is applied
    // first and the weight scales the result.
    for (Case c : {Case{0, 0}, Case{0.5f, 40}, Case{1, 80}}) {
        SCOPED_TRACE(c.weight);
        aim->SetWeight(c.weight);
        Frames(3);  // repeated frames must not add up
        // The turn stops at the 80 degree limit.
        EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), upper->Forward(), Vector3::Up()), c.expectedYaw,
                    0.05f);
    }
    aim->SetWeight(1);
    // This direction is 45 degrees to the right, inside the limit, so full weight has to point
    // straight at it.
    target->SetPosition(upper->Position() + Vector3(1, 0, 1));
    Frames(1);
    EXPECT_NEAR(Vector3::Angle(upper->Forward(), Vector3(1, 0, 1)), 0, 0.05f);
    aim->SetEnabled(false);
    // Read without another frame: disabling must give the pose back at once.
    EXPECT_EQ(upper->LocalRotation(), Quaternion::Identity());
}

TEST_F(AimRecoilTest, AimFollowsAPoseSetUnderneathIt) {
    auto* aim = rig->AddComponent<AimSolver>();
    aim->SetUpperBodyPath("Hips/UpperBody");
    aim->SetTargetPosition(upper->Position() + Vector3(0, 0, 5));
    aim->SetWeight(1);
    Frames(1);
    EXPECT_NEAR(Vector3::Angle(upper->Forward(), Vector3::Forward()), 0, 0.05f);
    // Something else (an animation) turns the body away; the aim brings it back from there.
    upper->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    // The solver has to start from the pose it finds. Reusing the turn worked out earlier, which
    // was 0 for a target straight ahead, would leave the body 30 degrees off.
    Frames(1);
    EXPECT_NEAR(Vector3::Angle(upper->Forward(), Vector3::Forward()), 0, 0.05f);
}

TEST_F(AimRecoilTest, RecoilKicksThenSettlesBackOnThePose) {
    auto* recoil = rig->AddComponent<Recoil>();
    recoil->SetBones({"Hips/UpperBody/ArmR"});
    // Taken before the shot, as the reference for both the kick and the return.
    const Vector3 restPosition = arm->LocalPosition();
    recoil->Fire(1);
    Frames(1);
    EXPECT_TRUE(recoil->IsKicking());
    EXPECT_GT(arm->Forward().y, 0.1f);  // tipped up
    EXPECT_LT(arm->LocalPosition().z, restPosition.z);
    // Enough frames for the kick to die out. Nothing of it may remain in the rotation or position,
    // or repeated shots would make the arm drift.
    Frames(60);
    EXPECT_FALSE(recoil->IsKicking());
    EXPECT_EQ(arm->LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(arm->LocalPosition(), restPosition);
}

TEST_F(AimRecoilTest, BadInputIsRefused) {
    auto* recoil = rig->AddComponent<Recoil>();
    auto* aim = rig->AddComponent<AimSolver>();
    // The rig has no child of this name, so the solver finds nothing to turn.
    aim->SetUpperBodyPath("Torso");
    LogCapture log;
    recoil->Fire(-1);
    // A valid amount this time, so that the missing bones are what gets reported.
    recoil->Fire(1);
    aim->SetWeight(1);
    aim->SetTargetPosition(Vector3(1, 0, 0));
    Frames(2);
    EXPECT_TRUE(log.HasError("Recoil on 'Hero': kick amount must be zero or more"));
    EXPECT_TRUE(log.HasError("Recoil on 'Hero' has no bones to kick"));
    EXPECT_TRUE(log.HasError("AimSolver on 'Hero': no child 'Torso' to turn"));
    // Two frames have run with the missing child, so a total of 3 also shows that its error is not
    // repeated every frame.
    EXPECT_EQ(log.CountErrors(), 3);
}

}  // namespace
}  // namespace bw
