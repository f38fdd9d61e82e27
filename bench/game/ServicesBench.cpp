/*
 * Measures whole frames of an empty scene and of one with timers and currencies, then the bare
 * cost of queueing one analytics event. Each benchmark holds a ServicesWorld, which opens a store
 * file for this process and clears the engine, the analytics state and the file afterwards.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/Prefs.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/TimerManager.h"

// What the persistent services add to every frame. Baseline: a frame of an empty scene; compare the
// others against it.
namespace {

using Brackwater::Managers::CurrencyManager;
using Brackwater::Managers::IndividualTimer;
using Brackwater::Managers::TimerManager;

// A fresh engine and a store file of its own for one benchmark.
class ServicesWorld {
public:
    ServicesWorld() {
        // The process id keeps benchmark runs going on at the same time from sharing a store.
        path_ = (std::filesystem::temp_directory_path() / ("bw_bench_services_" + std::to_string(::getpid())))
                    .string();
        // Clears leftovers under the same name before the store opens.
        Remove();
        bw::Prefs::Open(path_);
        bw::Engine::Reset();
        bw::SceneManager::CreateScene("Bench");
    }
    ~ServicesWorld() {
        // The engine goes first, while the store is still open for anything its components do as
        // they are torn down. The store closes before its files are deleted.
        bw::Engine::Reset();
        bw::Prefs::Close();
        // The event queue is static and would otherwise carry into the next benchmark.
        GameAnalyticsEventManager::ResetClassState();
        Remove();
    }

private:
    void Remove() {
        // The -wal and -shm files are those SQLite keeps beside a database. Removing a file that
        // doesn't exist is not an error for std::filesystem::remove.
        for (const char* suffix : {"", "-wal", "-shm", ".bak"}) std::filesystem::remove(path_ + suffix);
    }
    std::string path_;
};

// Derives a separate SaveString for each name: "Gems" gives "GemsAmount".
std::shared_ptr<ScriptableCurrency> Currency(const std::string& name) {
    auto c = std::make_shared<ScriptableCurrency>();
    c->DisplayName = name;
    c->SaveString = name + "Amount";
    return c;
}

void BM_ServicesBaselineEmptyFrame(benchmark::State& state) {
    ServicesWorld world;
    for (auto _ : state) bw::Engine::Tick(1.0 / 60.0);
}
BENCHMARK(BM_ServicesBaselineEmptyFrame);

// Ten running wall-clock timers and the fifteen managed currencies with nothing to save.
void BM_ServicesFrameWithTimersAndCurrencies(benchmark::State& state) {
    ServicesWorld world;
    auto* timers = bw::GameObject::Create("Timers")->AddComponent<TimerManager>();
    for (int i = 0; i < 10; ++i)
        timers->AddTimer(std::make_shared<IndividualTimer>("Bench" + std::to_string(i)), 3600 + i);
    auto* go = bw::GameObject::Create("Currencies");
    // All currencies are assigned before the object is switched on, so the manager never becomes
    // active half filled.
    go->SetActive(false);
    auto* currencies = go->AddComponent<CurrencyManager>();
    currencies->SetCash(Currency("Cash"));
    currencies->SetGems(Currency("Gems"));
    currencies->SetSkulls(Currency("Skulls"));
    currencies->SetBossSkulls(Currency("BossSkulls"));
    currencies->SetSkullCoins(Currency("SkullCoins"));
    currencies->SetKeys(Currency("Keys"));
    currencies->SetADTickets(Currency("ADTickets"));
    std::vector<std::shared_ptr<ScriptableCurrency>> tickets;
    // Eight tickets and the seven currencies above make the fifteen.
    for (int i = 0; i < 8; ++i) tickets.push_back(Currency("Ticket" + std::to_string(i)));
    currencies->SetAllArmorTickets(tickets);
    go->SetActive(true);
    for (auto _ : state) bw::Engine::Tick(1.0 / 60.0);
}
BENCHMARK(BM_ServicesFrameWithTimersAndCurrencies);

// A pick-up's flow merged into the last of 16 distinct queued flows: the longest walk a busy flush
// period sees.
void BM_ServicesCurrencyFlowIntoBusyQueue(benchmark::State& state) {
    ServicesWorld world;
    auto skulls = Currency("Skulls");
    for (int i = 0; i < 16; ++i)
        GameAnalyticsEventManager::AddCurrencyEvent(skulls, 1.0f, "Gameplay", "Source" + std::to_string(i),
                                                    AnalyticsReason::Other);
    // Repeats the setup loop's last call, i = 15, argument for argument; another source name would
    // be a different flow. No tick runs here, so the loop measures the call alone.
    for (auto _ : state)
        GameAnalyticsEventManager::AddCurrencyEvent(skulls, 1.0f, "Gameplay", "Source15",
                                                    AnalyticsReason::Other);
    // Uses the queue's size as a result the compiler must produce.
    benchmark::DoNotOptimize(GameAnalyticsEventManager::AllEvents().size());
}
BENCHMARK(BM_ServicesCurrencyFlowIntoBusyQueue);

}  // namespace
