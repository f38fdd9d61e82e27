#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/KitEvent.h"
#include "engine/platform/Reachability.h"

namespace bw {

enum class AdFormat { Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);

// What the ads come and go with; every path an ad can take is set here.
struct AdsSettings {
    bool interstitialFill = true;  // the network has an interstitial to give
    bool rewardedFill = true;
    double loadDelaySeconds = 1.0;     // from asking for an ad to having it ready
    int interstitialShowFailures = 0;  // the next N shows of this format fail
    int rewardedShowFailures = 0;
    bool rewardEarned = true;     // a rewarded video watched to its end pays out
    double displaySeconds = 3.0;  // how long a shown ad holds the screen
};

// The ad on screen now, for the full-screen panel's countdown.
struct ShowingAd {
    AdFormat format;
    std::string placement;
    double secondsLeft;
};

// Stand-in for the publisher's ads-mediation kit. Like the phone kit, it works on its own thread and
// raises every event there; game code hands them to the main thread (KitEvent::SubscribeOnMainThread).
// Its time is advanced by the main loop (Advance), so a headless run at a fixed step sees the same
// ads on the same frames whatever the machine's speed.
class AdsKit {
public:
    explicit AdsKit(Reachability& network, AdsSettings settings = {});
    ~AdsKit();
    AdsKit(const AdsKit&) = delete;
    AdsKit& operator=(const AdsKit&) = delete;

    // Starts loading one ad of each format.
    void Initialize();
    bool IsInitialized() const { return initialized_.load(); }

    bool IsAvailable(AdFormat format) const;
    bool IsInterstitialAvailable() const { return IsAvailable(AdFormat::Interstitial); }
    bool IsRewardedAvailable() const { return IsAvailable(AdFormat::Rewarded); }

    // Every show ends in exactly one closed or failed-to-show event for it.
    void ShowInterstitial(std::string_view placement);
    void ShowRewarded(std::string_view placement);
    std::optional<ShowingAd> Showing() const;
    // The panel's close button: ends the ad now; a rewarded video closed early pays nothing.
    void CloseShowingAd();

    // Main thread only. Moves the kit's time on and returns once its thread has raised everything due.
    void Advance(double seconds);
    double Now() const;

    // Run-time scripting for tests and bots. Fill off drops a loaded ad; fill on starts a load.
    void ApplySettings(const AdsSettings& settings);
    AdsSettings Settings() const;
    void SetFill(AdFormat format, bool fill);
    void FailNextShows(AdFormat format, int count);
    void SetRewardEarned(bool earned);

    // Raised on the kit's thread.
    KitEvent<AdFormat, bool> OnAvailabilityChanged;
    KitEvent<AdFormat, std::string> OnAdOpened;
    KitEvent<AdFormat, std::string> OnAdClosed;
    KitEvent<AdFormat, std::string, std::string> OnAdFailedToShow;  // format, placement, reason
    KitEvent<std::string> OnRewardEarned;                           // placement

private:
    struct FormatState {
        std::atomic<bool> available{false};
        bool loading = false;
        unsigned loadGeneration = 0;
    };
    struct Show {
        AdFormat format;
        std::string placement;
        double endTime;
        unsigned generation;
    };
    using Job = std::function<void()>;

    void Run();
    bool IdleLocked() const;
    void Post(Job job);
    void At(double time, Job job);
    void Emit(Job raise) { emits_.push_back(std::move(raise)); }

    // Kit thread, lock held.
    FormatState& State(AdFormat format) {
        return format == AdFormat::Interstitial ? interstitial_ : rewarded_;
    }
    bool Fill(AdFormat format) const;
    int& ShowFailures(AdFormat format);
    void ApplyFill(AdFormat format);
    void StartLoad(AdFormat format);
    void FinishLoad(AdFormat format, unsigned generation);
    void Drop(AdFormat format);
    void StartShow(AdFormat format, const std::string& placement);
    void FinishShow(unsigned generation, bool watchedToEnd);
    void Fail(AdFormat format, const std::string& placement, const std::string& reason);
    void OnNetworkChanged(bool reachable);

    Reachability& network_;
    Subscription networkSubscription_;
    std::atomic<bool> initialized_{false};

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    AdsSettings settings_;
    FormatState interstitial_;
    FormatState rewarded_;
    std::optional<Show> showing_;
    unsigned showGeneration_ = 0;
    double now_ = 0.0;
    std::deque<Job> commands_;
    std::multimap<double, Job> timeline_;
    std::vector<Job> emits_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace bw
