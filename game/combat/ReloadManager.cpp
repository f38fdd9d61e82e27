/*
 * Counts weapon reloads down frame by frame and reports their end through events. AddReloadDetail
 * makes a record, ties its removal from the list to its completion event and hands it to the
 * caller, who can add more handlers. Update then steps the records until their time runs out. With
 * the perk active, a kill may finish them early through the same countdown step.
 */
#include "game/combat/ReloadManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"

BW_COMPONENT_NAMED(Brackwater::Managers::ReloadManager, ReloadManager);

namespace Brackwater::Managers {

ReloadManager::ReloadDetail::ReloadDetail(Player::WeaponController* weapon, float reloadTimer)
    : ReloadTimer(reloadTimer), weapon_(weapon) {
    SetReloadTimerMax(reloadTimer);
}

Player::WeaponController* ReloadManager::ReloadDetail::Weapon() const {
    return weapon_.Get();
}

void ReloadManager::ReloadDetail::SetReloadTimerMax(float value) {
    reloadTimerMax_ = value;
    OnReloadTimerMaxChanged.Raise(value);
}

void ReloadManager::ReloadDetail::Update() {
    // The timer is not clamped, so listeners can get a value below zero: 0.01 left and a 0.016
    // frame report -0.006, then completion.
    ReloadTimer -= bw::Time::DeltaTime();
    OnReloadTimerChanged.Raise(ReloadTimer);
    if (ReloadTimer <= 0) OnReloadCompleted.Raise(*this);
}

void ReloadManager::ReloadDetail::EndNow() {
    ReloadTimer = 0;
    Update();
}

void ReloadManager::Awake() {
    CreateSingleton(false);
}

void ReloadManager::Start() {
    // The perk is read once per scene: armor cannot change during a level.
    auto* armor = ArmorInventoryManager::Instance();
    const int level =
        armor ? armor->GetPremiumStatLevel(GeneralGameplay::PremiumArmorStat::Stat::InstantReload) : 0;
    // Other levels leave the chance at 0 and subscribe to nothing. Level 2 gives 0.05 * 2, a 10%
    // chance per kill.
    if (level < 1 || level > 3) return;
    chanceToReloadOnKills = 0.05f * static_cast<float>(level);
    if (auto* registry = ZombieManager::Instance())
        killSubscription_ = registry->OnZombieKilled.Subscribe([this] { ZombieKilled(); });
}

std::shared_ptr<ReloadManager::ReloadDetail> ReloadManager::AddReloadDetail(Player::WeaponController* weapon,
                                                                            float reloadTimer) {
    auto detail = std::make_shared<ReloadDetail>(weapon, reloadTimer);
    // Subscribed first, so a completed record has left the list before its weapon refills.
    ReloadDetail* raw = detail.get();
    // Captures a bare pointer, since a shared one held by the record's own event would keep the
    // record alive for good.
    bw::Subscription removal =
        detail->OnReloadCompleted.Subscribe([this, raw](ReloadDetail&) { Remove(*raw); });
    allReloads_.push_back({detail, std::move(removal)});
    return detail;
}

void ReloadManager::Remove(const ReloadDetail& detail) {
    auto it = std::find_if(allReloads_.begin(), allReloads_.end(),
                           [&](const Entry& e) { return e.detail.get() == &detail; });
    if (it != allReloads_.end()) allReloads_.erase(it);
}

void ReloadManager::Update() {
    // Backwards, so records that complete and leave keep the walk valid.
    for (int i = static_cast<int>(allReloads_.size()) - 1; i >= 0; --i) {
        // A completion handler may remove more than one record, which can leave i past the end.
        if (i >= static_cast<int>(allReloads_.size())) continue;
        // Own copy of the pointer: completion erases the list entry, and the record must outlive
        // its running Update.
        std::shared_ptr<ReloadDetail> detail = allReloads_[i].detail;
        if (!detail) {
            allReloads_.erase(allReloads_.begin() + i);
            continue;
        }
        detail->Update();
    }
}

void ReloadManager::ZombieKilled() {
    if (bw::Random::Value() >= chanceToReloadOnKills) return;
    for (int i = static_cast<int>(allReloads_.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(allReloads_.size())) continue;
        std::shared_ptr<ReloadDetail> detail = allReloads_[i].detail;
        detail->ReloadTimer = 0;
        // The step raises the timer event and then completion, which takes the record off the
        // list.
        detail->Update();
    }
}

}  // namespace Brackwater::Managers
