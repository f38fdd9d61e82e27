#pragma once
#include "engine/ui/LayoutGroup.h"

namespace bw {

// Children in a row (horizontal) or a column (vertical), `spacing` apart. A controlled axis sizes each
// child to its preferred size; force-expand shares the leftover space among them.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    void Arrange(RectTransform& self) override;
    Vector2 PreferredSize(RectTransform& self) override;
    void Reflect(FieldVisitor& v) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace bw
