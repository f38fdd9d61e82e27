/*
 * Lays children out in equal cells. Columns settles the column count, from which both
 * PreferredSize and Arrange derive the rows; Arrange then aligns the block of cells inside the
 * padding and hands each child's cell to Place.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace bw {

BW_COMPONENT(GridLayoutGroup);

// A fixed row count is turned into columns by rounding up: 7 children in 3 rows need 3. Otherwise
// n cells need only n - 1 gaps, so one spacing is added before dividing: an inner width of 320
// with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 absorbs rounding when the cells
// fit exactly.
int GridLayoutGroup::Columns(RectTransform& self, int n) const {
    int count = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) return count;
    if (constraint == GridConstraint::FixedRowCount) return std::max(1, (n + count - 1) / count);
    float inner = self.Size().x - padding.left - padding.right;
    int cols = static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::max(1, cols);
}

// In flexible mode the result depends on the current width. Without children it is still one cell
// wide, but has no rows.
Vector2 GridLayoutGroup::PreferredSize(RectTransform& self) {
    int n = static_cast<int>(LayoutChildren(self).size());
    int cols = std::min(Columns(self, n), std::max(1, n));
    int rows = n > 0 ? (n + cols - 1) / cols : 0;
    float w = static_cast<float>(cols) * cellSize.x + static_cast<float>(std::max(0, cols - 1)) * spacing.x;
    float h = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    auto children = LayoutChildren(self);
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols = Columns(self, n);
    int rows = (n + cols - 1) / cols;
    // A single short row is aligned by the cells it really has, not by the columns that would fit.
    int usedCols = std::min(cols, n);
    float blockW = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
    float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    Vector2 box = self.Size();
    float ox = padding.left + (box.x - padding.left - padding.right - blockW) * AlignX();
    float oy = padding.top + (box.y - padding.top - padding.bottom - blockH) * AlignY();
    for (int i = 0; i < n; ++i) {
        int c = i % cols, r = i / cols;
        Place(self, *children[i], ox + static_cast<float>(c) * (cellSize.x + spacing.x),
              oy + static_cast<float>(r) * (cellSize.y + spacing.y), cellSize);
    }
}

void GridLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    Field(v, "cellSize", cellSize);
    Field(v, "spacing", spacing);
    Field(v, "constraint", constraint);
    Field(v, "constraintCount", constraintCount);
}

}  // namespace bw
