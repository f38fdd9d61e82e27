/*
 * Swaps the flag atomically and raises OnChanged only on a change.
 */
#include "engine/platform/Reachability.h"

namespace bw {

void Reachability::SetReachable(bool reachable) {
    if (reachable_.exchange(reachable) == reachable) return;
    OnChanged.Raise(reachable);
}

}  // namespace bw
