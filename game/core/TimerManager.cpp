/*
 * Loads timers from numbered Prefs slots, ticks the running ones and raises OnTimerElapsed for
 * those that have run out. Awake scans the slots through Restore, and both Restore and AddTimer
 * pass through Register, which ties a timer to its slot and resaves it whenever its cleared
 * notification fires. Deleting overwrites the slot with a marker and flags the entry. While Update
 * is looping, the flagged entry stays in the list until the loop ends, so every lookup has to skip
 * flagged entries.
 */
#include "game/core/TimerManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::TimerManager, TimerManager);

void TimerManager::Awake() {
    // When CreateSingleton refuses this object nothing is restored, so the same slots are not
    // loaded a second time.
    if (!CreateSingleton(true)) return;
    Restore();
}

// An empty slot ends the scan, so used slots have to stay contiguous; deleted and unreadable ones
// are stepped over but keep their number. With slot 0 a record, 1 DELETED, 2 a record and 3 empty,
// timers 0 and 2 are registered and nextFreeSlot_ becomes 3.
void TimerManager::Restore() {
    int slot = nextFreeSlot_;
    for (; slot < kMaxSlots; ++slot) {
        const std::string text = bw::Prefs::GetString(SlotKey(slot));
        if (text.empty()) break;
        if (text == kDeletedRecord) continue;
        std::string whyNot;
        std::shared_ptr<IndividualTimer> timer = IndividualTimer::LoadFromJSON(text, &whyNot);
        if (!timer) {
            bw::Log::Error("TimerManager: the timer in " + SlotKey(slot) + " cannot be read (" + whyNot +
                           "); skipped");
            continue;
        }
        timer->Initialize();
        Register(std::move(timer), slot);
    }
    nextFreeSlot_ = slot;
}

void TimerManager::Register(std::shared_ptr<IndividualTimer> timer, int slot) {
    // The slot is set before the subscription exists, since ResaveTimer builds its key from
    // MetaSaveKey.
    timer->SetMetaSaveKey(slot);
    Entry entry;
    entry.cleared =
        timer->OnTimerNotificationCleared.Subscribe([this](IndividualTimer& t) { TimerCleared(t); });
    entry.timer = std::move(timer);
    timers_.push_back(std::move(entry));
}

void TimerManager::Update() {
    if (Instance() != this) return;
    ticking_ = true;
    // Backwards, by index and with the timer held: handlers may add and delete timers meanwhile.
    for (std::size_t i = timers_.size(); i-- > 0;) {
        // Timers appended by a handler lie above i, so they wait for the next frame.
        if (i >= timers_.size() || timers_[i].deleted) continue;
        std::shared_ptr<IndividualTimer> timer = timers_[i].timer;
        if (!timer || !timer->IsTimerRunning()) continue;
        timer->Update();
        if (timer->HasTimeElapsed()) OnTimerElapsed.Raise(*timer);
    }
    ticking_ = false;
    std::erase_if(timers_, [](const Entry& e) { return e.deleted; });
}

TimerManager::Entry* TimerManager::FindEntry(std::string_view id) {
    for (Entry& entry : timers_)
        if (!entry.deleted && entry.timer->TimeTag() == id) return &entry;
    return nullptr;
}

bool TimerManager::TryGetTimer(std::string_view id, std::shared_ptr<IndividualTimer>& timer) const {
    for (const Entry& entry : timers_) {
        if (!entry.deleted && entry.timer->TimeTag() == id) {
            timer = entry.timer;
            return true;
        }
    }
    timer = nullptr;
    return false;
}

void TimerManager::AddTimer(const std::shared_ptr<IndividualTimer>& timer, int durationInSeconds) {
    if (!timer) {
        bw::Log::Error("TimerManager.AddTimer: no timer given; nothing registered");
        return;
    }
    for (const Entry& entry : timers_) {
        // Identity is compared, not the tag: two timers may share a tag, and lookups by tag then
        // find the earlier one.
        if (!entry.deleted && entry.timer == timer) {
            bw::Log::Error("TimerManager.AddTimer: the timer \"" + timer->TimeTag() +
                           "\" is already registered in " + SlotKey(timer->MetaSaveKey()) +
                           "; not added again");
            return;
        }
    }
    if (nextFreeSlot_ >= kMaxSlots)
        bw::Log::Error("TimerManager.AddTimer: " + SlotKey(nextFreeSlot_) +
                       " lies past the last slot read at start; \"" + timer->TimeTag() +
                       "\" will not be restored");
    timer->Initialize();
    timer->StartTimer(durationInSeconds);
    const int slot = nextFreeSlot_++;
    Register(timer, slot);
    bw::Prefs::SetString(SlotKey(slot), timer->TimerToJSON());
}

void TimerManager::DeleteTimer(std::string_view id) {
    Entry* entry = FindEntry(id);
    if (!entry) return;
    bw::Prefs::SetString(SlotKey(entry->timer->MetaSaveKey()), kDeletedRecord);
    bw::Prefs::Flush();
    // Dropping the subscription keeps a later cleared notification from writing the record back
    // over the marker.
    entry->cleared.Reset();
    entry->deleted = true;
    if (!ticking_) std::erase_if(timers_, [](const Entry& e) { return e.deleted; });
}

void TimerManager::ResaveTimer(IndividualTimer& timer) {
    bw::Prefs::SetString(SlotKey(timer.MetaSaveKey()), timer.TimerToJSON());
}

void TimerManager::ClearAllTimersPayout() {
    for (const Entry& entry : timers_)
        if (!entry.deleted) entry.timer->ClearPayoutTimer();
    bw::Prefs::Flush();
}

std::vector<std::shared_ptr<IndividualTimer>> TimerManager::AllActiveTimers() const {
    std::vector<std::shared_ptr<IndividualTimer>> all;
    for (const Entry& entry : timers_)
        if (!entry.deleted) all.push_back(entry.timer);
    return all;
}

}  // namespace Brackwater::Managers
