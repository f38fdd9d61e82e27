/*
 * Builds a plain coloured UI rectangle under a parent and returns it as a Graphic, so callers need
 * only the forward declarations in the header.
 */
#include "tests/support/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace bw::test {

Graphic* AddPanel(const std::string& name, Transform* parent, Vector2 offset, Vector2 size, Color color) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

}  // namespace bw::test
