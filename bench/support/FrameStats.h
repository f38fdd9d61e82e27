/*
 * Times callables on the steady clock, keeps the durations in run order and turns them into
 * benchmark counters on request. Queries work on a copy or only read, so samples can still be
 * added after a report; with none, they give 0.
 */
#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

namespace bw::bench {

// Per-frame samples in milliseconds; stutter matters more than the mean, so report percentiles.
class FrameStats {
public:
    template <typename F>
    void Time(F&& f) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        auto t1 = std::chrono::steady_clock::now();
        samples_.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    double Percentile(double p) const {
        if (samples_.empty()) return 0;
        std::vector<double> s = samples_;
        std::sort(s.begin(), s.end());
        // Adding 0.5 rounds to the nearest rank: 60 samples at 0.9 give 53.1 + 0.5, index 53.
        std::size_t i = static_cast<std::size_t>(p * static_cast<double>(s.size() - 1) + 0.5);
        return s[std::min(i, s.size() - 1)];
    }
    double Median() const { return Percentile(0.5); }
    double Max() const { return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end()); }
    void Report(benchmark::State& state, const char* prefix) const {
        std::string p(prefix);
        state.counters[p + "_median_ms"] = Median();
        state.counters[p + "_p90_ms"] = Percentile(0.9);
        state.counters[p + "_p99_ms"] = Percentile(0.99);
    }
    std::size_t Count() const { return samples_.size(); }

private:
    std::vector<double> samples_;
};

}  // namespace bw::bench
