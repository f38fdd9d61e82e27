/*
 * Keeps the registry of a level's enemies and turns recent results and equipped weapons into the
 * power that sets their strength. AddZombie tunes an enemy as it registers and listens for its
 * death; RemoveZombie then reports the kill and, once the registry is empty, the finished level.
 * DelayRecheck covers enemies destroyed without a kill event. The first win or fail updates the
 * stored history and world power, which later levels start from. Radius queries walk a snapshot
 * held in buffers the manager lends out.
 */
#include "game/world/zombies/ZombieManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SeededRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/FloatText.h"
#include "game/core/GameManager.h"
#include "game/core/MiscUtility.h"
#include "game/core/SceneLoadManager.h"
#include "game/items/ScriptableWeapon.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/items/WeaponLoadout.h"
#include "game/items/WeaponSave.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieController.h"
#include "game/world/zombies/ZombieStateManager.h"

namespace Brackwater::Managers {

using Zombies::TargetableEnemyController;

namespace {

// Empty text gives no parts, but empty fields are kept: "1,,0" gives "1", "" and "0".
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

std::string FormatFraction(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(f));
    return buffer;
}

struct LoadoutWeapon {
    float dps;
};

}  // namespace

void ZombieManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "powerSkillCurve", powerSkillCurve);
}

// A cache of -1 means not read yet. The cache is static, so it outlives a scene's manager and
// Prefs is normally read once.
float ZombieManager::WorldZombiePowerLevelCurrent() {
    if (worldPowerCache_ == -1) {
        float stored = bw::Prefs::GetFloat(kWorldPowerKey, kDefaultWorldPower);
        if (!std::isfinite(stored)) {
            bw::Log::Error(std::string("ZombieManager: stored \"") + kWorldPowerKey +
                           "\" is not a finite number; using " + std::to_string(kDefaultWorldPower));
            stored = kDefaultWorldPower;
        }
        worldPowerCache_ = stored;
    }
    return worldPowerCache_;
}

void ZombieManager::SetWorldZombiePowerLevelCurrent(float value) {
    if (!std::isfinite(value)) {
        bw::Log::Error("ZombieManager: world power level " + std::to_string(value) +
                       " is not a finite number; not stored");
        return;
    }
    worldPowerCache_ = value;
    bw::Prefs::SetFloat(kWorldPowerKey, value);
}

void ZombieManager::IgnoreZombiePairs() {
    // Zombie bodies are moved by their agents, which keep them apart: a clump of zombies costs no pairs
    // among itself. Everything else still meets them, so corpses come to rest on the living.
    bw::Physics::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer, true);
}

bool ZombieManager::IsBonusLevel() {
    return SceneLoadManager::BonusLevelCurrent().has_value();
}

void ZombieManager::Awake() {
    // A manager that does not become the singleton stops here, before it touches physics or Prefs.
    if (!CreateSingleton(false)) return;
    IgnoreZombiePairs();
    if (IsBonusLevel()) {
        currentEval_ = SceneLoadManager::BonusLevelCurrent()->WPTarget;
        return;
    }
    currentEval_ = EvaluateWorldZombieValues();
    float p = WorldZombiePowerLevelCurrent();
    // Stores the highest world power reached so far, so the value never drops when the power does.
    bw::Prefs::SetFloat(kMaxEvalKey, std::max(bw::Prefs::GetFloat(kMaxEvalKey, 0.0f), p));
}

void ZombieManager::Start() {
    if (auto* gm = GameManager::Instance())
        stateSubscription_ = gm->OnGameStateChanged.Subscribe(
            [this](GameManager::GameState s) { GameStateChanged(static_cast<int>(s)); });
    else
        bw::Log::Error(
            "ZombieManager: no GameManager in the scene; level results do not move the world power");
    StartCoroutine(DelayRecheck());
}

std::vector<std::string> ZombieManager::ReadHistory() {
    return Split(bw::Prefs::GetString(kHistoryKey, ""));
}

// A history with fewer than ten entries is thrown away and replaced by zeros, not padded. A first
// result of 1 is thus stored as nine "0" entries followed by "1.000".
void ZombieManager::OverwriteLastWinLoss(float fraction) {
    std::vector<std::string> entries = ReadHistory();
    if (entries.size() < static_cast<std::size_t>(NumAverageLevelEval))
        entries.assign(NumAverageLevelEval, "0");
    // A longer text (an older version) keeps its newest ten, so the entry written now is among those read.
    if (entries.size() > static_cast<std::size_t>(NumAverageLevelEval))
        entries.erase(entries.begin(), entries.end() - NumAverageLevelEval);
    // The rotation brings the oldest entry to the back, where the new result overwrites it.
    std::rotate(entries.begin(), entries.begin() + 1, entries.end());
    entries.back() = FormatFraction(fraction);
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
    bw::Prefs::SetString(kHistoryKey, text);
}

// Multiplies a weighted mean of the equipped weapons' damage output by 0.35 and by the curve's
// value for recent skill. It only reads stored data, so Awake and UpdateEvaluation can both call
// it.
float ZombieManager::EvaluateWorldZombieValues() const {
    std::vector<std::string> entries = ReadHistory();
    float s = 0;
    for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(NumAverageLevelEval); ++i) {
        float value = 0;
        if (Utility::FloatText::TryParse(entries[i], value)) s += value;
    }
    // Always divides by ten, so missing or unparsable entries count as 0: four full-health results
    // among ten entries give 0.4.
    float skill = s / NumAverageLevelEval;

    std::vector<LoadoutWeapon> weapons;
    auto* inventory = WeaponInventoryManager::Instance();
    if (inventory && inventory->LoadoutEquipped()) {
        for (int id : inventory->LoadoutEquipped()->WeaponInstanceIDs()) {
            if (id == -1) continue;
            WeaponInventoryManager::WeaponSave* save = nullptr;
            if (!inventory->TryGetWeaponFromInstanceID(id, save) || !save) continue;
            // A record whose definition or template is gone is skipped, as the inventory's own sums do.
            GeneralGameplay::ScriptableWeapon* definition = nullptr;
            if (!inventory->TryGetWeaponFromID(save->WeaponID(), definition) || !definition) continue;
            auto* controller = definition->GetWeaponController();
            if (!controller) continue;
            weapons.push_back({controller->GetCalculatedDPS(save->WeaponLevel(), save->UpgradeLevel(),
                                                            save->EvolutionLevel(), save->MergeLevel(),
                                                            save->AdditionalBaselineDamage())});
        }
    }
    // Nothing equipped evaluates to 0 rather than 0/0.
    if (weapons.empty()) return 0;
    std::size_t best = 0, worst = 0;
    for (std::size_t i = 1; i < weapons.size(); ++i) {
        if (weapons[i].dps > weapons[best].dps) best = i;
        if (weapons[i].dps < weapons[worst].dps) worst = i;
    }
    // The best weapon weighs 3, the worst 1 and the others 2. Outputs of 100, 60 and 20 give (300
    // + 120 + 20) / 6, about 73.3, where a plain mean would give 60. A single weapon is both best
    // and worst; the best branch comes first, so its mean is its own output.
    double sum = 0;
    int count = 0;
    for (const auto& w : weapons) {
        sum += w.dps;
        ++count;
    }
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        if (i == best) {
            sum += 2.0 * weapons[i].dps;
            count += 2;
        } else if (i != worst) {
            sum += weapons[i].dps;
            count += 1;
        }
    }
    float mean = static_cast<float>(sum / count);
    return mean * 0.35f * powerSkillCurve.Evaluate(skill);
}

// Sums power levels, not damage output, over the same usable weapons as the evaluation. Without a
// loadout it is 0, and AddZombie then counts an enemy's whole evaluation as excess.
float ZombieManager::TotalLoadoutPower() {
    auto* inventory = WeaponInventoryManager::Instance();
    if (!inventory || !inventory->LoadoutEquipped()) return 0;
    float total = 0;
    for (int id : inventory->LoadoutEquipped()->WeaponInstanceIDs()) {
        if (id == -1) continue;
        WeaponInventoryManager::WeaponSave* save = nullptr;
        if (!inventory->TryGetWeaponFromInstanceID(id, save) || !save) continue;
        GeneralGameplay::ScriptableWeapon* definition = nullptr;
        if (!inventory->TryGetWeaponFromID(save->WeaponID(), definition) || !definition) continue;
        auto* controller = definition->GetWeaponController();
        if (!controller) continue;
        total += static_cast<float>(controller->GetPowerLevel(save->WeaponLevel(), save->UpgradeLevel(),
                                                              save->EvolutionLevel(), save->MergeLevel(),
                                                              save->AdditionalBaselineDamage()));
    }
    return total;
}

void ZombieManager::GameStateChanged(int state) {
    auto s = static_cast<GameManager::GameState>(state);
    if (s != GameManager::GameState::WinGame && s != GameManager::GameState::FailGame) return;
    // Only the scene's first result counts: a win after a revive must not move the world power again.
    stateSubscription_.Reset();
    UpdateEvaluation();
}

void ZombieManager::UpdateEvaluation() {
    if (IsBonusLevel()) return;
    // Without a player or a health component the result counts as full health.
    float f = 1;
    auto* player = Player::PlayerController::Instance();
    if (auto* health = player ? player->PlayerHealthController() : nullptr) {
        if (health->MaxHealth() > 0)
            f = health->Health() / health->MaxHealth();
        else
            bw::Log::Error(
                "ZombieManager: the player's maximum health is 0; its result counts as full health");
    }
    // Must come before the evaluation, which reads the history back and so includes this result.
    OverwriteLastWinLoss(f);
    float e = EvaluateWorldZombieValues();
    float level = static_cast<float>(GameManager::ActualLevelCurrent());
    float p = WorldZombiePowerLevelCurrent();
    // Moves the power a fifth of the way to its target, so one level cannot swing it fully. With p
    // 100, e 100 and level 10 the target is 130 * 1.15 = 149.5 and the new power 109.9.
    SetWorldZombiePowerLevelCurrent(p + ((e + 3.0f * level) * 1.15f - p) * 0.2f);
}

void ZombieManager::AddZombie(Enemy* zombie) {
    if (!zombie) {
        bw::Log::Error("ZombieManager: AddZombie called without an enemy");
        return;
    }
    Entry entry;
    entry.enemy = zombie;
    float p = WorldZombiePowerLevelCurrent();
    // Any stored last result other than 1 lowers the enemies to 75% of the world power; a missing
    // one counts as 1.
    float a = (bw::Prefs::GetInt(kLastLevelResultKey, 1) == 1 ? 1.0f : 0.75f) * p;
    float eval = a;
    // A bonus level's target replaces that value unless it is -1.
    if (const auto& bonus = SceneLoadManager::BonusLevelCurrent(); bonus && bonus->WPTarget != -1)
        eval = bonus->WPTarget;
    zombie->SetEvaluation(eval);
    // Only evaluation beyond a quarter of the loadout's power counts. Evaluation 700 against power
    // 800 leaves 500, so over is 0.5: the push value is halved and 2 is added to the speed. From
    // an excess of 1000 on, the push is 0 and the added speed stays at 4.
    float x = eval - 0.25f * TotalLoadoutPower();
    float over = std::max(x, 0.0f) / 1000.0f;
    if (auto* health = zombie->HealthController())
        health->MultiplyPushValue(std::clamp(1.0f - over, 0.0f, 1.0f));
    if (auto* state = zombie->ZombieStateManager()) state->SetSpeedAdder(std::min(over, 1.0f) * 4.0f);
    entry.killed = zombie->OnKilled.Subscribe([this](Enemy& z) { RemoveZombie(&z); });
    allZombies_.push_back(std::move(entry));
}

void ZombieManager::PurgeDestroyed() {
    // Runs backwards so that an erase shifts only entries already checked; registration order is
    // kept.
    for (std::size_t i = allZombies_.size(); i-- > 0;)
        if (!allZombies_[i].enemy) allZombies_.erase(allZombies_.begin() + static_cast<std::ptrdiff_t>(i));
}

void ZombieManager::RemoveZombie(Enemy* zombie) {
    auto it = std::find_if(allZombies_.begin(), allZombies_.end(),
                           [zombie](const Entry& e) { return e.enemy.Get() == zombie; });
    // The null test matters even after a match, since a null argument would match an entry whose
    // enemy is destroyed. An enemy that is not registered raises no event.
    if (!zombie || it == allZombies_.end()) return;
    // The entry may be the one whose event is being raised: keep its subscription alive past the erase.
    bw::Subscription killed = std::move(it->killed);
    allZombies_.erase(it);
    // Purged before the test so that destroyed enemies do not keep the level open. On the last
    // kill OnLevelFinished is raised before OnZombieKilled.
    PurgeDestroyed();
    if (allZombies_.empty()) OnLevelFinished.Raise();
    OnZombieKilled.Raise();
}

bw::Task<> ZombieManager::DelayRecheck() {
    co_await bw::Seconds(kRecheckSeconds);
    while (true) {
        if (allZombies_.empty()) {
            OnLevelFinished.Raise();
            co_return;
        }
        // The purge follows the empty test, so a registry emptied here is reported at the next
        // check, five seconds later.
        PurgeDestroyed();
        co_await bw::Seconds(kRecheckSeconds);
    }
}

ZombieManager::ZombieRange ZombieManager::GetZombiesInRadius(bw::Vector3 position, float radius,
                                                             bool isSorted) {
    return ZombieRange(this, position, radius, isSorted);
}

// Clearing keeps the buffer's capacity, which is what lets later queries run without allocating.
// Ranges alive at the same time each get their own buffer.
ZombieManager::Scratch ZombieManager::TakeScratch() {
    if (freeScratch_.empty()) return {};
    Scratch s = std::move(freeScratch_.back());
    freeScratch_.pop_back();
    s.clear();
    return s;
}

void ZombieManager::ReturnScratch(Scratch scratch) {
    freeScratch_.push_back(std::move(scratch));
}

// Clears the source's taken flag so that only the new range gives the buffer back.
ZombieManager::ZombieRange::ZombieRange(ZombieRange&& other) noexcept
    : manager_(other.manager_),
      position_(other.position_),
      radius_(other.radius_),
      sorted_(other.sorted_),
      hits_(std::move(other.hits_)),
      taken_(std::exchange(other.taken_, false)) {}

ZombieManager::ZombieRange::~ZombieRange() {
    if (auto* manager = manager_.Get(); manager && taken_) manager->ReturnScratch(std::move(hits_));
}

// Collects the hits afresh on each call and reuses the buffer already taken. Call it before end(),
// which reads the size of the list filled here. If the manager is gone the walk is empty.
ZombieManager::ZombieRange::Iterator ZombieManager::ZombieRange::begin() {
    ZombieManager* manager = manager_.Get();
    if (!manager) {
        hits_.clear();
        return Iterator(&hits_, 0);
    }
    if (!taken_) {
        hits_ = manager->TakeScratch();
        taken_ = true;
    }
    hits_.clear();
    float r2 = radius_ * radius_;
    std::uint32_t order = 0;
    for (const Entry& e : manager->allZombies_) {
        Enemy* enemy = e.enemy.Get();
        // Counted for destroyed entries too, so it follows the registry position; it settles equal
        // distances, which std::sort alone may reorder.
        ++order;
        if (!enemy) continue;
        float d2 = (enemy->transform()->Position() - position_).SqrMagnitude();
        // An enemy exactly at the radius is included. The sign test is needed because squaring
        // would make a negative radius look positive.
        if (radius_ >= 0 && d2 <= r2) hits_.push_back({d2, order, enemy});
    }
    if (sorted_)
        std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) {
            return a.sqrDistance != b.sqrDistance ? a.sqrDistance < b.sqrDistance : a.order < b.order;
        });
    return Iterator(&hits_, 0);
}

// Passes over enemies destroyed since the walk began, so the loop body may destroy enemies that
// are still ahead.
void ZombieManager::ZombieRange::Iterator::Skip() {
    while (index_ < hits_->size() && !(*hits_)[index_].enemy) ++index_;
}

void ZombieManager::ZombieRange::CopyTo(std::vector<Enemy*>& out) {
    out.clear();
    for (Enemy* e : *this) out.push_back(e);
}

void ZombieManager::MultiplyZombieNumber(float multiplier) {
    // Written as a negation so that NaN is rejected as well.
    if (!(multiplier > 1)) return;
    // Rounds up: 1.5 with 7 registered enemies asks for 4 copies.
    int n = static_cast<int>(std::ceil((multiplier - 1) * static_cast<float>(allZombies_.size())));
    SpawnDuplicateZombies(n);
}

void ZombieManager::SpawnDuplicateZombies(int count) {
    std::vector<Zombies::ZombieController*> candidates;
    bw::Camera* camera = bw::Camera::Main();
    for (const Entry& e : allZombies_) {
        auto* zombie = dynamic_cast<Zombies::ZombieController*>(e.enemy.Get());
        // The exact type is required, so classes derived from ZombieController are never cloned.
        if (!zombie || typeid(*zombie) != typeid(Zombies::ZombieController)) continue;
        if (zombie->IsBoss() || zombie->IsElite()) continue;
        if (camera) {
            bw::Vector3 vp = camera->WorldToViewportPoint(zombie->transform()->Position());
            // Skips zombies within the camera's view, so copies do not pop up in front of the
            // player. Without a main camera none are skipped for this.
            if (vp.x > 0 && vp.x < 1 && vp.y > 0 && vp.y < 1) continue;
        }
        candidates.push_back(zombie);
    }
    if (candidates.empty()) return;
    // Seeded from the engine's generator so a seeded run clones the same zombies.
    bw::SeededRandom rng(static_cast<std::uint64_t>(bw::Random::Range(0, std::numeric_limits<int>::max())));
    ::MiscUtility::Shuffle(candidates, &rng);
    for (int i = 0; i < count; ++i) {
        // Wraps around when more copies are wanted than there are candidates: 7 copies of 3
        // candidates clone the first one three times and the others twice.
        auto* source = candidates[static_cast<std::size_t>(i) % candidates.size()];
        bw::Vector3 at = source->transform()->Position();
        bw::GameObject* copy =
            bw::Instantiate(source->gameObject(), at, source->transform()->Rotation(), nullptr);
        bw::Vector3 offset = bw::Random::OnUnitSphere();
        offset.y = 0;
        float length = offset.Magnitude();
        // Sets the copy half a unit to the side of its source. A direction that is almost vertical
        // has no usable horizontal part, so the division is skipped and the copy stays where it
        // was created.
        if (length >= 0.00001f) copy->transform()->SetPosition(at + offset / length * 0.5f);
    }
}

}  // namespace Brackwater::Managers

BW_COMPONENT_NAMED(Brackwater::Managers::ZombieManager, ZombieManager);
