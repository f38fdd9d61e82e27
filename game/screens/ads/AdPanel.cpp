/*
 * Draws a dark panel over the game while the ads kit reports an ad on screen. Create builds a
 * canvas with a high sort order and a hidden backdrop holding the labels and close button. Update
 * then polls the kit to show or hide the backdrop and refresh its texts. The close button just
 * asks the kit to end the ad, and the panel disappears when a later poll finds nothing showing.
 */
#include "game/screens/ads/AdPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Brackwater::Advertising {

AdPanel* AdPanel::Create(bw::Transform* parent) {
    bw::RectTransform* root = bw::RectTransform::Create("AdPanelCanvas", parent);
    auto* canvas = root->gameObject()->AddComponent<bw::Canvas>();
    canvas->SetSortOrder(kSortOrder);
    auto* panel = root->gameObject()->AddComponent<AdPanel>();
    panel->Build();
    return panel;
}

void AdPanel::Build() {
    bw::RectTransform* back = bw::RectTransform::Create("Backdrop", transform());
    back->Stretch();
    // The backdrop takes every touch, as a real ad covers the game.
    back->gameObject()->AddComponent<bw::Image>()->SetColor(bw::Color::FromBytes(12, 12, 18, 245));
    // The backdrop is what gets switched on and off. The root with this component stays active, so
    // Update can notice the next ad.
    content_ = back->gameObject();

    title_ = bw::Text::CreateLabel(back->transform(), "Title", 48, {0, 120}, {640, 90});
    timer_ = bw::Text::CreateLabel(back->transform(), "Countdown", 96, {0, -20}, {400, 140});

    bw::RectTransform* closeBox = bw::RectTransform::Create("Close", back->transform());
    // Anchors and pivot share one corner, so the -30 offsets below set the box 30 units in from
    // it.
    closeBox->SetAnchorsAndPivot({1, 1});
    closeBox->SetSizeDelta({110, 110});
    closeBox->SetAnchoredPosition({-30, -30});
    auto* closeImage = closeBox->gameObject()->AddComponent<bw::Image>();
    closeImage->SetColor(bw::Color::FromBytes(200, 60, 60));
    auto* button = closeBox->gameObject()->AddComponent<bw::Button>();
    button->SetTargetGraphic(closeImage);
    bw::Text::CreateLabel(closeBox->transform(), "X", 56, {0, 0}, {100, 100})->SetText("X");
    close_ = button;
    closeClick_ = button->OnClick.Subscribe([this] { Close(); });

    content_->SetActive(false);
}

bool AdPanel::IsShown() const {
    bw::GameObject* content = content_.Get();
    return content && content->ActiveSelf();
}

// Leaves the panel's own state alone, so the kit remains the one source of what is visible.
void AdPanel::Close() {
    bw::Platform::Ads().CloseShowingAd();
}

void AdPanel::Update() {
    bw::GameObject* content = content_.Get();
    if (!content) return;
    const auto showing = bw::Platform::Ads().Showing();
    if (content->ActiveSelf() != showing.has_value()) content->SetActive(showing.has_value());
    // Past this point an ad is showing. Without one, countdown_ keeps its last text.
    if (!showing) return;
    // Rounded up so that 0 appears when the time is out: 4.2 seconds left reads 5, 0.3 reads 1,
    // and a negative rest is held at 0.
    countdown_ = std::to_string(static_cast<int>(std::ceil(std::max(0.0, showing->secondsLeft))));
    if (bw::Text* t = timer_.Get()) t->SetText(countdown_);
    if (bw::Text* t = title_.Get())
        t->SetText(std::string(showing->format == bw::AdFormat::Rewarded ? "奖励视频" : "广告") + " · " +
                   showing->placement);
}

}  // namespace Brackwater::Advertising
