/*
 * Exercises the manager that counts down reloads, mostly through the detail objects it hands out.
 * A detail reports its remaining time and then its completion, after which the manager drops it
 * and its count falls. Kills offer a second way to finish, through a chance that a perk can raise.
 * The remaining tests cover a weapon destroyed during its reload and a second manager in the same
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tests/game/combat/weapons/WeaponFixture.h"

namespace Brackwater::Player::test {
namespace {

using Detail = Managers::ReloadManager::ReloadDetail;

class ReloadManagerTest : public WeaponTest {};

TEST_F(ReloadManagerTest, RecordsCountDownIndependentlyAndReportBeforeCompleting) {
    struct Case {
        float seconds;
        int framesToComplete;  // at 1/50 s
    } cases[] = {{0.09f, 5}, {0.49f, 25}, {0.0f, 1}, {-1.0f, 1}};
    // Held here as well as in the manager, so a detail can be inspected after its reload is over.
    std::vector<std::shared_ptr<Detail>> details;
    // The starting values -1 and 99 cannot come from a real run here, so a callback that never
    // fires shows up in the comparisons.
    std::vector<int> completedAt(std::size(cases), -1);
    std::vector<float> lastReported(std::size(cases), 99);
    std::vector<bw::Subscription> subs;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The times fall between frames on purpose: 0.09 s is 4.5 frames and ends on the 5th, 0.49
        // s is 24.5 and ends on the 25th. Rounding in the countdown cannot shift them. Zero and
        // negative times still wait for the first frame.
        details.push_back(reloads->AddReloadDetail(nullptr, cases[i].seconds));
        subs.push_back(details[i]->OnReloadTimerChanged.Subscribe([&, i](float t) { lastReported[i] = t; }));
        subs.push_back(details[i]->OnReloadCompleted.Subscribe([&, i](Detail& d) {
            completedAt[i] = bw::Time::FrameCount();
            EXPECT_EQ(lastReported[i], d.ReloadTimer) << "the time left is reported first";
            EXPECT_LE(d.ReloadTimer, 0.0f);
        }));
    }
    const int start = bw::Time::FrameCount();
    Step(30);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(completedAt[i] - start, cases[i].framesToComplete) << cases[i].seconds;
    EXPECT_EQ(reloads->ReloadCount(), 0);
}

TEST_F(ReloadManagerTest, AWinningKillRollCompletesEveryReloadAtOnce) {
    auto a = reloads->AddReloadDetail(nullptr, 3);
    auto b = reloads->AddReloadDetail(nullptr, 5);
    int completed = 0;
    auto sa = a->OnReloadCompleted.Subscribe([&](Detail&) { ++completed; });
    auto sb = b->OnReloadCompleted.Subscribe([&](Detail&) { ++completed; });
    reloads->chanceToReloadOnKills = 0;
    for (int i = 0; i < 20; ++i) reloads->ZombieKilled();
    EXPECT_EQ(completed, 0) << "without the perk kills never shorten a reload";
    // Just above 1, so that the roll wins whatever number is drawn. No step follows: both reloads,
    // 3 s and 5 s, must complete inside the kill call itself.
    reloads->chanceToReloadOnKills = 1.01f;
    reloads->ZombieKilled();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(reloads->ReloadCount(), 0);
}

TEST_F(ReloadManagerTest, InstantReloadPerkSetsTheKillChanceByLevel) {
    for (int level : {1, 2, 3}) {
        NewRun();
        scene = bw::SceneManager::CreateScene("Test");
        bw::GameObject::Create("ZombieManager")->AddComponent<Managers::ZombieManager>();
        // Worn before the manager is created, so the perk is in place when the manager starts.
        // Level 2 gives 0.05 x 2 = 0.1.
        WearPerk(GeneralGameplay::PremiumArmorStat::Stat::InstantReload, level);
        auto* m = bw::GameObject::Create("ReloadManager")->AddComponent<Managers::ReloadManager>();
        Step();
        EXPECT_FLOAT_EQ(m->chanceToReloadOnKills, 0.05f * level);
    }
}

TEST_F(ReloadManagerTest, AReloadOfADestroyedWeaponCompletesWithoutIt) {
    auto* w = Weapon<CountingWeapon>();
    // With one round, a single shot empties the magazine and starts the reload this test needs.
    w->Ammo = 1;
    w->Initialize(1, 0, Record());
    w->TrySetEquippedStatus(true);
    Step();
    w->ShootThis({0, 0, 3});
    auto detail = w->GetReloadDetail();
    ASSERT_TRUE(detail);
    bw::Object::Destroy(w->gameObject());
    Step();
    EXPECT_EQ(detail->Weapon(), nullptr);
    // Capturing starts after the weapon is gone, so an error here would come from the countdown or
    // the completion. The 120 steps are 2.4 s.
    bw::LogCapture log;
    Step(120);
    EXPECT_EQ(reloads->ReloadCount(), 0);
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(ReloadManagerTest, ASecondManagerRemovesItself) {
    // The capture has to exist before the second manager, because the error is logged while the
    // component is being added.
    bw::LogCapture log;
    auto* second = bw::GameObject::Create("Second")->AddComponent<Managers::ReloadManager>();
    (void)second;
    EXPECT_TRUE(
        log.HasError("Instance of this singleton already exists! New: Second | Existing: ReloadManager"));
    EXPECT_EQ(Managers::ReloadManager::Instance(), reloads);
}

}  // namespace
}  // namespace Brackwater::Player::test
