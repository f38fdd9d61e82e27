/*
 * Builds a screen of controls and connects each one to the shared status label. Small helpers
 * stack on one another: Box makes a placed rectangle, Panel adds an image to it, and MakeButton
 * combines a panel with a label. Create attaches the component and calls Build, which lays out the
 * controls first and subscribes to their events last, then shows the starting coin count through
 * Refresh.
 */
#include "app/UIDemoScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace bw {
namespace {

RectTransform* Box(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Image* Panel(const char* name, Transform* parent, Vector2 pos, Vector2 size, Color c) {
    Image* img = Box(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    img->SetColor(c);
    return img;
}

// Raycasts are turned off so that text lying over a button or tile does not take the press meant
// for the control beneath. Callers that need another place than the parent's anchor move the label
// afterwards.
Text* Label(Transform* parent, const std::string& text, float size, Vector2 box, TextAnchor a) {
    RectTransform* rt = Box("label", parent, {0, 0}, box);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(a);
    t->SetRaycastTarget(false);
    return t;
}

// The panel's image is the surface that takes the press, and the caption is its child, so it
// follows the button's scale transition.
Button* MakeButton(Transform* parent, const char* caption, Vector2 pos) {
    Image* img = Panel("button", parent, pos, {260, 90}, Color::FromBytes(60, 140, 230));
    auto* b = img->gameObject()->AddComponent<Button>();
    b->scaleTransition = true;
    Text* t = Label(img->transform(), caption, 36, {240, 80}, TextAnchor::MiddleCenter);
    t->SetWrap(false);
    return b;
}

}  // namespace

// Build runs here explicitly, so the controls exist and the member pointers are set by the time
// the caller gets the screen.
UIDemoScreen* UIDemoScreen::Create() {
    GameObject* root = GameObject::Create("DemoCanvas");
    root->AddComponent<RectTransform>();
    auto* screen = root->AddComponent<UIDemoScreen>();
    screen->Build();
    return screen;
}

void UIDemoScreen::Build() {
    GameObject* root = gameObject();
    canvas = root->AddComponent<Canvas>();
    Transform* c = root->transform();
    // The zero size is a placeholder, as Stretch then fits the panel to its parent.
    RectTransform* bg = Panel("background", c, {0, 0}, {0, 0}, Color::FromBytes(24, 28, 44))->rectTransform();
    bg->Stretch();

    title = Label(c, "<color=white>等级</color> <size=56><b>12</b></size>", 44, {660, 80},
                  TextAnchor::MiddleCenter);
    title->SetColor(Color::FromBytes(255, 210, 0));
    title->rectTransform()->SetAnchoredPosition({0, 560});
    status = Label(c, "", 30, {660, 60}, TextAnchor::MiddleCenter);
    status->rectTransform()->SetAnchoredPosition({0, 480});

    addButton = MakeButton(c, "领取金币", {-150, 360});
    resetButton = MakeButton(c, "重置", {150, 360});

    Image* track = Panel("volume", c, {0, 240}, {560, 36}, Color::FromBytes(70, 70, 90));
    volume = track->gameObject()->AddComponent<Slider>();
    volume->colorTransition = false;
    Image* fill = Panel("fill", track->transform(), {0, 0}, {0, 0}, Color::FromBytes(90, 200, 120));
    // The fill and the handle lie on top of the track, which owns the slider. Without raycasts
    // they let a press through to it.
    fill->SetRaycastTarget(false);
    volume->SetFillRect(fill->rectTransform());
    Image* handle = Panel("handle", track->transform(), {0, 0}, {44, 56}, Color::White());
    handle->SetRaycastTarget(false);
    volume->SetHandleRect(handle->rectTransform());
    // Sets the starting value without raising the change event, so building the screen does not
    // count as a user's action.
    volume->SetValueWithoutNotify(0.6f);

    Image* box = Panel("music", c, {-240, 140}, {60, 60}, Color::White());
    music = box->gameObject()->AddComponent<Toggle>();
    Image* check = Panel("check", box->transform(), {0, 0}, {36, 36}, Color::FromBytes(90, 200, 120));
    check->SetRaycastTarget(false);
    music->SetCheckGraphic(check);
    music->SetIsOnWithoutNotify(true);
    Text* musicLabel = Label(c, "背景音乐", 34, {300, 60}, TextAnchor::MiddleLeft);
    musicLabel->rectTransform()->SetAnchoredPosition({-50, 140});

    Image* view = Panel("tiles", c, {0, -260}, {620, 680}, Color::FromBytes(36, 42, 64));
    view->gameObject()->AddComponent<RectMask>();
    tiles = view->gameObject()->AddComponent<ScrollRect>();
    // The content is pinned by its top edge, with the pivot there too, so it grows downwards from
    // the top of the view. Its height starts at 0 and comes from the size fitter.
    RectTransform* content = Box("content", view->transform(), {0, 0}, {620, 0});
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    // The width of 620 fits three columns exactly: 3 * 180 for the cells, 2 * 20 between them and
    // 2 * 20 of padding. The 18 tiles make six rows, 1220 high against a view of 680, so there is
    // something to scroll. Changing the cell size or spacing changes the column count.
    grid->cellSize = {180, 180};
    grid->spacing = {20, 20};
    grid->padding = {20, 20, 20, 20};
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    tiles->SetContent(content);
    const char* names[] = {"火焰枪", "冰霜弓", "雷电锤", "毒刃", "重弩", "激光炮"};
    for (int i = 0; i < 18; ++i) {
        Image* tile = Panel("tile", content->transform(), {}, {180, 180}, Color::FromBytes(70, 80, 120));
        auto* b = tile->gameObject()->AddComponent<Button>();
        // Six names serve 18 tiles, so each appears three times, while the number below keeps
        // rising: tile 7 takes the second name and shows 275.
        std::string name = names[i % 6];
        Text* t = Label(tile->transform(),
                        "<b>" + name + "</b>\n<color=#9FE0FF>" +
                            TextFormat::Format("战力 {0}", 100 + i * 25) + "</color>",
                        28, {170, 170}, TextAnchor::MiddleCenter);
        (void)t;
        // The name is captured by value because the loop's string is gone by the time of a click.
        // The subscription is kept in the component, whose labels the callback uses.
        subscriptions_.push_back(b->OnClick.Subscribe(
            [this, name] { status->SetText("选择了 <color=white>" + name + "</color>"); }));
    }

    subscriptions_.push_back(addButton->OnClick.Subscribe([this] {
        coins += 10;
        // A second press may come while the title is still growing. Stopping the old tween and
        // restoring scale 1 gives the new one a fixed start; otherwise the yoyo would return to a
        // half-grown size and the title would creep larger with quick presses.
        Tweens::Kill(title->transform(), true);
        title->transform()->SetLocalScale(Vector3::One());
        // Two yoyo loops of 0.12 seconds go up to 1.15 and back to 1.
        Tweens::Scale(title->transform(), 1.15f, 0.12f).SetLoops(2, LoopType::Yoyo);
        Refresh();
    }));
    // These setters, unlike the WithoutNotify ones used in building, can raise the change events
    // that write to the status label. Refresh comes last so that the coin count is what remains on
    // it.
    subscriptions_.push_back(resetButton->OnClick.Subscribe([this] {
        coins = 0;
        volume->SetValue(0.6f);
        music->SetIsOn(true);
        Refresh();
    }));
    subscriptions_.push_back(volume->OnValueChanged.Subscribe([this](float v) {
        // Adding 0.5 before the cast rounds to the nearest percent: 0.456 becomes 46, where a bare
        // cast would give 45.
        status->SetText(TextFormat::Format("音量 {0}%", static_cast<int>(v * 100 + 0.5f)));
    }));
    subscriptions_.push_back(music->OnValueChanged.Subscribe([this](bool on) {
        status->SetText(on ? "背景音乐 <color=#7CFC00>开</color>" : "背景音乐 <color=red>关</color>");
    }));
    Refresh();
}

// Rewrites the status label from coins, replacing whatever message a control left there.
void UIDemoScreen::Refresh() {
    status->SetText(TextFormat::Format("金币 <color=white>{0}</color>", coins));
}

}  // namespace bw
