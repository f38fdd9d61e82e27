/*
 * Checks the pose arithmetic and hierarchy of Transform on small trees of game objects whose
 * results can be worked out by hand. The tests cover a child's world pose under a moved, turned
 * and scaled parent, changing parents, change stamps, sibling order and lookup by path, and the
 * refusal of positions that are not numbers. Positions and directions are compared with
 * ExpectNear, since rotations leave small rounding errors.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

// The tolerance is absolute and applies to each axis separately. Failures are reported from inside
// this helper, so a caller that loops has to add its own trace to say which case it was.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class TransformMaths : public test::EngineTest {};

TEST_F(TransformMaths, ParentPoseComposesIntoTheChild) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});

    struct Case {
        const char* name;
        Vector3 got, want;
    };
    Transform* p = parent->transform();
    Transform* c = child->transform();
    // The got values are all computed here, before the loop runs. A point takes scale, rotation
    // and then position: (0, 1, 0) becomes (0, 2, 0), the turn about y leaves it alone, and adding
    // (10, 0, 0) gives (10, 2, 0). A vector skips the position, and a direction skips the scale
    // too.
    Case cases[] = {
        {"child world position", c->Position(), {12, 0, 0}},  // +z turned to +x, scaled by 2
        {"child forward", c->Forward(), {1, 0, 0}},
        {"parent right", p->Right(), {0, 0, -1}},
        {"transform point", p->TransformPoint({0, 1, 0}), {10, 2, 0}},
        {"inverse transform point", p->InverseTransformPoint({12, 0, 0}), {0, 0, 1}},
        {"transform direction ignores scale", p->TransformDirection({0, 0, 1}), {1, 0, 0}},
        {"transform vector keeps scale", p->TransformVector({0, 0, 1}), {2, 0, 0}},
        {"inverse direction", p->InverseTransformDirection({1, 0, 0}), {0, 0, 1}},
        {"lossy scale", c->LossyScale(), {2, 2, 2}},
    };
    for (auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        ExpectNear(tc.got, tc.want);
    }
}

TEST_F(TransformMaths, ReparentKeepsOrDropsTheWorldPose) {
    auto* a = GameObject::Create("a");
    a->transform()->SetPosition({5, 0, 0});
    auto* b = GameObject::Create("b");
    b->transform()->SetPosition({1, 2, 3});
    // By default the world pose is kept, so the local position is recomputed: (1, 2, 3) minus (5,
    // 0, 0) is (-4, 2, 3).
    b->transform()->SetParent(a->transform());
    ExpectNear(b->transform()->Position(), {1, 2, 3});
    ExpectNear(b->transform()->LocalPosition(), {-4, 2, 3});
    // With false the local values are kept instead, so without a parent (-4, 2, 3) becomes the
    // world position.
    b->transform()->SetParent(nullptr, false);
    ExpectNear(b->transform()->Position(), {-4, 2, 3});
    // The same local values under a again: -4 + 5 brings x back to 1.
    b->transform()->SetParent(a->transform(), false);
    ExpectNear(b->transform()->Position(), {1, 2, 3});
}

TEST_F(TransformMaths, MovingAParentMovesChildrenAndTheirStamps) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    b->transform()->SetLocalPosition({0, 1, 0});
    (void)b->transform()->Position();
    // The stamp is compared after the parent moves but before the child's position is read again,
    // so it has to change without a read to prompt it.
    std::uint64_t stamp = b->transform()->ChangeStamp();
    a->transform()->SetPosition({0, 0, 7});
    EXPECT_NE(b->transform()->ChangeStamp(), stamp);
    ExpectNear(b->transform()->Position(), {0, 1, 7});
}

TEST_F(TransformMaths, LookAtSiblingOrderAndFind) {
    auto* a = GameObject::Create("a");
    // The object stands at the origin, so the target point also gives the direction to face.
    a->transform()->LookAt(Vector3{0, 0, -5});
    ExpectNear(a->transform()->Forward(), {0, 0, -1});
    a->transform()->LookAt(a->transform()->Position());  // zero direction: unchanged, never NaN
    ExpectNear(a->transform()->Forward(), {0, 0, -1});

    auto* c1 = GameObject::Create("c1", a->transform());
    auto* c2 = GameObject::Create("c2", a->transform());
    auto* g = GameObject::Create("g", c2->transform());
    EXPECT_EQ(c2->transform()->GetSiblingIndex(), 1);
    // c2 moves from index 1 to 0 and pushes c1 back to 1.
    c2->transform()->SetAsFirstSibling();
    EXPECT_EQ(a->transform()->GetChild(0), c2->transform());
    EXPECT_EQ(c1->transform()->GetSiblingIndex(), 1);
    // The path is relative to the transform it is called on, with a slash for each level down; a
    // missing step gives null.
    EXPECT_EQ(a->transform()->Find("c2/g"), g->transform());
    EXPECT_EQ(a->transform()->Find("c2/missing"), nullptr);
    // A grandchild counts as well, not just a direct child.
    EXPECT_TRUE(g->transform()->IsChildOf(a->transform()));
}

TEST_F(TransformMaths, NotANumberIsRefused) {
    LogCapture log;
    auto* a = GameObject::Create("a");
    // A position other than the default is set first, so that a refused change can be told from a
    // reset to zero.
    a->transform()->SetPosition({1, 1, 1});
    // One bad component refuses the whole vector: y and z must stay 1 rather than become 0.
    a->transform()->SetPosition({std::nanf(""), 0, 0});
    ExpectNear(a->transform()->Position(), {1, 1, 1});
    EXPECT_TRUE(log.HasErrorContaining("not a number on 'a'"));
}

}  // namespace
}  // namespace bw
