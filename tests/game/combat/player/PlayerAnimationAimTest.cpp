/*
 * Checks how the player's animation controller drives aim weight, arm states, recoil and throws on
 * the real player model. SetUp takes the controller from the fixture's player and fetches the aim
 * solver, animator and recoil through it. Tests then give commands and step frames of 1/60 s,
 * because weights, delays and state changes move only with frames. Several expectations depend on
 * exact frame counts, so a change to a rate or delay means working the numbers out again.
 */
#include <string>

#include "engine/anim/AimSolver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Recoil.h"
#include "game/combat/player/PlayerGFXController.h"
#include "tests/game/combat/player/PlayerFixture.h"

namespace Brackwater::Player::test {
namespace {

class PlayerAnimationAimTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        anim = player->GetComponent<PlayerAnimationController>();
        // Each pointer is asserted before the next is fetched through it. A fatal failure in SetUp
        // also makes GoogleTest skip the test body, so the tests can use the pointers unchecked.
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(anim->playerGFX(), nullptr);
        aim = anim->AimIK();
        animator = anim->playerGFX()->PlayerGFXAnimator();
        recoil = anim->playerGFX()->RecoilController();
        ASSERT_NE(aim, nullptr);
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(recoil, nullptr);
    }
    // Layer 1 holds the arms.
    std::string ArmsState() const { return animator->GetCurrentAnimatorStateInfo(1).name; }

    PlayerAnimationController* anim = nullptr;
    bw::AimSolver* aim = nullptr;
    bw::Animator* animator = nullptr;
    bw::Recoil* recoil = nullptr;
};

TEST_F(PlayerAnimationAimTest, TheModelOfTheSkinCarriesTheAimParts) {
    EXPECT_EQ(aim->UpperBodyPath(), "Hips/UpperBody");
    EXPECT_EQ(animator->GetInteger("WeaponType"), -1);
    for (bw::Transform* mount :
         {anim->playerGFX()->PistolSpawnPosition(), anim->playerGFX()->SniperSpawnPosition(),
          anim->playerGFX()->ShotgunSpawnPosition(), anim->playerGFX()->ThrownBombPosition(),
          anim->playerGFX()->RocketLauncherPosition(), anim->playerGFX()->MeleePosition()}) {
        ASSERT_NE(mount, nullptr);
        EXPECT_TRUE(mount->IsChildOf(player->transform()));
    }
}

TEST_F(PlayerAnimationAimTest, AimWeightRisesWhileAimingAndDropsAtOnceWhenTheTargetGoes) {
    EXPECT_FALSE(anim->IsFullyAiming());
    anim->SetAimingStatus(true);
    EXPECT_TRUE(animator->GetBool("HasTarget"));
    Frames(3);  // 3 x 14 / 60 = 0.7
    EXPECT_NEAR(aim->Weight(), 0.7f, 1e-4f);
    EXPECT_FALSE(anim->IsFullyAiming());
    Frames(1);  // 0.933: at least 0.85
    EXPECT_TRUE(anim->IsFullyAiming());
    // The fifth frame would reach 1.17, so the weight has to be clamped at 1.
    Frames(2);
    EXPECT_FLOAT_EQ(aim->Weight(), 1.0f);

    anim->SetAimingStatus(false);
    // No frame runs between the call and this check: the drop happens inside SetAimingStatus,
    // while the rise takes several frames.
    EXPECT_FLOAT_EQ(aim->Weight(), 0.0f);
    EXPECT_FALSE(anim->IsFullyAiming());
    EXPECT_FALSE(animator->GetBool("HasTarget"));
    Frames(5);
    EXPECT_FLOAT_EQ(aim->Weight(), 0.0f);
}

TEST_F(PlayerAnimationAimTest, AThrowOrSwingHoldsTheAimWeightFor075Seconds) {
    for (bool melee : {false, true}) {
        SCOPED_TRACE(melee ? "melee" : "throw");
        anim->SetAimingStatus(false);
        // Has to follow SetAimingStatus(false), which sets the weight to 0. A value between 0 and
        // 1 shows that the weight is held where it was, not reset or raised.
        aim->SetWeight(0.3f);
        melee ? anim->DoMelee() : anim->ThrowWeapon();
        anim->SetAimingStatus(true);
        Frames(44);  // 0.733 s
        EXPECT_FLOAT_EQ(aim->Weight(), 0.3f);
        Frames(2);  // the delay runs out on the 45th frame
        // Allows at most one step of the rise after the delay: 0.3 + 0.233 = 0.533, while two
        // steps would give 0.767.
        EXPECT_LT(aim->Weight(), 0.6f);
        Frames(5);  // then it rises to full in about 0.07 s
        EXPECT_FLOAT_EQ(aim->Weight(), 1.0f);
    }
}

TEST_F(PlayerAnimationAimTest, RecoilKicksAtMostOncePerTenthOfASecond) {
    struct Case {
        int framesApart;
        bool secondKicks;
    } cases[] = {{3, false}, {7, true}};  // 0.05 s and 0.117 s
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesApart);
        Frames(30);  // any earlier kick dies away and the interval has passed
        anim->FireRecoil(15);
        EXPECT_GT(recoil->Kick(), 10.0f);
        Frames(c.framesApart);
        // Read just before the second shot, because the kick dies away between shots. A refused
        // shot leaves the value as it is, and an accepted one raises it.
        float before = recoil->Kick();
        anim->FireRecoil(15);
        EXPECT_EQ(recoil->Kick() > before, c.secondKicks);
    }
}

TEST_F(PlayerAnimationAimTest, ChangingTheAimPoseDropsAPendingAttack) {
    struct Case {
        int poseAfterThrow;
        const char* armsState;
    } cases[] = {{2, "Throw"}, {5, "AimMelee"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poseAfterThrow);
        anim->SetAimDetail(2);
        anim->SetAimingStatus(true);
        // Gives the arms time to settle in the aiming pose, since the attack has to start from
        // there.
        Frames(20);
        ASSERT_EQ(ArmsState(), "AimThrow");
        anim->ThrowWeapon();
        anim->SetAimDetail(c.poseAfterThrow);  // an equal pose keeps the attack
        // The new pose reaches the animator within one frame, while the arms need a few more to
        // change state.
        Frames(1);
        EXPECT_EQ(animator->GetInteger("WeaponType"), c.poseAfterThrow);
        Frames(6);
        EXPECT_EQ(ArmsState(), c.armsState);
        // Clears the pose and waits, so the next row does not start inside a throw or a blend.
        anim->SetAimDetail(-1);
        Frames(40);
    }
}

TEST_F(PlayerAnimationAimTest, TheThrowAnimationReportsItsReleasePoint) {
    int completed = 0;
    bw::Subscription s = anim->OnThrowCompleted.Subscribe([&] { ++completed; });
    anim->SetAimDetail(2);
    anim->SetAimingStatus(true);
    Frames(20);
    anim->ThrowWeapon();
    Frames(60);
    // One second covers the whole throw. Exactly one report is needed, since a second would
    // release twice, and the arms must be back in the aiming state afterwards.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ArmsState(), "AimThrow");
}

}  // namespace
}  // namespace Brackwater::Player::test
