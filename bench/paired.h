#pragma once
// Paired repetitions: the code measured and its bare baseline run back to back, in alternating order, so
// that a busy machine slows both alike. Every pair of every run of a benchmark (the library runs one again
// for each --benchmark_repetitions) is kept, and the figures printed at the end are medians over all of
// them: the time of each side and the ratio of the pairs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

template <class F>
double seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Pairs {
    std::vector<double> mine, raw, ratio;
};

// Every pair measured, by what was measured; printed as medians at the end.
inline std::map<std::string, Pairs>& pairs() {
    static std::map<std::string, Pairs> all;
    return all;
}

// Runs the state's iterations as pairs: `mine` and `raw` each return the seconds of their timed part. The
// run's own medians go to the state's counters.
template <class Mine, class Raw>
void paired(benchmark::State& state, const std::string& what, Mine mine, Raw raw) {
    Pairs run;
    bool mineFirst = (pairs()[what].ratio.size() % 2) == 0;
    for (auto _ : state) {
        double tMine, tRaw;
        if (mineFirst) {
            tMine = mine();
            tRaw = raw();
        } else {
            tRaw = raw();
            tMine = mine();
        }
        run.mine.push_back(tMine);
        run.raw.push_back(tRaw);
        run.ratio.push_back(tRaw > 0 ? tMine / tRaw : 0);
        mineFirst = !mineFirst;
    }
    Pairs& all = pairs()[what];
    for (size_t i = 0; i < run.ratio.size(); ++i) {
        all.mine.push_back(run.mine[i]);
        all.raw.push_back(run.raw[i]);
        all.ratio.push_back(run.ratio[i]);
    }
    state.counters["median_ms"] = median(run.mine) * 1e3;
    state.counters["raw_median_ms"] = median(run.raw) * 1e3;
    state.counters["median_ratio"] = median(run.ratio);
}

// One line per thing measured: the median time of each side and the median ratio, over every pair.
inline void printPairs(const char* rawName = "raw") {
    for (const auto& [what, p] : pairs())
        std::printf("%-56s median %9.2f ms, %s %9.2f ms, ratio %6.2f (median of %zu paired repetitions)\n",
                    what.c_str(), median(p.mine) * 1e3, rawName, median(p.raw) * 1e3, median(p.ratio), p.ratio.size());
}

}  // namespace bench
