/*
 * Checks where boxes end up on the screen, from plain anchors and canvas scaling to stacking
 * groups, grids and content fitting. Each test builds a small tree under a canvas, sets its
 * properties, calls UISystem::UpdateLayout and only then reads corners or sizes. Expected numbers
 * are worked out by hand on a 720 x 1280 screen with its origin at the bottom left and its centre
 * at (360, 640).
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace bw {
namespace {

class LayoutTest : public test::UITest {
protected:
    // Top-left corner of a box on the screen.
    static Vector2 TopLeft(RectTransform* rt) {
        auto c = rt->WorldCorners();
        return {c[1].x, c[1].y};
    }
    // Measured between opposite world corners, so it is in screen pixels and includes the canvas
    // scale, unlike RectTransform::Size, which stays in canvas units.
    static Vector2 SizeOf(RectTransform* rt) {
        auto c = rt->WorldCorners();
        return {c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceABox) {
    Canvas* canvas = MakeCanvas();
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector2 bottomLeft, size;
    };
    // The first box is centred: (360, 640) less half its size is (310, 615). The second hangs from
    // the top-left: 1280 - 20 - 50 = 1210. On a stretched axis the size delta is added to the
    // parent's size, so -40 gives 720 - 40 = 680.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615}, {100, 50}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 1210}, {100, 50}},      // pinned to the top-left
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {680, 1240}},  // stretched with a margin
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {0, 30}, {720, 80}},          // a bar along the bottom
    };
    for (const Case& c : cases) {
        RectTransform* rt = RectTransform::Create("box", canvas->transform());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.position);
        UISystem::UpdateLayout();
        auto corners = rt->WorldCorners();
        EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-3f);
        EXPECT_NEAR(corners[2].x - corners[0].x, c.size.x, 1e-3f);
        EXPECT_NEAR(corners[2].y - corners[0].y, c.size.y, 1e-3f);
        // Removed at once, so each case is laid out on a canvas without the earlier boxes.
        Object::DestroyImmediate(rt->gameObject());
    }
}

TEST_F(LayoutTest, ScreenCanvasScalesFromTheReferenceResolution) {
    Canvas* canvas = MakeCanvas();
    RectTransform* full = RectTransform::Create("full", canvas->transform());
    full->Stretch();
    Screen::SetSize(1440, 2560);
    UISystem::UpdateLayout();
    // Both sides have doubled, 1440 / 720 and 2560 / 1280, so the factor is 2 however the two are
    // weighted.
    EXPECT_NEAR(canvas->ScaleFactor(), 2.0f, 1e-5f);
    EXPECT_NEAR(SizeOf(full).x, 1440, 1e-2f);
    EXPECT_NEAR(full->Size().x, 720, 1e-3f);  // canvas units stay those of the reference
    // A wider screen matched half-way between width and height.
    Screen::SetSize(1080, 1280);
    UISystem::UpdateLayout();
    // Width has grown by 1.5 and height by 1. The half-way match is their geometric mean, about
    // 1.225, and not the average of 1.25.
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(1.5f), 1e-4f);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Box("box", canvas->transform(), {0, 0}, {50, 50});
    UISystem::UpdateLayout();
    // A world position set directly has to be turned into an anchored one, (400 - 360, 700 - 640).
    // The second layout pass must keep it and not put the box back at the centre.
    rt->transform()->SetPosition({400, 700, 0});
    UISystem::UpdateLayout();
    EXPECT_NEAR(rt->AnchoredPosition().x, 40, 1e-3f);
    EXPECT_NEAR(rt->AnchoredPosition().y, 60, 1e-3f);
    EXPECT_NEAR(rt->transform()->Position().x, 400, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenFromTheTopLeft) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Box("panel", canvas->transform(), {0, 0}, {200, 300});
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The first value insets from the left and the third from the top, giving a start of (260 + 5,
    // 790 - 10).
    group->padding = {5, 0, 10, 0};
    group->spacing = 4;
    RectTransform* a = Box("a", panel->transform(), {}, {50, 20});
    RectTransform* b = Box("b", panel->transform(), {}, {60, 30});
    RectTransform* hidden = Box("hidden", panel->transform(), {}, {60, 30});
    hidden->gameObject()->SetActive(false);
    RectTransform* c = Box("c", panel->transform(), {}, {70, 40});
    UISystem::UpdateLayout();
    // The panel's top-left is (260, 790).
    EXPECT_EQ(TopLeft(a), (Vector2{265, 780}));
    // Each child starts below the one before it by that child's height and the spacing: 780 - 20 -
    // 4 = 756, then 756 - 30 - 4 = 722. The inactive box takes neither height nor spacing, or c
    // would be at 688.
    EXPECT_EQ(TopLeft(b), (Vector2{265, 756}));
    EXPECT_EQ(TopLeft(c), (Vector2{265, 722}));
    EXPECT_EQ(SizeOf(c), (Vector2{70, 40}));
}

TEST_F(LayoutTest, HorizontalGroupControlsAndExpandsWidths) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = Box("row", canvas->transform(), {0, 0}, {310, 50});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    // Control lets the group set the children's widths, and expand shares out what is left over.
    // The vertical test sets neither, and its children keep their own sizes.
    group->childControlWidth = group->childForceExpandWidth = true;
    group->childControlHeight = group->childForceExpandHeight = true;
    group->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = Box("a", row->transform(), {}, {40, 10});
    RectTransform* b = Box("b", row->transform(), {}, {40, 10});
    // Replaces the box's own width of 40 as the preferred width.
    b->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 140;
    UISystem::UpdateLayout();
    // 310 - 10 spacing - (40 + 140) preferred = 120 shared out: 100 and 200 wide, full height.
    EXPECT_EQ(SizeOf(a), (Vector2{100, 50}));
    EXPECT_EQ(SizeOf(b), (Vector2{200, 50}));
    EXPECT_EQ(TopLeft(a), (Vector2{205, 665}));
    // The row's left edge is 360 - 155 = 205, so b starts at 205 + 100 + 10 = 315.
    EXPECT_EQ(TopLeft(b), (Vector2{315, 665}));
}

TEST_F(LayoutTest, GridFillsRowsAndTheFitterSizesItsContent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* content = Box("content", canvas->transform(), {0, 0}, {340, 10});
    // With the pivot at the top, the content grows downwards when the fitter changes its height
    // from 10.
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding = {5, 5, 5, 5};
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Box("cell", content->transform(), {}, {1, 1}));
    UISystem::UpdateLayout();
    // Padding leaves 330 across. Three cells and two gaps need 320, and a fourth would need 430.
    EXPECT_EQ(grid->Columns(*content, 7), 3);
    // Three rows: 5 + 3 * 50 + 2 * 20 + 5.
    EXPECT_NEAR(content->Size().y, 200, 1e-3f);
    Vector2 origin = TopLeft(content);
    struct Place {
        int index;
        Vector2 offset;
    };
    // Columns are 110 apart and rows 70, so index 2 is at 5 + 2 * 110 = 225, while index 3 wraps
    // to the second row at -(5 + 70). Index 6 is alone in the third row and still starts at the
    // left.
    for (Place p : {Place{0, {5, -5}}, Place{2, {225, -5}}, Place{3, {5, -75}}, Place{6, {5, -145}}}) {
        Vector2 tl = TopLeft(cells[p.index]);
        EXPECT_NEAR(tl.x - origin.x, p.offset.x, 1e-3f) << "cell " << p.index;
        EXPECT_NEAR(tl.y - origin.y, p.offset.y, 1e-3f) << "cell " << p.index;
    }
    EXPECT_EQ(SizeOf(cells[6]), (Vector2{100, 50}));
}

}  // namespace
}  // namespace bw
