#pragma once
#include "engine/ui/LayoutGroup.h"

namespace bw {

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Children in cells of one size, filled row by row from the top-left; as many columns as fit unless the
// column or row count is fixed.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange(RectTransform& self) override;
    Vector2 PreferredSize(RectTransform& self) override;
    // Columns for this many children in this box.
    int Columns(RectTransform& self, int childCount) const;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace bw
