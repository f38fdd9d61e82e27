#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/store/StoreChanges.h"
#include "engine/store/StoreDatabase.h"

namespace bw {

// The store's writer thread: it alone touches the SQLite file once the store is open, so no commit,
// checkpoint or backup ever runs on the main thread. Changes that fail to write are kept and tried
// again on the next submit; a transaction never reaches the file half-done.
class StoreWriter {
public:
    explicit StoreWriter(std::unique_ptr<StoreDatabase> database);
    // Writes what is still queued, checkpoints fully and backs up, then stops the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Main thread; never waits: when the writer holds the queue's lock this returns false and leaves
    // changes alone, for the caller to send with the next frame's. save asks for a full checkpoint and a
    // backup after the commit. An empty submit is a retry of changes that failed before.
    bool TrySubmit(StoreChanges& changes, bool save);
    // Blocks until everything submitted is committed, fully checkpointed and backed up; false if a step
    // failed.
    bool Flush(StoreChanges&& changes);
    // True from a failed write until a write succeeds again.
    bool Failing() const { return failing_.load(std::memory_order_relaxed); }

private:
    // Pages the log may grow to before the writer moves it into the main file between frames.
    static constexpr int kCheckpointPages = 1000;

    void Run();
    bool Commit();
    bool MakeDurable();

    std::unique_ptr<StoreDatabase> db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable flushed_;
    std::vector<StoreChanges> queue_;
    bool poked_ = false;
    bool saveRequested_ = false;
    bool stop_ = false;
    std::uint64_t flushRequested_ = 0;
    std::uint64_t flushDone_ = 0;
    bool flushOk_ = true;
    std::atomic<bool> failing_{false};
    // Writer thread only.
    StoreChanges unwritten_;
    bool savePending_ = false;
    // Nothing committed since the last full checkpoint and backup.
    bool durableClean_ = false;
    bool checkpointFailing_ = false;
    std::thread thread_;
};

}  // namespace bw
