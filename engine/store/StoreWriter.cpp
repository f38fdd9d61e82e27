/*
 * Commits queued store changes to SQLite on a thread of its own. TrySubmit and Flush add batches
 * and flags under mutex_ and set poked_; Run takes them all in one locked step, then merges,
 * commits and backs up with the lock released, so disk work does not hold up a submit. When a
 * write fails, the changes stay in unwritten_ and later batches are merged into them. Flush
 * callers wait on a ticket that Run marks done at the end of its pass.
 */
#include "engine/store/StoreWriter.h"

#include <utility>

#include "engine/core/Log.h"

namespace bw {

// thread_ is the last member declared in the class, so the queue, the flags and the condition
// variables exist before Run starts to use them.
StoreWriter::StoreWriter(std::unique_ptr<StoreDatabase> database)
    : db_(std::move(database)), thread_([this] { Run(); }) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        poked_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool StoreWriter::TrySubmit(StoreChanges& changes, bool save) {
    {
        std::unique_lock lock(mutex_, std::try_to_lock);
        if (!lock) return false;
        if (!changes.Empty()) queue_.push_back(std::exchange(changes, StoreChanges{}));
        saveRequested_ = saveRequested_ || save;
        // Set even for an empty submit, so that Run wakes and tries unwritten_ again.
        poked_ = true;
    }
    wake_.notify_one();
    return true;
}

bool StoreWriter::Flush(StoreChanges&& changes) {
    std::unique_lock lock(mutex_);
    if (!changes.Empty()) queue_.push_back(std::move(changes));
    // Run reads flushRequested_ in the same locked step as the queue, so the pass that reaches
    // this ticket includes these changes. If tickets 4 and 5 are taken together, flushDone_
    // becomes 5 and both callers return.
    const std::uint64_t ticket = ++flushRequested_;
    poked_ = true;
    wake_.notify_one();
    flushed_.wait(lock, [&] { return flushDone_ >= ticket; });
    return flushOk_;
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return poked_; });
        // Cleared before the work starts: a submit or stop arriving during a commit sets it again,
        // and the next wait returns at once.
        poked_ = false;
        std::vector<StoreChanges> batches = std::move(queue_);
        queue_.clear();
        const bool save = saveRequested_;
        saveRequested_ = false;
        const std::uint64_t flushTarget = flushRequested_;
        const bool stopping = stop_;
        lock.unlock();

        // Frames that queued up while the last commit ran go into one transaction: still whole frames.
        for (auto& batch : batches) unwritten_.Merge(std::move(batch));
        const bool wantDurable = save || flushTarget != flushDone_ || stopping;
        bool ok = Commit();
        // Repeated focus losses with nothing new cost no checkpoint and no backup.
        savePending_ = savePending_ || (wantDurable && !durableClean_);
        // savePending_ outlives a failed commit, so the backup follows the first later pass that
        // commits.
        if (ok && savePending_) {
            ok = MakeDurable();
        } else if (ok && db_->LogPages() > kCheckpointPages) {
            std::string error;
            if (!db_->Checkpoint(false, error))
                Log::Warning("Prefs: checkpoint of " + db_->Path() + " failed (" + error +
                             "); trying again later");
        }
        if (stopping && !ok)
            Log::Error("Prefs: closing " + db_->Path() + " with " + std::to_string(unwritten_.keys.size()) +
                       " changes that could not be written");

        batches.clear();  // freed outside the lock
        lock.lock();
        if (flushTarget != flushDone_) {
            flushDone_ = flushTarget;
            flushOk_ = ok;
            flushed_.notify_all();
        }
        if (stopping) return;
    }
}

bool StoreWriter::Commit() {
    if (unwritten_.Empty()) return true;
    std::string error;
    if (db_->Write(unwritten_, error)) {
        if (failing_.exchange(false))
            Log::Info("Prefs: writing " + db_->Path() + " works again; kept changes saved");
        unwritten_ = StoreChanges{};
        durableClean_ = false;
        return true;
    }
    if (!failing_.exchange(true))
        Log::Error("Prefs: cannot write " + db_->Path() + " (" + error +
                   "); the changes stay in memory and are retried every frame");
    return false;
}

bool StoreWriter::MakeDurable() {
    std::string error;
    if (!db_->Checkpoint(true, error)) {
        // Retried with the next frame's commit; one error per run of failures.
        if (!checkpointFailing_)
            Log::Error("Prefs: full checkpoint of " + db_->Path() + " failed (" + error + "); retrying");
        checkpointFailing_ = true;
        return false;
    }
    checkpointFailing_ = false;
    // Cleared before the backup: a failed backup waits for the next save, flush or stop, which
    // still runs because durableClean_ stayed false.
    savePending_ = false;
    if (!db_->Backup(error)) {
        Log::Error("Prefs: backup of " + db_->Path() + " failed (" + error + ")");
        return false;
    }
    durableClean_ = true;
    return true;
}

}  // namespace bw
