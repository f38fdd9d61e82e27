#pragma once
#include <string>
#include <string_view>

#include "engine/platform/RemoteConfig.h"

// The remote-configuration values with their keys and defaults. Each accessor gets or creates the
// store's observable for its key: the default until remote values arrive, then whatever they say.
// The references stay valid until the platform shuts down.
class DVR {
public:
    static constexpr std::string_view kLootFactor = "I_LOOT_FACTOR";
    static constexpr std::string_view kDifficultyFactor = "I_DIFFICULTY_FACTOR";
    static constexpr std::string_view kInterstitialPlacement = "I_INTERSTITIAL_PLACEMENT";
    static constexpr std::string_view kRvCooldownRv = "I_RV_COOLDOWN_RV";
    static constexpr std::string_view kRvCooldownIs = "I_RV_COOLDOWN_IS";
    static constexpr std::string_view kIsSessionCooldown = "I_IS_SESSION_COOLDOWN";
    static constexpr std::string_view kFirstIsLevel = "I_FIRST_IS_LEVEL";
    static constexpr std::string_view kFirstIsTimer = "I_FIRST_IS_TIMER";
    static constexpr std::string_view kIsInterval = "I_IS_INTERVAL";
    static constexpr std::string_view kEnemyHealth = "S_ENEMY_HEALTH";

    static bw::RemoteValue<int>& LootFactor();
    // Read by the enemy director; it has no effect on play.
    static bw::RemoteValue<int>& DifficultyFactor();
    // 1: an interstitial may show when the player leaves the hub for a level; 2: on the win screen's
    // continue.
    static bw::RemoteValue<int>& InterstitialPlacement();
    static bw::RemoteValue<int>& RvCooldownRv();
    static bw::RemoteValue<int>& RvCooldownIs();
    static bw::RemoteValue<int>& IsSessionCooldown();
    static bw::RemoteValue<int>& FirstIsLevel();
    static bw::RemoteValue<int>& FirstIsTimer();
    static bw::RemoteValue<int>& IsInterval();
    static bw::RemoteValue<std::string>& EnemyHealth();

    // {"DifficultyList":[{"Level":0,"Difficulty":5},...]} for levels 0 to 71, without spaces.
    static const std::string& EnemyHealthDefault();
};
