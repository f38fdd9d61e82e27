#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/UIDemoScreen.h"
#include "bench/support/FrameStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace bw {
namespace {

// 200 Chinese rich-text labels in a vertical list, laid out again each frame with new texts (a counter
// screen refreshing every value), glyphs already in the atlas after the first frame.
void BM_LayOut200ChineseLabels(benchmark::State& state) {
    Engine::Reset();
    UISystem::Reset();
    Screen::SetSize(720, 1280);
    SceneManager::CreateScene("Bench");
    if (!Font::Default()) {
        state.SkipWithError("no CJK font");
        return;
    }
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    RectTransform* list = RectTransform::Create("list", go->transform());
    list->Stretch();
    list->gameObject()->AddComponent<VerticalLayoutGroup>()->childControlHeight = true;
    std::vector<Text*> labels;
    for (int i = 0; i < 200; ++i) {
        RectTransform* rt = RectTransform::Create("label", list->transform());
        rt->SetSizeDelta({700, 40});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetFontSize(28);
        labels.push_back(t);
    }
    const char* words[] = {"等级", "金币", "宝石", "攻击力", "生命值", "任务完成"};
    int frame = 0;
    bench::FrameStats layout;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i)
            labels[i]->SetText("<color=white>" + std::string(words[(i + frame) % 6]) + "</color> " +
                               std::to_string(i * 37 + frame));
        layout.Time([] { UISystem::UpdateLayout(); });
        ++frame;
    }
    layout.Report(state, "layout");
    state.counters["labels"] = 200;
    UISystem::Reset();
    Engine::Reset();
}
BENCHMARK(BM_LayOut200ChineseLabels)->Iterations(200)->Unit(benchmark::kMillisecond);

// A frame of the check screen with a finger on it: the pointer pass lays the screen out before its hit
// test, so this is what one touch costs on top of the frame's own layout.
void BM_PointerOnTheCheckScreen(benchmark::State& state) {
    Engine::Reset();
    UISystem::Reset();
    EventSystem::Reset();
    Screen::SetSize(720, 1280);
    SceneManager::CreateScene("Bench");
    if (!Font::Default()) {
        state.SkipWithError("no CJK font");
        return;
    }
    UIDemoScreen::Create();
    Engine::Tick(1.0 / 60);
    bench::FrameStats pointer;
    float y = 300;
    EventSystem::ProcessPointer(0, {360, y}, PointerPhase::Began);
    for (auto _ : state) {
        y = y > 600 ? 300 : y + 3;
        pointer.Time([&] { EventSystem::ProcessPointer(0, {360, y}, PointerPhase::Moved); });
    }
    EventSystem::ProcessPointer(0, {360, y}, PointerPhase::Ended);
    pointer.Report(state, "pointer");
    EventSystem::Reset();
    UISystem::Reset();
    Engine::Reset();
}
BENCHMARK(BM_PointerOnTheCheckScreen)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
