#pragma once
// A console reporter that also keeps one counter of each benchmark's runs, so that a bench can
// print the ratio of two of them at the end: the medians of their repetitions (one run without
// --benchmark_repetitions), never the last repetition or a mean that one slow run drags.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace BV::Bench {

class BVRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit BVRatioReporter(std::string counter) : m_counter(std::move(counter)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            auto it = run.counters.find(m_counter);
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && it != run.counters.end())
                m_values[run.run_name.function_name].push_back(it->second.value);
        }
    }

    // The median of the named benchmark's runs (its name as registered, without arguments), or
    // 0 where it did not run.
    double median(const std::string& name) const
    {
        auto it = m_values.find(name);
        if (it == m_values.end() || it->second.empty())
            return 0.0;
        auto v = it->second;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    }

private:
    std::string m_counter;
    std::map<std::string, std::vector<double>> m_values;
};

} // namespace BV::Bench
