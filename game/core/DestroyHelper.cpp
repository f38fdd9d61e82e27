/*
 * Passes the destroy call on to the attached object, if any.
 */
#include "game/core/DestroyHelper.h"

namespace Brackwater::Utility {

BW_COMPONENT(DestroyHelper);

void DestroyHelper::OnDestroy() {
    if (attached_) attached_->OnDestroy();
}

}  // namespace Brackwater::Utility
