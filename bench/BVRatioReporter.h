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
            if (run.error_occurred || it == run.counters.end())
                continue;
            if (run.run_type == Run::RT_Iteration)
                m_values[run.run_name.function_name].push_back(it->second.value);
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = it->second.value;
        }
    }

    // The median of the named benchmark's runs (its name as registered, without arguments), or
    // 0 where it did not run. With only the aggregates shown (--benchmark_display_aggregates_only
    // or --benchmark_report_aggregates_only) the runs never reach a reporter: their median does.
    double median(const std::string& name) const
    {
        auto it = m_values.find(name);
        if (it == m_values.end() || it->second.empty()) {
            auto m = m_medians.find(name);
            return m == m_medians.end() ? 0.0 : m->second;
        }
        auto v = it->second;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    }

private:
    std::string m_counter;
    std::map<std::string, std::vector<double>> m_values;
    std::map<std::string, double> m_medians;
};

} // namespace BV::Bench
