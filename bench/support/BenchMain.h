#pragma once
// The one main of every benchmark program: parse Google Benchmark's flags, register what must be
// registered at run time, run the selected benchmarks through `reporter`, then print what the
// program reports over the whole run (its ratios) and tidy up.
#include <functional>

#include <benchmark/benchmark.h>

namespace BenchSupport {

struct MainSteps {
  // Before the run; false stops the program with exit code 1 (a self-check that failed).
  std::function<bool()> before;
  // After the run, with every result in the reporter.
  std::function<void()> after;
};

inline int Main(int argc, char** argv, benchmark::BenchmarkReporter& reporter, const MainSteps& steps = {}) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (steps.before && !steps.before()) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (steps.after) steps.after();
  benchmark::Shutdown();
  return 0;
}

}  // namespace BenchSupport
