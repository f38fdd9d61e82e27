/*
 * Holds a mutex-guarded queue of callbacks that any thread may fill and Drain empties in order.
 */
#include "engine/core/MainThreadDispatcher.h"

#include <exception>

#include "engine/core/Log.h"

namespace bw {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> callback) {
    // Calling an empty std::function would throw, so it is dropped here.
    if (!callback) return;
    std::lock_guard lock(gMutex);
    gQueue.push_back(std::move(callback));
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(gMutex);
        // Swapped out under the lock but run without it, so a callback can call Enqueue without
        // deadlock.
        batch.swap(gQueue);
    }
    for (auto& cb : batch) {
        try {
            cb();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread callback threw: ") + e.what());
        }
    }
}

std::size_t MainThreadDispatcher::Pending() {
    std::lock_guard lock(gMutex);
    return gQueue.size();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(gMutex);
    gQueue.clear();
}

}  // namespace bw
