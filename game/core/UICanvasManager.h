#pragma once
#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/core/Singleton.h"
#include "game/core/UICanvasElement.h"

namespace Brackwater::UI {

class CurrencyCanvas;

// The scene's screens by kind, with the open ones in the order they were opened.
class UICanvasManager : public bw::Component, public bw::Singleton<UICanvasManager> {
public:
    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    const std::vector<bw::Ref<UICanvasElement>>& AllCanvases() const { return allCanvases_; }
    const std::vector<bw::Ref<UICanvasElement>>& CurrentCanvasStack() const { return currentCanvasStack_; }
    void SetAllCanvases(std::vector<bw::Ref<UICanvasElement>> canvases) {
        allCanvases_ = std::move(canvases);
    }
    // The scene's currency counters; none in a scene without them.
    ::Brackwater::UI::CurrencyCanvas* CurrencyCanvas() const;
    void SetCurrencyCanvas(::Brackwater::UI::CurrencyCanvas* counters);

    // The first screen whose kind is exactly T (a derived kind does not match).
    template <typename T>
    T* GetCanvasOfType() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    template <typename T>
    T* ActivateCanvas() {
        return static_cast<T*>(Activate(Find(typeid(T))));
    }
    template <typename T>
    void DeactivateCanvas() {
        Deactivate(Find(typeid(T)));
    }

    // Hide or show again every open screen but `exclude`; the stack itself is left alone.
    void HideAllCanvas(UICanvasElement* exclude);
    void RevertCanvasHide(UICanvasElement* exclude);

private:
    UICanvasElement* Find(const std::type_info& type) const;
    UICanvasElement* Activate(UICanvasElement* c);
    void Deactivate(UICanvasElement* c);
    bool InStack(const UICanvasElement* c) const;

    std::vector<bw::Ref<UICanvasElement>> allCanvases_;
    std::vector<bw::Ref<UICanvasElement>> currentCanvasStack_;
    bw::Ref<::Brackwater::UI::CurrencyCanvas> currencyCanvas_;
};

}  // namespace Brackwater::UI
