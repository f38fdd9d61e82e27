/*
 * Builds a two-page check screen entirely in code and keeps it running. Create makes the root
 * object and calls Build, which adds the canvas, fills both pages, sets up a separate camera rig
 * and then shows page 0. The controls report through callbacks that capture the screen and write
 * into its status label, and subscriptions_ holds those connections. ShowPage switches the pages,
 * the rig and the background together, so it can run only after all of them exist. Update does
 * work only while the second page is open.
 */
#include "engine/ui/UIDemoScreen.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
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

constexpr const char* kPanelController = "data/anim/ui/PanelActive.json";
constexpr const char* kActiveParameter = "Active";
constexpr Vector3 kRigPosition{0, 500, 0};
// The rig camera's viewport height and the background's lower edge on the checks page both come
// from this value, so the two areas meet without a gap or an overlap.
constexpr float kRigScreenShare = 0.34f;  // of the screen's height, from the bottom
// Shared by the rig's canvas and its models, which are placed relative to it, so changing it moves
// the panel and the models together.
constexpr float kPlaneDistance = 8;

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

// Makes a text in its own child box at the parent's anchor point. Callers that want it elsewhere
// move its RectTransform afterwards, as the title and the status label do.
Text* Label(Transform* parent, const std::string& text, float size, Vector2 box, TextAnchor a) {
    RectTransform* rt = Box("label", parent, {0, 0}, box);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(a);
    // The caption lies over its button, so it must not catch the pointer in place of the button's
    // image.
    t->SetRaycastTarget(false);
    return t;
}

Button* MakeButton(Transform* parent, const char* caption, Vector2 pos) {
    Image* img = Panel("button", parent, pos, {260, 90}, Color::FromBytes(60, 140, 230));
    auto* b = img->gameObject()->AddComponent<Button>();
    b->scaleTransition = true;
    Text* t = Label(img->transform(), caption, 36, {240, 80}, TextAnchor::MiddleCenter);
    // Keeps a caption on one line even if it is wider than the 240-unit box.
    t->SetWrap(false);
    return b;
}

}  // namespace

// Build runs before the return, so the caller gets a screen whose public pointers are already
// filled in.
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
    background_ = Panel("background", c, {0, 0}, {0, 0}, Color::FromBytes(24, 28, 44))->rectTransform();
    background_->Stretch();
    // Each page is a stretched, empty root, so ShowPage can switch everything under it with a
    // single SetActive.
    for (int i = 0; i < 2; ++i) {
        RectTransform* pageRoot = RectTransform::Create(i == 0 ? "Controls" : "Checks", c);
        pageRoot->Stretch();
        pages_[i] = pageRoot->gameObject();
    }

    // The title and the page button hang from the canvas and not from a page, so they stay in
    // place when the page changes.
    title = Label(c, "<color=white>等级</color> <size=56><b>12</b></size>", 44, {660, 80},
                  TextAnchor::MiddleCenter);
    title->SetColor(Color::FromBytes(255, 210, 0));
    title->rectTransform()->SetAnchoredPosition({0, 560});
    Image* pageImage = Panel("page", c, {285, 610}, {130, 50}, Color::FromBytes(90, 90, 120));
    pageButton = pageImage->gameObject()->AddComponent<Button>();
    Label(pageImage->transform(), "下一页", 28, {120, 46}, TextAnchor::MiddleCenter)->SetWrap(false);
    // With pages 0 and 1, 1 - page gives the other one: 0 becomes 1 and 1 becomes 0.
    subscriptions_.push_back(pageButton->OnClick.Subscribe([this] { ShowPage(1 - page); }));

    BuildControls(pages_[0]->transform());
    BuildChecks(pages_[1]->transform());
    // The rig has to exist before ShowPage, which switches it on or off without a null check.
    BuildRig();
    ShowPage(0);
    // Refresh writes to the status label, which BuildControls has created by now.
    Refresh();
}

void UIDemoScreen::BuildControls(Transform* c) {
    status = Label(c, "", 30, {660, 60}, TextAnchor::MiddleCenter);
    status->rectTransform()->SetAnchoredPosition({0, 480});

    addButton = MakeButton(c, "领取金币", {-150, 360});
    resetButton = MakeButton(c, "重置", {150, 360});

    Image* track = Panel("volume", c, {0, 240}, {560, 36}, Color::FromBytes(70, 70, 90));
    volume = track->gameObject()->AddComponent<Slider>();
    volume->colorTransition = false;
    Image* fill = Panel("fill", track->transform(), {0, 0}, {0, 0}, Color::FromBytes(90, 200, 120));
    // The fill and the handle ignore the pointer, so a press on them lands on the track, the
    // object that carries the Slider.
    fill->SetRaycastTarget(false);
    volume->SetFillRect(fill->rectTransform());
    Image* handle = Panel("handle", track->transform(), {0, 0}, {44, 56}, Color::White());
    handle->SetRaycastTarget(false);
    volume->SetHandleRect(handle->rectTransform());
    volume->SetValueWithoutNotify(0.6f);

    Image* box = Panel("music", c, {-240, 140}, {60, 60}, Color::White());
    music = box->gameObject()->AddComponent<Toggle>();
    Image* check = Panel("check", box->transform(), {0, 0}, {36, 36}, Color::FromBytes(90, 200, 120));
    // The check lies on top of the box that carries the Toggle; if it took raycasts it would stand
    // between the pointer and that box.
    check->SetRaycastTarget(false);
    music->SetCheckGraphic(check);
    music->SetIsOnWithoutNotify(true);
    // With centred pivots the label spans x -200 to 100 and the box ends at -210, which leaves a
    // gap of 10.
    Text* musicLabel = Label(c, "背景音乐", 34, {300, 60}, TextAnchor::MiddleLeft);
    musicLabel->rectTransform()->SetAnchoredPosition({-50, 140});

    Image* view = Panel("tiles", c, {0, -260}, {620, 680}, Color::FromBytes(36, 42, 64));
    view->gameObject()->AddComponent<RectMask>();
    tiles = view->gameObject()->AddComponent<ScrollRect>();
    // The content starts with no height: the grid arranges the tiles and the size fitter takes the
    // height from it. Anchors and pivot at the top centre make it grow downwards from the top edge
    // of the view.
    RectTransform* content = Box("content", view->transform(), {0, 0}, {620, 0});
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {180, 180};
    grid->spacing = {20, 20};
    // Three columns fill the width exactly: 3 * 180 + 2 * 20 + 40 of padding is 620. The 18 tiles
    // then make 6 rows, 6 * 180 + 5 * 20 + 40 = 1220 high against a view of 680, so there is
    // something to scroll. A wider cell or gap would drop a column.
    grid->padding = {20, 20, 20, 20};
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    tiles->SetContent(content);
    const char* names[] = {"火焰枪", "冰霜弓", "雷电锤", "毒刃", "重弩", "激光炮"};
    for (int i = 0; i < 18; ++i) {
        Image* tile = Panel("tile", content->transform(), {}, {180, 180}, Color::FromBytes(70, 80, 120));
        auto* b = tile->gameObject()->AddComponent<Button>();
        // The six names go round three times, while the number below keeps rising from 100 on the
        // first tile to 100 + 17 * 25 = 525 on the last.
        std::string name = names[i % 6];
        Text* t = Label(tile->transform(),
                        "<b>" + name + "</b>\n<color=#9FE0FF>" +
                            TextFormat::Format("战力 {0}", 100 + i * 25) + "</color>",
                        28, {170, 170}, TextAnchor::MiddleCenter);
        (void)t;
        // The callback outlives this loop pass, so it takes its own copy of the name.
        subscriptions_.push_back(b->OnClick.Subscribe(
            [this, name] { status->SetText("选择了 <color=white>" + name + "</color>"); }));
    }

    subscriptions_.push_back(addButton->OnClick.Subscribe([this] {
        coins += 10;
        // A quick second click can arrive in mid-pulse. The old tween is stopped and the scale put
        // back to one first, or the new pulse would start from a half-grown title and return to
        // that size. The two yoyo loops go up to 1.15 and back, 0.12 seconds each way.
        Tweens::Kill(title->transform(), true);
        title->transform()->SetLocalScale(Vector3::One());
        Tweens::Scale(title->transform(), 1.15f, 0.12f).SetLoops(2, LoopType::Yoyo);
        Refresh();
    }));
    subscriptions_.push_back(resetButton->OnClick.Subscribe([this] {
        coins = 0;
        // These are the values the controls started with. Unlike the silent setters used at build
        // time, these calls can raise the change events, whose handlers write their own messages
        // into the status label.
        volume->SetValue(0.6f);
        music->SetIsOn(true);
        // Comes last so that the coin line replaces whatever the two controls have just written.
        Refresh();
    }));
    subscriptions_.push_back(volume->OnValueChanged.Subscribe([this](float v) {
        // Adding a half before the cast rounds to the nearest percent: 0.456 gives 46.1 and shows
        // 46, where the bare cast would show 45.
        status->SetText(TextFormat::Format("音量 {0}%", static_cast<int>(v * 100 + 0.5f)));
    }));
    subscriptions_.push_back(music->OnValueChanged.Subscribe([this](bool on) {
        status->SetText(on ? "背景音乐 <color=#7CFC00>开</color>" : "背景音乐 <color=red>关</color>");
    }));
}

// Lays the samples out in two columns, filled top to bottom, and stores their texts in formats in
// the same order as the table.
void UIDemoScreen::BuildChecks(Transform* c) {
    // The display formats of the game's screens, filled with sample values: numbers in the text's own
    // colour, labels white, caps and fractions smaller, currency icons from each currency's sheet.
    struct Sample {
        const char* text;
        // Null for the samples that have no sprite tag.
        const char* sheet;
    };
    // Several strings leave a tag open or close one they never opened, so the rich text parser has
    // to cope with both. Tidying them would lose those cases.
    static const Sample kSamples[] = {
        {"7<size=0.8>/10", nullptr},
        {"<size=60></color>3<color=white></size>/10", nullptr},
        {"<color=white>总战力 </color>1234", nullptr},
        {"250 <color=white><size=25>战力推荐", nullptr},
        {"<color=white>等级</color> 12", nullptr},
        {"<color=white>战力</color>340", nullptr},
        {"<color=white>等级</color> 5<size=25><color=white>/10", nullptr},
        {"<color=white>击败 <size=45>250</size>/250", nullptr},
        {"<color=white>击败 </color><size=45>120<color=white></size>/250", nullptr},
        {"<color=white>总战力</color> 1234", nullptr},
        {"<color=white>击败</color> 42", nullptr},
        {"<color=white>金币 </color>40<sprite=0>", "data/text/Cash.json"},
        {"<sprite=0>1.23K", "data/text/Cash.json"},
        {"500<sprite=0>", "data/text/Gems.json"},
        {"1.50K<sprite=0>", "data/text/Cash.json"},
        {"<sprite=1>30", "data/text/Skulls.json"},
        {"3<sprite=1>", "data/text/SkullCoins.json"},
        {"血量 +25<color=green> (+12.5%)</color>", nullptr},
        {"增加 血量 25<br><sprite=0> <color=#780EFF>融合到史诗:</color> <alpha=#25>暴击 1",
         "data/text/ChestTickets.json"},
    };
    // Rounds up, so the first column takes the extra sample: 19 samples give 10 rows, with 10 in
    // the first column and 9 in the second. The odd count is what leaves a slot free under the
    // last sample.
    const int rows = (static_cast<int>(std::size(kSamples)) + 1) / 2;
    for (int i = 0; i < static_cast<int>(std::size(kSamples)); ++i) {
        // The last sample, two lines long, also takes the free slot below it.
        const bool last = i + 1 == static_cast<int>(std::size(kSamples));
        // Two cells of 58 at a pitch of 62 span 58 + 62 = 120.
        const float height = last ? 120.0f : 58.0f;
        // Moving down half a pitch centres the tall cell on its two slots: sample 18 is in row 8,
        // so 500 - 496 - 31 = -27, midway between the slots at 4 and -58.
        const float y = 500.0f - 62.0f * static_cast<float>(i % rows) - (last ? 31.0f : 0.0f);
        Image* cell =
            Panel("format", c, {i < rows ? -180.0f : 180.0f, y}, {350, height}, Color::FromBytes(36, 42, 64));
        cell->SetRaycastTarget(false);
        Text* t = Label(cell->transform(), kSamples[i].text, 26, {340, height}, TextAnchor::MiddleCenter);
        t->SetColor(Color::FromBytes(255, 210, 0));
        t->SetWrap(false);
        if (kSamples[i].sheet) t->SetSpriteAsset(kSamples[i].sheet);
        formats.push_back(t);
    }

    // Shown and hidden by its animator's "Active" bool: a fade and a scale from the designer file.
    RectTransform* holder = Box("Active Panel", c, {0, -150}, {620, 90});
    activePanel = holder->gameObject()->AddComponent<Animator>();
    Image* panel = Panel("Panel", holder->transform(), {0, 0}, {620, 90}, Color::FromBytes(60, 140, 230));
    // The group's alpha applies to the panel's image and its caption alike, so one value fades
    // both.
    panel->gameObject()->AddComponent<CanvasGroup>();
    Label(panel->transform(), "<color=white>面板</color> \"Active\"", 34, {600, 80}, TextAnchor::MiddleCenter)
        ->SetColor(Color::FromBytes(255, 210, 0));
    activePanel->SetController(AnimatorControllerAsset::Load(kPanelController));
}

// A camera of its own far from the scene, filling the bottom of the screen, with a framed panel on its
// canvas, a model turning in front of the panel and one standing behind it.
void UIDemoScreen::BuildRig() {
    // The rig has no parent, so hiding a page does not hide it; ShowPage switches it separately.
    rig_ = GameObject::Create("Showcase Rig");
    rig_->transform()->SetPosition(kRigPosition);
    GameObject* camGo = GameObject::Create("Showcase Camera", rig_->transform());
    rigCamera = camGo->AddComponent<Camera>();
    rigCamera->depth = 10;
    rigCamera->rect = {0, 0, 1, kRigScreenShare};
    rigCamera->backgroundColor = Color::FromBytes(16, 18, 30);
    rigCamera->fieldOfView = 40;

    GameObject* canvasGo = GameObject::Create("Showcase Canvas", rig_->transform());
    canvasGo->AddComponent<RectTransform>();
    rigCanvas = canvasGo->AddComponent<Canvas>();
    // Tying the canvas to the rig's camera puts its panel at a real depth in that view, so the
    // model nearer to the camera can cover it.
    rigCanvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    rigCanvas->SetWorldCamera(rigCamera);
    rigCanvas->SetPlaneDistance(kPlaneDistance);
    Image* frame = Panel("Frame", canvasGo->transform(), {0, -10}, {460, 330}, Color::FromBytes(255, 210, 0));
    frame->SetRaycastTarget(false);
    // The box is 20 smaller than the frame in both directions, which leaves a border 10 wide on
    // each side.
    Panel("Box", frame->transform(), {0, 0}, {440, 310}, Color::FromBytes(40, 60, 110))
        ->SetRaycastTarget(false);
    Text* caption = Label(canvasGo->transform(), "<color=white>武器</color> 详情", 30, {400, 50},
                          TextAnchor::MiddleCenter);
    caption->rectTransform()->SetAnchoredPosition({0, 185});

    model = BuildShowcaseModels(rig_->transform(), kPlaneDistance);
}

// Expects 0 or 1. It is also safe to call for the page already open, which just restarts the
// panel's timer.
void UIDemoScreen::ShowPage(int index) {
    page = index;
    pages_[0]->SetActive(index == 0);
    pages_[1]->SetActive(index == 1);
    rig_->SetActive(index == 1);
    // The rig's camera shows through below the checks.
    background_->SetAnchors({0, index == 1 ? kRigScreenShare : 0.0f}, {1, 1});
    // With no extra size the background fills its anchor span exactly: the whole screen on page 0,
    // the part above the rig's view on page 1.
    background_->SetSizeDelta({0, 0});
    // The checks page opens with the panel active and a full interval ahead, whatever state it was
    // left in.
    activeTimer_ = 0;
    if (index == 1) activePanel->SetBool(kActiveParameter, true);
}

void UIDemoScreen::Update() {
    if (page != 1) return;
    // Scaling by the frame time gives 90 degrees a second, one full turn in 4 seconds, at any
    // frame rate.
    model->transform()->SetLocalRotation(model->transform()->LocalRotation() *
                                         Quaternion::Euler(0, 90.0f * Time::DeltaTime(), 0));
    activeTimer_ += Time::DeltaTime();
    if (activeTimer_ >= kActiveToggleSeconds) {
        // Starting again from zero drops any overshoot, so a long frame flips the panel once and
        // not several times.
        activeTimer_ = 0;
        activePanel->SetBool(kActiveParameter, !activePanel->GetBool(kActiveParameter));
    }
}

// Overwrites the last message in the status label, so callers use it once their other updates are
// done.
void UIDemoScreen::Refresh() {
    status->SetText(TextFormat::Format("金币 <color=white>{0}</color>", coins));
}

}  // namespace bw
