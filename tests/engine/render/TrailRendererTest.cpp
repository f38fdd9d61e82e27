/*
 * Checks when trails gain and lose points, how a detached trail ends, and how a line turns local
 * points into world points. The tests step a fixed clock by hand, so the ages of points follow
 * directly from the number of frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

class TrailRendererTest : public test::EngineTest {};

TEST_F(TrailRendererTest, PointsFollowTheObjectAndAgeOut) {
    auto* trail = GameObject::Create("T")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 4; ++i) {
        trail->transform()->SetPosition({static_cast<float>(i), 0, 0});
        // Each step moves 1 unit, more than the 0.5 minimum, so each of the four frames adds a
        // point.
        Frames(1, 0.125);
    }
    EXPECT_EQ(trail->PositionCount(), 4);
    // Only 0.2 from the last point at x 3, so none is added. The first point is now 4 x 0.125 =
    // 0.5 seconds old, which equals the trail's time and drops it: 4 - 1 = 3.
    trail->transform()->SetPosition({3.2f, 0, 0});
    Frames(1, 0.125);
    EXPECT_EQ(trail->PositionCount(), 3) << "too close for a new point; the oldest aged out";
}

TEST_F(TrailRendererTest, ADetachedTrailStaysInTheWorldAndDestroysItselfOnceFaded) {
    GameObject* bullet = GameObject::Create("Bullet");
    GameObject* trailGo = GameObject::Create("Trail", bullet->transform());
    auto* trail = trailGo->AddComponent<TrailRenderer>();
    trail->time = 0.3f;
    bullet->transform()->SetPosition({0, 0, 0});
    Frames(1, 0.05);
    bullet->transform()->SetPosition({1, 0, 0});
    Frames(1, 0.05);
    // Detaching has to come before the bullet is destroyed, since the trail is the bullet's child
    // until then.
    trail->Detach();
    Object::Destroy(bullet);
    Ref<GameObject> ref = trailGo;
    Frames(1, 0.05);
    ASSERT_TRUE(ref) << "the trail outlives the bullet it left";
    EXPECT_EQ(ref->transform()->Position(), Vector3(1, 0, 0));
    // Ten frames make 0.5 seconds, longer than the 0.3 a point lives, so the trail has emptied and
    // removed its object.
    Frames(10, 0.05);
    EXPECT_FALSE(ref);
}

TEST_F(TrailRendererTest, LineRendererGivesWorldPointsAndRefusesBadIndices) {
    auto* line = GameObject::Create("L")->AddComponent<LineRenderer>();
    line->transform()->SetPosition({0, 1, 0});
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    line->useWorldSpace = false;
    line->loop = true;
    auto pts = line->WorldPositions();
    // Three points plus the first one repeated to close the loop. The object's height of 1 is
    // added because the points are local.
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts[1], Vector3(1, 1, 0));
    EXPECT_EQ(pts[3], pts[0]);
    LogCapture log;
    // The closing point is not stored, so index 3 is refused although WorldPositions returned four
    // points.
    line->SetPosition(3, {9, 9, 9});
    EXPECT_TRUE(log.HasError("LineRenderer::SetPosition: index 3 is outside 0..2 on 'L'"));
    EXPECT_EQ(line->positions[2], Vector3(1, 0, 1));
}

}  // namespace
}  // namespace bw
