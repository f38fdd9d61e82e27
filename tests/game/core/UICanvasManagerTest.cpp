/*
 * Checks a registry of screens: what it hides as it wakes, how opening, closing, hiding and
 * restoring reach the screens and its stack, and that a second registry gives way to the first.
 * The screens are stubs, and the hud and hub kinds write their Activate and Deactivate calls to
 * one shared log, so that order and number can be compared. The registry must get its list while
 * its object is inactive, because it goes through the list on waking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UICanvasManager.h"
#include "tests/support/EngineFixture.h"

namespace Brackwater::UI {
namespace {

// Calls in the order made, across both logging kinds. It outlives each test, so SetUp has to empty
// it.
std::vector<std::string> gLog;

class Hud : public UICanvasElement {
public:
    void Activate() override { gLog.push_back("Hud.Activate"); }
    void Deactivate() override { gLog.push_back("Hud.Deactivate"); }
};
class HubScreen : public UICanvasElement {
public:
    void Activate() override { gLog.push_back("Hub.Activate"); }
    void Deactivate() override { gLog.push_back("Hub.Deactivate"); }
};
// Never registered. A lookup for it must find nothing although its base, Hud, is in the list.
class DerivedHud : public Hud {};
class AlwaysOn : public UICanvasElement {
public:
    // This answer is what makes the registry leave the screen's object active when it wakes.
    bool IsCanvasActivated() const override { return true; }
    void Activate() override {}
    void Deactivate() override {}
};

class ScreenRegistry : public bw::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog.clear();
        hud = bw::GameObject::Create("hud")->AddComponent<Hud>();
        hub = bw::GameObject::Create("hub")->AddComponent<HubScreen>();
        always = bw::GameObject::Create("always")->AddComponent<AlwaysOn>();
        auto* go = bw::GameObject::Create("registry");
        // Keeps the component from waking as soon as it is added, when its list would still be
        // empty. The wake comes with SetActive(true) below.
        go->SetActive(false);
        manager = go->AddComponent<UICanvasManager>();
        manager->SetAllCanvases({hud, hub, always});
        go->SetActive(true);
    }
    Hud* hud = nullptr;
    HubScreen* hub = nullptr;
    AlwaysOn* always = nullptr;
    UICanvasManager* manager = nullptr;
};

TEST_F(ScreenRegistry, WakeHidesScreensButKeepsTheAlwaysActiveOnes) {
    EXPECT_FALSE(hud->gameObject()->ActiveSelf());
    EXPECT_FALSE(hub->gameObject()->ActiveSelf());
    EXPECT_TRUE(always->gameObject()->ActiveSelf());
    EXPECT_EQ(UICanvasManager::Instance(), manager);
}

// A screen of kind `Kind` inside `root`, with a canvas of its own and one picture.
template <typename Kind>
Kind* DrawnScreen(bw::GameObject* root, const char* name) {
    auto* go = bw::RectTransform::Create(name, root->transform())->gameObject();
    go->AddComponent<bw::Canvas>();
    bw::RectTransform::Create("Picture", go->transform())->gameObject()->AddComponent<bw::Image>();
    return go->AddComponent<Kind>();
}

// Adds up what all passes drew, so a frame has to run after a change before the number shows it.
// Each DrawnScreen has one picture and can add one item.
int DrawnItems() {
    int n = 0;
    for (const auto& pass : bw::UISystem::Passes()) n += static_cast<int>(pass.items.size());
    return n;
}

// Screens inside one drawn canvas: the one that keeps running from the wake draws nothing until its canvas
// is switched on again; a hidden one keeps its canvas as it was.
TEST_F(ScreenRegistry, AScreenKeptRunningAtWakeIsNotDrawn) {
    // Must be gone at once: a new registry that finds an existing one destroys itself and would
    // not handle its list.
    bw::Object::DestroyImmediate(manager->gameObject());
    auto* root = bw::RectTransform::Create("Screens")->gameObject();
    root->AddComponent<bw::Canvas>();
    auto* running = DrawnScreen<AlwaysOn>(root, "running");
    auto* plain = DrawnScreen<Hud>(root, "plain");
    auto* go = bw::GameObject::Create("level registry");
    go->SetActive(false);
    go->AddComponent<UICanvasManager>()->SetAllCanvases({running, plain});
    go->SetActive(true);

    // The two screens are kept out of sight in different ways: running has its object on and its
    // canvas off, plain has its object off and its canvas still on. Switching plain's object on is
    // therefore enough to draw it again.
    EXPECT_TRUE(running->gameObject()->ActiveSelf());
    EXPECT_FALSE(running->GetComponent<bw::Canvas>()->Enabled());
    EXPECT_FALSE(plain->gameObject()->ActiveSelf());
    EXPECT_TRUE(plain->GetComponent<bw::Canvas>()->Enabled());
    Frames(1);
    EXPECT_EQ(DrawnItems(), 0);
    running->GetComponent<bw::Canvas>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(DrawnItems(), 1);
}

TEST_F(ScreenRegistry, OpenCloseHideAndRestore) {
    EXPECT_EQ(manager->ActivateCanvas<Hud>(), hud);
    EXPECT_EQ(manager->ActivateCanvas<Hud>(), hud);  // already open: no second Activate
    manager->ActivateCanvas<HubScreen>();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Hud.Activate", "Hub.Activate"}));

    gLog.clear();
    // The argument is the screen to spare, so the log shows calls to the hud alone. After the
    // restore both screens are still on the stack.
    manager->HideAllCanvas(hub);
    manager->RevertCanvasHide(hub);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Hud.Deactivate", "Hud.Activate"}));
    EXPECT_EQ(manager->CurrentCanvasStack().size(), 2u);

    gLog.clear();
    manager->DeactivateCanvas<HubScreen>();
    manager->DeactivateCanvas<HubScreen>();  // not open: still told to hide
    EXPECT_EQ(gLog, (std::vector<std::string>{"Hub.Deactivate", "Hub.Deactivate"}));
    EXPECT_EQ(manager->CurrentCanvasStack().size(), 1u);
}

TEST_F(ScreenRegistry, KindsMatchExactlyAndUnknownKindsDoNothing) {
    EXPECT_EQ(manager->GetCanvasOfType<DerivedHud>(), nullptr);
    EXPECT_EQ(manager->ActivateCanvas<DerivedHud>(), nullptr);
    manager->DeactivateCanvas<DerivedHud>();
    // Closing a kind that is not registered reaches no screen, unlike closing a registered one
    // that is not open, which is still told to hide.
    EXPECT_TRUE(gLog.empty());
    EXPECT_TRUE(manager->CurrentCanvasStack().empty());
}

TEST_F(ScreenRegistry, ASecondRegistryDestroysItself) {
    bw::LogCapture log;
    auto* second = bw::GameObject::Create("second");
    second->AddComponent<UICanvasManager>();
    EXPECT_TRUE(log.HasError("Instance of this singleton already exists! New: second | Existing: registry"));
    // A Ref turns false once its object is destroyed, where the raw pointer would dangle. The
    // frame after it gives the destruction time to take effect.
    bw::Ref<bw::GameObject> r = second;
    Frames(1);
    EXPECT_FALSE(r);
    EXPECT_EQ(UICanvasManager::Instance(), manager);
}

}  // namespace
}  // namespace Brackwater::UI
