/*
 * Paces interstitials with a countdown and carries rewarded videos from request to payout. Update
 * runs adTimer_ down, and OnInterstitialTrigger asks for an ad once that timer and the level,
 * first-open and blocker tests pass; TryPlayRewardedVideo skips this pacing. Both show paths set
 * their showing flag, pause the game and arm a latch before they call the kit. The kit's closing
 * event drops the latch on its own thread, then queues main-thread work that lifts the pause,
 * settles the timer and raises the events.
 */
#include "game/screens/ads/ADManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"
#include "engine/store/Prefs.h"
#include "game/core/DVR.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/GameManager.h"
#include "game/screens/ads/AdPanel.h"

namespace Brackwater::Advertising {

BW_COMPONENT(ADManager);

int ADManager::SessionNumber = 0;
bool ADManager::InterstitialsActive = true;
// Stays -1 until a video pays out in this run. The pacing reads the stored LastRVLevel key
// instead.
int ADManager::LastRVLevel = -1;

namespace {
using Managers::GameManager;

constexpr const char* kSessionKey = "SessionNumber";
constexpr const char* kFirstOpenKey = "FirstOpen";
constexpr const char* kLastRVLevelKey = "LastRVLevel";
// ShownIS is a 0/1 flag. NumIS counts interstitials asked for, NumShownIS those that closed
// without failing, and NumRV earned rewards. Renaming a key loses the value stored under it.
constexpr const char* kShownISKey = "ShownIS";
constexpr const char* kNumISKey = "NumIS";
constexpr const char* kNumShownISKey = "NumShownIS";
constexpr const char* kNumRVKey = "NumRV";
}  // namespace

void ADManager::ResetClassState() {
    SessionNumber = 0;
    InterstitialsActive = true;
    LastRVLevel = -1;
}

void ADManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "InterstitialUnlockLevel", InterstitialUnlockLevel);
    bw::Field(v, "aDTimerMaxBase", aDTimerMaxBase);
    bw::Field(v, "aDTimerResetOnRV", aDTimerResetOnRV);
    bw::Field(v, "firstISDelay", firstISDelay);
}

void ADManager::Awake() {
    // A duplicate stops here and also skips Start, so it never subscribes to the kit or creates a
    // second panel.
    if (!CreateSingleton(true)) return;
    adTimerMax_ = aDTimerMaxBase;
    adTimer_ = aDTimerMaxBase;
    AdPanel::Create(transform());
}

void ADManager::Start() {
    if (Instance() != this) return;
    selfRef_ = this;  // set before the kit's thread can read it
    bw::AdsKit& kit = bw::Platform::Ads();
    // Raw kit-thread handlers: they only touch atomics and queue routines. Resetting these in
    // OnDestroy waits out a raise in progress, so nothing reaches a destroyed layer.
    kitSubscriptions_.push_back(kit.OnAdClosed.Subscribe([this](bw::AdFormat format, std::string) {
        OnKitClosed(format == bw::AdFormat::Interstitial, false);
    }));
    kitSubscriptions_.push_back(
        kit.OnAdFailedToShow.Subscribe([this](bw::AdFormat format, std::string, std::string reason) {
            if (format == bw::AdFormat::Rewarded)
                bw::Log::Info("{AD INFO} - Reward Failed Show");
            else
                bw::Log::Warning("{AD INFO} - IS Failed Show: " + reason);
            OnKitClosed(format == bw::AdFormat::Interstitial, true);
        }));
    kitSubscriptions_.push_back(kit.OnRewardEarned.Subscribe([this](std::string) { OnKitEarned(); }));
    // This handler captures the Ref and not `this`, because the queued lambda may run after the
    // component is destroyed; Get() is tested there, on the main thread.
    const bw::Ref<ADManager> self = selfRef_;
    kitSubscriptions_.push_back(
        kit.OnAvailabilityChanged.Subscribe([self](bw::AdFormat format, bool available) {
            if (format != bw::AdFormat::Rewarded) return;
            bw::Log::Info(std::string("RV Status ") + (available ? "True" : "False"));
            bw::MainThreadDispatcher::Enqueue([self, available] {
                if (ADManager* m = self.Get()) m->RewardedVideoStatusChanged.Raise(available);
            });
        }));

    // Without a stored level the count of levels since the last video starts at the current one,
    // so a new player gets no shortened interval at once.
    if (!bw::Prefs::HasKey(kLastRVLevelKey))
        bw::Prefs::SetInt(kLastRVLevelKey, GameManager::ActualLevelCurrent());
    RefreshMaxTimer();
    adTimer_ = adTimerMax_;

    // This run keeps the stored number and writes the counted-up one for the next, so a first run
    // is session 0.
    SessionNumber = bw::Prefs::GetCounter(kSessionKey, 0);
    bw::Prefs::SetInt(kSessionKey, bw::Prefs::CountUp(SessionNumber));

    const std::string stored = bw::Prefs::GetString(kFirstOpenKey, "");
    // A missing or unreadable date restarts the firstISDelay wait from now.
    if (stored.empty() || !bw::WallClock::TryParseDateTime(stored, firstOpen_)) {
        if (!stored.empty())
            bw::Log::Warning("ADManager: stored \"FirstOpen\" \"" + bw::Log::Excerpt(stored) +
                             "\" is unreadable; reset to now");
        firstOpen_ = bw::WallClock::UtcNow();
        bw::Prefs::SetString(kFirstOpenKey, bw::WallClock::FormatDateTime(firstOpen_));
        bw::Prefs::Save();
    }

    bw::RemoteConfig& remote = bw::Platform::Remote();
    if (remote.IsInitialized()) {
        SubscribeRemoteValues();
    } else {
        // The handler drops its own subscription, so the remote values are subscribed once.
        remoteInitialized_ = remote.OnInitialized.Subscribe([this] {
            SubscribeRemoteValues();
            remoteInitialized_.Reset();
        });
    }
}

void ADManager::SubscribeRemoteValues() {
    // Set ahead of the subscriptions, so that an interval handler already gets the remote value
    // from Interval().
    remoteArrived_ = true;
    remoteSubscriptions_.push_back(
        DVR::IsInterval().Subscribe([this](const int&) { ApplyRemoteInterval(); }));
    remoteSubscriptions_.push_back(
        DVR::IsSessionCooldown().Subscribe([this](const int&) { ApplyRemoteInterval(); }));
    remoteSubscriptions_.push_back(
        DVR::FirstIsLevel().Subscribe([this](const int& level) { InterstitialUnlockLevel = level; }));
    remoteSubscriptions_.push_back(DVR::FirstIsTimer().Subscribe(
        [this](const int& seconds) { firstISDelay = static_cast<float>(seconds); }));
    remoteSubscriptions_.push_back(DVR::RvCooldownRv().Subscribe(
        [this](const int& seconds) { aDTimerResetOnRV = static_cast<float>(seconds); }));
}

float ADManager::Interval() const {
    return remoteArrived_ ? static_cast<float>(DVR::IsInterval().Value()) : aDTimerMaxBase;
}

// Moves the running countdown by the change in the larger of the two values and keeps the time
// already elapsed. With a base of 240, a cooldown of 300 and an interval of 180, the first arrival
// adds 60 seconds; the second finds 300 already applied and adds 0.
void ADManager::ApplyRemoteInterval() {
    RefreshMaxTimer();
    // Both values are read as they stand, so the second of two arrivals finds no change to apply.
    const int shift = std::max(DVR::IsSessionCooldown().Value(), DVR::IsInterval().Value());
    const float previous = appliedShift_ ? static_cast<float>(*appliedShift_) : aDTimerMaxBase;
    adTimer_ += static_cast<float>(shift) - previous;
    appliedShift_ = shift;
}

// Shortens the interval by 3 seconds for each level since the last paid video, up to 30. From 240,
// five levels give 225 and ten or more give 210; a negative difference is clamped to 0. adTimer_
// itself is left alone.
void ADManager::RefreshMaxTimer() {
    const float levels =
        static_cast<float>(GameManager::ActualLevelCurrent() - bw::Prefs::GetInt(kLastRVLevelKey, 0));
    adTimerMax_ = Interval() - 30.0f * std::clamp(levels / 10.0f, 0.0f, 1.0f);
}

void ADManager::Update() {
    FlushRewardCount();
    if (adTimer_ > 0.0f) {
        // Held at the maximum while the ad is up, so the wait runs from its end. Unscaled time
        // keeps the countdown going while the game is paused.
        if (interstitialShowing_)
            adTimer_ = adTimerMax_;
        else
            adTimer_ -= bw::Time::UnscaledDeltaTime();
    }
}

void ADManager::FlushRewardCount() {
    // Reading and zeroing in one exchange keeps a reward that the kit's thread adds at the same
    // moment; it stays for the next flush.
    const int earned = pendingNumRV_.exchange(0);
    if (earned > 0)
        bw::Prefs::SetInt(kNumRVKey, bw::Prefs::CountUp(bw::Prefs::GetCounter(kNumRVKey, 0), earned));
}

void ADManager::OnDestroy() {
    kitSubscriptions_.clear();
    remoteSubscriptions_.clear();
    remoteInitialized_.Reset();
    // A duplicate must not touch the pause or the stored count, which belong to the live instance.
    if (Instance() != this) return;
    FlushRewardCount();
    // An ad still on screen would otherwise leave the level paused for good.
    if (FullScreenADShowing()) {
        if (GameManager* gm = GameManager::InstanceOrFind()) gm->RemovePause(this);
        bw::AudioSystem::SetPaused(false);
    }
}

bool ADManager::IsInterstitialAvailable() const {
    return bw::Platform::Ads().IsInterstitialAvailable();
}

bool ADManager::IsRewardedVideoAvailable() const {
    return bw::Platform::Ads().IsRewardedAvailable();
}

// The pointer serves as an identity and is never dereferenced. Adding it twice stores it once, so
// a single removal lifts it.
void ADManager::AddISBlocker(const void* blocker) {
    if (std::find(allISBlockers_.begin(), allISBlockers_.end(), blocker) == allISBlockers_.end())
        allISBlockers_.push_back(blocker);
}

void ADManager::RemoveISBlocker(const void* blocker) {
    std::erase(allISBlockers_, blocker);
}

// Returns true when the kit was asked for an ad. A hard check skips the half-second throttle but
// still has to pass every other test.
bool ADManager::OnInterstitialTrigger(std::string_view location, bool isHardCheck) {
    if (GameManager::ActualLevelCurrent() < InterstitialUnlockLevel) return false;
    const double sinceFirstOpen = std::chrono::duration<double>(bw::WallClock::UtcNow() - firstOpen_).count();
    if (sinceFirstOpen < firstISDelay) return false;
    const double now = bw::Time::TimeSinceStart();
    if (!isHardCheck && now < lastISCheck_ + 0.5) return false;
    // Stamped before the remaining tests, so a refused check also holds off soft checks for the
    // next half second.
    lastISCheck_ = now;
    if (adTimer_ > 0.0f || !allISBlockers_.empty() || !IsInterstitialAvailable() || !InterstitialsActive)
        return false;
    return ShowInterstitial(location);
}

void ADManager::PauseGame() {
    if (GameManager* gm = GameManager::InstanceOrFind()) gm->AddPause(this);
    bw::AudioSystem::SetPaused(true);
}

// Tests just availability and overlap. A direct caller bypasses the level, delay, timer, blockers
// and InterstitialsActive.
bool ADManager::ShowInterstitial(std::string_view location) {
    bw::Log::Info("{AD INFO} - Try Play IS");
    if (!IsInterstitialAvailable()) {
        bw::Log::Info("{AD INFO} - AD Not Ready");
        return false;
    }
    if (FullScreenADShowing()) {
        bw::Log::Warning("{AD INFO} - IS refused: a full-screen ad is already showing");
        return false;
    }
    adTimer_ = adTimerMax_;
    bw::Log::Info("{AD INFO} - AD Available");
    interstitialShowing_ = true;
    if (bw::Prefs::GetInt(kShownISKey, 0) == 0) bw::Prefs::SetInt(kShownISKey, 1);
    PauseGame();
    // Armed before the kit is called, since its thread may report a close at once. An unarmed
    // latch would drop that event and leave the game paused.
    interstitialOpen_.store(true);
    bw::Platform::Ads().ShowInterstitial(location);
    bw::Prefs::SetInt(kNumISKey, bw::Prefs::CountUp(bw::Prefs::GetCounter(kNumISKey, 0)));
    return true;
}

bool ADManager::TryPlayRewardedVideo(std::string_view location) {
    bw::Log::Info("{AD INFO} - Try Play Video");
    if (!IsRewardedVideoAvailable()) return false;
    if (FullScreenADShowing()) {
        bw::Log::Warning("{AD INFO} - video refused: a full-screen ad is already showing");
        return false;
    }
    GameAnalyticsEventManager::ADEvent(bw::AdAction::Show, bw::AdAnalyticsType::RewardedVideo, location);
    // Cleared first, so a reward left from an earlier video cannot pay for this one.
    earnedReward_.store(false);
    rewardedShowing_.store(true);
    bw::Log::Info("{AD INFO} - Play Video");
    PauseGame();
    rewardedOpen_.store(true);
    bw::Platform::Ads().ShowRewarded(location);
    return true;
}

// Records the reward twice: the counter feeds the stored total, and the flag tells OnKitClosed
// whether this video pays.
void ADManager::OnKitEarned() {
    bw::Log::Info("{AD INFO} - User Earned Reward");
    pendingNumRV_.fetch_add(1);
    earnedReward_.store(true);
}

// Runs on the kit's thread, so the pause, timer, store and events are left to queued work. A
// failed show followed by a close is handled once, because the second event finds the latch
// already down.
void ADManager::OnKitClosed(bool interstitial, bool failed) {
    const bw::Ref<ADManager> self = selfRef_;
    if (interstitial) {
        if (!interstitialOpen_.exchange(false)) return;
        bw::MainThreadDispatcher::Enqueue([self] {
            if (ADManager* m = self.Get()) m->StartCoroutine(m->ReleasePause());
        });
        bw::MainThreadDispatcher::Enqueue([self, failed] {
            if (ADManager* m = self.Get()) m->CloseInterstitial(!failed);
        });
        return;
    }
    if (!rewardedOpen_.exchange(false)) return;
    if (!failed) bw::Log::Info("{AD INFO} - Reward AD Closed");
    // The values are taken before anything is queued: a video started meanwhile keeps its own flags.
    // A failed show never pays, whatever the kit said before.
    const bool earned = earnedReward_.exchange(false) && !failed;
    // Lowered before the queued work runs, as CompleteRewarded waits for the showing flags to
    // clear.
    rewardedShowing_.store(false);
    bw::MainThreadDispatcher::Enqueue([self, earned] {
        ADManager* m = self.Get();
        if (!m) return;
        m->StartCoroutine(m->ReleasePause());
        bw::AudioSystem::SetPaused(false);
        // Reports the video as unavailable on each close, whatever the kit's availability is; a
        // later kit event can raise true again.
        m->RewardedVideoStatusChanged.Raise(false);
        m->StartCoroutine(m->CompleteRewarded(earned));
    });
}

// Keeps the game paused to the end of the frame in which the close is handled. The pause is keyed
// by `this`, matching PauseGame.
bw::Task<> ADManager::ReleasePause() {
    co_await bw::EndOfFrame();
    if (GameManager* gm = GameManager::InstanceOrFind()) gm->RemovePause(this);
}

// Listeners run before interstitialShowing_ drops, so they still see a full-screen ad as showing.
// The timer refills after a failed show too.
void ADManager::CloseInterstitial(bool shown) {
    InterstitialADClosed.Raise();
    adTimer_ = adTimerMax_;
    bw::AudioSystem::SetPaused(false);
    interstitialShowing_ = false;
    // Counted last, so the close above is complete whatever happens here. The pacing counts ads seen.
    if (shown && GameManager::InstanceOrFind())
        bw::Prefs::SetInt(kNumShownISKey, bw::Prefs::CountUp(bw::Prefs::GetCounter(kNumShownISKey, 0)));
}

bw::Task<> ADManager::CompleteRewarded(bool earned) {
    FlushRewardCount();
    if (earned) {
        LastRVLevel = GameManager::ActualLevelCurrent();
        bw::Prefs::SetInt(kLastRVLevelKey, LastRVLevel);
        // Has to follow the write above, because it reads that key; the level difference is now 0
        // and the full interval returns.
        RefreshMaxTimer();
        // Replaces the countdown with its own wait, by default 360 seconds against a base of 240.
        // An unearned video leaves the timer as it was.
        adTimer_ = aDTimerResetOnRV;
    }
    while (FullScreenADShowing()) co_await bw::NextFrame();
    // Raised for unearned videos as well, with false, and held back while another full-screen ad
    // is showing.
    RewardedVideoCompleted.Raise(earned);
}

}  // namespace Brackwater::Advertising
