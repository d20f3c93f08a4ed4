#pragma once
// Console reporter that also remembers each benchmark's time per iteration, so a program can
// print a ratio of two benchmarks measured in the same run ("A / B = 1.02").
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

namespace BenchSupport {

class RatioReporter : public benchmark::ConsoleReporter {
public:
  // Colour only on a terminal, so piped output stays plain.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        auto& [total, count] = _times[run.run_name.function_name];
        total += run.GetAdjustedRealTime();
        ++count;
      }
    ConsoleReporter::ReportRuns(runs);
  }

  // Mean time per iteration of a benchmark over its runs; -1 when it did not run.
  [[nodiscard]] double Mean(const char* name) const {
    auto it = _times.find(name);
    return it == _times.end() ? -1.0 : it->second.first / it->second.second;
  }

  // Prints nothing when either benchmark did not run (filtered out).
  void PrintRatio(const char* numerator, const char* denominator) const {
    const double a = Mean(numerator), b = Mean(denominator);
    if (a > 0.0 && b > 0.0) std::printf("%s / %s = %.3f\n", numerator, denominator, a / b);
  }

private:
  std::map<std::string, std::pair<double, int>> _times;
};

}  // namespace BenchSupport
