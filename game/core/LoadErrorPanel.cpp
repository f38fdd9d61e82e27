/*
 * Builds an error screen in code and turns the press of its button into a single OnBack event.
 * Create makes the canvas object, puts the panel on it and lets Build add the backdrop, the two
 * labels and the button. The caller gets the finished panel back and subscribes to OnBack
 * afterwards.
 */
#include "game/core/LoadErrorPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Brackwater::UI {
LoadErrorPanel* LoadErrorPanel::Create(bw::Transform* parent, const std::string& backText) {
    bw::RectTransform* root = bw::RectTransform::Create("LoadErrorCanvas", parent);
    root->gameObject()->AddComponent<bw::Canvas>()->SetSortOrder(kSortOrder);
    // The panel sits on the canvas object itself, so destroying the panel's game object removes
    // the whole screen.
    auto* panel = root->gameObject()->AddComponent<LoadErrorPanel>();
    panel->Build(backText);
    return panel;
}

void LoadErrorPanel::Build(const std::string& backText) {
    bw::RectTransform* back = bw::RectTransform::Create("Backdrop", transform());
    back->Stretch();
    back->gameObject()->AddComponent<bw::Image>()->SetColor(bw::Color::FromBytes(20, 24, 30, 240));
    bw::Text::CreateLabel(back->transform(), "Title", 64, {0, 160}, {700, 100})->SetText(kTitle);
    bw::Text::CreateLabel(back->transform(), "Message", 40, {0, 40}, {700, 80})->SetText(kMessage);

    bw::RectTransform* box = bw::RectTransform::Create("Back", back->transform());
    box->SetSizeDelta({360, 120});
    box->SetAnchoredPosition({0, -140});
    auto* image = box->gameObject()->AddComponent<bw::Image>();
    image->SetColor(bw::Color::FromBytes(232, 168, 48));
    auto* button = box->gameObject()->AddComponent<bw::Button>();
    button->SetTargetGraphic(image);
    bw::Text::CreateLabel(box->transform(), "Text", 48, {0, 0}, {340, 110})->SetText(backText);
    back_ = button;
    // The callback captures this, so its subscription is kept as a member of the same panel.
    backClick_ = button->OnClick.Subscribe([this] {
        // A second press while the way back is loading would start it twice.
        if (pressed_) return;
        // Set before the event goes out, so a press made while a handler runs is already ignored.
        // Nothing resets it: one panel gives one way back.
        pressed_ = true;
        OnBack.Raise();
    });
}

bw::Button* LoadErrorPanel::BackButton() const {
    return back_.Get();
}

}  // namespace Brackwater::UI
