/*
 * Declares a typed front for progress and economy events, so callers pass enums and values instead
 * of building JSON. Each event method ends in one Send on the single channel member, which holds
 * the sink, the queue and the lock. Events may be sent before Initialize; they wait in the channel
 * and are written once a sink arrives.
 */
#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "engine/platform/AnalyticsChannel.h"

namespace bw {

// The kit's reason codes for currency flows and item events, passed through as sent.
enum class AnalyticsReason {
    // The numbers are written to the file as reasonCode, so changing one changes the meaning of
    // lines already stored. A new reason also needs a case in AnalyticsReasonName, or its name is
    // sent as "Unknown".
    RewardedVideoAd = 0,
    Purchase = 1,
    Reward = 2,
    Progression = 3,
    Tutorial = 4,
    Other = 5
};
enum class ResourceFlowType { Source, Sink };
enum class ItemUpgradeType { Upgrade };
enum class AdPlacementType { Default };
enum class BonusObjectType { Chest, Gift, Other };

const char* AnalyticsReasonName(AnalyticsReason reason);

// Stand-in for the analytics kit of progression, mission, tutorial, checkpoint, item, design and
// resource-flow events: one JSON line per event (kit "progress"). Thread-safe.
class GameAnalyticsKit {
public:
    GameAnalyticsKit() : channel_("progress") {}

    // A null sink is refused and leaves the kit queueing; once a sink is set, later calls are
    // ignored.
    void Initialize(std::shared_ptr<AnalyticsSink> sink) { channel_.Initialize(std::move(sink)); }
    bool IsInitialized() const { return channel_.IsInitialized(); }
    std::size_t QueuedCount() const { return channel_.QueuedCount(); }

    void MainMenuLoaded();
    void GameplayStarted();
    void LevelStarted(int level);
    void LevelCompleted();
    // Pass nullopt when the completion is not known.
    void LevelFailed(std::string_view reason, std::optional<float> completion);
    void MissionStarted(std::string_view id);
    void MissionCompleted(std::string_view id, std::string_view reward);
    void MissionFailed(std::string_view id);
    void RewardedAdSuggested(std::string_view placement, AdPlacementType type = AdPlacementType::Default);
    void TutorialStepStarted(int step);
    void TutorialStepCompleted();
    void TutorialStepFailed();
    void Checkpoint(std::string_view id);
    void ItemObtained(std::string_view id, int level, AnalyticsReason reason);
    void ItemUpgraded(ItemUpgradeType type, std::string_view id, int level, AnalyticsReason reason);
    void ItemConsumed(std::string_view id, int level, AnalyticsReason reason);
    void DesignEvent(std::string_view eventId);
    void BonusObjectOpened(BonusObjectType type, std::string_view name, std::string_view reward);
    void ResourceFlow(ResourceFlowType flow, std::string_view currency, float amount, float finalAmount,
                      std::string_view itemType, std::string_view itemId, AnalyticsReason reason);

private:
    // The kit's only state, so its thread safety rests on the channel's lock.
    AnalyticsChannel channel_;
};

}  // namespace bw
