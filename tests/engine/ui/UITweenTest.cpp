/*
 * Checks the UI tweens through values read back from their targets: the first test steps the tween
 * clock by hand and then lets frames finish the run, the second destroys a target while its tween
 * is still going.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIFixture.h"

namespace bw {
namespace {

class UITweenTest : public test::UITest {};

TEST_F(UITweenTest, FadesColoursFillsAndAnchorMoves) {
    Canvas* canvas = MakeCanvas();
    Image* image = ImageBox("image", canvas->transform(), {0, 0}, {100, 100});
    auto* text = Box("text", canvas->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Text>();
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    Image* bar = ImageBox("bar", canvas->transform(), {0, 0}, {100, 10});
    bar->SetType(ImageType::Filled);
    RectTransform* panel = Box("panel", canvas->transform(), {0, 0}, {10, 10});

    // Linear easing makes the expected values plain arithmetic: a quarter of the way from 1 to 0.5
    // is 1 - 0.5 * 0.25 = 0.875.
    UITweens::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    UITweens::Fade(text, 0.5f, 1.0f).SetEase(Ease::Linear);
    UITweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    // Two tweens share this bar, one on its colour and one on its fill, and both must advance.
    UITweens::ColorTo(bar, Color::Black(), 1.0f).SetEase(Ease::Linear);
    UITweens::Fill(bar, 0.0f, 1.0f).SetEase(Ease::Linear);
    UITweens::AnchorPos(panel, {100, -50}, 1.0f).SetEase(Ease::Linear);
    Tweens::Update(0.25f, 0.25f);
    EXPECT_NEAR(image->GetColor().a, 0.75f, 1e-5f);
    EXPECT_NEAR(text->GetColor().a, 0.875f, 1e-5f);
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-5f);
    EXPECT_NEAR(bar->GetColor().g, 0.75f, 1e-5f);
    EXPECT_NEAR(bar->FillAmount(), 0.75f, 1e-5f);
    EXPECT_NEAR(panel->AnchoredPosition().x, 25.0f, 1e-4f);
    EXPECT_NEAR(panel->AnchoredPosition().y, -12.5f, 1e-4f);
    // The remaining 0.75 s is 45 frames at 60 a second, so 70 leave room to spare.
    Frames(70);
    EXPECT_EQ(bar->GetColor(), Color::Black());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(UITweenTest, FadeOfADestroyedImageEndsQuietly) {
    LogCapture log;
    Canvas* canvas = MakeCanvas();
    Image* image = ImageBox("image", canvas->transform(), {0, 0}, {100, 100});
    // The handle outlives the image, so it can still be asked whether the tween runs.
    Tween t = UITweens::Fade(image, 0.0f, 1.0f);
    Frames(3);
    Object::Destroy(image->gameObject());
    Frames(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.CountErrors(), 0);
}

}  // namespace
}  // namespace bw
