#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The best of a benchmark's repetitions, as its "min": ->ComputeStatistics("min", BestOfRuns).
double BestOfRuns(const std::vector<double>& times);
double WorstOfRuns(const std::vector<double>& times);
// Rounds of the benchmark whose median stands for it, with the best and the worst round
// beside it in the table (as "best" and "worst", so that the median is kept for the ratios).
benchmark::internal::Benchmark* InRounds(benchmark::internal::Benchmark* benchmark, int rounds);

// Google Benchmark's console table, keeping each benchmark's real time per iteration for the
// ratios and growth that a benchmark prints after the table. With repetitions, the median
// stands for the benchmark, or the best run where the benchmark computes a "min".
class RunTimesReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Milliseconds per iteration of the benchmark with its arguments ("BM_Save/10000"); 0 when
    // it did not run.
    double Millis(const std::string& name) const;
    // The ratio of two benchmarks' times; 0 when either did not run.
    double Ratio(const std::string& name, const std::string& baseName) const;

private:
    std::map<std::string, double> mMillis;
};

// Runs the benchmarks the command line selects with a RunTimesReporter, then the summary that
// prints their ratios from it.
void RunBenchmarksWithSummary(int& argc, char** argv, const std::function<void(const RunTimesReporter&)>& summary);
