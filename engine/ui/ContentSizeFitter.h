#pragma once
#include "engine/core/Component.h"

namespace bw {

class RectTransform;

enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

// Sizes its object to what its layout group or text prefers (a scroll view's content, a label's box).
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Called by the layout pass before the object's children are placed.
    void Fit(RectTransform& self);
    void Reflect(FieldVisitor& v) override;
};

}  // namespace bw
