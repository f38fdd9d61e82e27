#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace bw {
namespace {

// Writes every event it receives into a shared log as "<event> <object>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    void Add(const char* what) { log->push_back(std::string(what) + " " + gameObject()->Name()); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
};

// A list that takes drags.
class DragRecorder : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Add("begin-drag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end-drag"); }
};

class PointerEventTest : public test::UITest {
protected:
    // A screen of overlapping buttons, each counting its clicks:
    //   back     fills the screen, at the bottom
    //   panel    a 300 x 300 image with no handler, holding "ok" (100 x 50) at its centre
    //   ghost    a group that does not block the pointer, holding a button right of the panel
    //   decor    an image that is no raycast target, left of the panel
    //   locked   a group that is not interactable, holding a button below the panel
    //   overlay  a second canvas sorted above, with a button over the ok button's right half
    void BuildScreen() {
        Canvas* canvas = MakeCanvas(0);
        Button* back = AddButton("back", canvas->transform(), {0, 0}, {720, 1280});
        (void)back;
        Image* panel = ImageBox("panel", canvas->transform(), {0, 0}, {300, 300});
        AddButton("ok", panel->transform(), {0, 0}, {100, 50});
        RectTransform* ghost = Box("ghost", canvas->transform(), {0, 0}, {720, 1280});
        ghost->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        AddButton("ghostButton", ghost->transform(), {250, 0}, {100, 100});
        Image* decor = ImageBox("decor", canvas->transform(), {-250, 0}, {100, 100});
        decor->SetRaycastTarget(false);
        RectTransform* locked = Box("locked", canvas->transform(), {0, -300}, {200, 200});
        locked->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
        AddButton("lockedButton", locked->transform(), {0, 0}, {100, 100});
        Canvas* overlay = MakeCanvas(10, "Overlay");
        AddButton("top", overlay->transform(), {50, 0}, {60, 60});
    }

    Button* AddButton(const std::string& name, Transform* parent, Vector2 offset, Vector2 size) {
        Image* img = ImageBox(name, parent, offset, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        subs.push_back(b->OnClick.Subscribe([this, name] { clicks.push_back(name); }));
        return b;
    }

    std::vector<std::string> clicks;
    std::vector<Subscription> subs;
};

TEST_F(PointerEventTest, TapsReachTheFrontMostTargetOrAreBlocked) {
    BuildScreen();
    struct Case {
        Vector2 at;
        const char* hit;      // front-most raycast target
        const char* clicked;  // button that clicks, "" for none
    };
    const Case cases[] = {
        {At(0, 300), "back", "back"},      {At(-30, 0), "ok", "ok"},
        {At(60, 0), "top", "top"},          // the higher canvas wins over the ok button
        {At(100, 100), "panel", ""},        // the panel is a target without a handler: it blocks
        {At(250, 0), "back", "back"},       // the ghost group lets the pointer through
        {At(-250, 0), "back", "back"},      // so does an image that is no target
        {At(0, -300), "lockedButton", ""},  // hit, but its group is not interactable
    };
    for (const Case& c : cases) {
        clicks.clear();
        Graphic* g = EventSystem::Raycast(c.at);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->gameObject()->Name(), c.hit) << c.at.x << "," << c.at.y;
        Tap(c.at);
        std::vector<std::string> expected;
        if (*c.clicked) expected.push_back(c.clicked);
        EXPECT_EQ(clicks, expected) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PointerEventTest, EventOrderForPressMoveAndRelease) {
    Canvas* canvas = MakeCanvas();
    std::vector<std::string> log;
    auto recorder = [&](const char* name, Transform* parent, Vector2 at, Vector2 size) {
        Image* img = ImageBox(name, parent, at, size);
        auto* r = img->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    };
    RectTransform* list = Box("list", canvas->transform(), {0, 0}, {400, 400});
    auto* listRec = list->gameObject()->AddComponent<DragRecorder>();
    listRec->log = &log;
    Recorder* a = recorder("a", list->transform(), {-100, 0}, {100, 100});
    recorder("b", list->transform(), {100, 0}, {100, 100});
    (void)a;
    struct Step {
        Vector2 at;
        PointerPhase phase;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"tap",
         {{At(-100, 0), PointerPhase::Began}, {At(-100, 0), PointerPhase::Ended}},
         {"enter list", "enter a", "down a", "up a", "click a", "exit a", "exit list"}},
        {"slide off before release",
         {{At(-100, 0), PointerPhase::Began},
          {At(-96, 0), PointerPhase::Moved},
          {At(100, 0), PointerPhase::Moved},
          {At(100, 0), PointerPhase::Ended}},
         // The first move stays under the drag threshold; the second begins the list's drag.
         {"enter list", "enter a", "down a", "exit a", "enter b", "begin-drag list", "up a", "drag list",
          "end-drag list", "exit b", "exit list"}},
        {"canceled",
         {{At(100, 0), PointerPhase::Began}, {At(100, 0), PointerPhase::Canceled}},
         {"enter list", "enter b", "down b", "up b", "exit b", "exit list"}},
    };
    for (const Case& c : cases) {
        log.clear();
        for (const Step& s : c.steps) EventSystem::ProcessPointer(0, s.at, s.phase);
        EXPECT_EQ(log, c.events) << c.name;
    }
}

TEST_F(PointerEventTest, PointerOverUiLastsUntilTheEndOfTheFrameItEnded) {
    Canvas* canvas = MakeCanvas();
    ImageBox("panel", canvas->transform(), {0, 0}, {200, 200});
    EventSystem::ProcessPointer(3, At(0, 0), PointerPhase::Began);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(3));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(4));
    EventSystem::ProcessPointer(3, At(300, 300), PointerPhase::Moved);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(3));
    EventSystem::ProcessPointer(3, At(0, 0), PointerPhase::Ended);
    EXPECT_TRUE(EventSystem::IsPointerOverUIObject());
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUIObject());
}

TEST_F(PointerEventTest, DestroyedAndInactiveObjectsGetNothing) {
    Canvas* canvas = MakeCanvas();
    Button* b = AddButton("b", canvas->transform(), {0, 0}, {100, 100});
    b->gameObject()->SetActive(false);
    Tap(At(0, 0));
    b->gameObject()->SetActive(true);
    EventSystem::ProcessPointer(0, At(0, 0), PointerPhase::Began);
    Object::DestroyImmediate(b->gameObject());
    EventSystem::ProcessPointer(0, At(0, 0), PointerPhase::Ended);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
}

}  // namespace
}  // namespace bw
