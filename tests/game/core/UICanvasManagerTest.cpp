#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/UICanvasManager.h"
#include "tests/support/EngineFixture.h"

namespace Brackwater::UI {
namespace {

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
class DerivedHud : public Hud {};
class AlwaysOn : public UICanvasElement {
public:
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

TEST_F(ScreenRegistry, OpenCloseHideAndRestore) {
    EXPECT_EQ(manager->ActivateCanvas<Hud>(), hud);
    EXPECT_EQ(manager->ActivateCanvas<Hud>(), hud);  // already open: no second Activate
    manager->ActivateCanvas<HubScreen>();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Hud.Activate", "Hub.Activate"}));

    gLog.clear();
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
    EXPECT_TRUE(gLog.empty());
    EXPECT_TRUE(manager->CurrentCanvasStack().empty());
}

TEST_F(ScreenRegistry, ASecondRegistryDestroysItself) {
    bw::LogCapture log;
    auto* second = bw::GameObject::Create("second");
    second->AddComponent<UICanvasManager>();
    EXPECT_TRUE(log.HasError("Instance of this singleton already exists! New: second | Existing: registry"));
    bw::Ref<bw::GameObject> r = second;
    Frames(1);
    EXPECT_FALSE(r);
    EXPECT_EQ(UICanvasManager::Instance(), manager);
}

}  // namespace
}  // namespace Brackwater::UI
