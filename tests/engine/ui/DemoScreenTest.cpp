/*
 * Runs the whole demo screen through one sequence of taps and drags, checking after each step both
 * the control's own state and the text it writes to the status label. The steps share one screen
 * and build on each other: the reset at the end is meaningful only because coins, volume and music
 * were changed before it.
 */
#include <gtest/gtest.h>

#include "app/UIDemoScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

namespace bw {
namespace {

class DemoScreenTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The skip returns from SetUp and the test body is then not run, so demo is never used
        // while null.
        if (!Font::Default()) GTEST_SKIP() << "no CJK font installed (fonts-noto-cjk)";
        demo = UIDemoScreen::Create();
        Frames(1);
    }
    // The midpoint of two opposite corners, which holds whatever the anchors and pivot are. The
    // component's object must have a RectTransform.
    static Vector2 Centre(Component* c) {
        auto corners = c->GetComponent<RectTransform>()->WorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    UIDemoScreen* demo = nullptr;
};

// The check screen driven as a finger would: each control reports through the status label.
TEST_F(DemoScreenTest, EveryControlWorksUnderThePointer) {
    Tap(Centre(demo->addButton));
    Tap(Centre(demo->addButton));
    EXPECT_EQ(demo->coins, 20);
    EXPECT_EQ(demo->status->GetText(), "金币 <color=white>20</color>");

    auto track = demo->volume->GetComponent<RectTransform>()->WorldCorners();
    // One pixel inside the right edge, so the pointer is still over the track. The value falls
    // just short of 1, hence the 0.99 bound, while the label shows 100%.
    Vector2 right{track[2].x - 1, (track[0].y + track[2].y) * 0.5f};
    EventSystem::ProcessPointer(0, Centre(demo->volume), PointerPhase::Began);
    EventSystem::ProcessPointer(0, right, PointerPhase::Moved);
    EventSystem::ProcessPointer(0, right, PointerPhase::Ended);
    EXPECT_GT(demo->volume->Value(), 0.99f);
    EXPECT_EQ(demo->status->GetText(), "音量 100%");

    Tap(Centre(demo->music));
    EXPECT_FALSE(demo->music->IsOn());
    EXPECT_EQ(demo->status->GetText(), "背景音乐 <color=red>关</color>");

    Vector2 view = Centre(demo->tiles);
    RectTransform* content = demo->tiles->Content();
    Tap(view + Vector2{-200, 200});
    EXPECT_EQ(demo->status->GetText(), "选择了 <color=white>火焰枪</color>");
    // Stops the content from gliding on, so five moves of 40 must leave it at exactly 200.
    demo->tiles->inertia = false;
    EventSystem::ProcessPointer(0, view, PointerPhase::Began);
    for (int i = 1; i <= 5; ++i) {
        EventSystem::ProcessPointer(0, view + Vector2{0, 40.0f * i}, PointerPhase::Moved);
        Frames(1);
    }
    EventSystem::ProcessPointer(0, view + Vector2{0, 200}, PointerPhase::Ended);
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 1e-3f);
    EXPECT_EQ(demo->status->GetText(), "选择了 <color=white>火焰枪</color>");  // a drag is no tap

    Tap(Centre(demo->resetButton));
    EXPECT_EQ(demo->coins, 0);
    EXPECT_TRUE(demo->music->IsOn());
    EXPECT_FLOAT_EQ(demo->volume->Value(), 0.6f);
}

}  // namespace
}  // namespace bw
