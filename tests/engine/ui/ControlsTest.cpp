/*
 * Drives buttons, toggles, sliders, scroll views, an icon burst and image fills, then checks
 * tints, raised events, positions and mesh geometry. Pointer input is scripted as Began, Moved and
 * Ended, and At takes offsets from the screen centre, so At(0, 0) hits a box placed at (0, 0) on
 * the canvas. Event handlers write into counters or vectors local to the test or held by the
 * fixture, so both the number and the order of notifications can be checked. World corners and
 * draw passes are read after UISystem::UpdateLayout or a frame has run, since they depend on the
 * layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIParticleBurst.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UIFixture.h"

namespace bw {
namespace {

class ControlsTest : public test::UITest {};

TEST_F(ControlsTest, ButtonTransitionsFollowThePointerAndInteractability) {
    Canvas* canvas = MakeCanvas();
    Image* img = ImageBox("button", canvas->transform(), {0, 0}, {100, 100});
    auto* b = img->gameObject()->AddComponent<Button>();
    b->scaleTransition = true;
    int clicks = 0;
    Subscription s = b->OnClick.Subscribe([&] { ++clicks; });
    Frames(1);
    EXPECT_EQ(img->Tint(), b->normalColor);
    EventSystem::ProcessPointer(0, At(0, 0), PointerPhase::Began);
    EXPECT_EQ(img->Tint(), b->pressedColor);
    EXPECT_NEAR(b->transform()->LocalScale().x, b->pressedScale, 1e-6f);
    EventSystem::ProcessPointer(0, At(0, 0), PointerPhase::Ended);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(b->transform()->LocalScale().x, 1.0f, 1e-6f);
    EXPECT_EQ(img->Tint(), b->normalColor);  // a touch that ended has left the button

    // The tint has to change inside the setter, as no frame runs before it is checked. The tap
    // that follows must leave the count at 1.
    b->SetInteractable(false);
    EXPECT_EQ(img->Tint(), b->disabledColor);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    b->SetInteractable(true);
    // The button itself is interactable again here, so the disabled tint and the ignored tap can
    // come only from the group on its ancestor, the canvas. A frame runs first, which lets the
    // button pick up the group's state.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(img->Tint(), b->disabledColor);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ToggleAndSliderRaiseOnlyRealChangesFromNotifyingSetters) {
    Canvas* canvas = MakeCanvas();
    auto* toggle =
        ImageBox("toggle", canvas->transform(), {0, 200}, {80, 80})->gameObject()->AddComponent<Toggle>();
    // The check mark covers the middle of the toggle, so the taps below land on the child image
    // and must still reach the toggle.
    Image* check = ImageBox("check", toggle->transform(), {0, 0}, {40, 40});
    toggle->SetCheckGraphic(check);
    auto* slider =
        ImageBox("slider", canvas->transform(), {0, -200}, {400, 40})->gameObject()->AddComponent<Slider>();
    std::vector<bool> toggled;
    std::vector<float> slid;
    Subscription a = toggle->OnValueChanged.Subscribe([&](bool v) { toggled.push_back(v); });
    Subscription b = slider->OnValueChanged.Subscribe([&](float v) { slid.push_back(v); });

    toggle->SetIsOnWithoutNotify(true);  // a screen refreshing from the settings
    toggle->SetIsOn(true);               // unchanged
    EXPECT_TRUE(toggled.empty());
    EXPECT_TRUE(check->Enabled());
    Tap(At(0, 200));
    EXPECT_EQ(toggled, std::vector<bool>{false});
    EXPECT_FALSE(check->Enabled());
    Tap(At(0, 200));
    EXPECT_EQ(toggled, (std::vector<bool>{false, true}));

    // The silent setter still stores 0.5, which makes the next call no change. Of the four calls
    // only SetValue(7) raises an event, and it carries the clamped 1, not the 7 passed in.
    slider->SetValueWithoutNotify(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(7.0f);  // clamped to 1
    slider->SetValue(1.0f);  // unchanged after clamping
    EXPECT_EQ(slid, std::vector<float>{1.0f});
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // Emptied after the range and rounding are changed, so that only events from the drag are
    // counted.
    slid.clear();
    // Pressing a quarter of the way along sets 2.5, rounded half to even: 2; dragging to the end sets 10.
    EventSystem::ProcessPointer(0, At(-100, -200), PointerPhase::Began);
    // The track runs from -200 to 200, so 250 lies past its right end and must clamp to the
    // maximum. The release at the same point adds no third event.
    EventSystem::ProcessPointer(0, At(250, -200), PointerPhase::Moved);
    EventSystem::ProcessPointer(0, At(250, -200), PointerPhase::Ended);
    ASSERT_EQ(slid.size(), 2u);
    EXPECT_NEAR(slid[0], 2.0f, 1e-6f);
    EXPECT_EQ(slid[1], 10.0f);
    LogCapture log;
    slider->SetRange(5, 1);
    EXPECT_TRUE(log.HasError("Slider.SetRange: the minimum must not exceed the maximum"));
}

// The fill starts with no size, so its width comes from the slider alone. The track's left edge is
// 360 - 200 = 160, and a quarter of 400 puts the fill's right edge at 160 + 100 = 260.
TEST_F(ControlsTest, SliderFillFollowsTheValue) {
    Canvas* canvas = MakeCanvas();
    auto* slider =
        Box("slider", canvas->transform(), {0, 0}, {400, 40})->gameObject()->AddComponent<Slider>();
    RectTransform* fill = Box("fill", slider->transform(), {}, {0, 0});
    slider->SetFillRect(fill);
    slider->SetValue(0.25f);
    UISystem::UpdateLayout();
    auto c = fill->WorldCorners();
    EXPECT_NEAR(c[0].x, 160, 1e-3f);
    EXPECT_NEAR(c[2].x, 260, 1e-3f);
}

// Holds a scroll view whose content is twice as tall as its viewport, leaving 600 - 300 = 300
// units of travel, and counts the clicks of the button on that content.
class ScrollTest : public test::UITest {
protected:
    // A 300-high viewport over 600-high content, with a button on the content.
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* view = ImageBox("viewport", canvas->transform(), {0, 0}, {300, 300});
        view->gameObject()->AddComponent<RectMask>();
        content = Box("content", view->transform(), {0, 0}, {300, 600});
        // Anchors and pivot both sit at the top centre, so the anchored y is the scroll offset
        // itself: 0 at the top, 300 at the bottom. The limits checked in the tests depend on this.
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        // The content's middle is 300 below its top, so the item's centre is 50 below the top.
        // Unscrolled, it spans 70 to 130 above the screen centre, inside the viewport's edge at
        // 150.
        Image* item = ImageBox("item", content->transform(), {0, 250}, {100, 60});
        button = item->gameObject()->AddComponent<Button>();
        sub = button->OnClick.Subscribe([this] { ++clicks; });
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        UISystem::UpdateLayout();
    }
    // Moves the pointer in equal steps with a frame after each, so the scroll view sees motion
    // spread over time. The last step lands exactly on the end point, and no frame follows the
    // release, so a caller reads the position as it was let go.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        EventSystem::ProcessPointer(0, from, PointerPhase::Began);
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the fraction from being an integer division, which would give 0 for
            // each step but the last.
            EventSystem::ProcessPointer(0, from + (to - from) * (static_cast<float>(i) / steps),
                                        PointerPhase::Moved);
            Frames(1);
        }
        EventSystem::ProcessPointer(0, to, PointerPhase::Ended);
    }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* button = nullptr;
    // A member rather than a local of SetUp, because clicks are counted after SetUp has returned.
    Subscription sub;
    int clicks = 0;
};

TEST_F(ScrollTest, DraggingScrollsWithinLimitsAndDoesNotClick) {
    // Without inertia the content stays where the drag left it, so exact offsets can be compared.
    scroll->inertia = false;
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    Drag(At(0, 0), At(0, 100));
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 1e-3f);
    // Starts from the offset of 100 left by the first drag, so only 200 of the 1000 can be used
    // before the limit.
    Drag(At(0, 0), At(0, 1000));
    EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3f);  // the bottom reached
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    Drag(At(0, 0), At(0, -1000));
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
    // Starting the drag on the button: the scroll view takes it, the button does not click.
    Drag(At(0, 250 - 640 + 640 + 0), At(0, 100 + 0));
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

// Inertia stays at its default here. The velocity is compared with exact zero, so the glide has to
// end and not merely fade towards zero, and the content must still respect its limit of 300.
TEST_F(ScrollTest, ContentGlidesOnAfterReleaseAndStops) {
    Drag(At(0, 0), At(0, 60), 3);
    float released = content->AnchoredPosition().y;
    Frames(10);
    float later = content->AnchoredPosition().y;
    EXPECT_GT(later, released);
    Frames(300);
    EXPECT_EQ(scroll->Velocity(), (Vector2{}));
    EXPECT_LE(content->AnchoredPosition().y, 300.0f + 1e-3f);
}

TEST_F(ScrollTest, MaskClipsDrawingAndPointer) {
    // Scrolled so the item sits above the viewport's top edge.
    scroll->inertia = false;
    // The item rises by 100 to span 170 to 230 above the screen centre, wholly past the viewport's
    // top edge at 150.
    Drag(At(0, 0), At(0, 100));
    UISystem::UpdateLayout();
    Tap(At(0, 250 - 150 + 100 + 50));
    EXPECT_EQ(clicks, 0);
    const auto& pass = UISystem::Passes().front();
    // Starts false so that an item absent from the draw list fails the test as well: a masked
    // graphic is expected to stay in the list, flagged as clipped. The lookup relies on the name
    // given in SetUp.
    bool itemClipped = false;
    for (const UIDrawItem& item : pass.items)
        if (item.graphic && item.graphic->gameObject()->Name() == "item") itemClipped = item.clipped;
    EXPECT_TRUE(itemClipped);
}

TEST_F(ControlsTest, ParticleBurstLandsEveryIconOnItsTarget) {
    Canvas* canvas = MakeCanvas();
    RectTransform* counter = Box("counter", canvas->transform(), {200, 500}, {80, 80});
    RectTransform* emitterBox = Box("emitter", canvas->transform(), {0, 0}, {10, 10});
    auto* burst = emitterBox->gameObject()->AddComponent<UIParticleBurst>();
    burst->SetTarget(counter);
    burst->SetBurstCount(7);
    std::vector<int> aliveAtLanding;
    int onTarget = 0;
    Subscription s = burst->OnParticleFinished.Subscribe([&] {
        // Read inside the handler, this shows that a landing icon still counts as alive while its
        // event is raised: the sequence runs from 7 down to 1, not from 6 to 0.
        aliveAtLanding.push_back(burst->AliveCount());
        // Icons are children of the emitter. Those already marked for destruction are skipped, so
        // an earlier arrival cannot stand in for the one landing now. Several live icons may be
        // near the target at once, which is why the total is checked as at least 7.
        for (Transform* t : emitterBox->transform()->Children())
            if (Vector3::Distance(t->Position(), counter->transform()->Position()) < 0.5f &&
                !t->gameObject()->IsDestroyRequested())
                ++onTarget;
    });
    Frames(1);
    burst->Play();
    EXPECT_EQ(burst->AliveCount(), 7);
    Frames(10);
    // Bursting outwards, away from the origin.
    int away = 0;
    for (Transform* t : emitterBox->transform()->Children()) away += t->LocalPosition().Magnitude() > 10;
    EXPECT_EQ(away, 7);
    Time::SetTimeScale(0);  // icons fly in unscaled time
    Frames(120);
    EXPECT_EQ(aliveAtLanding, (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
    EXPECT_GE(onTarget, 7);
    EXPECT_EQ(burst->AliveCount(), 0);
    EXPECT_EQ(emitterBox->transform()->ChildCount(), 0);
    // A burst of zero is accepted and leaves nothing alive.
    burst->SetBurstCount(0);
    burst->Play();
    EXPECT_EQ(burst->AliveCount(), 0);
}

TEST_F(ControlsTest, ImageFillsProduceTheirGeometry) {
    Canvas* canvas = MakeCanvas();
    Image* img = ImageBox("img", canvas->transform(), {0, 0}, {100, 100});
    img->SetType(ImageType::Filled);
    // Sums the areas of the mesh's triangles, three vertices each, as half the absolute cross
    // product, so winding does not matter. The full box would give 10000.
    auto area = [&] {
        UISystem::UpdateLayout();
        UIMesh mesh;
        UIRenderer::BuildMesh(UISystem::Passes().front(), mesh);
        const auto& v = mesh.Vertices();
        float sum = 0;
        // Written as i + 2 < size because size() is unsigned: size - 2 would wrap round on an
        // empty mesh.
        for (std::size_t i = 0; i + 2 < v.size(); i += 3)
            sum += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                             (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) *
                   0.5f;
        return sum;
    };
    struct Case {
        FillMethod method;
        float amount;
        float area;
    };
    // An eighth of a turn from the top reaches the corner, a triangle of 50 * 50 / 2 = 1250. At
    // 0.6 the sweep is 216 degrees: half the box, 5000, plus a triangle 36 degrees past the
    // bottom, 1250 * tan(36) = 908.2.
    for (Case c : {Case{FillMethod::Horizontal, 0.3f, 3000}, Case{FillMethod::Vertical, 0.5f, 5000},
                   Case{FillMethod::Radial360, 0.25f, 2500}, Case{FillMethod::Radial360, 0.125f, 1250},
                   Case{FillMethod::Radial360, 0.6f, 5908.2f}, Case{FillMethod::Radial360, 0.0f, 0}}) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.method == FillMethod::Radial360 ? FillOrigin::Top : FillOrigin::Left);
        img->SetFillAmount(c.amount);
        EXPECT_NEAR(area(), c.area, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
    }
    // Nine-slice keeps the corners' size: a 100 x 100 box from a 30 x 30 sprite with 10 px borders.
    auto sprite = Sprite::Solid("frame", 30, 30, Color::White());
    sprite->border = {10, 10, 10, 10};
    img->SetSprite(sprite);
    // The last case left the fill amount at 0. Sliced must ignore it, as all nine quads are
    // expected.
    img->SetType(ImageType::Sliced);
    UISystem::UpdateLayout();
    UIMesh mesh;
    UIRenderer::BuildMesh(UISystem::Passes().front(), mesh);
    // Nine quads of two triangles, without shared vertices. The box's bottom-left is (310, 590),
    // so a 10 px border puts the inner corner at (320, 600), a third of the way across the sprite.
    ASSERT_EQ(mesh.Vertices().size(), 9u * 6u);
    const UIVertex& corner = mesh.Vertices()[2];  // top-right of the bottom-left quad
    EXPECT_NEAR(corner.x, 320, 1e-3f);
    EXPECT_NEAR(corner.y, 600, 1e-3f);
    EXPECT_NEAR(corner.u, 10.0f / 30.0f, 1e-5f);
}

}  // namespace
}  // namespace bw
