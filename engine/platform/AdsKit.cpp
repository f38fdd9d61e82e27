/*
 * Simulates loading and showing ads on a worker thread driven by a manual clock. Public calls that
 * change the ad state are posted as jobs, which Run executes one at a time with the mutex held;
 * delayed work waits on a timeline until Advance moves the clock past its due time. Jobs queue
 * their events, and Run raises them after unlocking. Generation numbers let outdated timeline
 * entries expire harmlessly. An ad must be loaded before it can be shown, and showing one uses it
 * up and leads to a new load.
 */
#include "engine/platform/AdsKit.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace bw {
namespace {
constexpr const char* kReasonNotInitialized = "ads kit not initialised";
constexpr const char* kReasonBusy = "another ad is showing";
constexpr const char* kReasonOffline = "network unreachable";
constexpr const char* kReasonNotLoaded = "no ad loaded";
constexpr const char* kReasonScripted = "show failure scripted by the settings";
}  // namespace

const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
}

AdsKit::AdsKit(Reachability& network, AdsSettings settings) : network_(network), settings_(settings) {
    // The change may be raised on another thread, so the handler only posts a job and the ad state
    // is still altered on the kit's thread alone.
    networkSubscription_ = network_.OnChanged.Subscribe(
        [this](bool reachable) { Post([this, reachable] { OnNetworkChanged(reachable); }); });
    thread_ = std::thread([this] { Run(); });
}

AdsKit::~AdsKit() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so Run cannot miss it between testing stop_ and starting to wait.
        // Jobs still queued are discarded.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdsKit::Initialize() {
    // exchange tests and sets in one step, so of two simultaneous calls only one starts the loads.
    if (initialized_.exchange(true)) {
        Log::Error("AdsKit::Initialize called twice; the second call is ignored");
        return;
    }
    Post([this] {
        StartLoad(AdFormat::Interstitial);
        StartLoad(AdFormat::Rewarded);
    });
}

bool AdsKit::IsAvailable(AdFormat format) const {
    return (format == AdFormat::Interstitial ? interstitial_ : rewarded_).available.load();
}

void AdsKit::ShowInterstitial(std::string_view placement) {
    // The view may outlive its text before the job runs, so the placement is copied into a string.
    Post([this, p = std::string(placement)] { StartShow(AdFormat::Interstitial, p); });
}

void AdsKit::ShowRewarded(std::string_view placement) {
    Post([this, p = std::string(placement)] { StartShow(AdFormat::Rewarded, p); });
}

std::optional<ShowingAd> AdsKit::Showing() const {
    std::lock_guard lock(mutex_);
    if (!showing_) return std::nullopt;
    // With an end time of 30 and the clock at 12 this reports 18 seconds left. The clamp covers
    // the moment when the clock has passed the end but the finishing job has not yet run.
    return ShowingAd{showing_->format, showing_->placement, std::max(0.0, showing_->endTime - now_)};
}

void AdsKit::CloseShowingAd() {
    Post([this] {
        if (!showing_) {
            Log::Warning("AdsKit: close pressed with no ad showing");
            return;
        }
        FinishShow(showing_->generation, false);
    });
}

void AdsKit::Advance(double seconds) {
    // The worker would wait here for itself to become idle while busy_ is still set, and never
    // return. This covers event handlers, which run on that thread.
    if (std::this_thread::get_id() == thread_.get_id()) {
        Log::Error("AdsKit::Advance called from the kit's own thread; ignored");
        return;
    }
    // Written as a negated comparison so that NaN is refused too. Zero is allowed and just lets
    // due work finish.
    if (!(seconds >= 0.0)) {
        Log::Error("AdsKit::Advance given a negative or invalid time step; ignored");
        return;
    }
    std::unique_lock lock(mutex_);
    // Calls made since the last step act at that step's time, before the clock moves on.
    idle_.wait(lock, [this] { return stop_ || IdleLocked(); });
    now_ += seconds;
    wake_.notify_all();
    // Returns once the work now due, and the handlers of its events, are done. The clock jumps in
    // one go: with a 5 s display, a 2 s load delay and Advance(10) from the opening at 0, the ad
    // closes with the clock at 10, so the next load is due at 12, not 7.
    idle_.wait(lock, [this] { return stop_ || IdleLocked(); });
}

double AdsKit::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void AdsKit::ApplySettings(const AdsSettings& settings) {
    Post([this, settings] {
        // Replaces everything, including what is left of the scripted show failures.
        settings_ = settings;
        ApplyFill(AdFormat::Interstitial);
        ApplyFill(AdFormat::Rewarded);
    });
}

AdsSettings AdsKit::Settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void AdsKit::SetFill(AdFormat format, bool fill) {
    Post([this, format, fill] {
        (format == AdFormat::Interstitial ? settings_.interstitialFill : settings_.rewardedFill) = fill;
        ApplyFill(format);
    });
}

void AdsKit::FailNextShows(AdFormat format, int count) {
    if (count < 0) {
        Log::Error("AdsKit::FailNextShows given a negative count; ignored");
        return;
    }
    Post([this, format, count] { ShowFailures(format) = count; });
}

void AdsKit::SetRewardEarned(bool earned) {
    Post([this, earned] { settings_.rewardEarned = earned; });
}

void AdsKit::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        Job job;
        // Posted commands go before due timeline entries, so a close posted before an ad's end has
        // been handled wins over it.
        if (!commands_.empty()) {
            job = std::move(commands_.front());
            commands_.pop_front();
        } else if (!timeline_.empty() && timeline_.begin()->first <= now_) {
            job = std::move(timeline_.begin()->second);
            timeline_.erase(timeline_.begin());
        }
        if (!job) {
            idle_.notify_all();
            // No condition is needed: after any wake-up, spurious or not, the loop looks at the
            // queues and stop_ again.
            wake_.wait(lock);
            continue;
        }
        // Stays set while the lock is released for the events, so Advance does not take the kit
        // for idle before the handlers return.
        busy_ = true;
        job();
        // Events go out without the kit's lock: a handler may call the kit back.
        std::vector<Job> emits;
        emits.swap(emits_);
        lock.unlock();
        for (auto& emit : emits) emit();
        lock.lock();
        busy_ = false;
    }
    idle_.notify_all();
}

bool AdsKit::IdleLocked() const {
    return !busy_ && commands_.empty() && (timeline_.empty() || timeline_.begin()->first > now_);
}

void AdsKit::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void AdsKit::At(double time, Job job) {
    // Called from jobs, so the mutex is already held and no wake-up is needed: Run checks the
    // timeline again after the job.
    timeline_.emplace(time, std::move(job));
}

bool AdsKit::Fill(AdFormat format) const {
    return format == AdFormat::Interstitial ? settings_.interstitialFill : settings_.rewardedFill;
}

int& AdsKit::ShowFailures(AdFormat format) {
    return format == AdFormat::Interstitial ? settings_.interstitialShowFailures
                                            : settings_.rewardedShowFailures;
}

void AdsKit::ApplyFill(AdFormat format) {
    if (Fill(format))
        StartLoad(format);
    else
        Drop(format);
}

void AdsKit::StartLoad(AdFormat format) {
    FormatState& state = State(format);
    // A load under way or an ad in stock makes this a no-op, so callers may ask for a load freely.
    if (!initialized_.load() || state.loading || state.available.load()) return;
    // No fill or no network: no request goes out; the next change of either starts one.
    if (!Fill(format) || !network_.IsReachable()) return;
    state.loading = true;
    unsigned generation = ++state.loadGeneration;
    At(now_ + settings_.loadDelaySeconds, [this, format, generation] { FinishLoad(format, generation); });
}

void AdsKit::FinishLoad(AdFormat format, unsigned generation) {
    FormatState& state = State(format);
    // Drop or a newer load has raised the number since: a load started as 3 and then dropped finds
    // 4 here and does nothing.
    if (generation != state.loadGeneration) return;
    state.loading = false;
    state.available.store(true);
    Emit([this, format] { OnAvailabilityChanged.Raise(format, true); });
}

void AdsKit::Drop(AdFormat format) {
    FormatState& state = State(format);
    ++state.loadGeneration;
    state.loading = false;
    // Only an ad that was really available raises the event; cancelling a load in progress stays
    // silent.
    if (state.available.exchange(false)) Emit([this, format] { OnAvailabilityChanged.Raise(format, false); });
}

void AdsKit::StartShow(AdFormat format, const std::string& placement) {
    if (!initialized_.load()) {
        Log::Error(std::string("AdsKit: ") + AdFormatName(format) + " shown for placement \"" + placement +
                   "\" before Initialize");
        Fail(format, placement, kReasonNotInitialized);
        return;
    }
    if (showing_) return Fail(format, placement, kReasonBusy);
    if (!network_.IsReachable()) return Fail(format, placement, kReasonOffline);
    if (!State(format).available.load()) return Fail(format, placement, kReasonNotLoaded);
    // The ad is spent before the scripted failure is tested, so a failed show uses it up as well,
    // and StartLoad can then fetch the next.
    Drop(format);
    if (int& failures = ShowFailures(format); failures > 0) {
        --failures;
        Fail(format, placement, kReasonScripted);
        StartLoad(format);
        return;
    }
    unsigned generation = ++showGeneration_;
    showing_ = Show{format, placement, now_ + settings_.displaySeconds, generation};
    Emit([this, format, placement] { OnAdOpened.Raise(format, placement); });
    At(showing_->endTime, [this, generation] { FinishShow(generation, true); });
}

void AdsKit::FinishShow(unsigned generation, bool watchedToEnd) {
    // An ad closed by hand leaves its end entry on the timeline; when that comes due, no ad or a
    // newer generation is found and it is ignored.
    if (!showing_ || showing_->generation != generation) return;
    Show show = std::move(*showing_);
    showing_.reset();
    // Queued ahead of the closing event, so handlers learn of the reward first. Closing by hand
    // passes false and earns nothing.
    if (show.format == AdFormat::Rewarded && watchedToEnd && settings_.rewardEarned)
        Emit([this, p = show.placement] { OnRewardEarned.Raise(p); });
    Emit([this, f = show.format, p = show.placement] { OnAdClosed.Raise(f, p); });
    StartLoad(show.format);
}

void AdsKit::Fail(AdFormat format, const std::string& placement, const std::string& reason) {
    Emit([this, format, placement, reason] { OnAdFailedToShow.Raise(format, placement, reason); });
}

void AdsKit::OnNetworkChanged(bool reachable) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        if (reachable)
            StartLoad(format);
        else
            Drop(format);
    }
}

}  // namespace bw
