#pragma once
#include <string>

#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace bw::test {

// A clean engine and UI on a 720 x 1280 screen (the reference resolution, so one canvas unit is a pixel).
class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(720, 1280);
    }
    void TearDown() override { EngineTest::TearDown(); }

    Canvas* MakeCanvas(int sortOrder = 0, const char* name = "Canvas") {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->SetSortOrder(sortOrder);
        return c;
    }

    // A fixed-size box whose centre sits `offset` from the parent's centre.
    RectTransform* Box(const std::string& name, Transform* parent, Vector2 offset, Vector2 size) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(offset);
        return rt;
    }
    Image* ImageBox(const std::string& name, Transform* parent, Vector2 offset, Vector2 size) {
        return Box(name, parent, offset, size)->gameObject()->AddComponent<Image>();
    }

    // Screen point of a canvas-space point (canvas centre at the screen centre).
    static Vector2 At(float x, float y) { return {360 + x, 640 + y}; }

    void Tap(Vector2 p, int id = 0) {
        EventSystem::ProcessPointer(id, p, PointerPhase::Began);
        EventSystem::ProcessPointer(id, p, PointerPhase::Ended);
    }
};

}  // namespace bw::test
