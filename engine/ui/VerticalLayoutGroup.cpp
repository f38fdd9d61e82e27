/*
 * Registers VerticalLayoutGroup as a component; its behaviour comes from LinearLayoutGroup.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace bw {

BW_COMPONENT(VerticalLayoutGroup);

}  // namespace bw
