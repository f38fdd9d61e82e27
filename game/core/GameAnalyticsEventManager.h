#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdAnalyticsKit.h"
#include "engine/platform/GameAnalyticsKit.h"
#include "game/core/AnalyticsReason.h"

class ScriptableCurrency;

// The one way the game reports analytics. Every call goes out to the platform's kits at once, except
// currency flows: those are queued, merged and sent when the currency manager flushes them.
class GameAnalyticsEventManager {
public:
    static constexpr std::string_view kAdNetwork = "TOLVANE";
    static constexpr std::string_view kFailReason = "Die";

    // One queued currency flow. Flows merge only when they name the same currency asset with the same
    // item type, item id and reason.
    class CurrencyEvent {
    public:
        CurrencyEvent(const std::shared_ptr<ScriptableCurrency>& currency, float amount, std::string itemType,
                      std::string itemID, AnalyticsReason flowReason);

        // Null once the asset is gone; the queue never keeps a currency alive.
        std::shared_ptr<ScriptableCurrency> Currency() const { return currency_.lock(); }
        float Amount() const { return amount_; }
        const std::string& ItemType() const { return itemType_; }
        const std::string& ItemID() const { return itemID_; }
        AnalyticsReason FlowReason() const { return flowReason_; }
        void SetCurrency(const std::shared_ptr<ScriptableCurrency>& currency);
        void SetAmount(float amount) { amount_ = amount; }
        void SetItemType(std::string itemType);
        void SetItemID(std::string itemID);
        void SetFlowReason(AnalyticsReason reason);

        // Adds newEvent's amount when the two are equal.
        bool TryJoin(const CurrencyEvent& newEvent);
        bool Equals(const CurrencyEvent& other) const;
        // Of the merge key, computed once and kept until a key field changes; never 0.
        std::size_t GetHashCode() const;

    private:
        std::weak_ptr<ScriptableCurrency> currency_;
        const void* currencyAddress_ = nullptr;  // for the hash only; identity is the weak owner
        float amount_ = 0.0f;
        std::string itemType_;
        std::string itemID_;
        AnalyticsReason flowReason_ = AnalyticsReason::Other;
        mutable std::size_t hashCode_ = 0;
    };

    static const std::vector<CurrencyEvent>& AllEvents() { return allEvents_; }
    // Forgets the queue, as a new app run starts with none.
    static void ResetClassState() { allEvents_.clear(); }

    static void MenuLoaded();
    static void MainMenuLoaded();
    static void StartGameplay(int level);
    static void WinLevel();
    // The completion sent is GameManager::SubLevelOnCurrent() / the current world's level count, or 0
    // without a current world (nullopt).
    static void FailLevel(std::optional<std::size_t> levelsInCurrentWorld);
    static void StartMission(std::string_view id);
    static void WinMission(std::string_view id);
    static void FailMisison(std::string_view id);
    static void OnRVOpportunitySuggested(std::string_view id);
    static void StartTutorialStep(int step);
    static void CompleteTutorialStep();
    static void FailTutorialStep();
    static void OnCheckpoint(std::string_view id);
    static void ItemObtained(std::string_view id, int level, AnalyticsReason reason);
    static void ItemUpgraded(std::string_view id, int level, AnalyticsReason reason);
    static void ItemConsumed(std::string_view id, int level);
    static void DesignEvent(std::string_view text);
    static void OnBonusObjectOpened(bw::BonusObjectType type, std::string_view name, std::string_view reward);
    static void SetAudioStatus(bool status);
    static void ADEvent(bw::AdAction action, bw::AdAnalyticsType type, std::string_view placement);
    // Errors go to the second kit, with the ad events.
    static void ErrorEvent(bw::ErrorSeverity severity, std::string_view message);

    // Queues the flow, or adds it to an equal queued one. A null currency or a non-finite amount is
    // logged and queues nothing.
    static void AddCurrencyEvent(const std::shared_ptr<ScriptableCurrency>& currency, float flowAmount,
                                 std::string_view itemType, std::string_view itemID,
                                 AnalyticsReason flowReason);
    // One resource flow per queued record, in queue order, with the balance at this moment; then the
    // queue is empty.
    static void ClearCurrencyEvents();

private:
    static inline std::vector<CurrencyEvent> allEvents_;
};
