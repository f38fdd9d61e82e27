#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Event.h"

namespace bw {

// "May this happen?" as a list of owners rather than a flag: each owner counts once, the first add
// switches the state on, removing the last switches it back, and an owner removes only itself.
class OwnerSet {
public:
    using Owner = const void*;

    // True when the owner was not in the set yet.
    bool Add(Owner owner) {
        if (Contains(owner)) return false;
        owners_.push_back(owner);
        if (owners_.size() == 1) OnStateChanged.Raise(true);
        return true;
    }
    // True when the owner was in the set.
    bool Remove(Owner owner) {
        auto it = std::find(owners_.begin(), owners_.end(), owner);
        if (it == owners_.end()) return false;
        owners_.erase(it);
        if (owners_.empty()) OnStateChanged.Raise(false);
        return true;
    }
    bool Contains(Owner owner) const {
        return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
    }
    bool Any() const { return !owners_.empty(); }
    bool Empty() const { return owners_.empty(); }
    std::size_t Count() const { return owners_.size(); }
    void Clear() {
        bool had = !owners_.empty();
        owners_.clear();
        if (had) OnStateChanged.Raise(false);
    }

    // Raised with true when the first owner arrives and false when the last one leaves.
    Event<bool> OnStateChanged;

private:
    std::vector<Owner> owners_;
};

}  // namespace bw
