/*
 * Passes game events on to two platform kits: ad and error events to the ad kit, the rest to the
 * main one. Currency flows take a longer path: AddCurrencyEvent checks a flow and joins it to a
 * queued record with the same key or appends a new one, and ClearCurrencyEvents later sends the
 * queue. The queue is the class's shared state and holds currencies weakly, so one can be gone by
 * the time of the flush. Flows still queued when ResetClassState runs are lost.
 */
#include "game/core/GameAnalyticsEventManager.h"

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/core/FloatText.h"
#include "game/core/GameManager.h"
#include "game/core/ScriptableCurrency.h"

namespace {

// Folds one field's hash into the running seed. Shifting the seed makes the order count, so item
// type "a" with id "b" normally hashes differently from type "b" with id "a".
std::size_t Mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// Compares ownership without locking, so it still works after the asset is gone. A new asset that
// happens to reuse a freed address has another owner and does not match.
bool SameOwner(const std::weak_ptr<ScriptableCurrency>& a, const std::weak_ptr<ScriptableCurrency>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

using CurrencyEvent = GameAnalyticsEventManager::CurrencyEvent;

CurrencyEvent::CurrencyEvent(const std::shared_ptr<ScriptableCurrency>& currency, float amount,
                             std::string itemType, std::string itemID, AnalyticsReason flowReason)
    : currency_(currency),
      currencyAddress_(currency.get()),
      amount_(amount),
      itemType_(std::move(itemType)),
      itemID_(std::move(itemID)),
      flowReason_(flowReason) {}

// The address and the weak pointer have to change together, as the hash uses one and Equals the
// other. Zeroing hashCode_, here and in the setters below, makes GetHashCode compute again;
// otherwise Equals would reject matching records on a stale hash.
void CurrencyEvent::SetCurrency(const std::shared_ptr<ScriptableCurrency>& currency) {
    currency_ = currency;
    currencyAddress_ = currency.get();
    hashCode_ = 0;
}
void CurrencyEvent::SetItemType(std::string itemType) {
    itemType_ = std::move(itemType);
    hashCode_ = 0;
}
void CurrencyEvent::SetItemID(std::string itemID) {
    itemID_ = std::move(itemID);
    hashCode_ = 0;
}
void CurrencyEvent::SetFlowReason(AnalyticsReason reason) {
    flowReason_ = reason;
    hashCode_ = 0;
}

// The amount is left out, so SetAmount and TryJoin can change it without touching the cached hash.
std::size_t CurrencyEvent::GetHashCode() const {
    if (hashCode_ != 0) return hashCode_;
    std::size_t h = std::hash<const void*>{}(currencyAddress_);
    h = Mix(h, std::hash<std::string>{}(itemType_));
    h = Mix(h, std::hash<std::string>{}(itemID_));
    h = Mix(h, static_cast<std::size_t>(flowReason_));
    // 0 means not computed yet, so a real result of 0 is kept as 1.
    hashCode_ = h == 0 ? 1 : h;
    return hashCode_;
}

bool CurrencyEvent::Equals(const CurrencyEvent& other) const {
    // The hash only rules records out; equal hashes still compare every key field.
    return GetHashCode() == other.GetHashCode() && SameOwner(currency_, other.currency_) &&
           flowReason_ == other.flowReason_ && itemType_ == other.itemType_ && itemID_ == other.itemID_;
}

bool CurrencyEvent::TryJoin(const CurrencyEvent& newEvent) {
    if (!Equals(newEvent)) return false;
    amount_ += newEvent.amount_;
    return true;
}

// Sends the same event as MainMenuLoaded, so calling both reports the menu twice.
void GameAnalyticsEventManager::MenuLoaded() {
    bw::Platform::Analytics().MainMenuLoaded();
}
void GameAnalyticsEventManager::MainMenuLoaded() {
    bw::Platform::Analytics().MainMenuLoaded();
}

void GameAnalyticsEventManager::StartGameplay(int level) {
    bw::Platform::Analytics().GameplayStarted();
    bw::Platform::Analytics().LevelStarted(level);
}

void GameAnalyticsEventManager::WinLevel() {
    bw::Platform::Analytics().LevelCompleted();
}

void GameAnalyticsEventManager::FailLevel(std::optional<std::size_t> levelsInCurrentWorld) {
    float completion = 0.0f;
    if (levelsInCurrentWorld) {
        if (*levelsInCurrentWorld == 0) {
            bw::Log::Error(
                "GameAnalyticsEventManager.FailLevel: the current world has no levels; sending a "
                "completion of 0");
        } else {
            // Both counts become floats first: 2 and 8 give 0.25, where integer division would
            // give 0.
            completion = static_cast<float>(Brackwater::Managers::GameManager::SubLevelOnCurrent()) /
                         static_cast<float>(*levelsInCurrentWorld);
        }
    }
    bw::Platform::Analytics().LevelFailed(kFailReason, completion);
}

void GameAnalyticsEventManager::StartMission(std::string_view id) {
    bw::Platform::Analytics().MissionStarted(id);
}
void GameAnalyticsEventManager::WinMission(std::string_view id) {
    bw::Platform::Analytics().MissionCompleted(id, "");
}
void GameAnalyticsEventManager::FailMisison(std::string_view id) {
    bw::Platform::Analytics().MissionFailed(id);
}
void GameAnalyticsEventManager::OnRVOpportunitySuggested(std::string_view id) {
    bw::Platform::Analytics().RewardedAdSuggested(id, bw::AdPlacementType::Default);
}
void GameAnalyticsEventManager::StartTutorialStep(int step) {
    bw::Platform::Analytics().TutorialStepStarted(step);
}
void GameAnalyticsEventManager::CompleteTutorialStep() {
    bw::Platform::Analytics().TutorialStepCompleted();
}
void GameAnalyticsEventManager::FailTutorialStep() {
    bw::Platform::Analytics().TutorialStepFailed();
}
void GameAnalyticsEventManager::OnCheckpoint(std::string_view id) {
    bw::Platform::Analytics().Checkpoint(id);
}
void GameAnalyticsEventManager::ItemObtained(std::string_view id, int level, AnalyticsReason reason) {
    bw::Platform::Analytics().ItemObtained(id, level, reason);
}
void GameAnalyticsEventManager::ItemUpgraded(std::string_view id, int level, AnalyticsReason reason) {
    bw::Platform::Analytics().ItemUpgraded(bw::ItemUpgradeType::Upgrade, id, level, reason);
}
void GameAnalyticsEventManager::ItemConsumed(std::string_view id, int level) {
    bw::Platform::Analytics().ItemConsumed(id, level, AnalyticsReason::Other);
}
void GameAnalyticsEventManager::DesignEvent(std::string_view text) {
    bw::Platform::Analytics().DesignEvent(text);
}
void GameAnalyticsEventManager::OnBonusObjectOpened(bw::BonusObjectType type, std::string_view name,
                                                    std::string_view reward) {
    bw::Platform::Analytics().BonusObjectOpened(type, name, reward);
}
void GameAnalyticsEventManager::SetAudioStatus(bool status) {
    DesignEvent(status ? "Audio:True" : "Audio:False");
}
void GameAnalyticsEventManager::ADEvent(bw::AdAction action, bw::AdAnalyticsType type,
                                        std::string_view placement) {
    bw::Platform::AdAnalytics().AdEvent(action, type, kAdNetwork, placement);
}
void GameAnalyticsEventManager::ErrorEvent(bw::ErrorSeverity severity, std::string_view message) {
    bw::Platform::AdAnalytics().ErrorEvent(severity, message);
}

void GameAnalyticsEventManager::AddCurrencyEvent(const std::shared_ptr<ScriptableCurrency>& currency,
                                                 float flowAmount, std::string_view itemType,
                                                 std::string_view itemID, AnalyticsReason flowReason) {
    const std::string what = "(" + std::string(itemType) + "/" + std::string(itemID) + ")";
    if (!currency) {
        bw::Log::Error("GameAnalyticsEventManager.AddCurrencyEvent: no currency asset " + what +
                       "; the flow is not reported");
        return;
    }
    // One NaN or infinity joined to a queued record would spoil its whole sum, so it is stopped
    // before the queue.
    if (!std::isfinite(flowAmount)) {
        bw::Log::Error("GameAnalyticsEventManager.AddCurrencyEvent: \"" + currency->DisplayName +
                       "\" amount " + Brackwater::Utility::FloatText::ToString(flowAmount) + " " + what +
                       "; the flow is not reported");
        return;
    }
    CurrencyEvent event(currency, flowAmount, std::string(itemType), std::string(itemID), flowReason);
    // A match adds to the existing record, which keeps its place: flows of 10 and 5 with one key
    // go out as a single 15. The scan is linear, and since records are appended here alone, the
    // queue holds at most one per key.
    for (CurrencyEvent& queued : allEvents_)
        if (queued.TryJoin(event)) return;
    allEvents_.push_back(std::move(event));
}

void GameAnalyticsEventManager::ClearCurrencyEvents() {
    // Taken out first: whatever the sending starts queues for the next flush.
    std::vector<CurrencyEvent> events = std::exchange(allEvents_, {});
    for (const CurrencyEvent& event : events) {
        // The locked pointer keeps the asset alive until this record is sent.
        std::shared_ptr<ScriptableCurrency> currency = event.Currency();
        if (!currency) {
            bw::Log::Error("GameAnalyticsEventManager.ClearCurrencyEvents: the currency of a flow (" +
                           event.ItemType() + "/" + event.ItemID() + ") was unloaded; the flow is dropped");
            continue;
        }
        const float amount = event.Amount();
        // A total above 0 is a source; 10 joined with -25 is -15 and goes out as a sink. The
        // balance is read now, not when the flow was queued, so it already includes changes made
        // since.
        bw::Platform::Analytics().ResourceFlow(
            amount > 0.0f ? bw::ResourceFlowType::Source : bw::ResourceFlowType::Sink, currency->DisplayName,
            amount, currency->Value(), event.ItemType(), event.ItemID(), event.FlowReason());
    }
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
[[maybe_unused]] const bool kResetClassStateHook =
    bw::Engine::AddResetHook(&GameAnalyticsEventManager::ResetClassState);
}  // namespace
