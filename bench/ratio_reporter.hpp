// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the registered benchmarks and then prints how pairs of them compare, so a goal such as
// "within 1.5x of a plain copy" is read off the same run on the same machine.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zud4::bench {

struct Ratio
{
    std::string numerator; // benchmark name
    std::string denominator; // benchmark name
    const char* goal; // printed beside the figure
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void print(const std::vector<Ratio>& ratios) const
    {
        for (const Ratio& ratio : ratios) {
            const auto top = seconds_.find(ratio.numerator);
            const auto bottom = seconds_.find(ratio.denominator);
            if (top == seconds_.end() || bottom == seconds_.end() || bottom->second <= 0) {
                continue;
            }
            std::printf("ratio %s / %s = %.3f  (goal: %s)\n",
                        ratio.numerator.c_str(),
                        ratio.denominator.c_str(),
                        top->second / bottom->second,
                        ratio.goal);
        }
    }

private:
    // Adjusted real time per iteration, in each benchmark's own time unit; pairs share a unit.
    std::map<std::string, double> seconds_;
};

inline int run_with_ratios(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print(ratios);
    benchmark::Shutdown();
    return 0;
}

} // namespace zud4::bench
