/*
 * Pairs each remote key with the value used in its absence. The int accessors share IntValue,
 * while the enemy health table is a JSON text fetched through the string store. The accessors keep
 * nothing themselves; the one thing held here is the default health text, built on first use.
 */
#include "game/core/DVR.h"

#include "engine/platform/Platform.h"

namespace {

bw::RemoteValue<int>& IntValue(std::string_view key, int defaultValue) {
    return bw::Platform::Remote().Int(key, defaultValue);
}

}  // namespace

bw::RemoteValue<int>& DVR::LootFactor() {
    return IntValue(kLootFactor, 1);
}
bw::RemoteValue<int>& DVR::DifficultyFactor() {
    return IntValue(kDifficultyFactor, 1);
}
bw::RemoteValue<int>& DVR::InterstitialPlacement() {
    return IntValue(kInterstitialPlacement, 1);
}
bw::RemoteValue<int>& DVR::RvCooldownRv() {
    return IntValue(kRvCooldownRv, 0);
}
bw::RemoteValue<int>& DVR::RvCooldownIs() {
    return IntValue(kRvCooldownIs, 360);
}
bw::RemoteValue<int>& DVR::IsSessionCooldown() {
    return IntValue(kIsSessionCooldown, 0);
}
bw::RemoteValue<int>& DVR::FirstIsLevel() {
    return IntValue(kFirstIsLevel, 7);
}
bw::RemoteValue<int>& DVR::FirstIsTimer() {
    return IntValue(kFirstIsTimer, 86400);
}
bw::RemoteValue<int>& DVR::IsInterval() {
    return IntValue(kIsInterval, 240);
}
bw::RemoteValue<std::string>& DVR::EnemyHealth() {
    return bw::Platform::Remote().String(kEnemyHealth, EnemyHealthDefault());
}

// The function-local static is built once, even with several threads calling, and the reference
// stays valid afterwards. The comma goes before each entry except the first, so the list never
// ends in one.
const std::string& DVR::EnemyHealthDefault() {
    static const std::string text = [] {
        std::string t = "{\"DifficultyList\":[";
        for (int level = 0; level < 72; ++level) {
            if (level > 0) t += ",";
            t += "{\"Level\":" + std::to_string(level) + ",\"Difficulty\":5}";
        }
        return t + "]}";
    }();
    return text;
}
