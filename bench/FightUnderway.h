#pragma once
#include <benchmark/benchmark.h>

#include <vector>

#include "app/bot/AutoplayBot.h"

namespace bench_support {

// The street fight a few seconds in, played by the autoplay bot on a throwaway data folder:
// what the frame benchmarks draw. `started` is false (and the benchmark skipped, with the
// reason) when the fight scene does not load.
class FightUnderway {
 public:
  explicit FightUnderway(benchmark::State& state);
  ~FightUnderway();
  FightUnderway(const FightUnderway&) = delete;
  FightUnderway& operator=(const FightUnderway&) = delete;

  bool started() const { return started_; }
  // One more frame of the fight, not timed.
  void Step(benchmark::State& state);

  // The value at quantile `q` (0..1) of `values`, sorted in place.
  static double Quantile(std::vector<double>& values, double q);

 private:
  app::AutoplayBot bot_;
  bool started_ = false;
};

}  // namespace bench_support
