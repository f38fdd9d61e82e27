#pragma once
#include <atomic>

#include "engine/core/Event.h"

namespace bw {

// Whether the internet can be reached. Any thread may ask; the main thread sets it (from the settings
// file, or a test or bot dropping the network) and is told of changes.
class Reachability {
public:
    explicit Reachability(bool reachable = true) : reachable_(reachable) {}

    bool IsReachable() const { return reachable_.load(); }
    // Main thread only. Raises OnChanged when the state actually changes.
    void SetReachable(bool reachable);

    Event<bool> OnChanged;

private:
    std::atomic<bool> reachable_;
};

}  // namespace bw
