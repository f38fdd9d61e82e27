#include "engine/ui/RectMask.h"

namespace bw {

BW_COMPONENT(RectMask);

}  // namespace bw
