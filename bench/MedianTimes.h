// The console table, plus one time per benchmark for the ratio tables printed after it: the
// median when the run was repeated (--benchmark_repetitions; the machine is shared, so single
// runs are noisy), else the single run's.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

class MedianTimes : public benchmark::ConsoleReporter {
public:
    // Processor time by default: other programs' turns on a shared machine count in wall time.
    explicit MedianTimes(bool wallTime = false) : wallTime_(wallTime) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double time = wallTime_ ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Iteration) single_[run.run_name.str()] = time;
            else if (run.aggregate_name == "median") median_[run.run_name.str()] = time;
        }
    }

    // Per iteration in the benchmark's own unit; 0 when the benchmark did not run.
    double Time(const std::string& name) const
    {
        if (const auto m = median_.find(name); m != median_.end()) return m->second;
        const auto s = single_.find(name);
        return s == single_.end() ? 0.0 : s->second;
    }

    // Every benchmark that ran, in name order, also when only the aggregates of repeated runs
    // were reported.
    std::vector<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : single_) names.insert(entry.first);
        for (const auto& entry : median_) names.insert(entry.first);
        return {names.begin(), names.end()};
    }

private:
    bool wallTime_;
    std::map<std::string, double> single_, median_;
};
