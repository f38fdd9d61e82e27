/*
 * Checks the clip channels that belong to user interface parts: canvas group alpha, image colour,
 * box size and the active switch. An Animator on Screen plays a clip whose curves name the child
 * Panel, and the tests step time and read the values back from Panel's components. They also cover
 * a target that lacks the component and a controller loaded from a data file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerAsset.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/anim/AnimRig.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

using test::State;

// Screen / Panel, where Panel has a canvas group, an image and a box.
class UiChannelTest : public test::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Build();
    }
    // Can be called again within a test: it makes a new Screen and Panel and points the members at
    // them, while the earlier objects stay in the scene.
    void Build() {
        screen = GameObject::Create("Screen");
        screen->AddComponent<RectTransform>();
        panel = GameObject::Create("Panel", screen->transform());
        rect = panel->AddComponent<RectTransform>();
        rect->SetSizeDelta({200, 100});
        group = panel->AddComponent<CanvasGroup>();
        image = panel->AddComponent<Image>();
        // Four different values, so a channel that wrote to the wrong colour part would show.
        image->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    }
    // One looping state playing `clip`.
    Animator* Play(AnimationClip clip) {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Ui";
        c->clips = {std::move(clip)};
        // The name is read from the stored clip, because the parameter has been moved from by now.
        c->Layer("Base").states = {State("Only", c->clips[0].name)};
        // The Animator sits on Screen, so "Panel" is a path below it, and switching Panel off does
        // not switch off the object that carries the Animator.
        auto* a = screen->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    // These are public because the lambdas in the channel table read them through a UiChannelTest
    // reference, which a derived test class may not do with protected members.
    GameObject* screen = nullptr;
    GameObject* panel = nullptr;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
};

TEST_F(UiChannelTest, EachChannelDrivesItsValueAndLeavesTheRestOfItsGroup) {
    struct Case {
        ClipProperty property;
        std::function<float(const UiChannelTest&)> read;
        std::function<float(const UiChannelTest&)> untouched;  // a value of the same group the clip leaves
        float untouchedValue;
    };
    // The expected untouched values are those Build sets. Alpha is the one canvas group value
    // here, so it has no neighbour to check.
    const Case cases[] = {
        {ClipProperty::CanvasGroupAlpha, [](auto& t) { return t.group->Alpha(); }, nullptr, 0},
        {ClipProperty::ColorR, [](auto& t) { return t.image->GetColor().r; },
         [](auto& t) { return t.image->GetColor().a; }, 0.8f},
        {ClipProperty::ColorA, [](auto& t) { return t.image->GetColor().a; },
         [](auto& t) { return t.image->GetColor().g; }, 0.4f},
        {ClipProperty::SizeX, [](auto& t) { return t.rect->SizeDelta().x / 1000; },
         [](auto& t) { return t.rect->SizeDelta().y; }, 100},
        {ClipProperty::SizeY, [](auto& t) { return t.rect->SizeDelta().y / 1000; },
         [](auto& t) { return t.rect->SizeDelta().x; }, 200},
    };
    for (const Case& c : cases) {
        // A fresh panel for each channel, so values left by the last clip cannot pass for
        // untouched ones.
        Build();
        const bool size = c.property == ClipProperty::SizeX || c.property == ClipProperty::SizeY;
        AnimationClip clip;
        clip.name = "ramp";
        // Sizes run from 0 to 1000 and the readers divide by 1000, so one pair of expectations
        // fits all: at 0.25 s a width of 250 reads as 0.25.
        clip.Curve("Panel", c.property, AnimationCurve::Linear(0, 0, 1, size ? 1000 : 1));
        Animator* a = Play(std::move(clip));
        a->Step(0.25f);
        EXPECT_NEAR(c.read(*this), 0.25f, 1e-3f) << static_cast<int>(c.property);
        a->Step(0.5f);
        EXPECT_NEAR(c.read(*this), 0.75f, 1e-3f) << static_cast<int>(c.property);
        if (c.untouched) {
            EXPECT_FLOAT_EQ(c.untouched(*this), c.untouchedValue) << static_cast<int>(c.property);
        }
        // No clip here has a scale curve, so the scale must stay at one, above all when the size
        // is driven.
        EXPECT_EQ(panel->transform()->LocalScale(), Vector3::One());
    }
}

TEST_F(UiChannelTest, TheActiveChannelSwitchesTheChildAtHalf) {
    AnimationClip clip;
    clip.name = "blink";
    clip.loop = true;
    // The curve falls from 1 to 0, so its value is 1 - t: 0.6 at 0.4 s is on, 0.4 at 0.6 s is off,
    // and at 1.1 s the loop is back at 0.1 with 0.9, on again.
    clip.Curve("Panel", ClipProperty::Active, AnimationCurve::Linear(0, 1, 1, 0));
    Animator* a = Play(std::move(clip));
    a->Step(0.4f);
    EXPECT_TRUE(panel->ActiveSelf());
    a->Step(0.2f);
    EXPECT_FALSE(panel->ActiveSelf());
    a->Step(0.5f);  // looped back to the start
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(UiChannelTest, AChannelWithoutItsComponentIsReportedOnceAndSkipped) {
    GameObject* bare = GameObject::Create("Bare", screen->transform());
    AnimationClip clip;
    clip.name = "fade";
    clip.Curve("Bare", ClipProperty::CanvasGroupAlpha, AnimationCurve::Linear(0, 0, 1, 1));
    clip.Curve("Bare", ClipProperty::ColorA, AnimationCurve::Linear(0, 0, 1, 1));
    clip.Curve("Panel", ClipProperty::CanvasGroupAlpha, AnimationCurve::Linear(0, 0, 1, 1));
    // Set up before the controller is assigned, so a report made at that moment is counted as well
    // as one made while stepping.
    LogCapture log;
    Animator* a = Play(std::move(clip));
    a->Step(0.5f);
    a->Step(0.1f);
    EXPECT_TRUE(log.HasError("Animation clip 'fade' animates a CanvasGroup on 'Bare', which has none"));
    EXPECT_TRUE(log.HasError("Animation clip 'fade' animates a Graphic on 'Bare', which has none"));
    // Two steps and two missing components give two errors, one for each component and none for
    // the second step.
    EXPECT_EQ(log.CountErrors(), 2);
    // The curve on Panel comes after the two that fail and must still run: 0.6 s along a ramp from
    // 0 to 1.
    EXPECT_NEAR(group->Alpha(), 0.6f, 1e-3f);
    EXPECT_TRUE(bare->ActiveSelf());
}

// The shared "Active" panel controller, read from its designer file: it fades and grows the panel in,
// then fades and shrinks it out and switches it off.
TEST_F(UiChannelTest, ThePanelActiveControllerFadesAndScalesThePanel) {
    auto controller = AnimatorControllerAsset::Load("data/anim/ui/PanelActive.json");
    ASSERT_TRUE(controller);
    auto* a = screen->AddComponent<Animator>();
    a->SetController(controller);
    // Before Active is set the controller must hold the panel off and transparent, although Build
    // leaves it on.
    a->Step(0.05f);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);

    a->SetBool("Active", true);
    // A short step first to take the transition, then 0.1 s to land part of the way through the
    // fade.
    a->Step(0.02f);
    a->Step(0.1f);
    EXPECT_TRUE(panel->ActiveSelf());
    float midAlpha = group->Alpha();
    float midScale = panel->transform()->LocalScale().x;
    // The curves come from the data file, so these are ranges that show a fade under way and not
    // exact values.
    EXPECT_GT(midAlpha, 0.05f);
    EXPECT_LT(midAlpha, 0.95f);
    EXPECT_GT(midScale, 0.85f);
    EXPECT_LT(midScale, 1.0f);
    // One more second, by which the opening must have finished.
    for (int i = 0; i < 20; ++i) a->Step(0.05f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel->transform()->LocalScale().y, 1.0f);

    a->SetBool("Active", false);
    // After 0.15 s the panel is fading and shrinking but must still be on; switched off at once,
    // its closing would not be seen.
    for (int i = 0; i < 3; ++i) a->Step(0.05f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_LT(group->Alpha(), 1.0f);
    EXPECT_LT(panel->transform()->LocalScale().x, 1.0f);
    for (int i = 0; i < 20; ++i) a->Step(0.05f);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

}  // namespace
}  // namespace bw
