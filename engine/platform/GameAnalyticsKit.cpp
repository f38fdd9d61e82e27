/*
 * Maps typed game events to an event name and a small JSON object, then passes both to the kit's
 * channel, which stamps and writes or queues them. Nothing is checked or remembered here: levels,
 * ids and amounts go out as given, and the calls may come in any order. Item events share one
 * field layout, built by a helper. The event names and keys are the format that readers of the
 * file depend on.
 */
#include "engine/platform/GameAnalyticsKit.h"

namespace bw {
namespace {
using Fields = AnalyticsChannel::Fields;

// Common fields of the item events. The JSON library reads a braced list of pairs that start with
// a string as an object, so ("sword", 3, Reward) gives id "sword", level 3, reason "Reward",
// reasonCode 2.
Fields Item(std::string_view id, int level, AnalyticsReason reason) {
    return {
        {"id", id}, {"level", level}, {"reason", AnalyticsReasonName(reason)}, {"reasonCode", int(reason)}};
}
}  // namespace

const char* AnalyticsReasonName(AnalyticsReason reason) {
    switch (reason) {
        case AnalyticsReason::RewardedVideoAd:
            return "RewardedVideoAd";
        case AnalyticsReason::Purchase:
            return "Purchase";
        case AnalyticsReason::Reward:
            return "Reward";
        case AnalyticsReason::Progression:
            return "Progression";
        case AnalyticsReason::Tutorial:
            return "Tutorial";
        case AnalyticsReason::Other:
            return "Other";
    }
    // Reached only by a number cast to the enum that matches no enumerator. A 9 is sent as
    // "Unknown", while reasonCode still carries the 9.
    return "Unknown";
}

void GameAnalyticsKit::MainMenuLoaded() {
    channel_.Send("main_menu_loaded");
}
void GameAnalyticsKit::GameplayStarted() {
    channel_.Send("gameplay_started");
}
void GameAnalyticsKit::LevelStarted(int level) {
    channel_.Send("level_started", {{"level", level}});
}
void GameAnalyticsKit::LevelCompleted() {
    channel_.Send("level_completed");
}

void GameAnalyticsKit::LevelFailed(std::string_view reason, std::optional<float> completion) {
    Fields fields{{"reason", reason}};
    // Without a value the key is left out altogether, so an unknown completion differs from a
    // completion of 0.
    if (completion) fields["completion"] = AnalyticsChannel::Shortest(*completion);
    channel_.Send("level_failed", std::move(fields));
}

void GameAnalyticsKit::MissionStarted(std::string_view id) {
    channel_.Send("mission_started", {{"id", id}});
}
void GameAnalyticsKit::MissionCompleted(std::string_view id, std::string_view reward) {
    channel_.Send("mission_completed", {{"id", id}, {"reward", reward}});
}
void GameAnalyticsKit::MissionFailed(std::string_view id) {
    channel_.Send("mission_failed", {{"id", id}});
}

// The type parameter is unnamed because the enum has a single value; the text is fixed. A second
// enumerator would need a mapping here.
void GameAnalyticsKit::RewardedAdSuggested(std::string_view placement, AdPlacementType) {
    channel_.Send("rewarded_ad_suggested", {{"placement", placement}, {"placementType", "Default"}});
}

void GameAnalyticsKit::TutorialStepStarted(int step) {
    channel_.Send("tutorial_step_started", {{"step", step}});
}
void GameAnalyticsKit::TutorialStepCompleted() {
    channel_.Send("tutorial_step_completed");
}
void GameAnalyticsKit::TutorialStepFailed() {
    channel_.Send("tutorial_step_failed");
}
void GameAnalyticsKit::Checkpoint(std::string_view id) {
    channel_.Send("checkpoint", {{"id", id}});
}

void GameAnalyticsKit::ItemObtained(std::string_view id, int level, AnalyticsReason reason) {
    channel_.Send("item_obtained", Item(id, level, reason));
}

// The upgrade type is fixed text too, as its enum has one value.
void GameAnalyticsKit::ItemUpgraded(ItemUpgradeType, std::string_view id, int level, AnalyticsReason reason) {
    Fields fields{{"upgradeType", "Upgrade"}};
    Fields item = Item(id, level, reason);
    // Copied after upgradeType because the object keeps insertion order: upgradeType, id, level,
    // reason, reasonCode.
    for (auto& [key, value] : item.items()) fields[key] = std::move(value);
    channel_.Send("item_upgraded", std::move(fields));
}

void GameAnalyticsKit::ItemConsumed(std::string_view id, int level, AnalyticsReason reason) {
    channel_.Send("item_consumed", Item(id, level, reason));
}

void GameAnalyticsKit::DesignEvent(std::string_view eventId) {
    channel_.Send("design", {{"id", eventId}});
}

void GameAnalyticsKit::BonusObjectOpened(BonusObjectType type, std::string_view name,
                                         std::string_view reward) {
    // Whatever is neither Chest nor Gift is sent as "Other", including an enumerator added later.
    const char* typeName = type == BonusObjectType::Chest  ? "Chest"
                           : type == BonusObjectType::Gift ? "Gift"
                                                           : "Other";
    channel_.Send("bonus_object_opened", {{"type", typeName}, {"name", name}, {"reward", reward}});
}

void GameAnalyticsKit::ResourceFlow(ResourceFlowType flow, std::string_view currency, float amount,
                                    float finalAmount, std::string_view itemType, std::string_view itemId,
                                    AnalyticsReason reason) {
    // The direction is carried by flow alone; the sign of amount is not touched. Both amounts pass
    // through Shortest, so 12.1f is written as 12.1 and not with the float's extra digits.
    channel_.Send("resource_flow", {{"flow", flow == ResourceFlowType::Source ? "Source" : "Sink"},
                                    {"currency", currency},
                                    {"amount", AnalyticsChannel::Shortest(amount)},
                                    {"finalAmount", AnalyticsChannel::Shortest(finalAmount)},
                                    {"itemType", itemType},
                                    {"itemId", itemId},
                                    {"reason", AnalyticsReasonName(reason)},
                                    {"reasonCode", int(reason)}});
}

}  // namespace bw
