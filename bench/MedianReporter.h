#pragma once
// The console report of Google Benchmark, plus the median real seconds per iteration of each
// benchmark by name (over its repetitions), from which the programs print their ratio and figure
// lines.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that piped output stays plain text.
    MedianReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            m_seconds[run.run_name.function_name].push_back(run.real_accumulated_time / double(run.iterations));
        }
    }

    // Seconds per iteration of the named benchmark; negative when it did not run.
    double secondsPerIteration(const std::string& name) const {
        auto it = m_seconds.find(name);
        if (it == m_seconds.end() || it->second.empty()) return -1.0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> m_seconds;
};
