#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace Brackwater::Zombies {
class TargetableEnemyController;
}

namespace Brackwater::Managers {

// The level scene's enemy director: the live registry of targetable enemies, radius queries, the
// level-finished signal, and the persisted world power level every enemy's health, knock-back and extra
// speed are set from when it registers.
class ZombieManager : public bw::Component, public bw::Singleton<ZombieManager> {
public:
    using Enemy = Zombies::TargetableEnemyController;

    static constexpr const char* kWorldPowerKey = "WorldZombiePowerLevelCurrent";
    static constexpr const char* kMaxEvalKey = "MaxEvalUsedToTellPlayers";
    static constexpr const char* kHistoryKey = "WinLossIteration2";
    static constexpr const char* kLastLevelResultKey = "LastLevelResult";
    static constexpr float kDefaultWorldPower = 100.0f;
    static constexpr int NumAverageLevelEval = 10;
    static constexpr float kRecheckSeconds = 5.0f;
    static constexpr int kGroundLayer = 3;
    static constexpr int kEnemyLayer = 7;
    static constexpr int kRagdollLayer = 13;
    static constexpr int kWallLayer = 16;

    bw::Event<> OnLevelFinished;
    bw::Event<> OnZombieKilled;

    // Designer data: the recent skill (0..1) to a multiplier of the loadout's damage output.
    bw::AnimationCurve powerSkillCurve;

    float CurrentEval() const { return currentEval_; }

    // The world power level P. A stored value that is not finite reads as the default; a value that is not
    // finite is never stored.
    static float WorldZombiePowerLevelCurrent();
    static void SetWorldZombiePowerLevelCurrent(float value);
    // Forgets the cached power level (a new app run; tests).
    static void ResetCachedPowerLevel() { worldPowerCache_ = -1; }

    void AddZombie(Enemy* zombie);
    void RemoveZombie(Enemy* zombie);
    void MultiplyZombieNumber(float multiplier);

    // Registered enemies still alive, purged or not (what cloning counts).
    std::size_t RegisteredCount() const { return allZombies_.size(); }

    // Registered, live enemies within `radius` of `position` (3-D); nearest first when sorted, equal
    // distances in registration order. Each walk reads the registry as it is then, and allocates nothing
    // once the manager has warmed up.
    class ZombieRange;
    ZombieRange GetZombiesInRadius(bw::Vector3 position, float radius, bool isSorted);

    // The loadout's evaluation E from the stored history and the equipped weapons.
    float EvaluateWorldZombieValues() const;
    // Shifts the history one place and writes `fraction` last; exactly ten entries are stored.
    static void OverwriteLastWinLoss(float fraction);
    static std::vector<std::string> ReadHistory();

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    struct Entry {
        bw::Ref<Enemy> enemy;
        bw::Subscription killed;
    };
    struct Hit {
        float sqrDistance;
        std::uint32_t order;
        bw::Ref<Enemy> enemy;
    };
    using Scratch = std::vector<Hit>;

    static void IgnoreZombiePairs();
    void GameStateChanged(int state);
    void UpdateEvaluation();
    void PurgeDestroyed();
    bw::Task<> DelayRecheck();
    void SpawnDuplicateZombies(int count);
    Scratch TakeScratch();
    void ReturnScratch(Scratch scratch);
    static float TotalLoadoutPower();
    static bool IsBonusLevel();

    std::vector<Entry> allZombies_;
    std::vector<Scratch> freeScratch_;
    float currentEval_ = 0;
    bw::Subscription stateSubscription_;
    static inline float worldPowerCache_ = -1;

    friend class ZombieRange;
};

// The answer of a radius query: walk it with a range-for. The enemies are collected when the walk begins.
class ZombieManager::ZombieRange {
public:
    ZombieRange(ZombieManager* manager, bw::Vector3 position, float radius, bool sorted)
        : manager_(manager), position_(position), radius_(radius), sorted_(sorted) {}
    ZombieRange(const ZombieRange&) = delete;
    ZombieRange& operator=(const ZombieRange&) = delete;
    ZombieRange(ZombieRange&& other) noexcept;
    ~ZombieRange();

    class Iterator {
    public:
        Iterator(const std::vector<Hit>* hits, std::size_t index) : hits_(hits), index_(index) { Skip(); }
        Enemy* operator*() const { return (*hits_)[index_].enemy.Get(); }
        Iterator& operator++() {
            ++index_;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return index_ != o.index_; }
        bool operator==(const Iterator& o) const { return index_ == o.index_; }

    private:
        void Skip();
        const std::vector<Hit>* hits_;
        std::size_t index_;
    };

    Iterator begin();
    Iterator end() const { return Iterator(&hits_, hits_.size()); }
    // Walks the range into `out` (cleared first).
    void CopyTo(std::vector<Enemy*>& out);

private:
    bw::Ref<ZombieManager> manager_;
    bw::Vector3 position_;
    float radius_;
    bool sorted_;
    std::vector<Hit> hits_;
    bool taken_ = false;
};

}  // namespace Brackwater::Managers
