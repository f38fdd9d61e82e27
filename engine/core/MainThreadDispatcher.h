#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace bw {

// Callbacks queued from any thread run on the main thread at the start of the next frame.
class MainThreadDispatcher {
public:
    static void Enqueue(std::function<void()> callback);
    // Main thread only. Runs what was queued before this call; what those callbacks queue waits a frame.
    static void Drain();
    static std::size_t Pending();
    static void Clear();
};

}  // namespace bw
