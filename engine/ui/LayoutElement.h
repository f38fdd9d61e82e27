#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace bw {

class RectTransform;

// Overrides the size a layout group or fitter gives an object; a negative value means "not set".
class LayoutElement : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;

    // What layout asks of any object: the element's values, else a text's or a layout group's preferred
    // size, else its current size.
    static Vector2 PreferredSize(RectTransform& rt);
    static bool Ignored(RectTransform& rt);

    void Reflect(FieldVisitor& v) override;
};

}  // namespace bw
