/*
 * Keeps a countdown as an end time plus an adjustment, both held in the store as text, and works
 * out the remaining time from the clock whenever it is asked. Starting a wait writes the store
 * first and then reads it back through Refresh, so a new wait and a restored one take the same
 * path. Each tick compares the remaining time with zero, raises the events and deletes the stored
 * keys at the end. The rest turns seconds into display texts and a timer into a JSON record.
 */
#include "game/core/IndividualTimer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/core/FloatText.h"

namespace Brackwater::Managers {
namespace {

using TimePoint = IndividualTimer::TimePoint;
using Brackwater::Utility::FloatText;

TimePoint DefaultDate() {
    return std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};
}

// Time points as seconds, so that a far-off stored date cannot overflow a nanosecond difference.
double Seconds(TimePoint t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

TimePoint Now() {
    return bw::WallClock::LocalNow();
}

// The clock's nanosecond time points hold the years 1678 to 2261 only; the parser would overflow on
// a stored date outside them, so such a text counts as unparseable.
bool YearFits(std::string_view text) {
    // True here means only that the year is no obstacle; texts of another length, or with a
    // non-digit in the year's place, are left for the parser to judge.
    if (text.size() != 19) return true;  // the parser refuses it anyway
    int year = 0;
    for (std::size_t i = 6; i < 10; ++i) {
        if (text[i] < '0' || text[i] > '9') return true;
        year = year * 10 + (text[i] - '0');
    }
    return year >= 1678 && year <= 2261;
}

bool TryReadDate(const std::string& text, TimePoint& out) {
    return YearFits(text) && bw::WallClock::TryParseDateTime(text, out);
}

// The whole seconds every part of a display text is cut from, kept inside the 64-bit range.
std::int64_t WholeSeconds(double t) {
    // Must come before the cast, since converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(t)) {
        bw::Log::Error("IndividualTimer: a display text of a time span that is not a number; showing 0");
        return 0;
    }
    // Just under 2^63 (about 9.22e18), so the cast can't overflow. Rounding down also holds below
    // zero: -0.5 becomes -1.
    constexpr double kLimit = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(std::floor(t), -kLimit, kLimit));
}

std::string Sign(std::int64_t whole) {
    return whole < 0 ? "-" : "";
}

// Negating in unsigned arithmetic avoids signed overflow at the lowest 64-bit value; -90 gives 90.
std::uint64_t Magnitude(std::int64_t whole) {
    return whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
}

std::string Plain(std::uint64_t n) {
    return std::to_string(n);
}

}  // namespace

IndividualTimer::IndividualTimer(std::string timeTag)
    : timeTag_(std::move(timeTag)), lastDateTime_(DefaultDate()), lastPayoutTime_(DefaultDate()) {}

// The last payout is read here and not in Refresh, so a refresh leaves it alone.
void IndividualTimer::Initialize() {
    Refresh();
    TryReadDate(bw::Prefs::GetString(Key(kLastPayoutSuffix)), lastPayoutTime_);
}

// Each member goes back to its default before its text is read, so nothing of an earlier wait
// survives a missing key.
void IndividualTimer::Refresh() {
    lastDateTime_ = DefaultDate();
    TryReadDate(bw::Prefs::GetString(FullStoreKey()), lastDateTime_);
    timeSubtracted_ = TimeSpan();
    TimeSpan::TryParse(bw::Prefs::GetString(Key(kSubtractedSuffix)), timeSubtracted_);
    timerSpeedUp_ = 0.0f;
    float speedUp = 0.0f;
    if (FloatText::TryParse(bw::Prefs::GetString(Key(kSpeedUpSuffix)), speedUp))
        timerSpeedUp_ = std::clamp(speedUp, 0.0f, 1.0f);
    totalTimeInSeconds_ = bw::Prefs::GetInt(Key(kTotalSuffix), 0);
    // Has to be set before the span is asked for, or GetCurrentSpanSeconds would call Refresh
    // again.
    loaded_ = true;
    // A wait that ended while the game was closed comes back as not running, so the tick below
    // returns at once and raises no event.
    isTimerRunning_ = GetCurrentSpanSeconds() > 0.0;
    CheckCurrentStatus();
}

void IndividualTimer::CheckCurrentStatus() {
    if (!isTimerRunning_) return;
    // A handler may drop the last outside reference to this timer.
    auto keepAlive = weak_from_this().lock();
    if (GetCurrentSpanSeconds() <= 0.0) {
        // Taken before the event, because a handler can change lastDateTime_ and the comparison
        // below needs the end that has just passed.
        const std::string endText = bw::WallClock::FormatDateTime(lastDateTime_);
        OnTimerElapsed.Raise(*this);
        isTimerRunning_ = false;
        // Timers of one tag share their keys: a handler that started a new wait under this tag (the
        // usual delete-and-add) keeps it.
        if (bw::Prefs::GetString(FullStoreKey()) == endText) ClearStoredTimes();
    }
    // Read again after the handlers have run. Clearing the store doesn't touch the members, so a
    // finished wait still reports its value at or below 0.
    currentTimeSpan_ = GetCurrentSpanSeconds();
    OnTimeSpanChanged.Raise(currentTimeSpan_);
}

// The old keys go first, otherwise the previous wait's adjustment and speed-up would be read back
// by Refresh and applied to the new one.
void IndividualTimer::StartTimer(int timeInSeconds) {
    ClearStoredTimes();
    const TimePoint end = Now() + std::chrono::seconds(timeInSeconds);
    bw::Prefs::SetString(FullStoreKey(), bw::WallClock::FormatDateTime(end));
    bw::Prefs::SetInt(Key(kTotalSuffix), timeInSeconds);
    // The payout time is set to the coming end, so GetNumHoursSinceLastPayout stays at 0 until the
    // wait is over.
    lastPayoutTime_ = end;
    bw::Prefs::SetString(Key(kLastPayoutSuffix), bw::WallClock::FormatDateTime(end));
    totalTimeInSeconds_ = timeInSeconds;
    Refresh();
}

double IndividualTimer::GetCurrentSpanSeconds() {
    if (!loaded_) {
        loaded_ = true;
        Refresh();
    }
    // The adjustment is negative when time was skipped: an end 100 s away with -30 s stored leaves
    // 70 s.
    return Seconds(lastDateTime_) - Seconds(Now()) + timeSubtracted_.TotalSeconds();
}

// A payout time in the future counts as 0 hours; 5400 s after it the result is 1.5.
double IndividualTimer::GetNumHoursSinceLastPayout() const {
    const double since = Seconds(Now()) - Seconds(lastPayoutTime_);
    return since > 0.0 ? since / 3600.0 : 0.0;
}

void IndividualTimer::SubtractHours(int number) {
    // Two separate limits: the hours alone may not fit a time span, or the sum with the earlier
    // adjustment may not.
    bool tooLong = false, clamped = false;
    timeSubtracted_ = timeSubtracted_.Minus(TimeSpan::FromHours(number, &tooLong), &clamped);
    if (tooLong || clamped)
        bw::Log::Error("IndividualTimer \"" + timeTag_ + "\": SubtractHours(" + std::to_string(number) +
                       ") goes past the longest time span; clamped");
    StoreSubtracted();
}

// Adjustments add up: 30 and then 20 leave -50 s. No event is raised here; listeners see the
// change on the next tick.
void IndividualTimer::SubtractSeconds(int number) {
    bool clamped = false;
    timeSubtracted_ = timeSubtracted_.Minus(TimeSpan::FromWholeSeconds(number), &clamped);
    if (clamped)
        bw::Log::Error("IndividualTimer \"" + timeTag_ + "\": SubtractSeconds(" + std::to_string(number) +
                       ") goes past the longest time span; clamped");
    StoreSubtracted();
}

void IndividualTimer::StoreSubtracted() {
    bw::Prefs::SetString(Key(kSubtractedSuffix), timeSubtracted_.ToString());
}

void IndividualTimer::SetSpeedUp01(float speedUpValue) {
    // NaN would pass through the clamp unchanged and then be cast to an integer.
    if (std::isnan(speedUpValue)) {
        bw::Log::Error("IndividualTimer \"" + timeTag_ + "\": SetSpeedUp01 with NaN; nothing changes");
        return;
    }
    const float value = std::clamp(speedUpValue, 0.0f, 1.0f);
    // Only the difference from the earlier fraction is skipped, so this must run before
    // timerSpeedUp_ changes. With a total of 10 s, going from 0.25 to 0.5 gives 2.5, rounded up to
    // 3 s; repeating the same value skips nothing.
    const double skip = std::ceil((static_cast<double>(value) - timerSpeedUp_) * totalTimeInSeconds_);
    SubtractSeconds(static_cast<int>(std::clamp(skip, -2147483648.0, 2147483647.0)));
    timerSpeedUp_ = value;
    bw::Prefs::SetString(Key(kSpeedUpSuffix), FloatText::ToString(value));
    // Raised last, when the members and the store already hold the new value, and also when the
    // value is the same as before.
    OnSpeedUpChanged.Raise(value);
}

void IndividualTimer::ClearPayoutTimer() {
    lastPayoutTime_ = Now();
    bw::Prefs::SetString(Key(kLastPayoutSuffix), bw::WallClock::FormatDateTime(lastPayoutTime_));
}

// Only the store changes; the members keep their values until the next Refresh.
void IndividualTimer::ClearStoredTimes() {
    bw::Prefs::DeleteKey(FullStoreKey());
    bw::Prefs::DeleteKey(Key(kTotalSuffix));
    bw::Prefs::DeleteKey(Key(kSubtractedSuffix));
    bw::Prefs::DeleteKey(Key(kSpeedUpSuffix));
}

void IndividualTimer::ClearNotification() {
    // Set before the event so that handlers see it; the flag is kept through the JSON record, not
    // under a key of its own.
    hasTimerNotificationCleared_ = true;
    OnTimerNotificationCleared.Raise(*this);
}

// The ordered JSON type keeps the fields in the order written here. LoadFromJSON takes back just
// the tag, the slot and the notification flag.
std::string IndividualTimer::TimerToJSON() const {
    nlohmann::ordered_json record;
    record["TimeTag"] = timeTag_;
    record["MetaSaveKey"] = metaSaveKey_;
    record["IsTimerRunning"] = isTimerRunning_;
    record["HasTimerNotificationCleared"] = hasTimerNotificationCleared_;
    record["CurrentTimeSpan"] = currentTimeSpan_;
    record["TotalTimeInSeconds"] = totalTimeInSeconds_;
    record["TimerSpeedUp"] = timerSpeedUp_;
    return record.dump();
}

std::shared_ptr<IndividualTimer> IndividualTimer::LoadFromJSON(std::string_view text, std::string* whyNot) {
    auto fail = [&](const std::string& reason) -> std::shared_ptr<IndividualTimer> {
        if (whyNot)
            *whyNot = reason;
        else
            bw::Log::Error("IndividualTimer.LoadFromJSON: " + reason);
        return nullptr;
    };
    // With exceptions turned off, bad text yields a discarded value, which the next line tests.
    nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_discarded()) return fail("the record is not JSON: " + std::string(text));
    if (!record.is_object()) return fail("the record is not a JSON object: " + std::string(text));
    auto tag = record.find("TimeTag");
    if (tag == record.end() || !tag->is_string())
        return fail("the record has no text TimeTag: " + std::string(text));

    // The new timer has read nothing from the store yet; Initialize does that, or the first
    // question about its remaining time, though the latter leaves out the last payout.
    auto timer = std::make_shared<IndividualTimer>(tag->get<std::string>());
    // Only the tag and the notification flag matter on loading; the rest is read back from the store.
    if (auto it = record.find("HasTimerNotificationCleared"); it != record.end() && it->is_boolean())
        timer->hasTimerNotificationCleared_ = it->get<bool>();
    if (auto it = record.find("MetaSaveKey"); it != record.end() && it->is_number_integer())
        timer->metaSaveKey_ = it->get<int>();
    return timer;
}

std::string IndividualTimer::GetDisplayString(double t, bool forceFullString) {
    // Values that are not finite skip the short form and reach WholeSeconds, which logs them and
    // shows 0. Negative values take the short form unless forced.
    if (std::isfinite(t) && t <= 60.0 && !forceFullString) return bw::TextFormat::Format("{0:0}", t) + "sec";
    const std::int64_t whole = WholeSeconds(t);
    const std::uint64_t s = Magnitude(whole);
    // For 3725 s: 62 whole minutes leave 2 after the hour, 5 seconds remain, and the text is
    // "1:02:05".
    const auto minutes = static_cast<long long>(s / 60 % 60);
    const auto seconds = static_cast<long long>(s % 60);
    if (s >= 3600 || forceFullString)
        return Sign(whole) + bw::TextFormat::Format("{0:N0}:{1:00}:{2:00}", static_cast<long long>(s / 3600),
                                                    minutes, seconds);
    return Sign(whole) + bw::TextFormat::Format("{0:N0}:{1:00}", minutes, seconds);
}

std::string IndividualTimer::GetDisplayStringSimple(double timeSpan, bool forceShowFullString) {
    const std::int64_t whole = WholeSeconds(timeSpan);
    const std::uint64_t s = Magnitude(whole);
    // 90000 s gives 1 day, 25 % 24 = 1 hour, 0 minutes and 0 seconds: "1d 1h", or "1d 1h 0m 0s"
    // when forced.
    const std::uint64_t days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60, seconds = s % 60;
    std::string text = Sign(whole);
    if (days > 0) {
        text += Plain(days) + "d " + Plain(hours) + "h";
        if (forceShowFullString) text += " " + Plain(minutes) + "m " + Plain(seconds) + "s";
    } else if (hours > 0) {
        text += Plain(hours) + "h " + Plain(minutes) + "m";
        if (forceShowFullString) text += " " + Plain(seconds) + "s";
    } else if (minutes > 0) {
        text += Plain(minutes) + "m " + Plain(seconds) + "s";
    } else {
        // Zero ends up here too and shows "0s", so the text is never empty.
        text += Plain(seconds) + "s";
    }
    return text;
}

}  // namespace Brackwater::Managers
