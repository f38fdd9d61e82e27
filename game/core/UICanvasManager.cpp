/*
 * Hides the scene's screens at the start, then opens and closes them by exact type while keeping a
 * stack of the open ones. The header's typed templates look a screen up with Find and pass it to
 * Activate or Deactivate, which both accept null for a type the scene lacks. HideAllCanvas and
 * RevertCanvasHide call the screens directly.
 */
#include "game/core/UICanvasManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/screens/hud/CurrencyCanvas.h"

namespace Brackwater::UI {

BW_COMPONENT(UICanvasManager);

void UICanvasManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "allCanvases", allCanvases_);
    bw::Field(v, "currencyCanvas", currencyCanvas_);
}

CurrencyCanvas* UICanvasManager::CurrencyCanvas() const {
    return currencyCanvas_.Get();
}

void UICanvasManager::SetCurrencyCanvas(::Brackwater::UI::CurrencyCanvas* counters) {
    currencyCanvas_ = counters;
}

void UICanvasManager::Awake() {
    if (!CreateSingleton()) return;
    // Every screen starts hidden; those that must keep running stay active, with nothing of them drawn.
    for (auto& ref : allCanvases_) {
        UICanvasElement* c = ref.Get();
        if (!c) continue;
        const bool keepRunning = c->IsCanvasActivated();
        c->gameObject()->SetActive(keepRunning);
        if (!keepRunning) continue;
        if (auto* canvas = c->gameObject()->GetComponent<bw::Canvas>()) canvas->SetEnabled(false);
    }
}

// The exact match on the dynamic type is what makes the templates' static_cast to T valid.
UICanvasElement* UICanvasManager::Find(const std::type_info& type) const {
    for (auto& ref : allCanvases_)
        if (UICanvasElement* c = ref.Get(); c && typeid(*c) == type) return c;
    return nullptr;
}

bool UICanvasManager::InStack(const UICanvasElement* c) const {
    return std::any_of(currentCanvasStack_.begin(), currentCanvasStack_.end(),
                       [c](const bw::Ref<UICanvasElement>& r) { return r.Get() == c; });
}

UICanvasElement* UICanvasManager::Activate(UICanvasElement* c) {
    if (!c) return nullptr;
    // A screen already in the stack is returned without a second Activate call, so it holds one
    // place at most.
    if (InStack(c)) return c;
    currentCanvasStack_.emplace_back(c);
    c->Activate();
    return c;
}

void UICanvasManager::Deactivate(UICanvasElement* c) {
    if (!c) return;
    c->Deactivate();
    currentCanvasStack_.erase(std::remove_if(currentCanvasStack_.begin(), currentCanvasStack_.end(),
                                             [c](const bw::Ref<UICanvasElement>& r) { return r.Get() == c; }),
                              currentCanvasStack_.end());
}

void UICanvasManager::HideAllCanvas(UICanvasElement* exclude) {
    // Walks a copy, because a screen's Deactivate may open or close others and change the stack.
    auto stack = currentCanvasStack_;
    for (auto& r : stack)
        if (UICanvasElement* c = r.Get(); c && c != exclude) c->Deactivate();
}

// Bypasses the private Activate, which would return early for screens still in the stack.
void UICanvasManager::RevertCanvasHide(UICanvasElement* exclude) {
    auto stack = currentCanvasStack_;
    for (auto& r : stack)
        if (UICanvasElement* c = r.Get(); c && c != exclude) c->Activate();
}

}  // namespace Brackwater::UI
