#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace bw {

// Children in a column.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace bw
