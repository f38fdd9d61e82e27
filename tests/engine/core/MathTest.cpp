/*
 * Checks the vector, quaternion, matrix and scalar helpers against worked values, limits and round
 * trips. Most cases sit in tables run by one loop; ExpectVec compares components within a
 * tolerance, and ExpectSameRotation compares what two quaternions do. Exact equality is kept for
 * results that must be hit exactly, such as zero, identity or a target that has been reached.
 * Degenerate input, such as a zero vector or a singular matrix, is expected to give a defined
 * value and not NaN or infinity.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bw {
namespace {

// The default tolerance suits values around one; callers pass a wider one where larger numbers or
// chained operations lose float precision. A NaN component fails, since its difference is never
// within the tolerance.
void ExpectVec(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation: q and -q are equal rotations.
void ExpectSameRotation(Quaternion a, Quaternion b, float toleranceDeg = 0.05f) {
    // The components are only printed, not compared, because q and -q differ in sign. The angle
    // plus two turned axes settle whether the rotations agree.
    EXPECT_LT(Quaternion::Angle(a, b), toleranceDeg) << a.x << " " << a.y << " " << a.z << " " << a.w;
    ExpectVec(a * Vector3::Forward(), b * Vector3::Forward(), 1e-3f);
    ExpectVec(a * Vector3::Up(), b * Vector3::Up(), 1e-3f);
}

TEST(Math, RotationsMoveAxesAsTheEngineConventionSays) {
    // Left-handed, y up, +z forward; Euler(x, y, z) applies z, then x, then y.
    struct Case {
        Quaternion q;
        Vector3 in, out;
    };
    // Angles are in degrees. An axis need not have unit length, as {0, 2, 0} shows, and a zero
    // axis gives no rotation. In Euler(90, 90, 0) the x turn takes forward to down, and the y turn
    // then leaves down where it is.
    const Case cases[] = {
        {Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(), Vector3::Right()},
        {Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Forward(), Vector3::Down()},
        {Quaternion::AngleAxis(90, Vector3::Forward()), Vector3::Right(), Vector3::Up()},
        {Quaternion::AngleAxis(-90, Vector3::Up()), Vector3::Forward(), Vector3::Left()},
        {Quaternion::AngleAxis(180, {0, 2, 0}), Vector3::Right(), Vector3::Left()},
        {Quaternion::AngleAxis(45, Vector3::Zero()), Vector3::Forward(), Vector3::Forward()},
        {Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {Quaternion::Euler(90, 90, 0), Vector3::Forward(), Vector3::Down()},
        {Quaternion::Euler(0, 90, 90), Vector3::Right(), Vector3::Up()},
        // z turns right to up, then x turns up to forward; the other order would leave it up.
        {Quaternion::Euler(90, 0, 90), Vector3::Right(), Vector3::Forward()},
        {Quaternion::Euler(90, 0, 90), Vector3::Up(), Vector3::Left()},
    };
    for (const Case& c : cases) ExpectVec(c.q * c.in, c.out);
}

TEST(Math, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in, expected;
    };
    // Angles come back from 0 up to 360: -30 returns as 330 and -45 as 315. A yaw of 720 must
    // return as 0, since a value just under 360 would miss the tolerance although it is nearly the
    // same rotation.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},     {{0, 90, 0}, {0, 90, 0}},   {{-30, 0, 0}, {330, 0, 0}},
        {{10, 200, 350}, {10, 200, 350}}, {{0, 0, -45}, {0, 0, 315}}, {{80, 10, 20}, {80, 10, 20}},
        {{0, 720, 0}, {0, 0, 0}},         {{270, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        ExpectVec(e, c.expected, 0.01f);
        ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in));
    }
    // At +-90 degrees of pitch the split between yaw and roll is free, the rotation is not.
    for (Vector3 gimbal : {Vector3(90, 30, 0), Vector3(-90, 10, 40), Vector3(90, 0, 25)}) {
        Vector3 e = Quaternion::Euler(gimbal).EulerAngles();
        ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(gimbal));
    }
}

TEST(Math, LookRotation) {
    struct Case {
        Vector3 forward, up;
    };
    // The table includes forwards that are not unit length and several that are parallel or
    // opposite to up, where the cross product of the two is zero and gives no side axis.
    const Case cases[] = {
        {{1, 0, 0}, Vector3::Up()},   {{0, 0, -1}, Vector3::Up()}, {{1, 0, 1}, Vector3::Up()},
        {{3, -4, 12}, Vector3::Up()}, {{0, 1, 0}, Vector3::Up()},  {{0, -5, 0}, Vector3::Up()},
        {{0, 0, 1}, {0, 0, 1}},       {{1, 1, 0}, {1, 1, 0}},      {{0, 0, 2}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        ExpectVec(q * Vector3::Forward(), c.forward.Normalized());
        // The rotated up leans toward the requested up unless they are parallel to forward.
        Vector3 side = Vector3::Cross(c.up, c.forward);
        if (side.SqrMagnitude() > 1e-6f) {
            EXPECT_GT(Vector3::Dot(q * Vector3::Up(), c.up), 0.0f);
            // The rotated up must stay in the plane of forward and the requested up, which means
            // no roll is added.
            EXPECT_NEAR(Vector3::Dot(q * Vector3::Up(), side), 0.0f, 1e-5f);
        }
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // A length of 1e-7 is too short to give a direction and is treated like zero.
    EXPECT_EQ(Quaternion::LookRotation({1e-7f, 0, 0}), Quaternion::Identity());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
}

TEST(Math, SlerpAndRotateTowards) {
    const Quaternion turn = Quaternion::AngleAxis(90, Vector3::Up());
    const Quaternion id = Quaternion::Identity();
    ExpectSameRotation(Quaternion::Slerp(id, turn, 0.5f), Quaternion::AngleAxis(45, Vector3::Up()));
    ExpectSameRotation(Quaternion::Slerp(id, turn, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::Up()));
    // The fraction is held to 0..1, so 2 gives the end and -1 the start.
    ExpectSameRotation(Quaternion::Slerp(id, turn, 2.0f), turn);
    ExpectSameRotation(Quaternion::Slerp(id, turn, -1.0f), id);
    // The negated target is the same rotation: take the short way, not a full turn.
    Quaternion negated{-turn.x, -turn.y, -turn.z, -turn.w};
    ExpectSameRotation(Quaternion::Slerp(id, negated, 0.5f), Quaternion::AngleAxis(45, Vector3::Up()));
    // Nearly equal rotations fall back to a normalised lerp without NaN.
    Quaternion tiny = Quaternion::AngleAxis(0.01f, Vector3::Up());
    Quaternion mid = Quaternion::Slerp(id, tiny, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);

    struct Case {
        float maxDegrees, expectedAngleFromStart;
    };
    // The turn stops at the target, so 400 still gives 90. Checking the angle to both ends shows
    // that the result lies on the direct arc: for 30 it is 30 from the start and 60 from the
    // target.
    const Case cases[] = {{30, 30}, {89, 89}, {90, 90}, {400, 90}, {0, 0}};
    for (const Case& c : cases) {
        Quaternion r = Quaternion::RotateTowards(id, turn, c.maxDegrees);
        EXPECT_NEAR(Quaternion::Angle(id, r), c.expectedAngleFromStart, 0.05f) << c.maxDegrees;
        EXPECT_NEAR(Quaternion::Angle(r, turn), 90 - c.expectedAngleFromStart, 0.05f) << c.maxDegrees;
    }
    // With no angle between the two, a share computed as step over angle would divide by zero;
    // exact equality would catch the NaN.
    EXPECT_EQ(Quaternion::RotateTowards(turn, turn, 5), turn);
    EXPECT_NEAR(Quaternion::Angle(id, turn), 90.0f, 1e-3f);
}

TEST(Math, NormalizingTinyVectorsGivesZero) {
    // The cut-off is on length, not on single components: three components of 5e-6 have a length
    // of about 8.7e-6 and still give zero, while 1e-4 below is normalised as usual.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3(5e-6f, -5e-6f, 5e-6f).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2(1e-6f, 1e-6f).Normalized(), Vector2::Zero());
    ExpectVec(Vector3(1e-4f, 0, 0).Normalized(), Vector3::Right());
    ExpectVec(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f});
    // Four zeros cannot be scaled to unit length, so the result is the identity.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(Math, FromToRotation) {
    // The opposite pairs are the hard ones: their cross product is zero, so the axis has to come
    // from elsewhere. Many half turns are then correct, which is why only the moved vector is
    // checked and not the quaternion.
    const Vector3 pairs[][2] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}},
        {{2, 2, 0}, {0, 0, 5}}, {{0, 1, 0}, {0, 1, 0}},
    };
    for (const auto& p : pairs)
        ExpectVec(Quaternion::FromToRotation(p[0], p[1]) * p[0].Normalized(), p[1].Normalized());
}

TEST(Math, MatrixTrsAndInverse) {
    // The scale differs per axis, so applying scale and rotation in the wrong order would change
    // the results.
    const Vector3 t{1, 2, 3}, s{2, 3, 0.5f};
    const Quaternion r = Quaternion::Euler(10, 70, -20);
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {-2, 5, 7}, {0.5f, -0.25f, 4}};
    const Matrix4x4 inv = m.Inverse();
    for (Vector3 p : points) {
        Vector3 world = m.MultiplyPoint3x4(p);
        ExpectVec(world, t + r * Vector3::Scale(s, p), 1e-4f);
        ExpectVec(m.MultiplyPoint(p), world, 1e-4f);
        // A direction is scaled and rotated but not moved, so t is absent here.
        ExpectVec(m.MultiplyVector(p), r * Vector3::Scale(s, p), 1e-4f);
        ExpectVec(inv.MultiplyPoint3x4(world), p, 1e-4f);
    }
    const Matrix4x4 product = m * inv;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(product(row, col), row == col ? 1.0f : 0.0f, 1e-5f);
    ExpectVec(m.GetPosition(), t);
    // The rightmost factor acts first: scale, then rotation, then translation, as in TRS.
    ExpectVec((Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s)).MultiplyPoint({1, 1, 1}),
              m.MultiplyPoint({1, 1, 1}), 1e-4f);
    // A singular matrix has no inverse: all zeros rather than infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(m.Transpose().Transpose(), m);
}

TEST(Math, ProjectionMapsNearAndFarToClipRange) {
    const float nearZ = 0.3f, farZ = 100.0f, fov = 60.0f, widthOverHeight = 1.5f;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, widthOverHeight, nearZ, farZ);
    // Half the visible height at depth 1, about 0.577 for 60 degrees. It grows with depth, so at
    // depth 10 the right edge lies at 0.577 * 1.5 * 10, about 8.66, and must map to x = 1.
    const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    struct Case {
        Vector3 view, ndc;
    };
    const Case cases[] = {
        {{0, 0, nearZ}, {0, 0, -1}},
        {{0, 0, farZ}, {0, 0, 1}},
        {{halfHeight * widthOverHeight * 10, 0, 10}, {1, 0, -10}},  // z checked separately
        {{0, -halfHeight * 50, 50}, {0, -1, -10}},
    };
    for (const Case& c : cases) {
        Vector3 ndc = p.MultiplyPoint(c.view);
        EXPECT_NEAR(ndc.x, c.ndc.x, 1e-4f);
        EXPECT_NEAR(ndc.y, c.ndc.y, 1e-4f);
        // An expected z of -10 lies outside the clip range and marks a case whose depth only has
        // to fall strictly between -1 and 1.
        if (c.ndc.z >= -1) {
            EXPECT_NEAR(ndc.z, c.ndc.z, 1e-4f);
        } else {
            EXPECT_TRUE(ndc.z > -1 && ndc.z < 1);
        }
    }
    // Depth grows with distance.
    EXPECT_LT(p.MultiplyPoint({0, 0, 1}).z, p.MultiplyPoint({0, 0, 2}).z);
}

TEST(Math, ApproximatelyUsesTheEngineTolerance) {
    const float denorm = std::numeric_limits<float>::denorm_min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b;
        bool expected;
    };
    // The allowed difference grows with the values: 1 passes at 1e6, while 0.00001 fails at 1.
    // Near zero a fixed limit takes over, where 7 of the smallest float steps pass and 8 do not.
    // NaN equals nothing, itself included.
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, std::nextafter(1.0f, 2.0f), true},
        {1.0f, 1.00001f, false},
        {-1.0f, -1.0000001f, true},
        {1.0f, -1.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, -0.0f, true},
        {0.0f, denorm, true},
        {0.0f, denorm * 7, true},
        {0.0f, denorm * 8, false},
        {0.0f, 1e-40f, false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 1.0f, true},
        {1e6f, 1e6f + 2.0f, false},
        {1e-30f, 1.0000001e-30f, true},
        {nan, nan, false},
        {nan, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(Math, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, maxSpeed;
    };
    const Case cases[] = {{0, 10, 0.3f, Mathf::Infinity},
                          {5, -3, 0.1f, Mathf::Infinity},
                          {0, 10, 0.5f, 4.0f},
                          {2, 2, 0.3f, Mathf::Infinity}};
    for (const Case& c : cases) {
        // SmoothDamp reads and updates velocity, which carries the motion from one step to the
        // next; it starts at zero once per case and must not be reset inside the loop.
        float value = c.from, velocity = 0;
        float lo = std::fmin(c.from, c.to), hi = std::fmax(c.from, c.to);
        // 500 steps of 0.02 s make 10 s, well over the 2.5 s that the case limited to speed 4
        // needs at least for its distance of 10.
        for (int i = 0; i < 500; ++i) {
            float before = value;
            value = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, 0.02f, c.maxSpeed);
            ASSERT_GE(value, lo - 1e-4f) << c.from << "->" << c.to;
            ASSERT_LE(value, hi + 1e-4f) << c.from << "->" << c.to;
            // Speed limit: each step covers at most maxSpeed x dt.
            if (c.maxSpeed < Mathf::Infinity) {
                // For the limited case this is 4 * 0.02 = 0.08 per step, plus the tolerance.
                ASSERT_LE(std::fabs(value - before), c.maxSpeed * 0.02f + 1e-4f);
            }
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
    Vector3 v{}, velocity{};
    for (int i = 0; i < 500; ++i) v = Vector3::SmoothDamp(v, {1, -2, 3}, velocity, 0.2f, 0.02f);
    ExpectVec(v, {1, -2, 3}, 1e-3f);
}

TEST(Math, MoveTowards) {
    struct Case {
        float from, to, maxDelta, expected;
    };
    // maxDelta is a distance without direction, so going from 10 to 0 by 3 gives 7. A step longer
    // than the way left lands on the target: 0 to 10 by 20 gives 10.
    const Case cases[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7},
                          {5, 5, 1, 5},  {-1, -4, 1, -2}, {0, 10, 10, 10}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::MoveTowards(c.from, c.to, c.maxDelta), c.expected);

    // The way is 5 long, so a step of 1 covers a fifth of it along the straight line and not 1 on
    // each axis.
    ExpectVec(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 5), Vector3(3, 4, 0));
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(1, 1, 1));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 2}, 0.5f), Vector2(0, 0.5f));
    // The short way from 350 to 10 is +20 through 0, so a step of 5 leads up to 355 and not down
    // to 345.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4f);
}

}  // namespace
}  // namespace bw
