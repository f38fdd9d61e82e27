#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace Brackwater::Player {
class WeaponController;
}

namespace Brackwater::Managers {

// The level's running weapon reloads: each frame every record counts down and completes at zero.
class ReloadManager : public bw::Component, public bw::Singleton<ReloadManager> {
public:
    // One running reload. Shared: the weapon, the belt's ring and the HUD may keep reading it after it
    // completed and left the manager's list.
    class ReloadDetail {
    public:
        ReloadDetail(Player::WeaponController* weapon, float reloadTimer);

        // None once the weapon has been destroyed.
        Player::WeaponController* Weapon() const;
        float ReloadTimer = 0;
        float ReloadTimerMax() const { return reloadTimerMax_; }
        void SetReloadTimerMax(float value);

        // One countdown step of the frame time.
        void Update();
        // Completes at once (the time left reaches 0, then one step).
        void EndNow();

        bw::Event<float> OnReloadTimerChanged;
        bw::Event<float> OnReloadTimerMaxChanged;
        bw::Event<ReloadDetail&> OnReloadCompleted;

    private:
        bw::Ref<Player::WeaponController> weapon_;
        float reloadTimerMax_ = 0;
    };

    static ReloadManager* Instance() { return bw::Singleton<ReloadManager>::Instance(); }

    float chanceToReloadOnKills = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    std::shared_ptr<ReloadDetail> AddReloadDetail(Player::WeaponController* weapon, float reloadTimer);
    // The kill handler of the instant-reload perk: a won roll completes every running reload now.
    void ZombieKilled();
    // Running reloads in creation order.
    int ReloadCount() const { return static_cast<int>(allReloads_.size()); }
    ReloadDetail* ReloadAt(int index) const { return allReloads_[index].detail.get(); }

private:
    struct Entry {
        std::shared_ptr<ReloadDetail> detail;
        bw::Subscription removal;
    };
    void Remove(const ReloadDetail& detail);

    std::vector<Entry> allReloads_;
    bw::Subscription killSubscription_;
};

}  // namespace Brackwater::Managers
