#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/core/IndividualTimer.h"

namespace Brackwater::Managers {

// The registry of wall-clock timers: restored from the store when it wakes, ticked every frame.
// Persistent. Each timer's record lives in its own slot "MetaSave_{n}"; slots are never reused.
class TimerManager : public bw::Component, public bw::Singleton<TimerManager> {
public:
    static constexpr std::string_view kDeletedRecord = "DELETED";
    static constexpr int kMaxSlots = 99999;
    static std::string SlotKey(int slot) { return "MetaSave_" + std::to_string(slot); }

    void Awake() override;
    void Update() override;

    // The first registered timer with that tag.
    bool TryGetTimer(std::string_view id, std::shared_ptr<IndividualTimer>& timer) const;
    // Starts the timer and registers it in the next free slot. A null timer, or one already
    // registered, is logged and refused.
    void AddTimer(const std::shared_ptr<IndividualTimer>& timer, int durationInSeconds);
    // The first timer with that tag: its slot becomes "DELETED" on disk at once and it leaves the
    // registry (after the tick when called from a timer's event). Its per-tag keys stay.
    void DeleteTimer(std::string_view id);
    void TimerCleared(IndividualTimer& timer) { ResaveTimer(timer); }
    void ResaveTimer(IndividualTimer& timer);
    void ClearAllTimersPayout();
    // The registered timers in order of loading and adding.
    std::vector<std::shared_ptr<IndividualTimer>> AllActiveTimers() const;
    int NextFreeSlot() const { return nextFreeSlot_; }

    bw::Event<IndividualTimer&> OnTimerElapsed;

private:
    struct Entry {
        std::shared_ptr<IndividualTimer> timer;
        bw::Subscription cleared;
        bool deleted = false;  // waits for the end of the tick to leave
    };

    void Restore();
    void Register(std::shared_ptr<IndividualTimer> timer, int slot);
    Entry* FindEntry(std::string_view id);

    std::vector<Entry> timers_;
    int nextFreeSlot_ = 0;
    bool ticking_ = false;
};

}  // namespace Brackwater::Managers
