#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace bw {

// Children in a row.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace bw
