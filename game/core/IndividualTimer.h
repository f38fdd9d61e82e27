#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/platform/WallClock.h"
#include "game/core/TimeSpan.h"

namespace Brackwater::Managers {

// A countdown in local wall-clock time that also runs while the game is closed: its end and its
// adjustments live in the store under keys made from its tag. TimerManager registers and ticks it;
// holders keep it by shared pointer, so a deleted timer stays readable while a screen still shows it.
class IndividualTimer : public std::enable_shared_from_this<IndividualTimer> {
public:
    using TimePoint = bw::WallClock::TimePoint;
    using TimeSpan = Brackwater::Utility::TimeSpan;

    static constexpr std::string_view kStoreKeyPrefix = "LastConfirmedDateTime_";
    static constexpr std::string_view kTotalSuffix = "_Total";
    static constexpr std::string_view kSubtractedSuffix = "_Subtracted";
    static constexpr std::string_view kSpeedUpSuffix = "_SpeedUp";
    static constexpr std::string_view kLastPayoutSuffix = "_LastPayout";

    // Nothing is read yet.
    explicit IndividualTimer(std::string timeTag);
    IndividualTimer(const IndividualTimer&) = delete;
    IndividualTimer& operator=(const IndividualTimer&) = delete;

    const std::string& TimeTag() const { return timeTag_; }
    std::string FullStoreKey() const { return std::string(kStoreKeyPrefix) + timeTag_; }
    int MetaSaveKey() const { return metaSaveKey_; }
    void SetMetaSaveKey(int slot) { metaSaveKey_ = slot; }
    bool IsTimerRunning() const { return isTimerRunning_; }
    bool HasTimerNotificationCleared() const { return hasTimerNotificationCleared_; }
    // The remaining seconds as of the last tick.
    double CurrentTimeSpan() const { return currentTimeSpan_; }
    TimePoint LastDateTime() const { return lastDateTime_; }
    TimeSpan TimeSubtracted() const { return timeSubtracted_; }
    int TotalTimeInSeconds() const { return totalTimeInSeconds_; }
    TimePoint LastPayoutTime() const { return lastPayoutTime_; }
    float TimerSpeedUp() const { return timerSpeedUp_; }

    void Initialize();
    // Reads the stored end, adjustments and total back; unreadable texts fall back to 1 January 2000,
    // no adjustment and no speed-up.
    void Refresh();
    // The tick: raises OnTimerElapsed once when the time is up, and OnTimeSpanChanged on every tick
    // while running (a last time with the value at or below 0).
    void CheckCurrentStatus();
    void StartTimer(int timeInSeconds);
    void Update() { CheckCurrentStatus(); }

    double GetCurrentSpanSeconds();
    bool HasTimeElapsed() { return GetCurrentSpanSeconds() <= 0.0; }
    TimeSpan GetCurrentSpan() { return TimeSpan::FromSeconds(GetCurrentSpanSeconds()); }
    // Infinite or NaN while the total is 0.
    double GetCurrentPercent() { return GetCurrentSpanSeconds() / totalTimeInSeconds_; }
    double GetNumHoursSinceLastPayout() const;

    // A positive number shortens the wait. Past the longest span the adjustment is clamped and logged.
    void SubtractHours(int number);
    void SubtractSeconds(int number);
    // Skips that fraction of the duration (clamped to 0..1); a lower value than before gives time back.
    void SetSpeedUp01(float speedUpValue);
    void ClearPayoutTimer();
    // Deletes every stored key of the timer except the last payout.
    void ClearStoredTimes();
    void ClearNotification();

    // The registry record: tag, slot, running, notification cleared, remaining seconds, total, speed-up.
    std::string TimerToJSON() const;
    // Null when the text is not such a record; the reason goes to `whyNot` when given, else to the log.
    static std::shared_ptr<IndividualTimer> LoadFromJSON(std::string_view text,
                                                         std::string* whyNot = nullptr);

    // "45sec" up to a minute unless forced, "1:02:05" from an hour on or when forced, else "2:05".
    std::string GetDisplayString(bool forceFullString) const {
        return GetDisplayString(currentTimeSpan_, forceFullString);
    }
    // "1d 1h", "2h 5m", "4m 10s", "9s"; forced adds the smaller parts to the first two forms.
    std::string GetDisplayStringSimple(bool forceFullString) const {
        return GetDisplayStringSimple(currentTimeSpan_, forceFullString);
    }
    // Every part of one text comes from the same whole number of seconds (t rounded down); a negative
    // value shows its magnitude after a minus sign.
    static std::string GetDisplayString(double timeSpan, bool forceFullString);
    static std::string GetDisplayStringSimple(double timeSpan, bool forceShowFullString);

    bw::Event<double> OnTimeSpanChanged;
    bw::Event<IndividualTimer&> OnTimerElapsed;
    bw::Event<IndividualTimer&> OnTimerNotificationCleared;
    bw::Event<float> OnSpeedUpChanged;

private:
    void StoreSubtracted();
    std::string Key(std::string_view suffix) const { return FullStoreKey() + std::string(suffix); }

    std::string timeTag_;
    int metaSaveKey_ = 0;
    bool isTimerRunning_ = false;
    bool hasTimerNotificationCleared_ = false;
    double currentTimeSpan_ = 0.0;
    TimePoint lastDateTime_;
    TimeSpan timeSubtracted_;
    int totalTimeInSeconds_ = 0;
    TimePoint lastPayoutTime_;
    float timerSpeedUp_ = 0.0f;
    bool loaded_ = false;
};

}  // namespace Brackwater::Managers
