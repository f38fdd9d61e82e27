// Main-thread cost of the preference store against a bare SQLite store that commits on the main thread.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 3000;
// Keys are taken in turn, so the 300 keys are gone through once every 30 frames and 3000 frames
// write each key 100 times. After the first pass a write replaces a value and adds no new key.
constexpr int kWritesPerFrame = 10;
constexpr int kKeys = 300;  // about what the game keeps

// Holds a directory that lives as long as the object. The process id in its name keeps parallel
// runs apart, but within one process the path is the same each time, so only one may exist at
// once: the constructor of a second would delete the first one's files.
class BenchFolder {
public:
    BenchFolder() : path_(fs::temp_directory_path() / ("bw_bench_store_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ec;
        // With ec, a failed delete is reported there and ignored; the throwing overload could end
        // the program from inside a destructor.
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("Challenge_" + std::to_string(i));
    return keys;
}

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Involuntary context switches of the calling thread so far: a frame that was preempted measures the
// machine's other load, not the store, so the figures are given with and without such frames.
long Preemptions() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// Keeps each frame's time, and a second list without the preempted frames. Report, P99 and Max
// need at least one sample; MaxUnpreempted gives 0 when no frame ran undisturbed.
class FrameTimes {
public:
    void Add(double micros, bool preempted) {
        all_.push_back(micros);
        if (!preempted) unpreempted_.push_back(micros);
    }
    void Report(benchmark::State& state, const std::string& name) const {
        auto sorted = all_;
        std::sort(sorted.begin(), sorted.end());
        // The cast rounds the rank down: for 3000 samples the 0.99 quantile is 0.99 * 2999 =
        // 2969.01, index 2969, and the median is index 1499, the lower of the two middle ones.
        auto at = [&](double q) {
            return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
        };
        state.counters[name + "_median_us"] = at(0.5);
        state.counters[name + "_p99_us"] = at(0.99);
        state.counters[name + "_max_us"] = sorted.back();
        state.counters[name + "_max_unpreempted_us"] = MaxUnpreempted();
        state.counters[name + "_preempted_frames"] = static_cast<double>(all_.size() - unpreempted_.size());
    }
    double P99() const {
        auto sorted = all_;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
    }
    double Max() const { return *std::max_element(all_.begin(), all_.end()); }
    double MaxUnpreempted() const {
        return unpreempted_.empty() ? 0.0 : *std::max_element(unpreempted_.begin(), unpreempted_.end());
    }

private:
    std::vector<double> all_, unpreempted_;
};

// The store as one would write it first: WAL, synchronous NORMAL, SQLite's own checkpoints, a
// transaction per frame committed on the calling thread.
class BareStore {
public:
    explicit BareStore(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        // The table has to exist before the upsert is prepared, since SQLite resolves table names
        // when it compiles a statement.
        sqlite3_exec(db_, "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID", nullptr,
                     nullptr, nullptr);
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv VALUES(?1, 0, ?2)", -1, &upsert_, nullptr);
    }
    ~BareStore() {
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // prepared statements.
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    void Begin() { sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr); }
    void Set(const std::string& key, int value) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must outlive the
        // step below. It does, as binding and stepping happen within this call.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        sqlite3_step(upsert_);
        // Without the reset, the next call's binds would be rejected as misuse.
        sqlite3_reset(upsert_);
    }
    void Commit() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// Runs the same keys and values through both stores, one after the other. Each store has its own
// scope, so the bare one is closed before the other opens, and opening and closing fall outside
// the timed frames.
void BM_FramesOfTenWrites(benchmark::State& state) {
    const auto keys = Keys(kKeys);
    for (auto _ : state) {
        BenchFolder folder;
        FrameTimes bare, ours;
        {
            BareStore store(folder.File("bare.db"));
            for (int frame = 0; frame < kFrames; ++frame) {
                // The switch count is read before the clock starts and again after it stops, so
                // the system calls add nothing to the frame's time.
                const long before = Preemptions();
                auto start = Clock::now();
                store.Begin();
                // Frame 31 writes entries 310 to 319, which modulo 300 are keys 10 to 19.
                for (int w = 0; w < kWritesPerFrame; ++w)
                    store.Set(keys[(frame * kWritesPerFrame + w) % kKeys], frame);
                store.Commit();
                const double micros = Micros(Clock::now() - start);
                bare.Add(micros, Preemptions() != before);
            }
        }
        {
            auto store = bw::KeyValueStore::Open(folder.File("prefs.db"));
            for (int frame = 0; frame < kFrames; ++frame) {
                const long before = Preemptions();
                auto start = Clock::now();
                for (int w = 0; w < kWritesPerFrame; ++w)
                    store->SetInt(keys[(frame * kWritesPerFrame + w) % kKeys], frame);
                // Timed with the writes, as Commit is for the bare store: both figures cover all
                // that the calling thread does for a frame.
                store->EndFrame();
                const double micros = Micros(Clock::now() - start);
                ours.Add(micros, Preemptions() != before);
            }
            // Outside the timed frames, so waiting here does not show in the per-frame figures.
            store->Flush();
        }
        bare.Report(state, "bare");
        ours.Report(state, "store");
        state.counters["max_ratio_bare_over_store"] = bare.Max() / ours.Max();
        state.counters["max_unpreempted_ratio_bare_over_store"] =
            bare.MaxUnpreempted() / ours.MaxUnpreempted();
        state.counters["p99_ratio_bare_over_store"] = bare.P99() / ours.P99();
    }
}
// One iteration already holds 3000 frames per store. The benchmark's own time column covers both
// stores and their setup, so the comparison is in the counters.
BENCHMARK(BM_FramesOfTenWrites)->Iterations(1)->Unit(benchmark::kMillisecond);

// A single burst in which each key is distinct, so no write replaces an earlier one.
void BM_OneFrameOfTenThousandWrites(benchmark::State& state) {
    constexpr int kWrites = 10000;
    const auto keys = Keys(kWrites);
    for (auto _ : state) {
        BenchFolder folder;
        double bareMs = 0, mainMs = 0, durableMs = 0;
        {
            BareStore store(folder.File("bare.db"));
            auto start = Clock::now();
            store.Begin();
            for (int i = 0; i < kWrites; ++i) store.Set(keys[i], i);
            store.Commit();
            bareMs = Micros(Clock::now() - start) / 1000.0;
        }
        {
            auto store = bw::KeyValueStore::Open(folder.File("prefs.db"));
            auto start = Clock::now();
            for (int i = 0; i < kWrites; ++i) store->SetInt(keys[i], i);
            store->EndFrame();
            // Splits the run in two: up to here is what the calling thread pays within the frame.
            // The flushed figure counts from the same start and so includes this part: 4 ms here
            // and 20 ms in Flush would report 4 and 24.
            auto handedOver = Clock::now();
            store->Flush();
            mainMs = Micros(handedOver - start) / 1000.0;
            durableMs = Micros(Clock::now() - start) / 1000.0;
        }
        state.counters["bare_main_thread_ms"] = bareMs;
        state.counters["store_main_thread_ms"] = mainMs;
        state.counters["store_until_flushed_ms"] = durableMs;
        state.counters["main_ratio_bare_over_store"] = bareMs / mainMs;
    }
}
BENCHMARK(BM_OneFrameOfTenThousandWrites)->Iterations(1)->Unit(benchmark::kMillisecond);

// Baseline for the cached read: the plainest map lookup of the same keys.
void BM_UnorderedMapIntRead(benchmark::State& state) {
    const auto keys = Keys(kKeys);
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < kKeys; ++i) map[keys[i]] = i;
    std::size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(keys[i]);
        benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
        // Wraps by comparison, which keeps a division out of the measured loop: after index 299
        // comes 0.
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_UnorderedMapIntRead);

// Walks the keys in the same order as the map baseline, so the difference between the two is what
// the store adds to a lookup.
void BM_CachedIntRead(benchmark::State& state) {
    const auto keys = Keys(kKeys);
    // Declared before the store so that it is destroyed after it, and the files are removed only
    // once the store is gone.
    BenchFolder folder;
    auto store = bw::KeyValueStore::Open(folder.File("prefs.db"));
    for (int i = 0; i < kKeys; ++i) store->SetInt(keys[i], i);
    store->EndFrame();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[i], -1));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_CachedIntRead);

}  // namespace
