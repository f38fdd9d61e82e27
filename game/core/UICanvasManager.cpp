#include "game/core/UICanvasManager.h"

#include "engine/core/GameObject.h"

namespace Brackwater::UI {

BW_COMPONENT(UICanvasManager);

void UICanvasManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "allCanvases", allCanvases_);
}

void UICanvasManager::Awake() {
    if (!CreateSingleton()) return;
    // Every screen starts hidden; those that must keep running stay active.
    for (auto& ref : allCanvases_) {
        UICanvasElement* c = ref.Get();
        if (!c) continue;
        c->gameObject()->SetActive(c->IsCanvasActivated());
    }
}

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
    auto stack = currentCanvasStack_;
    for (auto& r : stack)
        if (UICanvasElement* c = r.Get(); c && c != exclude) c->Deactivate();
}

void UICanvasManager::RevertCanvasHide(UICanvasElement* exclude) {
    auto stack = currentCanvasStack_;
    for (auto& r : stack)
        if (UICanvasElement* c = r.Get(); c && c != exclude) c->Activate();
}

}  // namespace Brackwater::UI
