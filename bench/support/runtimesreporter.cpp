#include "bench/support/runtimesreporter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

double BestOfRuns(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

double WorstOfRuns(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
}

benchmark::internal::Benchmark* InRounds(benchmark::internal::Benchmark* benchmark, int rounds)
{
    return benchmark->Repetitions(rounds)->ComputeStatistics("best", BestOfRuns)->ComputeStatistics("worst", WorstOfRuns);
}

void RunTimesReporter::ReportRuns(const std::vector<Run>& runs)
{
    // Of repetitions, a "min" aggregate stands for the benchmark when it has one, else the median.
    const auto hasMin = std::any_of(runs.begin(), runs.end(), [](const Run& run) {
        return run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
    });
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != (hasMin ? "min" : "median"))
            continue;
        // Options such as "iterations:10" or "manual_time" are not part of the name kept.
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        mMillis[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
    }
    ConsoleReporter::ReportRuns(runs);
}

double RunTimesReporter::Millis(const std::string& name) const
{
    const auto it = mMillis.find(name);
    return it == mMillis.end() ? 0.0 : it->second;
}

double RunTimesReporter::Ratio(const std::string& name, const std::string& baseName) const
{
    const double time = Millis(name);
    const double base = Millis(baseName);
    return time > 0 && base > 0 ? time / base : 0.0;
}

void RunBenchmarksWithSummary(int& argc, char** argv, const std::function<void(const RunTimesReporter&)>& summary)
{
    benchmark::Initialize(&argc, argv);
    RunTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
}
