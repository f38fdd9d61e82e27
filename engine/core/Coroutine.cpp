/*
 * Schedules coroutines: each started task becomes a record in gRecords that owns its root frame
 * and notes what it waits for. A frame phase walks the records through ResumeWhere, and
 * ResumeRecord continues those whose wait is over until they call Suspend again or end. Stopping
 * just marks a record; Compact later destroys the frame, once no coroutine is running. Owned
 * records are also listed in their component's coroutines_, and the two links must be cut
 * together.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace bw {

struct CoroutineRecord {
    std::uint64_t id = 0;
    Component* owner = nullptr;  // cleared when the owner stops it; never dereferenced after that
    bool owned = false;
    bool stopped = false;
    Task<>::Handle root;
    // The innermost frame that is waiting, which differs from root while a nested task is being
    // awaited.
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    std::uint64_t frame = 0;
    double until = 0;
    std::function<bool()> predicate;
};

namespace {
std::vector<std::unique_ptr<CoroutineRecord>> gRecords;
std::uint64_t gNextId = 0;
int gResumeDepth = 0;
bool gNeedsCompact = false;

// The old wait is cleared first, because the coroutine sets its next one through Suspend while
// resume is still on the stack. The depth count keeps a nested start or stop from destroying
// frames that are still running.
void ResumeRecord(CoroutineRecord& r) {
    r.wait = WaitKind::None;
    r.predicate = nullptr;
    ++gResumeDepth;
    r.current.resume();
    --gResumeDepth;
    if (r.root.done()) {
        r.stopped = true;
        gNeedsCompact = true;
    }
}

void DetachFromOwner(CoroutineRecord& r) {
    if (r.owner) {
        auto& list = r.owner->coroutines_;
        list.erase(std::remove(list.begin(), list.end(), &r), list.end());
        r.owner = nullptr;
    }
}

void Compact() {
    if (gResumeDepth > 0 || !gNeedsCompact) return;
    // Cleared before the work, so a stop made by a frame's destructor raises it again and is
    // picked up at the end.
    gNeedsCompact = false;
    // Frames are destroyed here, when none of them is running; their destructors may stop others.
    std::vector<std::unique_ptr<CoroutineRecord>> dead;
    auto it =
        std::stable_partition(gRecords.begin(), gRecords.end(), [](const auto& r) { return !r->stopped; });
    // The dead leave gRecords before their frames are destroyed, since those destructors may call
    // back in here and walk or change the list.
    for (auto d = it; d != gRecords.end(); ++d) dead.push_back(std::move(*d));
    gRecords.erase(it, gRecords.end());
    for (auto& r : dead) {
        DetachFromOwner(*r);
        if (r->root) r->root.destroy();
        r->root = {};
    }
    if (gNeedsCompact) Compact();
}

template <typename Pred>
void ResumeWhere(Pred ready) {
    // Routines started during the pass lie beyond n and wait for a later one. Indexing is used
    // because a start can make the vector reallocate, which would invalidate iterators; the
    // records themselves do not move.
    std::size_t n = gRecords.size();
    for (std::size_t i = 0; i < n && i < gRecords.size(); ++i) {
        CoroutineRecord& r = *gRecords[i];
        // None also marks a record that is running right now, which must not be resumed a second
        // time.
        if (r.stopped || r.wait == WaitKind::None) continue;
        if (ready(r)) ResumeRecord(r);
    }
    Compact();
}

Coroutine StartRecord(Component* owner, Task<> task) {
    // The record takes the frame over from the task; an empty task yields the zero handle.
    auto handle = task.Release();
    if (!handle) return {};
    auto rec = std::make_unique<CoroutineRecord>();
    rec->id = ++gNextId;
    rec->owner = owner;
    rec->owned = owner != nullptr;
    rec->root = handle;
    rec->current = handle;
    handle.promise().record = rec.get();
    CoroutineRecord* raw = rec.get();
    gRecords.push_back(std::move(rec));
    if (owner) owner->coroutines_.push_back(raw);
    // Copied out now, because a routine that ends without waiting is freed by the Compact below.
    // The caller then holds a nonzero id for which IsRunning is false.
    Coroutine c{raw->id};
    // Runs at once up to its first wait, as callers expect.
    ResumeRecord(*raw);
    Compact();
    return c;
}
}  // namespace

namespace detail {
// The exception ends here and the task finishes as usual, so an awaiting parent goes on. If a
// value was expected, the parent receives T{}.
void PromiseBase::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Coroutine threw: ") + e.what());
    } catch (...) {
        Log::Error("Coroutine threw an unknown exception");
    }
}

void Suspend(CoroutineRecord* record, std::coroutine_handle<> handle, WaitKind kind, double until,
             std::function<bool()> predicate) {
    if (!record) {
        ReportUnownedWait();
        return;
    }
    // Remembers the frame that actually waits, perhaps a nested task, so the scheduler resumes
    // that one and not the root.
    record->current = handle;
    record->wait = kind;
    record->frame = Time::FrameCount();
    record->until = until;
    record->predicate = std::move(predicate);
}

void SetCurrent(CoroutineRecord* record, std::coroutine_handle<> handle) {
    if (record) record->current = handle;
}

void ReportUnownedWait() {
    Log::Error(
        "A task waited without being started: start it with StartCoroutine or Coroutines::StartGlobal");
}
}  // namespace detail

// Seconds computes its deadline from this clock and ResumeFrame compares against the same one; the
// two must stay in step.
double CoroutineScaledNow() {
    return Time::TimeSinceStart();
}
double CoroutineRealNow() {
    return Time::RealtimeSinceStartup();
}

Coroutine Coroutines::StartGlobal(Task<> task) {
    return StartRecord(nullptr, std::move(task));
}

Coroutine Coroutines::Start(Component* owner, Task<> task) {
    if (!owner) return StartGlobal(std::move(task));
    GameObject* go = owner->gameObject();
    if (owner->IsDestroyRequested() || !go || go->IsDestroyRequested()) {
        Log::Error("Coroutine couldn't be started because its component is being destroyed");
        return {};
    }
    if (!go->ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + go->Name() + "' is inactive!");
        return {};
    }
    return StartRecord(owner, std::move(task));
}

// A routine that stops itself runs on to its next wait; its frame is destroyed after the outermost
// resume returns.
void Coroutines::Stop(Coroutine c) {
    if (!c) return;
    for (auto& r : gRecords) {
        if (r->id == c.id && !r->stopped) {
            r->stopped = true;
            gNeedsCompact = true;
            DetachFromOwner(*r);
        }
    }
    Compact();
}

void Coroutines::StopAllOf(Component* owner) {
    if (!owner || owner->coroutines_.empty()) return;
    // The list is taken away first, so that frame destructors run by Compact find the owner
    // already without coroutines.
    auto list = std::move(owner->coroutines_);
    owner->coroutines_.clear();
    for (CoroutineRecord* r : list) {
        r->stopped = true;
        r->owner = nullptr;
    }
    gNeedsCompact = true;
    Compact();
}

bool Coroutines::IsRunning(Coroutine c) {
    for (auto& r : gRecords)
        if (r->id == c.id) return !r->stopped;
    return false;
}

std::size_t Coroutines::Count() {
    std::size_t n = 0;
    for (auto& r : gRecords) n += !r->stopped;
    return n;
}

void Coroutines::ResumeFrame() {
    const std::uint64_t frame = Time::FrameCount();
    const double now = Time::TimeSinceStart();
    const double real = Time::RealtimeSinceStartup();
    // The frame test means a wait begun in frame 10 ends in frame 11 at the earliest, even for
    // zero seconds. The small margin absorbs rounding: with a deadline of 1.0, a clock at
    // 0.99999995 is accepted.
    ResumeWhere([&](CoroutineRecord& r) {
        switch (r.wait) {
            case WaitKind::NextFrame:
                return r.frame < frame;
            case WaitKind::ScaledTime:
                return r.frame < frame && now + 1e-7 >= r.until;
            case WaitKind::RealTime:
                return r.frame < frame && real + 1e-7 >= r.until;
            case WaitKind::Predicate:
                return r.frame < frame && (!r.predicate || r.predicate());
            default:
                return false;
        }
    });
}

void Coroutines::ResumeFixedStep() {
    // No frame test here, so a routine that waits for each step resumes several times in a frame
    // with several steps. Waiting again inside the pass does not resume it twice, as the walk has
    // moved past it.
    ResumeWhere([](CoroutineRecord& r) { return r.wait == WaitKind::FixedStep; });
}

void Coroutines::ResumeEndOfFrame() {
    ResumeWhere([](CoroutineRecord& r) { return r.wait == WaitKind::EndOfFrame; });
}

void Coroutines::Reset() {
    for (auto& r : gRecords) {
        r->stopped = true;
        DetachFromOwner(*r);
    }
    gNeedsCompact = true;
    gResumeDepth = 0;
    Compact();
}

}  // namespace bw
