/*
 * Holds only the component macro; LinearLayoutGroup does measuring and placing.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace bw {

BW_COMPONENT(HorizontalLayoutGroup);

}  // namespace bw
