#pragma once
#include "engine/core/Component.h"

namespace bw {

// Alpha and input for a whole subtree: alphas multiply down the tree, and a group that is not interactable
// or does not block the pointer switches that off for everything below it.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

    void Reflect(FieldVisitor& v) override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace bw
