#include "game/core/GameManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"
#include "engine/store/Prefs.h"

namespace Brackwater::Managers {

BW_COMPONENT(GameManager);
namespace {

// One stored int counter with a cache that holds -1 until first use.
struct Counter {
    const char* key;
    int cache = -1;
    int Get() {
        if (cache == -1) cache = bw::Prefs::GetInt(key, 0);
        return cache;
    }
    void Set(int value) {
        cache = value;
        bw::Prefs::SetInt(key, value);
    }
};

Counter gWorldOn{"WorldOnCurrent"};
Counter gLevelOn{"LevelOnCurrent"};
Counter gSubLevelOn{"SubLevelOnCurrent"};
Counter gActualLevel{"ActualLevelCurrent"};
Counter gTrackingLevel{"AnalyticsTrackingLevelCurrent"};
Counter gRawLevels{"RawLevelsPlayed"};
Counter gLootOffset{"LootOffset"};
int gPlayerSeed = -1;

int MakePlayerSeed() {
    using namespace std::chrono;
    auto now = bw::WallClock::LocalNow();
    std::time_t t = system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&t, &parts);  // LocalNow is already shifted to local civil time
    int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    if (millis < 0) millis += 1000;
    return parts.tm_mday + millis + 1;
}
}  // namespace

int GameManager::WorldOnCurrent() {
    return gWorldOn.Get();
}
void GameManager::SetWorldOnCurrent(int v) {
    gWorldOn.Set(v);
}
int GameManager::WorldLevelOn() {
    return gLevelOn.Get();
}
void GameManager::SetWorldLevelOn(int v) {
    gLevelOn.Set(v);
}
int GameManager::SubLevelOnCurrent() {
    return gSubLevelOn.Get();
}
void GameManager::SetSubLevelOnCurrent(int v) {
    gSubLevelOn.Set(v);
}
int GameManager::ActualLevelCurrent() {
    return gActualLevel.Get();
}
void GameManager::SetActualLevelCurrent(int v) {
    gActualLevel.Set(v);
}
int GameManager::AnalyticsTrackingLevelCurrent() {
    return gTrackingLevel.Get();
}
void GameManager::SetAnalyticsTrackingLevelCurrent(int v) {
    gTrackingLevel.Set(v);
}
int GameManager::RawLevelsPlayed() {
    return gRawLevels.Get();
}
void GameManager::SetRawLevelsPlayed(int v) {
    gRawLevels.Set(v);
}
int GameManager::LootOffset() {
    return gLootOffset.Get();
}
void GameManager::SetLootOffset(int v) {
    gLootOffset.Set(v);
}

int GameManager::PlayerSeed() {
    if (gPlayerSeed == -1) {
        gPlayerSeed = bw::Prefs::GetInt("PlayerSeed", 0);
        if (gPlayerSeed == 0) {
            gPlayerSeed = MakePlayerSeed();
            bw::Prefs::SetInt("PlayerSeed", gPlayerSeed);
        }
    }
    return gPlayerSeed;
}

std::string GameManager::GetWorldDisplayString(int levelOffset) {
    if (bw::Prefs::GetInt(kDoneTutorialKey, 0) == 0) return "教程";
    return bw::TextFormat::Format("世界 {0}-{1}", WorldOnCurrent() + 1, WorldLevelOn() + levelOffset + 1);
}

void GameManager::AddPause(const void* owner) {
    pauseObjects_.push_back(owner);
    bw::Time::SetTimeScale(0);
}

void GameManager::RemovePause(const void* owner) {
    auto it = std::find(pauseObjects_.begin(), pauseObjects_.end(), owner);
    if (it != pauseObjects_.end()) pauseObjects_.erase(it);
    if (pauseObjects_.empty()) bw::Time::SetTimeScale(1);
}

void GameManager::ResetCachedCounters() {
    for (Counter* c :
         {&gWorldOn, &gLevelOn, &gSubLevelOn, &gActualLevel, &gTrackingLevel, &gRawLevels, &gLootOffset})
        c->cache = -1;
    gPlayerSeed = -1;
}

}  // namespace Brackwater::Managers
