#pragma once
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace Brackwater::Advertising {

// The one ad layer over the ads kit: interstitial pacing and rewarded videos. Persistent. The kit
// calls back on its own thread; those handlers only flip atomics and queue work for the main thread.
class ADManager : public bw::Component, public bw::Singleton<ADManager> {
public:
    static constexpr const char* kDefaultPlacement = "General";

    // Editor fields, with their values at creation.
    int InterstitialUnlockLevel = 7;
    float aDTimerMaxBase = 240.0f;
    float aDTimerResetOnRV = 360.0f;
    float firstISDelay = 86400.0f;

    static int SessionNumber;
    static bool InterstitialsActive;
    static int LastRVLevel;
    // A new app run (tests).
    static void ResetClassState();

    bw::Event<> InterstitialADClosed;
    bw::Event<bool> RewardedVideoStatusChanged;
    bw::Event<bool> RewardedVideoCompleted;

    bool InterstitialShowing() const { return interstitialShowing_; }
    bool RewardedShowing() const { return rewardedShowing_.load(); }
    bool EarnedReward() const { return earnedReward_.load(); }
    bool FullScreenADShowing() const { return InterstitialShowing() || RewardedShowing(); }
    float ADTimer() const { return adTimer_; }
    float ADTimerMax() const { return adTimerMax_; }

    bool OnInterstitialTrigger(bool isHardCheck) {
        return OnInterstitialTrigger(kDefaultPlacement, isHardCheck);
    }
    bool OnInterstitialTrigger(std::string_view location, bool isHardCheck);
    bool ShowInterstitial(std::string_view location);
    bool IsInterstitialAvailable() const;
    void AddISBlocker(const void* blocker);
    void RemoveISBlocker(const void* blocker);
    void DebugForceInterstitial() { ShowInterstitial("DEBUG"); }
    void RefreshMaxTimer();

    bool IsRewardedVideoAvailable() const;
    // True when a video started; refused while a full-screen ad shows or none is available.
    bool TryPlayRewardedVideo(std::string_view location);

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float Interval() const;
    void SubscribeRemoteValues();
    void ApplyRemoteInterval();
    void FlushRewardCount();
    void PauseGame();

    // Kit thread.
    void OnKitClosed(bool interstitial, bool failed);
    void OnKitEarned();

    // Main thread, queued by the kit's handlers.
    bw::Task<> ReleasePause();
    // `shown` is false for a show that failed: it ends the same way but is not counted as seen.
    void CloseInterstitial(bool shown);
    bw::Task<> CompleteRewarded(bool earned);

    bool interstitialShowing_ = false;
    std::atomic<bool> rewardedShowing_{false};
    std::atomic<bool> earnedReward_{false};
    // The first closed-or-failed event of an ad wins; the latch is armed when the ad is asked for.
    std::atomic<bool> interstitialOpen_{false};
    std::atomic<bool> rewardedOpen_{false};
    // Earned rewards not yet counted in the store, which only the main thread may write.
    std::atomic<int> pendingNumRV_{0};

    float adTimer_ = 240.0f;
    float adTimerMax_ = 240.0f;
    double lastISCheck_ = -1.0;
    std::vector<const void*> allISBlockers_;
    std::chrono::system_clock::time_point firstOpen_{};
    bool remoteArrived_ = false;
    std::optional<int> appliedShift_;
    bw::Ref<ADManager> selfRef_;

    std::vector<bw::Subscription> kitSubscriptions_;
    std::vector<bw::Subscription> remoteSubscriptions_;
    bw::Subscription remoteInitialized_;
};

}  // namespace Brackwater::Advertising
